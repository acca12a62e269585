// The demo server's albums, strategies and textbooks: an album's description and its courses,
// the teacher explanation of an album (the strategy) with its description rows and audio
// items, buying an album or a strategy (from the wallet balance, or through the demo's pay
// services, which pay when the order is made), my purchases, a person's bought and written
// strategies, my textbooks (add, mark the one being learned, remove), and the brand zone with
// its banners, class codes, work rankings and latest works.
//
// An album's terms (free, paid, VIP, textbook, its strategy) live beside the albums in
// album_terms; the album rows of every list read them (demoAlbumTerms). Albums made here take
// their courses from the sample clips through album_courses.
//
// The content is made once per data folder.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/api/QMGuideService.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/model/QMStrategyModels.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tools/demo-server/DemoMedia.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

using namespace demo_reply;
using namespace demo_json;
namespace album = QMAlbumEndpoints;

namespace {

// The page size of a strategy's audio items (the app sends no "rows").
constexpr long long kAlbumStrategyPage = 10;

std::string albumYuan(long long cents) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%lld.%02lld", cents / 100, cents % 100);
    return buffer;
}

// A whole positive number of a parameter; nothing when it is missing, empty or not a number.
std::optional<long long> albumIdOf(const std::string& text) {
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return std::nullopt;
    }
    const long long value = longLongValue(std::string_view(text));
    return value > 0 ? std::optional<long long>(value) : std::nullopt;
}
std::optional<long long> albumIdParam(const DemoRequest& r, const char* name) {
    return r.has(name) ? albumIdOf(r.text(name)) : std::nullopt;
}

// An amount as the app sends it ("9.90", "9.9", "12"): whole cents, nothing for anything else.
std::optional<long long> albumCents(const std::string& text) {
    if (text.empty() || text.size() > 12) return std::nullopt;
    long long whole = 0, fraction = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) whole = whole * 10 + (text[i] - '0');
    if (i == 0) return std::nullopt;
    if (i < text.size()) {
        if (text[i] != '.') return std::nullopt;
        int places = 0;
        for (++i; i < text.size(); ++i, ++places) {
            if (text[i] < '0' || text[i] > '9' || places >= 2) return std::nullopt;
            fraction = fraction * 10 + (text[i] - '0');
        }
        for (; places < 2; ++places) fraction *= 10;
    }
    return whole * 100 + fraction;
}

std::optional<Json> albumRow(DemoStore& store, long long id) { return store.row("SELECT * FROM albums WHERE id = ?", {id}); }
Json albumTermsOf(DemoStore& store, long long id) {
    return store.row("SELECT * FROM album_terms WHERE album_id = ?", {id}).value_or(Json::object());
}
bool albumBought(DemoStore& store, long long uid, long long album, const char* kind) {
    if (uid == 0) return false;
    return store.row("SELECT 1 AS yes FROM album_purchases WHERE uid = ? AND album_id = ? AND kind = ?", {uid, album, kind}).has_value();
}
// The courses of an album: its own and those it takes from the sample clips.
const char* kAlbumCourses =
    "SELECT c.* FROM courses c LEFT JOIN album_courses ac ON ac.course_id = c.id AND ac.album_id = ? WHERE c.album_id = ? OR "
    "ac.album_id IS NOT NULL ORDER BY coalesce(ac.sort, 0), c.id";
long long albumCourseCount(DemoStore& store, long long album) {
    return apiCount(store,
                    "SELECT count(*) AS n FROM courses c WHERE c.album_id = ? OR c.id IN (SELECT course_id FROM album_courses WHERE album_id = ?)",
                    {album, album});
}
long long albumStrategyViews(DemoStore& store, long long album, const Json& terms) {
    return apiInt(terms, "strate_views") +
           apiCount(store, "SELECT count(*) AS n FROM album_purchases WHERE album_id = ? AND kind = 'strate'", {album});
}

// ---------------------------------------------------------------------------------------------
// An album and its courses

Json albumApiDetail(DemoContext& c, const DemoRequest& r) {
    auto id = albumIdOf(demoParams<album::AlbumParams>(r).albumId);
    if (!id) return refused("缺少专辑编号");
    auto album = albumRow(c.store, *id);
    if (!album) return refused("专辑不存在");
    const Json terms = albumTermsOf(c.store, *id);
    std::string teacher;
    if (apiInt(terms, "strate_uid") != 0) {
        if (auto user = apiUser(c.store, apiInt(terms, "strate_uid"))) teacher = apiText(*user, "nickname");
    }
    const bool mine = r.uid != 0 && c.store.row("SELECT 1 AS yes FROM my_albums WHERE uid = ? AND album_id = ?", {r.uid, *id});
    Json j = Json::object();
    j[DEMO_KEY(QMSpecialDetailDataModel, identifier)] = std::to_string(*id);
    j[DEMO_KEY(QMSpecialDetailDataModel, album_title)] = apiText(*album, "title");
    j[DEMO_KEY(QMSpecialDetailDataModel, sub_title)] = apiText(terms, "sub_title");
    j[DEMO_KEY(QMSpecialDetailDataModel, course_num)] = albumCourseCount(c.store, *id);
    j[DEMO_KEY(QMSpecialDetailDataModel, pic_url)] = fileURL(r, apiText(*album, "pic_key"));
    j[DEMO_KEY(QMSpecialDetailDataModel, special_description)] = apiText(*album, "description");
    j[DEMO_KEY(QMSpecialDetailDataModel, dif_level)] = std::to_string(std::max(1LL, apiInt(terms, "dif_level")));
    j[DEMO_KEY(QMSpecialDetailDataModel, isMyAlbum)] = mine ? 1 : 0;
    j[DEMO_KEY(QMSpecialDetailDataModel, isStrategy)] = apiInt(terms, "strate");
    j[DEMO_KEY(QMSpecialDetailDataModel, ifClassic)] = apiInt(terms, "if_classic");
    j[DEMO_KEY(QMSpecialDetailDataModel, views)] = apiInt(terms, "views");
    j[DEMO_KEY(QMSpecialDetailDataModel, strateViews)] = albumStrategyViews(c.store, *id, terms);
    j[DEMO_KEY(QMSpecialDetailDataModel, strateIsBuy)] = albumBought(c.store, r.uid, *id, "strate") ? 1 : 0;
    j[DEMO_KEY(QMSpecialDetailDataModel, isSupportStrateBuy)] = apiInt(terms, "strate") != 0 && apiInt(terms, "strate_price") > 0 ? 1 : 0;
    j[DEMO_KEY(QMSpecialDetailDataModel, isShare)] = apiInt(terms, "is_share");
    j[DEMO_KEY(QMSpecialDetailDataModel, stratePrice)] = albumYuan(apiInt(terms, "strate_price"));
    j[DEMO_KEY(QMSpecialDetailDataModel, isNeedBuy)] = apiInt(terms, "price") > 0 ? 1 : 0;
    j[DEMO_KEY(QMSpecialDetailDataModel, albumIsBuy)] = albumBought(c.store, r.uid, *id, "album") ? 1 : 0;
    j[DEMO_KEY(QMSpecialDetailDataModel, albumPrice)] = static_cast<double>(apiInt(terms, "price")) / 100.0;
    j[DEMO_KEY(QMSpecialDetailDataModel, strateNickname)] = teacher;
    j[DEMO_KEY(QMSpecialDetailDataModel, strateUserNumb)] = apiInt(terms, "strate_uid") != 0 ? 100000 + apiInt(terms, "strate_uid") : 0;
    j["is_vip"] = apiInt(terms, "vip");   // the album page does not read it
    return ok(j);
}

