// The home tab: its modules and the filter page that picks them, the row of entrances under the
// banner (rankings, the daily clock-in, the VIP zone, activities), the course and album lists
// with their categories, the hot works and the VIP page.
#include "tools/demo-server/DemoJson.h"
#include "tools/demo-server/DemoMedia.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/home/api/QMHomeDataModel.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/home/api/QMHomeFilterModels.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/home/api/QMHotDubModel.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/model/QMCategoryStyleModel.h"
#include "src/model/QMSectionCategoryModel.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace demo_reply;
using namespace demo_json;

namespace home = QMHomeEndpoints;

namespace {

Json apiCates(DemoContext&, const DemoRequest& r) {
    Json kinds = Json::array();
    if (demoParams<home::CategoriesParams>(r).type == std::string("album")) {
        kinds.push_back(Json{{DEMO_KEY(QMCategoryStyleModel, styleName), "全部"}, {DEMO_KEY(QMCategoryStyleModel, styleValue), "0"}});
        return ok(Json::array({Json{{DEMO_KEY(QMSectionCategoryModel, categoryName), "专辑"}, {DEMO_KEY(QMSectionCategoryModel, categoryKey), "album_class_id"}, {DEMO_KEY(QMSectionCategoryModel, listArray), kinds}, {DEMO_KEY(QMSectionCategoryModel, categoryValue), "0"}}}));
    }
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"全部", "0"}, {"动画", "1"}, {"电影", "2"}, {"日常", "3"}}) {
        kinds.push_back(Json{{DEMO_KEY(QMCategoryStyleModel, styleName), name}, {DEMO_KEY(QMCategoryStyleModel, styleValue), value}});
    }
    Json levels = Json::array();
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"全部", "0"}, {"入门", "1"}, {"进阶", "2"}}) {
        levels.push_back(Json{{DEMO_KEY(QMCategoryStyleModel, styleName), name}, {DEMO_KEY(QMCategoryStyleModel, styleValue), value}});
    }
    return ok(Json::array({Json{{DEMO_KEY(QMSectionCategoryModel, categoryName), "分类"}, {DEMO_KEY(QMSectionCategoryModel, categoryKey), "category_id"}, {DEMO_KEY(QMSectionCategoryModel, listArray), kinds}, {DEMO_KEY(QMSectionCategoryModel, categoryValue), "0"}},
                           Json{{DEMO_KEY(QMSectionCategoryModel, categoryName), "难度"}, {DEMO_KEY(QMSectionCategoryModel, categoryKey), "dif_level"}, {DEMO_KEY(QMSectionCategoryModel, listArray), levels}, {DEMO_KEY(QMSectionCategoryModel, categoryValue), "0"}}}));
}

// The course and album lists' screens send the filters they gather, by the server's keys.
Json apiCourseListHandler(DemoContext& c, const DemoRequest& r) {
    // A brand-zone class ("pelmo") shows its courses once the user gave its code.
    if (auto refusal = demoBrandClassRefusal(c, r)) return *refusal;
    auto [start, rows] = apiPage(r);
    std::string where = "WHERE 1 = 1";
    std::vector<Json> args;
    if (long long category = r.number("category_id", 0)) {
        where += " AND category_id = ?";
        args.push_back(category);
    }
    if (long long level = r.number("dif_level", 0)) {
        where += " AND dif_level = ?";
        args.push_back(level);
    }
    if (long long album = r.number("album_id", 0)) {
        where += " AND album_id = ?";
        args.push_back(album);
    }
    return ok(apiCourseList(c, r, apiCourses(c.store, where, args, start, rows)));
}

Json apiAlbumList(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r);
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT * FROM albums ORDER BY id LIMIT ? OFFSET ?", {rows, start})) {
        list.push_back(apiAlbumJson(c, r, row));
    }
    return ok(list);
}

Json apiHotShows(DemoContext& c, const DemoRequest& r) {
    Json list = Json::array();
    for (auto& show : apiShowList(c, r, "", {}, "views DESC, created DESC, id DESC")) {
        Json item = Json::object();
        item[DEMO_KEY(QMHotDubModel, type)] = "shows";
        item[DEMO_KEY(QMHotDubModel, showModel)] = std::move(show);
        list.push_back(std::move(item));
    }
    return ok(std::move(list));
}

