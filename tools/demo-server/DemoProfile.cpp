// The personal centre and settings: editing the profile (nickname, signature, gender, birthday,
// learning stage, school and city), the city and school lists, the collection of materials with
// deleting entries, the referrer's invite code, the invitation notice, the subtitle group's page,
// the push switches and feedback.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/profile/api/QMChooseSchoolListService.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>

using namespace demo_reply;
using namespace demo_json;
namespace profile = QMProfileEndpoints;

namespace {

struct ProfileArea {
    long long id;
    const char* name;
    const char* initial;
    bool hot;
};

const std::vector<ProfileArea>& profileAreas() {
    static const std::vector<ProfileArea> areas = {
        {110100, "北京", "B", true}, {310100, "上海", "S", true}, {440100, "广州", "G", true},
        {440300, "深圳", "S", true}, {330100, "杭州", "H", false}, {510100, "成都", "C", false},
        {420100, "武汉", "W", false}, {320100, "南京", "N", false},
    };
    return areas;
}

std::string profileSetting(DemoStore& store, long long uid, const std::string& name, const std::string& fallback = "") {
    auto row = store.row("SELECT value FROM user_settings WHERE uid = ? AND name = ?", {uid, name});
    return row ? apiText(*row, "value") : fallback;
}

bool profileSetSetting(FMDatabase& d, long long uid, const std::string& name, const std::string& value) {
    return d.executeUpdate("INSERT OR REPLACE INTO user_settings (uid, name, value) VALUES (?, ?, ?)", {uid, name, value});
}

// The profile fields the editors send, each checked; all are written in one transaction or none.
Json profileEdit(DemoContext& c, const DemoRequest& r) {
    std::vector<std::function<bool(FMDatabase&)>> writes;
    bool any = false;
    const auto edit = demoParams<profile::EditMemberParams>(r);
    if (edit.nickname) {
        const std::string name = *edit.nickname;
        if (name.empty() || name.size() > 48) return refused("昵称长度不正确");
        writes.push_back([&, name](FMDatabase& d) { return d.executeUpdate("UPDATE users SET nickname = ? WHERE id = ?", {name, r.uid}); });
        any = true;
    }
    if (edit.signature) {
        const std::string text = *edit.signature;
        if (text.size() > 300) return refused("签名太长了");
        writes.push_back([&, text](FMDatabase& d) { return d.executeUpdate("UPDATE users SET signature = ? WHERE id = ?", {text, r.uid}); });
        any = true;
    }
    if (edit.sex) {
        const auto given = demoWholeNumber(*edit.sex);
        if (!given || *given < 0 || *given > 2) return refused("性别不正确");
        const long long sex = *given;
        writes.push_back([&, sex](FMDatabase& d) { return d.executeUpdate("UPDATE users SET sex = ? WHERE id = ?", {sex, r.uid}); });
        any = true;
    }
    auto profileColumn = [&](const char* column, Json value) {
        writes.push_back([&, column, value](FMDatabase& d) {
            return d.executeUpdate("INSERT OR IGNORE INTO user_profile (uid) VALUES (?)", {r.uid}) &&
                   d.executeUpdate(std::string("UPDATE user_profile SET ") + column + " = ? WHERE uid = ?", {value, r.uid});
        });
        any = true;
    };
    if (edit.birthday) {
        const std::string day = *edit.birthday;
        const bool shaped = day.size() == 10 && day[4] == '-' && day[7] == '-' &&
                            std::all_of(day.begin(), day.end(), [](char ch) { return (ch >= '0' && ch <= '9') || ch == '-'; });
        if (!shaped) return refused("生日格式不正确");
        profileColumn("birthday", day);
    }
    if (edit.school) {
        long long school = 0;
        if (!edit.school->empty()) {
            const auto id = demoWholeNumber(*edit.school);
            if (!id || apiSchoolName(*id).empty()) return refused("学校不存在");
            school = *id;
        }
        profileColumn("school", school);
    }
    if (edit.area) {
        long long area = 0;
        if (!edit.area->empty()) {
            const auto id = demoWholeNumber(*edit.area);
            const bool known = id && std::any_of(profileAreas().begin(), profileAreas().end(), [&](const auto& a) { return a.id == *id; });
            if (!known) return refused("城市不存在");
            area = *id;
        }
        profileColumn("area", area);
    }
    for (const char* name : {"station", "typeid", "identity"}) {
        if (!r.has(name)) continue;
        if (!r.isWhole(name) || r.number(name) < 0 || r.number(name) > 10) return refused("资料不正确");
        const std::string value = std::to_string(r.number(name));
        const std::string key = name;
        writes.push_back([&, key, value](FMDatabase& d) { return profileSetSetting(d, r.uid, key, value); });
        any = true;
    }
    if (!any) return refused("没有要修改的资料");
    bool done = c.store.transaction([&](FMDatabase& d) {
        for (const auto& write : writes) {
            if (!write(d)) return false;
        }
        return true;
    });
    if (!done) return refused("保存失败，请重试");
    auto user = apiUser(c.store, r.uid).value_or(Json::object());
    Json member = apiMemberJson(c, r, user);
    member["station"] = profileSetting(c.store, r.uid, "station", "0");
    member["typeid"] = profileSetting(c.store, r.uid, "typeid", "0");
    return ok(member, "修改成功");
}

Json profileAreaList(DemoContext&, const DemoRequest&) {
    Json list = Json::array();
    for (const auto& area : profileAreas()) {
        list.push_back(Json{{DEMO_KEY(QMLocationModel, locationId), std::to_string(area.id)}, {DEMO_KEY(QMLocationModel, areaName), area.name}, {DEMO_KEY(QMLocationModel, initial), area.initial}, {DEMO_KEY(QMLocationModel, ishot), area.hot ? "1" : "0"}});
    }
    return ok(list);
}

// Schools of a city and learning stage (0: any), or matching a keyword.
Json profileSchoolList(DemoContext&, const DemoRequest& r) {
    for (const char* name : {"area_id", "typeid", "start", "rows"}) {
        if (r.has(name) && !r.text(name).empty() && !r.isWhole(name)) return refused("参数错误");
    }
    const auto params = demoParams<profile::SchoolListParams>(r);
    long long area = demoNumber(params.areaId);
    const long long stage = params.stage;
    // The school chooser asks for Beijing by its short code ("1100") until the phone is located.
    if (area == 1100) area = 110100;
    const std::string keyword = params.keyword.value_or("");
    auto [start, rows] = apiPage(r, 30);
    Json list = Json::array();
    long long index = 0;
    for (const auto& school : apiSchools()) {
        if (area != 0 && school.areaId != area) continue;
        if (stage != 0 && school.stage != stage) continue;
        if (!keyword.empty() && std::string(school.name).find(keyword) == std::string::npos) continue;
        if (index++ < start || static_cast<long long>(list.size()) >= rows) continue;
        list.push_back(Json{{DEMO_KEY(QMSchoolListModel, areaId), std::to_string(school.areaId)},
                            {DEMO_KEY(QMSchoolListModel, identifier), std::to_string(school.id)},
                            {DEMO_KEY(QMSchoolListModel, schoolName), school.name},
                            {DEMO_KEY(QMSchoolListModel, initialLetter), school.initial}});
    }
    return ok(list);
}

// The collection: the courses and albums collected, newest first, each an entry holding the
// course or the album. An album's entry id is "a" and its row number, so the two kinds never
// share an id.
Json profileCollection(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r);
    // The collection is read by hand (its endpoint maps no model), so its keys stay text.
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT 'course' AS kind, rowid AS n, course_id AS item, created FROM collects WHERE uid = ? "
                                         "UNION ALL SELECT 'album', rowid, album_id, created FROM album_collects WHERE uid = ? "
                                         "ORDER BY created DESC, n DESC LIMIT ? OFFSET ?",
                                         {r.uid, r.uid, rows, start})) {
        const bool album = apiText(row, "kind") == "album";
        const std::string collectId = (album ? "a" : "") + apiId(row, "n");
        Json entry{{"id", collectId}, {"collect_id", collectId}, {"type", album ? "album" : "course"},
                   {"create_time", dateText(apiInt(row, "created"))}};
        if (album) {
            auto found = c.store.row("SELECT * FROM albums WHERE id = ?", {apiInt(row, "item")});
            if (!found) continue;
            // An entry's "album_id" names a course's album: the album itself carries none.
            entry["album"] = apiAlbumJson(c, r, *found);
            entry["album"].erase("album_id");
            entry["description"] = apiText(*found, "description");
        } else {
            auto found = c.store.row("SELECT * FROM courses WHERE id = ?", {apiInt(row, "item")});
            if (!found) continue;
            entry["course"] = apiCourseJson(c, r, *found);
            entry["description"] = apiText(*found, "description");
        }
        list.push_back(std::move(entry));
    }
    return ok(list);
}