Json albumApiCourses(DemoContext& c, const DemoRequest& r) {
    auto id = albumIdOf(demoParams<album::AlbumPageParams>(r).albumId);
    if (!id) return refused("缺少专辑编号");
    if (!albumRow(c.store, *id)) return refused("专辑不存在");
    auto [start, rows] = apiPage(r);
    return ok(apiCourseList(c, r, c.store.query(std::string(kAlbumCourses) + " LIMIT ? OFFSET ?", {*id, *id, rows, start})));
}

// ---------------------------------------------------------------------------------------------
// Strategies

Json albumApiStrategy(DemoContext& c, const DemoRequest& r) {
    auto id = albumIdOf(demoParams<album::AlbumParams>(r).albumId);
    if (!id) return refused("缺少专辑编号");
    auto album = albumRow(c.store, *id);
    if (!album) return refused("专辑不存在");
    const Json terms = albumTermsOf(c.store, *id);
    if (apiInt(terms, "strate") == 0) return refused("这个专辑还没有名师讲解");
    const long long teacherId = apiInt(terms, "strate_uid");
    auto teacher = apiUser(c.store, teacherId).value_or(Json::object());
    Json desc = Json::array();
    for (const auto& row : c.store.query("SELECT * FROM strategy_desc WHERE album_id = ? ORDER BY sort", {*id})) {
        desc.push_back(Json{{DEMO_KEY(QMAlbumStrategyDescItemModel, title), apiText(row, "title")},
                            {DEMO_KEY(QMAlbumStrategyDescItemModel, subtitle), apiText(row, "sub_title")},
                            {DEMO_KEY(QMAlbumStrategyDescItemModel, desc), apiText(row, "body")},
                            {DEMO_KEY(QMAlbumStrategyDescItemModel, pic), fileURL(r, apiText(row, "pic_key"))},
                            {DEMO_KEY(QMAlbumStrategyDescItemModel, imageOriginalWidth), apiInt(row, "width")},
                            {DEMO_KEY(QMAlbumStrategyDescItemModel, imageOriginalHeight), apiInt(row, "height")}});
    }
    const std::string pic = fileURL(r, apiText(terms, "strate_pic_key"));
    return ok(Json{{DEMO_KEY(QMAlbumStrategyDetailModel, identifier), *id},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, stratePrice), albumYuan(apiInt(terms, "strate_price"))},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, albumTitle), apiText(*album, "title")},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, teacherName), apiText(terms, "teacher_name")},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, teacherInfo), apiText(terms, "teacher_info")},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, strateInfo), apiText(terms, "strate_info")},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, strateView), albumStrategyViews(c.store, *id, terms)},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, stratePic), pic},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, strateIsbuy), albumBought(c.store, r.uid, *id, "strate") ? 1 : 0},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, courseNum), apiCount(c.store, "SELECT count(*) AS n FROM strategy_items WHERE album_id = ?", {*id})},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, shareTitle), apiText(terms, "strate_title")},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, shareUrl), pageURL(r, "strategy", *id)},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, shareDesc), apiText(terms, "strate_info")},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, sharePic), pic},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, strateNickname), apiText(teacher, "nickname")},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, strateUserNumber), teacherId != 0 ? std::to_string(100000 + teacherId) : "0"},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, strateAvatar), fileURL(r, apiText(teacher, "avatar_key"))},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, strateTeacherID), std::to_string(teacherId)},
                   {DEMO_KEY(QMAlbumStrategyDetailModel, descArray), desc}});
}