// The picture of a module (its tile on the filter page, its header on the home page): an
// emblem of its kind on its colour.
struct ModuleIcon {
    const char* module;
    const char* figure;
    double red, green, blue;
};
const std::vector<ModuleIcon>& apiModuleIcons() {
    static const std::vector<ModuleIcon> icons = {
        {"course", "play", 0.17, 0.76, 0.16}, {"album", "albums", 0.95, 0.6, 0.2}, {"show", "mic", 0.3, 0.55, 0.9}};
    return icons;
}
// A folder seeded when the module pictures were letters keeps those under the older
// "module-" names, unused.
std::string moduleIconKey(const std::string& module) { return "home/module-emblem-" + module + ".png"; }
std::string moduleIconURL(const DemoRequest& r, const std::string& module) { return fileURL(r, moduleIconKey(module)); }

// A module of a page with `num` rows (a refreshed module's count, four on the pages).
Json apiHomeSection(DemoContext& c, const DemoRequest& r, const std::string& module, long num = 4) {
    DemoRequest page = r;
    page.params = {{"start", "0"}, {"rows", std::to_string(std::clamp(num, 1L, 12L))}};
    if (module == "album") {
        Json albums = Json::array();
        for (const auto& row : c.store.query("SELECT * FROM albums ORDER BY id LIMIT ?", {page.number("rows")})) {
            albums.push_back(apiAlbumJson(c, r, row));
        }
        return Json{{DEMO_KEY(QMHomeSectionModel, identifier), "2"},       {DEMO_KEY(QMHomeSectionModel, title), "精选专辑"}, {DEMO_KEY(QMHomeSectionModel, icon), moduleIconURL(r, "album")},
                    {DEMO_KEY(QMHomeSectionModel, module), "album"}, {DEMO_KEY(QMHomeSectionModel, snum), 4},          {DEMO_KEY(QMHomeSectionModel, albums), albums}};
    }
    if (module == "show") {
        return Json{{DEMO_KEY(QMHomeSectionModel, identifier), "3"},      {DEMO_KEY(QMHomeSectionModel, title), "最新配音"}, {DEMO_KEY(QMHomeSectionModel, icon), moduleIconURL(r, "show")},
                    {DEMO_KEY(QMHomeSectionModel, module), "show"}, {DEMO_KEY(QMHomeSectionModel, snum), 4},          {DEMO_KEY(QMHomeSectionModel, shows), apiShowList(c, page, "", {})}};
    }
    return Json{{DEMO_KEY(QMHomeSectionModel, identifier), "1"},        {DEMO_KEY(QMHomeSectionModel, title), "热门课程"}, {DEMO_KEY(QMHomeSectionModel, icon), moduleIconURL(r, "course")}, {DEMO_KEY(QMHomeSectionModel, module), "course"}, {DEMO_KEY(QMHomeSectionModel, snum), 4},
                {DEMO_KEY(QMHomeSectionModel, courses), apiCourseList(c, r, apiCourses(c.store, "", {}, 0, page.number("rows")))}};
}

// The home tab's modules: the ones a user chose on the filter page, in that order, else all.
const std::vector<std::pair<std::string, std::string>>& apiHomeModules() {
    static const std::vector<std::pair<std::string, std::string>> modules = {
        {"course", "热门课程"}, {"album", "精选专辑"}, {"show", "最新配音"}};
    return modules;
}

std::vector<std::string> apiChosenModules(DemoContext& c, const DemoRequest& r) {
    std::vector<std::string> chosen;
    if (r.uid != 0) {
        if (auto saved = c.store.row("SELECT value FROM meta WHERE key = ?", {"home_modules_" + std::to_string(r.uid)})) {
            auto list = parseJSON(apiText(*saved, "value"));
            if (list && list->is_array()) {
                for (const auto& item : *list) {
                    std::string module = stringValue(jsonAt(item, "module"));
                    bool known = std::any_of(apiHomeModules().begin(), apiHomeModules().end(),
                                             [&](const auto& m) { return m.first == module; });
                    if (known && std::find(chosen.begin(), chosen.end(), module) == chosen.end()) chosen.push_back(module);
                }
                return chosen;
            }
        }
    }
    for (const auto& m : apiHomeModules()) chosen.push_back(m.first);
    return chosen;
}

