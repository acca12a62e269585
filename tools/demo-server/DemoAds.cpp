// The adverts: the own adverts of each position (banner, inserted rows of the lists, the single
// advert of a screen), their view counts and "not interested" marks, and the device reports of
// the advert networks. The launch splash ("home") is the own splash advert, an upright picture
// the app shows for its few seconds before the tabs; the ad networks' fills come from their own
// stand-ins.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>

using namespace demo_reply;
using namespace demo_json;

namespace {

// The own advert kind of a position: the launch splash, inserted rows of the lists, else the
// banner.
std::string adsKindOf(const std::string& position) {
    if (position == "home") return "splash";
    if (position == "hot_show" || position == "follow_list" || position == "group_list" || position == "fortch_list") return "inserted";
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
    j["id"] = apiInt(row, "id");
    j["title"] = apiText(row, "title");
    j["sub_title"] = "Larkwell 推荐";
    j["pic"] = pic;
    j["mid_pic"] = pic;
    j["big_pic"] = pic;
    j["logo_pic"] = "";
    j["video_url"] = "";
    j["url"] = r.baseURL + apiText(row, "url");
    j["type"] = "url";
    j["son_type"] = position;
    j["content"] = apiText(row, "title");
    j["is_share"] = 0;
    j["share_pic"] = pic;
    j["html"] = "";
    j["scheme_url"] = "";
    j["show_type"] = 1;
    j["refresh_time"] = 0;
    j["place"] = 3;
    return j;
}

Json adsList(DemoContext& c, const DemoRequest& r) {
    const std::string position = r.text("type");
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
    const std::string position = r.text("type");
    if (!adsKnownPosition(position)) return refused("广告位置不存在");
    if (r.has("size") && (!r.isWhole("size") || r.number("size") < 1 || r.number("size") > 3)) return refused("参数错误");
    if (position == "home") return ok(nullptr);
    auto row = c.store.row("SELECT * FROM adverts WHERE type = ? ORDER BY id LIMIT 1", {adsKindOf(position)});
    if (!row) return ok(nullptr);
    Json j = Json::object();
    j["id"] = apiId(*row);
    j["title"] = apiText(*row, "title");
    j["pic"] = fileURL(r, apiText(*row, "pic_key"));
    j["url"] = r.baseURL + apiText(*row, "url");
    j["type"] = "url";
    j["content"] = apiText(*row, "title");
    j["tag"] = "广告";
    j["is_share"] = "0";
    j["share_pic"] = j["pic"];
    j["sub_title"] = "Larkwell 推荐";
    j["video_url"] = "";
    j["create_time"] = now();
    j["logo_pic"] = "";
    j["views"] = apiInt(*row, "views");
    j["scheme"] = "";
    return ok(j);
}

Json adsView(DemoContext& c, const DemoRequest& r) {
    if (!r.isWhole("id")) return refused("参数错误");
    if (!c.store.update("UPDATE adverts SET views = views + 1 WHERE id = ?", {r.number("id")})) return refused("操作失败");
    return ok(nullptr);
}

Json adsCancel(DemoContext& c, const DemoRequest& r) {
    if (!r.isWhole("id")) return refused("参数错误");
    if (!c.store.row("SELECT id FROM adverts WHERE id = ?", {r.number("id")})) return refused("广告不存在");
    bool done = c.store.update("INSERT OR IGNORE INTO advert_cancels (uid, advert_id, created) VALUES (?, ?, ?)", {r.uid, r.number("id"), now()});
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

std::map<std::string, DemoApiEntry> demoAdsApis() {
    return {
        {"advert_lists", apiOpen(adsList)},
        {"basic_advert", apiOpen(adsSingle)},
        {"advert_views", apiOpen(adsView)},
        {"advert_cancel", apiOpen(adsCancel)},
        {"report_ios_idfa", apiOpen([](DemoContext& c, const DemoRequest& r) { return adsReport(c, r, "idfa"); })},
        {"youqian_callback", apiOpen([](DemoContext& c, const DemoRequest& r) { return adsReport(c, r, "install"); })},
    };
}