// The audio items, ten a page from "start". An item's audio is sent to those who may hear it:
// the buyers, and everyone for the items open for trying.
Json albumApiStrategyItems(DemoContext& c, const DemoRequest& r) {
    auto id = albumIdOf(demoParams<album::StrategyPageParams>(r).albumId);
    if (!id) return refused("缺少专辑编号");
    if (!albumRow(c.store, *id)) return refused("专辑不存在");
    if (apiInt(albumTermsOf(c.store, *id), "strate") == 0) return refused("这个专辑还没有名师讲解");
    const long long start = std::max(0LL, r.number("start", 0));
    const bool bought = albumBought(c.store, r.uid, *id, "strate");
    Json list = Json::array();
    for (const auto& item : c.store.query("SELECT i.*, c.title AS course_title, c.dif_level AS dif_level FROM strategy_items i JOIN courses c ON "
                                          "c.id = i.course_id WHERE i.album_id = ? ORDER BY i.sort LIMIT ? OFFSET ?",
                                          {*id, kAlbumStrategyPage, start})) {
        const bool open = bought || apiInt(item, "is_audition") == 1;
        list.push_back(Json{{DEMO_KEY(QMAlbumStrategyItemModel, identifier), apiInt(item, "course_id")},
                            {DEMO_KEY(QMAlbumStrategyItemModel, title), apiText(item, "course_title")},
                            {DEMO_KEY(QMAlbumStrategyItemModel, strateTitle), apiText(item, "strate_title")},
                            {DEMO_KEY(QMAlbumStrategyItemModel, strategyAudio), open ? fileURL(r, apiText(item, "audio_key")) : ""},
                            {DEMO_KEY(QMAlbumStrategyItemModel, strategyURL), pageURL(r, "strategy/" + std::to_string(*id), apiInt(item, "course_id"))},
                            {DEMO_KEY(QMAlbumStrategyItemModel, isAudition), apiInt(item, "is_audition")},
                            {DEMO_KEY(QMAlbumStrategyItemModel, views), apiInt(item, "views")},
                            {DEMO_KEY(QMAlbumStrategyItemModel, level), apiInt(item, "dif_level")},
                            {DEMO_KEY(QMAlbumStrategyItemModel, albumID), *id}});
    }
    return ok(list);
}

// ---------------------------------------------------------------------------------------------
// Buying

// An album ("album") or its strategy ("strate") at the price shown: from the balance ("type" 0)
// or an Alipay (1) or WeChat Pay (3) order, bought when its pay service's notice says it was
// paid; the purchase and its bill are one transaction.
Json albumBuy(DemoContext& c, const DemoRequest& r, const char* kind) {
    const auto params = demoParams<album::PurchaseParams>(r);
    auto id = albumIdOf(params.albumId);
    // A course's strategy, bought by the course ("course_id", the amount and the pay type): the
    // strategy of the album the course belongs to.
    if (!id && std::string(kind) == "strate" && r.has("course_id")) {
        auto courseId = albumIdParam(r, "course_id");
        if (!courseId) return refused("缺少课程编号");
        auto course = c.store.row("SELECT album_id FROM courses WHERE id = ?", {*courseId});
        if (!course) return refused("课程不存在");
        if (apiInt(*course, "album_id") <= 0) return refused("这节课没有名师讲解");
        id = apiInt(*course, "album_id");
    }
    if (!id) return refused("缺少专辑编号");
    auto album = albumRow(c.store, *id);
    if (!album) return refused("专辑不存在");
    const Json terms = albumTermsOf(c.store, *id);
    const bool strategy = std::string(kind) == "strate";
    const long long price = apiInt(terms, strategy ? "strate_price" : "price");
    if (strategy ? apiInt(terms, "strate") == 0 || price <= 0 : price <= 0) {
        return refused(strategy ? "这个专辑的名师讲解不需要购买" : "这个专辑不需要购买");
    }
    if (albumBought(c.store, r.uid, *id, kind)) return refused("你已经购买过了");
    auto amount = albumCents(params.amount);
    if (!amount) return refused("金额不正确");
    if (*amount != price) return refused("价格已变化，请刷新后重试");
    const std::string type = r.text("type");
    if (type != "0" && type != "1" && type != "3") return refused("请选择付款方式");
    const std::string what = (strategy ? "购买名师讲解：" : "购买专辑：") + apiText(*album, "title");
    // The purchase, made with the payment. From the balance a second one fails the payment with
    // it; two orders of a pay service both paid (made before either was) leave one purchase.
    auto purchase = [&](const std::string& orderId) {
        return DemoPaidWrite{std::string(orderId.empty() ? "INSERT" : "INSERT OR IGNORE") +
                                 " INTO album_purchases (uid, album_id, kind, amount, order_id, created) VALUES (?, ?, ?, ?, ?, ?)",
                             {r.uid, *id, kind, price, orderId, now()}};
    };
    if (type == "0") {
        const DemoPayment paid = demoWalletPay(c.store, r.uid, price, what, [&](FMDatabase& d) {
            const DemoPaidWrite write = purchase("");
            return d.executeUpdate(write.sql, write.args);
        });
        if (paid == DemoPayment::TooLittle) return refused("账户余额不足，请先充值");
        if (paid != DemoPayment::Paid) return refused("购买失败，请重试");
        return ok(Json{{"order_id", ""}, {"title", what}, {"desc", what}, {"amount", albumYuan(price)}}, "购买成功");
    }
    // Through a pay service the album is the buyer's once the service's notice says it is paid.
    std::optional<Json> order = demoWalletOrder(c.store, r, r.uid, price, type == "3" ? "wechat" : "alipay", what,
                                                [&](const std::string& orderId) { return std::vector<DemoPaidWrite>{purchase(orderId)}; });
    if (!order) return refused("下单失败，请重试");
    return ok(*order);
}

// ---------------------------------------------------------------------------------------------
// Purchases and a person's strategies

Json albumBoughtList(DemoContext& c, const DemoRequest& r, const char* kind) {
    auto [start, rows] = apiPage(r);
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT a.*, p.created AS bought FROM album_purchases p JOIN albums a ON a.id = p.album_id WHERE p.uid = ? "
                                         "AND p.kind = ? ORDER BY p.created DESC, a.id LIMIT ? OFFSET ?",
                                         {r.uid, kind, rows, start})) {
        const long long id = apiInt(row, "id");
        list.push_back(Json{{DEMO_KEY(QMBoughtAlbumModel, courseId), std::to_string(id)},
                            {DEMO_KEY(QMBoughtAlbumModel, courseTitle), apiText(row, "title")},
                            {DEMO_KEY(QMBoughtAlbumModel, coursePic), fileURL(r, apiText(row, "pic_key"))},
                            {DEMO_KEY(QMBoughtAlbumModel, createTime), std::to_string(apiInt(row, "bought"))},
                            {DEMO_KEY(QMBoughtAlbumModel, isStrate), apiInt(albumTermsOf(c.store, id), "strate")}});
    }
    return ok(list);
}