// "collect_id": the entries' ids joined by ","; only the user's own entries go.
Json profileDeleteCollection(DemoContext& c, const DemoRequest& r) {
    std::vector<std::pair<bool, long long>> ids;  // (album, row)
    const std::string text = demoParams<profile::DeleteCollectParams>(r).collectIds;
    std::size_t i = 0;
    while (i < text.size()) {
        auto comma = text.find(',', i);
        std::string piece = text.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
        const bool album = !piece.empty() && piece[0] == 'a';
        if (album) piece.erase(0, 1);
        if (!piece.empty() || album) {
            if (piece.empty() || piece.size() > 12 || !std::all_of(piece.begin(), piece.end(), ::isdigit)) return refused("参数错误");
            ids.emplace_back(album, std::stoll(piece));
        }
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    if (ids.empty()) return refused("请选择要删除的收藏");
    bool done = c.store.transaction([&](FMDatabase& d) {
        for (const auto& [album, id] : ids) {
            const char* sql = album ? "DELETE FROM album_collects WHERE rowid = ? AND uid = ?" : "DELETE FROM collects WHERE rowid = ? AND uid = ?";
            if (!d.executeUpdate(sql, {id, r.uid}) || d.changes() != 1) return false;
        }
        return true;
    });
    return done ? ok(nullptr, "删除成功") : refused("收藏不存在");
}

// The referrer: another user's invite code ("LW" and his number), given once.
Json profileInvite(DemoContext& c, const DemoRequest& r) {
    const std::string code = demoParams<profile::InviteParams>(r).code;
    if (code.size() < 3 || code.size() > 20 || code.rfind("LW", 0) != 0 ||
        !std::all_of(code.begin() + 2, code.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return refused("邀请码不正确");
    }
    const long long referrer = std::stoll(code.substr(2));
    if (referrer == r.uid) return refused("不能填写自己的邀请码");
    if (!apiUser(c.store, referrer)) return refused("邀请码不正确");
    if (!profileSetting(c.store, r.uid, "referrer").empty()) return refused("你已经填写过推荐人");
    bool done = c.store.transaction([&](FMDatabase& d) { return profileSetSetting(d, r.uid, "referrer", code); });
    return done ? ok(nullptr, "提交成功") : refused("提交失败，请重试");
}

Json profileInviteInfo(DemoContext& c, const DemoRequest& r) { return ok(Json{{"code", profileSetting(c.store, r.uid, "referrer")}}); }

// The invitation reward notice: due once someone named the user as referrer and he has not
// been told yet.
// The invitation notice, with the user's invitation page (the personal centre's "邀请好友").
Json profileInvitationNotice(DemoContext& c, const DemoRequest& r) {
    const std::string mine = "LW" + std::to_string(r.uid);
    const std::string page = pageURL(r, "invite", r.uid);
    const long long invited = apiCount(c.store, "SELECT count(*) AS n FROM user_settings WHERE name = 'referrer' AND value = ?", {mine});
    const long long told = std::atoll(profileSetting(c.store, r.uid, "invites_told", "0").c_str());
    if (invited > told) {
        c.store.update("INSERT OR REPLACE INTO user_settings (uid, name, value) VALUES (?, 'invites_told', ?)", {r.uid, std::to_string(invited)});
        return ok(Json{{"if_remind", 1}, {"message", "你邀请的好友已加入 Larkwell，奖励已发放"}, {"url", page}});
    }
    return ok(Json{{"if_remind", 0}, {"message", ""}, {"url", page}});
}

Json profileSubtitleGroup(DemoContext&, const DemoRequest& r) {
    return ok(Json{{"title", "字幕组招募"}, {"url", r.baseURL + "/web/ugc"}});
}

Json profilePushInfo(DemoContext& c, const DemoRequest& r) {
    // The push switches are read by hand (their endpoint maps no model), so their keys stay text.
    return ok(Json{{"comments", std::atoll(profileSetting(c.store, r.uid, "push_comments", "1").c_str())},
                   {"fans", std::atoll(profileSetting(c.store, r.uid, "push_fans", "1").c_str())}});
}

Json profileChangePush(DemoContext& c, const DemoRequest& r) {
    const auto change = demoParams<profile::ChangePushParams>(r);
    if (change.type != "comments" && change.type != "fans") return refused("参数错误");
    if (!r.isWhole("status") || (change.status != 0 && change.status != 1)) return refused("参数错误");
    const std::string value = std::to_string(change.status);
    bool done = c.store.transaction([&](FMDatabase& d) { return profileSetSetting(d, r.uid, "push_" + change.type, value); });
    return done ? ok(nullptr, "设置成功") : refused("设置失败");
}

Json profileFeedback(DemoContext& c, const DemoRequest& r) {
    const std::string content = demoParams<profile::FeedbackParams>(r).content;
    if (content.empty()) return refused("请输入反馈内容");
    if (content.size() > 2000) return refused("反馈内容太长了");
    if (!c.store.update("INSERT INTO feedback (uid, content, contact, created) VALUES (?, ?, ?, ?)", {r.uid, content, r.text("contact"), now()})) {
        return refused("提交失败，请重试");
    }
    return ok(nullptr, "感谢你的反馈");
}

}  // namespace

std::map<std::string, DemoApiEntry> demoProfileApis() {
    return {
        {QMProfileEndpoints::editMember.route.apiName, apiLoggedIn(profileEdit)},
        {QMProfileEndpoints::areaList.route.apiName, apiOpen(profileAreaList)},
        {QMProfileEndpoints::schoolList.route.apiName, apiOpen(profileSchoolList)},
        {QMProfileEndpoints::myCourses.route.apiName, apiLoggedIn(profileCollection)},
        {QMProfileEndpoints::deleteCollect.route.apiName, apiLoggedIn(profileDeleteCollection)},
        {QMProfileEndpoints::invite.route.apiName, apiLoggedIn(profileInvite)},
        {QMProfileEndpoints::inviteInfo.route.apiName, apiLoggedIn(profileInviteInfo)},
        {QMProfileEndpoints::invitation.route.apiName, apiLoggedIn(profileInvitationNotice)},
        {QMProfileEndpoints::ugcInfo.route.apiName, apiOpen(profileSubtitleGroup)},
        {QMProfileEndpoints::pushInfo.route.apiName, apiLoggedIn(profilePushInfo)},
        {QMProfileEndpoints::changePush.route.apiName, apiLoggedIn(profileChangePush)},
        {QMProfileEndpoints::feedback.route.apiName, apiOpen(profileFeedback)},
    };
}
