// The adverts: the own adverts of each position (banner, inserted rows of the lists, the single
// advert of a screen), their view counts and "not interested" marks, and the device reports of
// the advert networks. The launch splash ("home") is the own splash advert, an upright picture
// the app shows for its few seconds before the tabs; the ad networks' fills come from their own
// stand-ins.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/ads/api/QMAdsEndpoints.h"
#include "src/model/QMAdvertisementModel.h"
#include "tools/demo-server/DemoMedia.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace demo_reply;
using namespace demo_json;
namespace ads = QMAdsEndpoints;

namespace {

// The advert kind of a position: the launch splash, the video network's advert among the hot
// works, inserted rows of the other lists, else the banner.
std::string adsKindOf(const std::string& position) {
    if (position == "home") return "splash";
    if (position == "hot_show") return kDemoVideoAdvertKind;
    if (position == "follow_list" || position == "group_list" || position == "fortch_list") return "inserted";
    return "banner";
}

bool adsKnownPosition(const std::string& position) {
    static const std::vector<std::string> known = {"home", "tools", "hot_show", "follow_list", "fortch_list", "group_list",
                                                   "top", "show_end", "message"};
    return std::find(known.begin(), known.end(), position) != known.end();
}

Json adsListRow(const DemoRequest& r, const Json& row, const std::string& position) {
    const std::string pic = fileURL(r, apiText(row, "pic_key"));
    Json j = Json::object();
    j[DEMO_KEY(QMAdvertisementModel, identifier)] = apiInt(row, "id");
    j[DEMO_KEY(QMAdvertisementModel, title)] = apiText(row, "title");
    j[DEMO_KEY(QMAdvertisementModel, subtitle)] = "Larkwell 推荐";
    j[DEMO_KEY(QMAdvertisementModel, imageUrlString)] = pic;
    j[DEMO_KEY(QMAdvertisementModel, midImageUrlString)] = pic;
    j[DEMO_KEY(QMAdvertisementModel, bigImageUrlString)] = pic;
    j[DEMO_KEY(QMAdvertisementModel, logoUrlString)] = "";
    j[DEMO_KEY(QMAdvertisementModel, videoUrlString)] = "";
    j[DEMO_KEY(QMAdvertisementModel, tintUrlString)] = r.baseURL + apiText(row, "url");
    // The video network's advert is a third party's: the app asks the network for it.
    const bool network = apiText(row, "type") == kDemoVideoAdvertKind;
    j[DEMO_KEY(QMAdvertisementModel, mainType)] = network ? "third_advert" : "url";
    j[DEMO_KEY(QMAdvertisementModel, subType)] = network ? "inmobi" : position;
    j[DEMO_KEY(QMAdvertisementModel, content)] = apiText(row, "title");
    j[DEMO_KEY(QMAdvertisementModel, isShare)] = 0;
    j[DEMO_KEY(QMAdvertisementModel, shareImageUrlString)] = pic;
    j[DEMO_KEY(QMAdvertisementModel, html)] = "";
    j[DEMO_KEY(QMAdvertisementModel, schemeUrl)] = "";
    j[DEMO_KEY(QMAdvertisementModel, showType)] = 1;
    j[DEMO_KEY(QMAdvertisementModel, refreshTime)] = 0;
    // The video advert stands second among the hot works, within the list's first screen; the
    // own adverts third.
    j[DEMO_KEY(QMAdvertisementModel, position)] = network ? 2 : 3;
    return j;
}

Json adsList(DemoContext& c, const DemoRequest& r) {
    const std::string position = demoParams<ads::PositionParams>(r).type;
    if (!adsKnownPosition(position)) return refused("广告位置不存在");
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT * FROM adverts WHERE type = ? AND id NOT IN "
                                         "(SELECT advert_id FROM advert_cancels WHERE uid = ?) ORDER BY id",
                                         {adsKindOf(position), r.uid})) {
        list.push_back(adsListRow(r, row, position));
    }
    return ok(list);
}

Json adsSingle(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<ads::AdvertParams>(r);
    const std::string& position = params.type;
    if (!adsKnownPosition(position)) return refused("广告位置不存在");
    if (r.has("size")) {
        const auto size = demoWholeNumber(params.size);
        if (!size || *size < 1 || *size > 3) return refused("参数错误");
    }
    if (position == "home") return ok(nullptr);
    auto row = c.store.row("SELECT * FROM adverts WHERE type = ? ORDER BY id LIMIT 1", {adsKindOf(position)});
    if (!row) return ok(nullptr);
    Json j = Json::object();
    j[DEMO_KEY(QMAdvertModel, advertId)] = apiId(*row);
    j[DEMO_KEY(QMAdvertModel, title)] = apiText(*row, "title");
    j[DEMO_KEY(QMAdvertModel, pic)] = fileURL(r, apiText(*row, "pic_key"));
    j[DEMO_KEY(QMAdvertModel, url)] = r.baseURL + apiText(*row, "url");
    j[DEMO_KEY(QMAdvertModel, type)] = "url";
    j[DEMO_KEY(QMAdvertModel, content)] = apiText(*row, "title");
    j[DEMO_KEY(QMAdvertModel, tag)] = "广告";
    j[DEMO_KEY(QMAdvertModel, isShare)] = "0";
    j[DEMO_KEY(QMAdvertModel, sharepicUrl)] = j["pic"];
    j[DEMO_KEY(QMAdvertModel, name)] = "Larkwell 推荐";
    j[DEMO_KEY(QMAdvertModel, videoUrlString)] = "";
    j[DEMO_KEY(QMAdvertModel, createTime)] = now();
    j[DEMO_KEY(QMAdvertModel, logoUrlString)] = "";
    j[DEMO_KEY(QMAdvertModel, viewCount)] = apiInt(*row, "views");
    j[DEMO_KEY(QMAdvertModel, scheme)] = "";
    return ok(j);
}