Json albumStrategyRow(DemoContext& c, const DemoRequest& r, long long album, long long bought) {
    const Json terms = albumTermsOf(c.store, album);
    Json j{{DEMO_KEY(QMStrategyBaseModel, albumID), std::to_string(album)},
           {DEMO_KEY(QMStrategyBaseModel, strateTitle), apiText(terms, "strate_title")},
           {DEMO_KEY(QMStrategyBaseModel, strateDesc), apiText(terms, "strate_info")},
           {DEMO_KEY(QMStrategyBaseModel, learnCount), std::to_string(albumStrategyViews(c.store, album, terms))},
           {DEMO_KEY(QMStrategyBaseModel, coverUrlString), fileURL(r, apiText(terms, "strate_pic_key"))}};
    if (bought != 0) j["create_time"] = std::to_string(bought);
    return j;
}

// The strategies a person bought ("album_memberStrate") or wrote ("album_strateAuthor").
Json albumPersonStrategies(DemoContext& c, const DemoRequest& r, bool bought) {
    auto member = albumIdParam(r, "member_id");
    if (!member) return refused("缺少用户编号");
    if (!apiUser(c.store, *member)) return refused("用户不存在");
    auto [start, rows] = apiPage(r);
    Json list = Json::array();
    const auto found = bought ? c.store.query("SELECT album_id, created FROM album_purchases WHERE uid = ? AND kind = 'strate' "
                                              "ORDER BY created DESC LIMIT ? OFFSET ?",
                                              {*member, rows, start})
                              : c.store.query("SELECT album_id, 0 AS created FROM album_terms WHERE strate = 1 AND strate_uid = ? "
                                              "ORDER BY album_id LIMIT ? OFFSET ?",
                                              {*member, rows, start});
    for (const auto& row : found) list.push_back(albumStrategyRow(c, r, apiInt(row, "album_id"), apiInt(row, "created")));
    return ok(list);
}

// ---------------------------------------------------------------------------------------------
// My textbooks

Json albumApiMyTextbooks(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r);
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT a.*, m.is_learn AS learning FROM my_albums m JOIN albums a ON a.id = m.album_id WHERE m.uid = ? "
                                         "ORDER BY m.is_learn DESC, m.created DESC LIMIT ? OFFSET ?",
                                         {r.uid, rows, start})) {
        Json album = apiAlbumJson(c, r, row);
        album["is_learn"] = apiInt(row, "learning");
        list.push_back(album);
    }
    return ok(list);
}

Json albumApiAddTextbook(DemoContext& c, const DemoRequest& r) {
    auto id = albumIdOf(demoParams<album::AlbumParams>(r).albumId);
    if (!id) return refused("缺少专辑编号");
    if (!albumRow(c.store, *id)) return refused("专辑不存在");
    if (apiInt(albumTermsOf(c.store, *id), "if_classic") != 1) return refused("只有教材可以加入我的教材");
    if (c.store.row("SELECT 1 AS yes FROM my_albums WHERE uid = ? AND album_id = ?", {r.uid, *id})) return refused("已经在我的教材里了");
    if (!c.store.update("INSERT INTO my_albums (uid, album_id, is_learn, created) VALUES (?, ?, 0, ?)", {r.uid, *id, now()})) {
        return refused("添加失败");
    }
    return ok(nullptr, "已加入我的教材");
}

Json albumApiLearning(DemoContext& c, const DemoRequest& r) {
    auto id = albumIdOf(demoParams<album::AlbumParams>(r).albumId);
    if (!id) return refused("缺少专辑编号");
    if (!c.store.row("SELECT 1 AS yes FROM my_albums WHERE uid = ? AND album_id = ?", {r.uid, *id})) return refused("请先把教材加入我的教材");
    const bool done = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("UPDATE my_albums SET is_learn = 0 WHERE uid = ?", {r.uid}) &&
               d.executeUpdate("UPDATE my_albums SET is_learn = 1 WHERE uid = ? AND album_id = ?", {r.uid, *id});
    });
    return done ? ok(nullptr, "设置成功") : refused("设置失败");
}

// "12, 7, ": the ids with blanks and a trailing comma as the app sends them.
Json albumApiRemoveTextbooks(DemoContext& c, const DemoRequest& r) {
    std::vector<long long> ids;
    const std::string text = demoParams<album::AlbumParams>(r).albumId;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        std::string piece = text.substr(at, comma - at);
        piece.erase(0, piece.find_first_not_of(' '));
        piece.erase(piece.find_last_not_of(' ') + 1);
        if (!piece.empty()) {
            if (piece.size() > 18 || !std::all_of(piece.begin(), piece.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
                return refused("教材编号不正确");
            }
            ids.push_back(longLongValue(std::string_view(piece)));
        }
        at = comma + 1;
    }
    if (ids.empty()) return refused("请选择要删除的教材");
    const bool done = c.store.transaction([&](FMDatabase& d) {
        for (long long id : ids) {
            if (!d.executeUpdate("DELETE FROM my_albums WHERE uid = ? AND album_id = ?", {r.uid, id})) return false;
        }
        return true;
    });
    return done ? ok(nullptr, "删除成功") : refused("删除失败");
}

// ---------------------------------------------------------------------------------------------
// The brand zone