// The banner at the head of the home page: two albums, each with a picture of its own (the
// album's colour, its title and line on the right) that opens the album.
struct BannerAlbum {
    int id;
    const char* title;
    const char* line;
    double red, green, blue;
};
const std::vector<BannerAlbum>& bannerAlbums() {
    static const std::vector<BannerAlbum> albums = {{101, "美剧台词精选", "经典场景逐句练", 0.75, 0.3, 0.35},
                                                    {103, "新概念英语 第一册", "教材同步配音", 0.3, 0.6, 0.45}};
    return albums;
}
std::string bannerKey(const BannerAlbum& a) { return "home/banner-" + std::to_string(a.id) + ".png"; }

Json apiHomeSlider(const DemoRequest& r) {
    Json items = Json::array();
    for (const auto& a : bannerAlbums()) {
        items.push_back(Json{{DEMO_KEY(QMAdvertisementModel, identifier), a.id}, {DEMO_KEY(QMAdvertisementModel, title), a.title}, {DEMO_KEY(QMAdvertisementModel, mainType), "album"}, {DEMO_KEY(QMAdvertisementModel, showType), 0}, {DEMO_KEY(QMAdvertisementModel, imageUrlString), fileURL(r, bannerKey(a))}});
    }
    return Json{{DEMO_KEY(QMHomeSectionModel, identifier), "0"}, {DEMO_KEY(QMHomeSectionModel, title), ""}, {DEMO_KEY(QMHomeSectionModel, icon), ""}, {DEMO_KEY(QMHomeSectionModel, module), "slider"}, {DEMO_KEY(QMHomeSectionModel, sliders), items}};
}

// The entrances under the banner: module, title, the figure of the icon and its colour.
struct Entrance {
    const char* module;
    const char* title;
    const char* figure;
    double red, green, blue;
};
const std::vector<Entrance>& apiEntrances() {
    static const std::vector<Entrance> entrances = {{"show_top", "排行榜", "ranks", 0.95, 0.55, 0.2},
                                                    {"sign", "每日打卡", "calendar", 0.3, 0.7, 0.4},
                                                    {"vip_index", "会员专区", "crown", 0.85, 0.65, 0.2},
                                                    {"activity", "精彩活动", "star", 0.9, 0.4, 0.45}};
    return entrances;
}
// The entrance icons are emblems; a folder seeded when they were letters keeps those under the
// older "channel-" names, unused.
std::string entranceIconKey(const Entrance& e) { return std::string("home/entrance-") + e.module + ".png"; }

Json apiHomeChannels(const DemoRequest& r) {
    Json items = Json::array();
    for (std::size_t i = 0; i < apiEntrances().size(); ++i) {
        const auto& e = apiEntrances()[i];
        items.push_back(Json{{DEMO_KEY(QMHomeChannelEntranceModel, identifier), std::to_string(i + 1)}, {DEMO_KEY(QMHomeChannelEntranceModel, module), e.module}, {DEMO_KEY(QMHomeChannelEntranceModel, title), e.title},
                             {DEMO_KEY(QMHomeChannelEntranceModel, icon), fileURL(r, entranceIconKey(e))}, {DEMO_KEY(QMHomeChannelEntranceModel, urlString), ""}});
    }
    return Json{{DEMO_KEY(QMHomeSectionModel, identifier), "8"}, {DEMO_KEY(QMHomeSectionModel, title), ""}, {DEMO_KEY(QMHomeSectionModel, icon), ""}, {DEMO_KEY(QMHomeSectionModel, module), "channel"}, {DEMO_KEY(QMHomeSectionModel, channels), items}};
}

Json apiHomeIndex(DemoContext& c, const DemoRequest& r) {
    Json sections = Json::array();
    sections.push_back(apiHomeSlider(r));
    sections.push_back(apiHomeChannels(r));
    for (const auto& module : apiChosenModules(c, r)) sections.push_back(apiHomeSection(c, r, module));
    Json index = Json::object();
    index[DEMO_KEY(QMHomeDataModel, currentLevel)] = 0;
    index[DEMO_KEY(QMHomeDataModel, lists)] = std::move(sections);
    return ok(std::move(index));
}

Json apiHomeFilter(DemoContext& c, const DemoRequest& r) {
    auto chosen = apiChosenModules(c, r);
    Json use = Json::array(), other = Json::array();
    for (std::size_t i = 0; i < apiHomeModules().size(); ++i) {
        const auto& [module, title] = apiHomeModules()[i];
        Json item{{DEMO_KEY(QMHomeModuleCategoryModel, identifier), std::to_string(i + 1)}, {DEMO_KEY(QMHomeModuleCategoryModel, module), module}, {DEMO_KEY(QMHomeModuleCategoryModel, title), title}, {DEMO_KEY(QMHomeModuleCategoryModel, icon), moduleIconURL(r, module)},
                  {DEMO_KEY(QMHomeModuleCategoryModel, isEdit), module == "course" ? 0 : 1}};
        (std::find(chosen.begin(), chosen.end(), module) != chosen.end() ? use : other).push_back(item);
    }
    return ok(Json{{DEMO_KEY(QMHomeFilterDataModel, currentLevel), 0}, {DEMO_KEY(QMHomeFilterDataModel, useModules), use}, {DEMO_KEY(QMHomeFilterDataModel, otherModules), other}});
}