Json adsView(DemoContext& c, const DemoRequest& r) {
    const auto id = demoWholeNumber(demoParams<ads::ViewParams>(r).advertId);
    if (!id) return refused("参数错误");
    if (!c.store.update("UPDATE adverts SET views = views + 1 WHERE id = ?", {*id})) return refused("操作失败");
    return ok(nullptr);
}

Json adsCancel(DemoContext& c, const DemoRequest& r) {
    const auto id = demoWholeNumber(demoParams<ads::CancelParams>(r).advertId);
    if (!id) return refused("参数错误");
    if (!c.store.row("SELECT id FROM adverts WHERE id = ?", {*id})) return refused("广告不存在");
    bool done = c.store.update("INSERT OR IGNORE INTO advert_cancels (uid, advert_id, created) VALUES (?, ?, ?)", {r.uid, *id, now()});
    return done ? ok(nullptr, "将减少此类广告") : refused("操作失败");
}

// The device reports (advertising id, install attribution): recorded, nothing answered.
Json adsReport(DemoContext& c, const DemoRequest& r, const std::string& kind) {
    std::string value;
    for (const auto& [k, v] : r.params) {
        if (k == "sign" || k == "auth_token" || k == "timestamp") continue;
        if (value.size() < 2000) value += k + "=" + v.substr(0, 200) + "&";
    }
    c.store.update("INSERT INTO device_reports (kind, value, created) VALUES (?, ?, ?)", {kind, value, now()});
    return ok(nullptr);
}

}  // namespace

bool demoSeedAds(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error) {
    const DemoVideoAdvert& advert = demoVideoAdvert();
    // The movie in each size a network offers and the end card shown after it; a size or a card
    // added since a folder was seeded is made in it then. The hot list plays the smallest movie
    // and shows the card across its whole width: the movie is drawn for two pixels a point and
    // the card for three on the widest phone, so they are sharp there.
    const bool cardMissing = !store.pathOfKey(advert.endCardKey);
    std::vector<const DemoVideoAdvert::Media*> missing;
    for (const auto& media : advert.media)
        if (!store.pathOfKey(media.key)) missing.push_back(&media);
    if (cardMissing || !missing.empty()) {
        if (log) log("making the video network's sample advert");
        const std::string work = store.folder() + "/seeding-adverts";
        std::error_code ec;
        std::filesystem::remove_all(work, ec);
        std::filesystem::create_directories(work, ec);
        bool made = true;
        for (const auto* media : missing) {
            const std::string path = work + "/" + std::to_string(media->height) + ".mp4";
            made = made &&
                   demo_media::makeAdvertMovie(path, advert.title, advert.line, media->width, media->height, advert.seconds, 0.2, 0.45, 0.7,
                                               error) &&
                   store.putFileFromPath(media->key, path, error);
        }
        if (cardMissing) {
            made = made && demo_media::makePicture(work + "/end.png", advert.title, 1280, 720, 0.2, 0.45, 0.7, error, 0.7) &&
                   store.putFileFromPath(advert.endCardKey, work + "/end.png", error);
        }
        std::filesystem::remove_all(work, ec);
        if (!made) return false;
    }
    const bool stored = store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("INSERT OR IGNORE INTO adverts (id, type, title, pic_key, url) VALUES (4, ?, ?, ?, ?)",
                               {kDemoVideoAdvertKind, advert.title, advert.endCardKey, advert.page}) &&
               d.executeUpdate("UPDATE adverts SET pic_key = ? WHERE id = 4 AND type = ?", {advert.endCardKey, kDemoVideoAdvertKind});
    });
    if (!stored && error) *error = "the video advert cannot be stored";
    return stored;
}

const DemoVideoAdvert& demoVideoAdvert() {
    static const DemoVideoAdvert advert{
        "外教一对一 首课免费",
        "Speak with a teacher today",
        6,
        {{"adverts/video/720.mp4", 1280, 720, 2400}, {"adverts/video/540.mp4", 960, 540, 1500}},
        "adverts/video/end-720.png",
        "/web/advert/4",
    };
    return advert;
}

std::map<std::string, DemoApiEntry> demoAdsApis() {
    return {
        {QMAdsEndpoints::advertLists.route.apiName, apiOpen(adsList)},
        {QMAdsEndpoints::advert.route.apiName, apiOpen(adsSingle)},
        {QMAdsEndpoints::advertViews.route.apiName, apiOpen(adsView)},
        {QMAdsEndpoints::advertCancel.route.apiName, apiOpen(adsCancel)},
        {QMAdsEndpoints::reportIdfa.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return adsReport(c, r, "idfa"); })},
        {QMAdsEndpoints::youqianCallback.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return adsReport(c, r, "install"); })},
    };
}