Json albumApiBrandZone(DemoContext& c, const DemoRequest& r) {
    Json sliders = Json::array();
    for (const auto& s : c.store.query("SELECT * FROM pelmo_sliders ORDER BY id", {})) {
        sliders.push_back(Json{{"pic", fileURL(r, apiText(s, "pic_key"))}, {"title", apiText(s, "title")}, {"href", apiText(s, "href")}});
    }
    Json classes = Json::array();
    for (const auto& k : c.store.query("SELECT * FROM pelmo_classes ORDER BY id", {})) {
        const long long id = apiInt(k, "id");
        classes.push_back(Json{{"id", std::to_string(id)},
                               {"name", apiText(k, "name")},
                               {"is_unlock", id == 1 || c.store.row("SELECT 1 AS yes FROM pelmo_unlocks WHERE uid = ? AND class_id = ?", {r.uid, id}) ? 1 : 0}});
    }
    return ok(Json{{"sliders", sliders}, {"classes", classes}});
}

// A class's code opens the class for the user: 1 opened, 0 a wrong code, -1 no such class.
Json albumApiClassCode(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<album::CheckCodeParams>(r);
    auto id = albumIdOf(params.classId);
    auto k = id ? c.store.row("SELECT * FROM pelmo_classes WHERE id = ?", {*id}) : std::nullopt;
    if (!k) return envelope(-1, "班级不存在");
    const std::string& code = params.code;
    if (code.empty()) return refused("请输入验证码");
    if (code != apiText(*k, "code")) return refused("验证码不正确，请向老师索取");
    if (!c.store.update("INSERT OR IGNORE INTO pelmo_unlocks (uid, class_id, created) VALUES (?, ?, ?)", {r.uid, *id, now()})) {
        return refused("验证失败，请重试");
    }
    return ok(nullptr, "验证成功");
}

// The brand zone's ranking: works by likes, of today ("time_type" 1), this week (2) or all time.
Json albumApiTopWorks(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<album::PelmoTopsParams>(r);
    const std::string time = r.has("time_type") ? params.timeType : "3";
    if (time != "1" && time != "2" && time != "3") return refused("时间类型不正确");
    const long long since = time == "1" ? now() - 86400 : time == "2" ? now() - 7 * 86400 : 0;
    const long long rows = std::clamp(r.number("rows", 50), 1LL, 50LL);
    // The scope: "0" the whole country, "1" the viewer's brand classes (the authors who share a
    // class he unlocked, himself among them), "2" his school (none while his profile names none).
    const std::string scope = r.has("pelmo_type") ? params.pelmoType : "0";
    if (scope != "0" && scope != "1" && scope != "2") return refused("范围不正确");
    std::string where = "WHERE s.created >= ?";
    std::vector<Json> args{since};
    if (scope == "1") {
        if (r.uid == 0) return ok(Json::array());
        where += " AND s.uid IN (SELECT o.uid FROM pelmo_unlocks o WHERE o.class_id IN (SELECT class_id FROM pelmo_unlocks WHERE uid = ?))";
        args.push_back(r.uid);
    } else if (scope == "2") {
        auto own = r.uid != 0 ? c.store.row("SELECT school FROM user_profile WHERE uid = ?", {r.uid}) : std::nullopt;
        const long long school = own ? apiInt(*own, "school") : 0;
        if (school <= 0) return ok(Json::array());
        where += " AND s.uid IN (SELECT uid FROM user_profile WHERE school = ?)";
        args.push_back(school);
    }
    args.push_back(rows);
    Json list = Json::array();
    for (const auto& show : c.store.query("SELECT s.* FROM shows s " + where +
                                              " ORDER BY (SELECT count(*) FROM supports p WHERE p.show_id = s.id) DESC, s.created DESC LIMIT ?",
                                          args)) {
        list.push_back(apiShowJson(c, r, show));
    }
    return ok(list);
}

// The newest works, of one course or ("course_id" 0) of all.
Json albumApiLatestWorks(DemoContext& c, const DemoRequest& r) {
    const long long course = r.number("course_id", 0);
    if (course < 0) return refused("课程编号不正确");
    if (course > 0) return ok(apiShowList(c, r, "WHERE course_id = ?", {course}));
    return ok(apiShowList(c, r, "", {}));
}

// ---------------------------------------------------------------------------------------------
// Content

struct AlbumSeed {
    long long id;
    std::string title, subTitle, description;
    long long price, vip, ifClassic, difLevel, strategy, stratePrice, strateUid;
    std::string strateTitle, strateInfo;
    std::vector<long long> courses;   // taken from the sample clips; empty for an album that has its own
    double red, green, blue;
};

const std::vector<AlbumSeed>& albumSeeds() {
    static const std::vector<AlbumSeed> albums = {
        {1, "", "生活场景对话", "", 0, 0, 0, 2, 1, 600, 1003, "日常英语名师讲解", "配音达人逐句讲解日常对话里的连读和语调。", {}, 0.85, 0.45,
         0.25},
        {2, "", "动画配音入门", "", 0, 0, 0, 1, 0, 0, 0, "", "", {}, 0.3, 0.6, 0.35},
        {101, "美剧台词精选", "经典场景逐句练", "精选美剧里最常用的台词，适合想练地道口语的同学。购买后可以配全部片段。", 990, 0, 0, 3, 1, 1200, 1003,
         "美剧台词名师讲解", "每一句台词的发音要点和背景故事。", {3, 1}, 0.75, 0.3, 0.35},
        {102, "VIP动画专区", "会员专享", "会员专享的动画片段，画面清晰，语速适中。", 0, 1, 0, 1, 0, 0, 0, "", "", {2}, 0.55, 0.35, 0.75},
        {103, "新概念英语 第一册", "教材同步配音", "与《新概念英语》第一册同步的配音练习，每个单元一段对话。", 0, 0, 1, 1, 0, 0, 0, "", "", {1, 2, 3}, 0.3,
         0.6, 0.45},
        {104, "剑桥少儿英语 一级", "教材同步配音", "适合小学生的教材配音，生动有趣。", 0, 0, 1, 1, 0, 0, 0, "", "", {2, 3}, 0.95, 0.6, 0.25},
    };
    return albums;
}