Json apiFilterSave(DemoContext& c, const DemoRequest& r) {
    auto list = parseJSON(demoParams<home::FilterSaveParams>(r).useModules);
    if (!list || !list->is_array()) return refused("保存失败");
    bool saved = c.store.update("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)",
                                {"home_modules_" + std::to_string(r.uid), list->dump()});
    return saved ? ok(nullptr, "保存成功") : refused("保存失败");
}

// One module again ("换一批"): the same kind of section.
Json apiModuleRefresh(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<home::ModuleRefreshParams>(r);
    return ok(apiHomeSection(c, r, r.has("module") ? params.module : "course", params.num));
}

Json apiHomeVip(DemoContext& c, const DemoRequest& r) {
    return ok(Json::array({apiHomeSection(c, r, "course"), apiHomeSection(c, r, "album")}));
}

}  // namespace

bool demoSeedHome(DemoStore& store, const std::function<void(const std::string&)>&, std::string* error) {
    const std::string work = store.folder() + "/seeding-home";
    std::error_code ec;
    // The modules' and the banner's pictures, also in a folder seeded before they were drawn.
    for (const auto& icon : apiModuleIcons()) {
        if (store.pathOfKey(moduleIconKey(icon.module))) continue;
        std::filesystem::create_directories(work, ec);
        const std::string path = work + "/module.png";
        if (!demo_media::makeEmblem(path, icon.figure, "", 96, icon.red, icon.green, icon.blue, false, error) ||
            !store.putFileFromPath(moduleIconKey(icon.module), path, error))
            return false;
    }
    // The banner's pictures: drawn for three pixels a point on the widest phone (the banner is
    // as wide as the screen and 0.53125 of that high).
    for (const auto& a : bannerAlbums()) {
        if (store.pathOfKey(bannerKey(a))) continue;
        std::filesystem::create_directories(work, ec);
        const std::string path = work + "/banner.png";
        if (!demo_media::makeBanner(path, a.title, a.line, 1280, 680, a.red, a.green, a.blue, error) ||
            !store.putFileFromPath(bannerKey(a), path, error))
            return false;
    }
    for (const auto& e : apiEntrances()) {
        if (store.pathOfKey(entranceIconKey(e))) continue;
        std::filesystem::create_directories(work, ec);
        const std::string path = work + "/icon.png";
        if (!demo_media::makeEmblem(path, e.figure, "", 96, e.red, e.green, e.blue, false, error) ||
            !store.putFileFromPath(entranceIconKey(e), path, error))
            return false;
    }
    std::filesystem::remove_all(work, ec);
    if (store.row("SELECT value FROM meta WHERE key = 'home_seeded'", {})) return true;
    if (!store.update("INSERT OR REPLACE INTO meta (key, value) VALUES ('home_seeded', '1')", {})) {
        if (error) *error = "the home's entrances could not be recorded";
        return false;
    }
    return true;
}

std::map<std::string, DemoApiEntry> demoHomeApis() {
    return {
        {home::homeIndex.route.apiName, apiOpen(apiHomeIndex)},
        {home::homeFilter.route.apiName, apiOpen(apiHomeFilter)},
        {home::categories.route.apiName, apiOpen(apiCates)},
        {home::courseList.route.apiName, apiOpen(apiCourseListHandler)},
        {home::hotList.route.apiName, apiOpen(apiCourseListHandler)},
        {home::albumList.route.apiName, apiOpen(apiAlbumList)},
        {home::hotShows.route.apiName, apiOpen(apiHotShows)},
        {home::homeModuleRefresh.route.apiName, apiOpen(apiModuleRefresh)},
        {home::vipHome.route.apiName, apiOpen(apiHomeVip)},
        {home::vipModuleRefresh.route.apiName, apiOpen(apiModuleRefresh)},
        {home::homeFilterSave.route.apiName, apiLoggedIn(apiFilterSave)},
    };
}