void ensureAlbumSchema(DemoStore& store) {
    for (const char* sql : {
             "CREATE TABLE IF NOT EXISTS album_terms (album_id INTEGER PRIMARY KEY, sub_title TEXT NOT NULL, price INTEGER NOT NULL,"
             " vip INTEGER NOT NULL, if_classic INTEGER NOT NULL, is_share INTEGER NOT NULL, dif_level INTEGER NOT NULL,"
             " views INTEGER NOT NULL, strate INTEGER NOT NULL, strate_price INTEGER NOT NULL, strate_uid INTEGER NOT NULL,"
             " strate_title TEXT NOT NULL, strate_info TEXT NOT NULL, teacher_name TEXT NOT NULL, teacher_info TEXT NOT NULL,"
             " strate_pic_key TEXT NOT NULL, strate_views INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS album_courses (album_id INTEGER NOT NULL, course_id INTEGER NOT NULL, sort INTEGER NOT NULL,"
             " PRIMARY KEY (album_id, course_id))",
             "CREATE TABLE IF NOT EXISTS strategy_items (id INTEGER PRIMARY KEY AUTOINCREMENT, album_id INTEGER NOT NULL,"
             " course_id INTEGER NOT NULL, strate_title TEXT NOT NULL, audio_key TEXT NOT NULL, is_audition INTEGER NOT NULL,"
             " views INTEGER NOT NULL, sort INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS strategy_desc (album_id INTEGER NOT NULL, sort INTEGER NOT NULL, title TEXT NOT NULL,"
             " sub_title TEXT NOT NULL, body TEXT NOT NULL, pic_key TEXT NOT NULL, width INTEGER NOT NULL, height INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS album_purchases (uid INTEGER NOT NULL, album_id INTEGER NOT NULL, kind TEXT NOT NULL,"
             " amount INTEGER NOT NULL, order_id TEXT NOT NULL, created INTEGER NOT NULL, PRIMARY KEY (uid, album_id, kind))",
             "CREATE TABLE IF NOT EXISTS my_albums (uid INTEGER NOT NULL, album_id INTEGER NOT NULL, is_learn INTEGER NOT NULL,"
             " created INTEGER NOT NULL, PRIMARY KEY (uid, album_id))",
             "CREATE TABLE IF NOT EXISTS pelmo_classes (id INTEGER PRIMARY KEY, name TEXT NOT NULL, code TEXT NOT NULL)",
             "CREATE TABLE IF NOT EXISTS pelmo_unlocks (uid INTEGER NOT NULL, class_id INTEGER NOT NULL, created INTEGER NOT NULL,"
             " PRIMARY KEY (uid, class_id))",
             "CREATE TABLE IF NOT EXISTS pelmo_sliders (id INTEGER PRIMARY KEY, title TEXT NOT NULL, pic_key TEXT NOT NULL, href TEXT NOT NULL)",
         }) {
        store.update(sql, {});
    }
}

}  // namespace

// The first class (the morning reading class) is open to everyone; the others to those who
// gave their code.
std::optional<Json> demoBrandClassRefusal(DemoContext& c, const DemoRequest& r) {
    if (!r.has("pelmo") || r.text("pelmo").empty() || r.text("pelmo") == "0") return std::nullopt;
    auto id = albumIdParam(r, "pelmo");
    if (!id || !c.store.row("SELECT id FROM pelmo_classes WHERE id = ?", {*id})) return refused("班级不存在");
    if (*id == 1) return std::nullopt;
    if (r.uid != 0 && c.store.row("SELECT 1 AS yes FROM pelmo_unlocks WHERE uid = ? AND class_id = ?", {r.uid, *id})) return std::nullopt;
    return refused("这个班级需要验证码才能进入，请输入老师给你的验证码");
}

void demoAlbumTerms(DemoContext& c, const DemoRequest& r, long long albumId, Json& album) {
    const Json terms = albumTermsOf(c.store, albumId);
    if (terms.empty()) return;
    album[DEMO_KEY(QMHomeCourseModel, courseNum)] = albumCourseCount(c.store, albumId);
    album[DEMO_KEY(QMHomeCourseModel, isVIP)] = apiInt(terms, "vip");
    album[DEMO_KEY(QMHomeCourseModel, isNeedBuy)] = apiInt(terms, "price") > 0 && !albumBought(c.store, r.uid, albumId, "album") ? "1" : "0";
    album[DEMO_KEY(QMHomeCourseModel, isStrate)] = std::to_string(apiInt(terms, "strate"));
    album[DEMO_KEY(QMHomeCourseModel, views)] = apiInt(terms, "views");
    if (apiText(album, "sub_title").empty()) album[DEMO_KEY(QMHomeCourseModel, subtitle)] = apiText(terms, "sub_title");
    if (r.uid != 0) {
        if (auto mine = c.store.row("SELECT is_learn FROM my_albums WHERE uid = ? AND album_id = ?", {r.uid, albumId})) {
            album[DEMO_KEY(QMHomeCourseModel, isLearn)] = apiInt(*mine, "is_learn");
        }
    }
}

// The covers of the sample albums the store holds, drawn once per data folder: from the still of
// each album's first clip, a textbook as a book (a folder seeded when the covers were words on a
// colour gets them at its next start).
namespace {
bool seedAlbumCovers(DemoStore& store, std::string* error) {
    return demoDrawOnce(store, "album_art", "album covers", [&](const std::string& path) {
        for (const auto& a : albumSeeds()) {
            auto album = store.row("SELECT title FROM albums WHERE id = ?", {a.id});
            const demo_media::ClipPlan* still = demoSeedClip(a.courses.empty() ? demoSeedAlbumClip(a.id) : a.courses.front());
            if (!album || !still) continue;
            if (!demo_media::makeAlbumCover(path, apiText(*album, "title"), *still, a.ifClassic != 0, 640, 360, a.red, a.green, a.blue,
                                            error) ||
                !store.putFileFromPath("albums/" + std::to_string(a.id) + "/cover.png", path, error)) {
                return false;
            }
        }
        return true;
    }, error);
}

// The pictures of the albums' strategies, drawn once per data folder: the teacher who explains
// the album at a chalkboard with the first line of its first clip (a folder seeded when they
// were words on a colour gets them at its next start).
bool seedStrategyPictures(DemoStore& store, std::string* error) {
    return demoDrawOnce(store, "strategy_art", "strategy pictures", [&](const std::string& path) {
        for (const auto& a : albumSeeds()) {
            const demo_media::ClipPlan* still = demoSeedClip(a.courses.empty() ? demoSeedAlbumClip(a.id) : a.courses.front());
            if (!a.strategy || !still || still->lines.empty()) continue;
            auto teacher = store.row("SELECT sex FROM users WHERE id = ?", {a.strateUid});
            const bool woman = teacher && apiInt(*teacher, "sex") == 2;
            // The cover is also a square thumbnail in the lists of strategies: its art keeps to the middle square.
            for (const auto& [name, height] : std::vector<std::pair<std::string, int>>{{"strategy.png", 360}, {"strategy-teacher.png", 400}}) {
                if (!demo_media::makeLessonCover(path, still->lines.front().english, woman, 640, height, a.red, a.green, a.blue, error,
                                                 double(height) / 640) ||
                    !store.putFileFromPath("albums/" + std::to_string(a.id) + "/" + name, path, error)) {
                    return false;
                }
            }
        }
        return true;
    }, error);
}
}  // namespace

bool demoSeedAlbums(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error) {
    ensureAlbumSchema(store);
    if (store.row("SELECT value FROM meta WHERE key = 'albums_seeded'", {}))
        return seedAlbumCovers(store, error) && seedStrategyPictures(store, error);
    const std::string work = store.folder() + "/seeding-albums";
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    std::filesystem::create_directories(work, ec);
    auto picture = [&](const std::string& key, const std::string& text, int width, int height, double red, double green, double blue,
                       double titleShare = 0.6) {
        const std::string path = work + "/picture.png";
        return demo_media::makePicture(path, text, width, height, red, green, blue, error, titleShare) && store.putFileFromPath(key, path, error);
    };
    const char* sliders[][2] = {{"品牌专区开课啦", "https://larkwell.example.com/brand/1"}, {"晨读班招生", "https://larkwell.example.com/brand/2"},
                                {"集训营第二期", "https://larkwell.example.com/brand/3"}, {"影视课程上新", "https://larkwell.example.com/brand/4"},
                                {"名师直播课", "https://larkwell.example.com/brand/5"}};
    for (int i = 0; i < 5; ++i) {
        if (!picture("brand/slider" + std::to_string(i + 1) + ".png", sliders[i][0], 750, 300, 0.3 + 0.1 * i, 0.55, 0.7 - 0.08 * i)) return false;
    }
    std::filesystem::remove_all(work, ec);

    const long long at = now();
    std::set<long long> users, courses;
    for (const auto& user : store.query("SELECT id FROM users", {})) users.insert(apiInt(user, "id"));
    for (const auto& course : store.query("SELECT id FROM courses", {})) courses.insert(apiInt(course, "id"));
    const bool ok = store.transaction([&](FMDatabase& d) {
        for (const char* table : {"album_terms", "album_courses", "strategy_items", "strategy_desc", "album_purchases", "my_albums",
                                  "pelmo_classes", "pelmo_unlocks", "pelmo_sliders"}) {
            if (!d.executeUpdate(std::string("DELETE FROM ") + table)) return false;
        }
        for (const auto& a : albumSeeds()) {
            if (!a.title.empty() &&
                !d.executeUpdate("INSERT OR REPLACE INTO albums (id, title, description, pic_key, created) VALUES (?, ?, ?, ?, ?)",
                                 {a.id, a.title, a.description, "albums/" + std::to_string(a.id) + "/cover.png", at - 86400 * (a.id % 10)})) {
                return false;
            }
            auto present = d.executeQuery("SELECT id FROM albums WHERE id = ?", {a.id});
            if (!present || present->empty()) continue;   // an album the first start did not make
            const std::string strategyPic = a.strategy ? "albums/" + std::to_string(a.id) + "/strategy.png" : "";
            if (!d.executeUpdate("INSERT INTO album_terms (album_id, sub_title, price, vip, if_classic, is_share, dif_level, views, strate,"
                                 " strate_price, strate_uid, strate_title, strate_info, teacher_name, teacher_info, strate_pic_key, strate_views)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 {a.id, a.subTitle, a.price, a.vip, a.ifClassic, a.ifClassic, a.difLevel, 200 + a.id * 7, a.strategy, a.stratePrice,
                                  users.count(a.strateUid) ? a.strateUid : 0, a.strateTitle, a.strateInfo, a.strategy ? "配音达人" : "",
                                  a.strategy ? "十年配音经验，专注口语发音教学。" : "", strategyPic, a.strategy ? 36 : 0})) {
                return false;
            }
            long long sort = 0;
            for (long long course : a.courses) {
                if (!courses.count(course)) continue;
                if (!d.executeUpdate("INSERT INTO album_courses (album_id, course_id, sort) VALUES (?, ?, ?)", {a.id, course, ++sort})) return false;
            }
            if (!a.strategy) continue;
            // The strategy: two description rows and an audio item per course (the clip's own
            // speech stands for the teacher's explanation), the first open for trying.
            if (!d.executeUpdate("INSERT INTO strategy_desc (album_id, sort, title, sub_title, body, pic_key, width, height) VALUES "
                                 "(?, 1, '讲解内容', '每段一讲', ?, ?, 640, 360), (?, 2, '关于老师', '配音达人', ?, ?, 640, 400)",
                                 {a.id, a.strateInfo, strategyPic, a.id, "十年配音经验，带你听懂每一处连读和弱读。",
                                  "albums/" + std::to_string(a.id) + "/strategy-teacher.png"})) {
                return false;
            }
            auto own = d.executeQuery("SELECT c.id, c.title, c.speech_key FROM courses c LEFT JOIN album_courses ac ON ac.course_id = c.id AND "
                                      "ac.album_id = ? WHERE c.album_id = ? OR ac.album_id IS NOT NULL ORDER BY coalesce(ac.sort, 0), c.id",
                                      {a.id, a.id});
            long long n = 0;
            for (const auto& course : own.value_or(std::vector<Json>{})) {
                ++n;
                if (!d.executeUpdate("INSERT INTO strategy_items (album_id, course_id, strate_title, audio_key, is_audition, views, sort)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?)",
                                     {a.id, apiInt(course, "id"), "第" + std::to_string(n) + "讲：" + apiText(course, "title"),
                                      apiText(course, "speech_key"), n == 1 ? 1 : 0, 40 + n * 3, n})) {
                    return false;
                }
            }
        }
        // Lucy bought the paid album and the first album's strategy; the first sample user
        // bought that strategy too and keeps a textbook he is learning.
        auto purchase = [&](long long uid, long long album, const char* kind, long long amount, long long daysAgo) {
            if (!users.count(uid)) return true;
            return d.executeUpdate("INSERT INTO album_purchases (uid, album_id, kind, amount, order_id, created) VALUES (?, ?, ?, ?, '', ?)",
                                   {uid, album, kind, amount, at - 86400 * daysAgo});
        };
        if (!purchase(1002, 101, "album", 990, 5) || !purchase(1002, 1, "strate", 600, 8) || !purchase(1001, 1, "strate", 600, 2)) return false;
        if (users.count(1001) && !d.executeUpdate("INSERT INTO my_albums (uid, album_id, is_learn, created) VALUES (1001, 103, 1, ?)", {at - 86400})) {
            return false;
        }
        const std::vector<std::tuple<long long, std::string, std::string>> classes = {
            {1, "晨读班", "MORNING1"}, {2, "集训营", "CAMP2"},        {3, "初级课程", "LEVEL3"},   {4, "中级课程", "LEVEL4"},
            {5, "高级课程1.0", "HIGH5"}, {6, "影视课程 1.0", "FILM6"}, {7, "高级课程2.0", "HIGH7"}, {8, "影视课程 2.0", "FILM8"}};
        for (const auto& [id, name, code] : classes) {
            if (!d.executeUpdate("INSERT INTO pelmo_classes (id, name, code) VALUES (?, ?, ?)", {id, name, code})) return false;
        }
        // 小云雀 and 配音达人 are in the training camp together, so the ranking's class scope has works.
        for (long long uid : {1001LL, 1003LL}) {
            if (users.count(uid) && !d.executeUpdate("INSERT INTO pelmo_unlocks (uid, class_id, created) VALUES (?, 2, ?)", {uid, at - 86400})) {
                return false;
            }
        }
        for (int i = 0; i < 5; ++i) {
            if (!d.executeUpdate("INSERT INTO pelmo_sliders (id, title, pic_key, href) VALUES (?, ?, ?, ?)",
                                 {static_cast<long long>(i + 1), sliders[i][0], "brand/slider" + std::to_string(i + 1) + ".png", sliders[i][1]})) {
                return false;
            }
        }
        return d.executeUpdate("INSERT OR REPLACE INTO meta (key, value) VALUES ('albums_seeded', '1')");
    });
    if (!ok) {
        if (error) *error = "the albums cannot be stored in " + store.databasePath();
        return false;
    }
    if (log) log("seeded the albums' terms, strategies, textbooks and the brand zone");
    return seedAlbumCovers(store, error) && seedStrategyPictures(store, error);
}

std::map<std::string, DemoApiEntry> demoAlbumsApis() {
    return {
        {QMAlbumEndpoints::albumDetail.route.apiName, apiOpen(albumApiDetail)},
        {QMAlbumEndpoints::albumCourses.route.apiName, apiOpen(albumApiCourses)},
        {QMAlbumEndpoints::strategyDetail.route.apiName, apiOpen(albumApiStrategy)},
        {QMAlbumEndpoints::strategyItems.route.apiName, apiOpen(albumApiStrategyItems)},
        {QMWalletEndpoints::buyStrategy.route.apiName, apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return albumBuy(c, r, "strate"); })},
        {QMAlbumEndpoints::buyAlbum.route.apiName, apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return albumBuy(c, r, "album"); })},
        {QMAlbumEndpoints::boughtStrategies.route.apiName, apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return albumBoughtList(c, r, "strate"); })},
        {QMAlbumEndpoints::boughtAlbums.route.apiName, apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return albumBoughtList(c, r, "album"); })},
        {QMPeopleEndpoints::boughtStrategies.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return albumPersonStrategies(c, r, true); })},
        {QMPeopleEndpoints::madeStrategies.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return albumPersonStrategies(c, r, false); })},
        {QMAlbumEndpoints::myAlbums.route.apiName, apiLoggedIn(albumApiMyTextbooks)},
        {QMAlbumEndpoints::myAlbumAdd.route.apiName, apiLoggedIn(albumApiAddTextbook)},
        {QMAlbumEndpoints::myAlbumSetLearn.route.apiName, apiLoggedIn(albumApiLearning)},
        {QMAlbumEndpoints::myAlbumRemove.route.apiName, apiLoggedIn(albumApiRemoveTextbooks)},
        {QMAlbumEndpoints::pelmoIndex.route.apiName, apiOpen(albumApiBrandZone)},
        {QMAlbumEndpoints::pelmoCheckCode.route.apiName, apiLoggedIn(albumApiClassCode)},
        {QMAlbumEndpoints::pelmoTops.route.apiName, apiOpen(albumApiTopWorks)},
        {QMAlbumEndpoints::latestWorks.route.apiName, apiOpen(albumApiLatestWorks)},
    };
}
