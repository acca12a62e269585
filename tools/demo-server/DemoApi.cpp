// The APIs the demo server answers, one handler each. Replies carry the JSON keys the app's
// models read; numbers the models keep as numbers are never null.
#include "tools/demo-server/DemoApi.h"

#include "platform/core/Crypto.h"
#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

// ---------------------------------------------------------------------------------------------
// Requests and replies

bool DemoRequest::has(const std::string& name) const {
    return std::any_of(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
}

std::string DemoRequest::text(const std::string& name, const std::string& fallback) const {
    for (const auto& [k, v] : params) {
        if (k == name) return v;
    }
    return fallback;
}

long long DemoRequest::number(const std::string& name, long long fallback) const {
    if (!has(name)) return fallback;
    std::string value = text(name);
    if (value.empty()) return fallback;
    return longLongValue(std::string_view(value));
}

namespace demo_reply {

Json envelope(long status, const std::string& msg, const Json& data) {
    Json reply = Json::object();
    reply["status"] = status;
    reply["msg"] = msg;
    reply["data"] = data;
    return reply;
}

std::string fileURL(const DemoRequest& request, const std::string& key) {
    if (key.empty()) return "";
    return request.baseURL + "/files/" + key;
}

std::string pageURL(const DemoRequest& request, const std::string& kind, long long id) {
    return request.baseURL + "/web/" + kind + "/" + std::to_string(id);
}

std::string dateText(long long unixSeconds) {
    std::time_t shanghai = static_cast<std::time_t>(unixSeconds + 8 * 3600);
    std::tm parts{};
    gmtime_r(&shanghai, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &parts);
    return buffer;
}

long long now() { return static_cast<long long>(::time(nullptr)); }

}  // namespace demo_reply

using namespace demo_reply;

std::string demoNewToken() {
    auto bytes = Crypto::randomBytes(16);
    return bytes ? Crypto::hex(*bytes) : std::to_string(now()) + std::to_string(std::rand());
}

long long demoTokenOwner(DemoStore& store, const std::string& token, const std::string& kind) {
    if (token.empty()) return 0;
    auto found = store.row("SELECT uid FROM tokens WHERE token = ? AND kind = ? AND expires > ?", {token, kind, now()});
    return found ? longLongValue(jsonAt(*found, "uid")) : 0;
}

namespace {

constexpr long long kDemoTokenLifetime = 30LL * 86400;
constexpr long long kDemoRefreshLifetime = 365LL * 86400;

long long apiInt(const Json& row, const char* key) { return longLongValue(jsonAt(row, key)); }
std::string apiText(const Json& row, const char* key) { return stringValue(jsonAt(row, key)); }
std::string apiId(const Json& row, const char* key = "id") { return std::to_string(apiInt(row, key)); }

// Paging: "start" and "rows" (at most 50 a page).
std::pair<long long, long long> apiPage(const DemoRequest& r, long long rows = 20) {
    long long start = std::max(0LL, r.number("start", 0));
    long long count = std::clamp(r.number("rows", rows), 1LL, 50LL);
    return {start, count};
}

// --- users ---

std::optional<Json> apiUser(DemoStore& store, long long uid) {
    return store.row("SELECT * FROM users WHERE id = ?", {uid});
}

long long apiCount(DemoStore& store, const std::string& sql, const std::vector<Json>& args) {
    auto found = store.row(sql, args);
    if (!found || found->empty()) return 0;
    return longLongValue(found->begin().value());
}

bool apiFollows(DemoStore& store, long long uid, long long other) {
    if (uid == 0 || other == 0) return false;
    return store.row("SELECT 1 AS yes FROM follows WHERE uid = ? AND follows_uid = ?", {uid, other}).has_value();
}

// A person's page and the personal centre (member_index).
Json apiMemberJson(DemoContext& c, const DemoRequest& r, const Json& user) {
    const long long uid = apiInt(user, "id");
    Json m = Json::object();
    m["uid"] = std::to_string(uid);
    m["nickname"] = apiText(user, "nickname");
    m["avatar"] = fileURL(r, apiText(user, "avatar_key"));
    m["cover"] = fileURL(r, apiText(user, "avatar_key"));
    m["mobile"] = r.uid == uid ? apiText(user, "mobile") : "";
    m["birthday"] = "2000-01-01";
    m["sex"] = apiInt(user, "sex");
    m["area"] = 0;
    m["school"] = 0;
    m["school_str"] = "";
    m["signature"] = apiText(user, "signature");
    m["fans"] = apiCount(c.store, "SELECT count(*) AS n FROM follows WHERE follows_uid = ?", {uid});
    m["follows"] = apiCount(c.store, "SELECT count(*) AS n FROM follows WHERE uid = ?", {uid});
    m["views"] = 0;
    m["messages"] = 0;
    m["collects"] = apiCount(c.store, "SELECT count(*) AS n FROM collects WHERE uid = ?", {uid});
    m["shows"] = apiCount(c.store, "SELECT count(*) AS n FROM shows WHERE uid = ?", {uid});
    m["photos"] = 0;
    m["words"] = 0;
    m["is_following"] = apiFollows(c.store, r.uid, uid) ? 1 : 0;
    m["is_follow"] = apiFollows(c.store, uid, r.uid) ? 1 : 0;
    m["identity"] = 0;
    m["user_number"] = 100000 + uid;
    m["is_black"] = 0;
    m["rank"] = 1;
    m["tch_id"] = 0;
    m["claims_url"] = pageURL(r, "report/user", uid);
    m["dav"] = "0";
    m["is_vip"] = 0;
    m["vip_endtime"] = "";
    m["invitale"] = "";
    m["invite_code"] = "LW" + std::to_string(uid);
    m["unvisitors"] = "0";
    m["talent_status"] = 0;
    return m;
}

// --- courses and albums ---

Json apiCourseJson(DemoContext& c, const DemoRequest& r, const Json& course) {
    const long long id = apiInt(course, "id");
    const long long albumId = apiInt(course, "album_id");
    std::string albumTitle;
    if (albumId != 0) {
        if (auto album = c.store.row("SELECT title FROM albums WHERE id = ?", {albumId})) albumTitle = apiText(*album, "title");
    }
    const long long shows = apiCount(c.store, "SELECT count(*) AS n FROM shows WHERE course_id = ?", {id});
    Json j = Json::object();
    j["id"] = std::to_string(id);
    j["course_id"] = std::to_string(id);
    j["title"] = apiText(course, "title");
    j["sub_title"] = albumTitle;
    j["description"] = apiText(course, "description");
    j["pic"] = fileURL(r, apiText(course, "pic_key"));
    j["video"] = fileURL(r, apiText(course, "video_key"));
    j["video_hls"] = "";
    j["cdn_url"] = r.baseURL + "/files/";
    j["audio"] = fileURL(r, apiText(course, "audio_key"));
    j["video_srt"] = fileURL(r, apiText(course, "video_key"));   // the clip the app plays
    j["speech"] = fileURL(r, apiText(course, "speech_key"));
    j["subtitle_en"] = fileURL(r, apiText(course, "srt_key"));
    j["subtitle_zh"] = apiText(course, "subtitle_zh");
    j["if_subtitle"] = 1;
    j["dif_level"] = apiInt(course, "dif_level");
    j["category_id"] = apiId(course, "category_id");
    j["cate_id"] = apiId(course, "category_id");
    j["album_id"] = albumId != 0 ? std::to_string(albumId) : "";
    j["album_title"] = albumTitle;
    j["isalbum"] = albumId != 0 ? 1 : 0;
    j["editor"] = "Larkwell";
    j["editor_uid"] = "0";
    j["editors"] = Json::array();
    j["copy"] = "演示素材，由演示服务器生成";
    j["copyright"] = 0;
    j["check"] = 1;
    j["status"] = 1;
    j["pelmo"] = 0;
    j["is_strate"] = 0;
    j["strate_pic"] = "";
    j["is_score"] = 1;
    j["score_weight"] = Json::array();
    j["course_adver"] = Json::array();
    j["show_peoples"] = shows;
    j["shows"] = shows;
    j["views"] = apiInt(course, "views");
    j["seconds"] = jsonAt(course, "seconds");
    j["feedback_url"] = pageURL(r, "feedback/course", id);
    j["skip_url"] = "";
    j["coure_url"] = pageURL(r, "course", id);
    j["create_time"] = dateText(apiInt(course, "created"));
    j["update_time"] = dateText(apiInt(course, "created"));
    j["is_collect"] = r.uid != 0 && c.store.row("SELECT 1 AS yes FROM collects WHERE uid = ? AND course_id = ?", {r.uid, id}) ? 1 : 0;
    j["is_unlock"] = 1;
    j["course_num"] = 0;
    j["is_learn"] = 0;
    j["is_vip"] = 0;
    j["is_needbuy"] = "0";
    j["top"] = 0;
    j["sort"] = 0;
    j["subtitle_num"] = 0;
    j["tag"] = "";
    j["info"] = "";
    return j;
}

Json apiAlbumJson(DemoContext& c, const DemoRequest& r, const Json& album) {
    const long long id = apiInt(album, "id");
    Json j = Json::object();
    j["id"] = std::to_string(id);
    j["album_id"] = std::to_string(id);
    j["title"] = apiText(album, "title");
    j["album_title"] = apiText(album, "title");
    j["description"] = apiText(album, "description");
    j["pic"] = fileURL(r, apiText(album, "pic_key"));
    j["isalbum"] = 1;
    j["course_num"] = apiCount(c.store, "SELECT count(*) AS n FROM courses WHERE album_id = ?", {id});
    j["views"] = 0;
    j["is_vip"] = 0;
    j["is_needbuy"] = "0";
    j["is_strate"] = "0";
    j["status"] = 1;
    j["pelmo"] = 0;
    j["copyright"] = 0;
    j["is_collect"] = 0;
    j["is_unlock"] = 1;
    j["is_learn"] = 0;
    j["create_time"] = dateText(apiInt(album, "created"));
    return j;
}

std::vector<Json> apiCourses(DemoStore& store, const std::string& where, const std::vector<Json>& args, long long start,
                             long long rows) {
    std::vector<Json> all = args;
    all.push_back(rows);
    all.push_back(start);
    return store.query("SELECT * FROM courses " + where + " ORDER BY id LIMIT ? OFFSET ?", all);
}

Json apiCourseList(DemoContext& c, const DemoRequest& r, const std::vector<Json>& rows) {
    Json list = Json::array();
    for (const auto& row : rows) list.push_back(apiCourseJson(c, r, row));
    return list;
}

// --- works ---

Json apiShowJson(DemoContext& c, const DemoRequest& r, const Json& show) {
    const long long id = apiInt(show, "id");
    const long long uid = apiInt(show, "uid");
    auto user = apiUser(c.store, uid).value_or(Json::object());
    auto course = c.store.row("SELECT * FROM courses WHERE id = ?", {apiInt(show, "course_id")}).value_or(Json::object());
    const long long comments = apiCount(c.store, "SELECT count(*) AS n FROM comments WHERE show_id = ?", {id});
    const long long supports = apiCount(c.store, "SELECT count(*) AS n FROM supports WHERE show_id = ?", {id});
    const bool supported =
        r.uid != 0 && c.store.row("SELECT 1 AS yes FROM supports WHERE show_id = ? AND uid = ?", {id, r.uid}).has_value();
    Json j = Json::object();
    j["id"] = std::to_string(id);
    j["show_id"] = std::to_string(id);
    j["uid"] = std::to_string(uid);
    j["nickname"] = apiText(user, "nickname");
    j["avatar"] = fileURL(r, apiText(user, "avatar_key"));
    j["school"] = "0";
    j["school_str"] = "";
    j["area"] = 0;
    j["course_id"] = apiId(show, "course_id");
    j["course_title"] = apiText(course, "title");
    j["title"] = apiText(course, "title");
    j["album_id"] = apiId(course, "album_id");
    j["pic"] = fileURL(r, apiText(course, "pic_key"));
    j["video"] = fileURL(r, apiText(show, "video_key"));
    j["audio"] = fileURL(r, apiText(show, "audio_key"));
    j["course_video"] = fileURL(r, apiText(course, "video_key"));
    j["video_hls"] = "";
    j["video_srt"] = fileURL(r, apiText(course, "video_key"));   // the clip the app plays
    j["subtitle_en"] = fileURL(r, apiText(course, "srt_key"));
    j["subtitle_zh"] = apiText(course, "subtitle_zh");
    j["comments"] = comments;
    j["supports"] = supports;
    j["views"] = apiInt(show, "views");
    j["is_support"] = supported ? 1 : 0;
    j["create_time"] = dateText(apiInt(show, "created"));
    j["info"] = "";
    j["share_talk"] = "来听听我的配音作品！";
    j["share_url"] = pageURL(r, "show", id);
    j["feedback_url"] = pageURL(r, "feedback/show", id);
    j["report_url"] = pageURL(r, "report/show", id);
    j["show_report_url"] = pageURL(r, "report/show", id);
    j["is_share"] = 1;
    j["pelmo"] = 0;
    j["tag"] = "";
    j["rank"] = 1;
    j["is_reward"] = "0";
    j["is_talent"] = 0;
    j["score"] = apiInt(show, "total");
    j["accuracy"] = std::to_string(apiInt(show, "accuracy"));
    j["fluency"] = std::to_string(apiInt(show, "fluency"));
    j["integrate"] = std::to_string(apiInt(show, "integrity"));
    j["score_show"] = apiText(show, "score").empty() ? "0" : "1";
    j["is_vip"] = 0;
    j["show_vip"] = "0";
    j["rewards"] = "0";
    j["dav"] = "0";
    j["top"] = apiInt(show, "top");
    j["is_following"] = apiFollows(c.store, r.uid, uid) ? "1" : "0";
    j["is_follow"] = apiFollows(c.store, uid, r.uid) ? "1" : "0";
    j["day"] = "0";
    return j;
}

Json apiShowList(DemoContext& c, const DemoRequest& r, const std::string& where, const std::vector<Json>& args,
                 const std::string& order = "created DESC, id DESC") {
    auto [start, rows] = apiPage(r);
    std::vector<Json> all = args;
    all.push_back(rows);
    all.push_back(start);
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT * FROM shows " + where + " ORDER BY " + order + " LIMIT ? OFFSET ?", all)) {
        list.push_back(apiShowJson(c, r, row));
    }
    return list;
}

// --- comments ---

Json apiCommentJson(DemoContext& c, const DemoRequest& r, const Json& comment, bool withReplies) {
    const long long id = apiInt(comment, "id");
    auto user = apiUser(c.store, apiInt(comment, "uid")).value_or(Json::object());
    std::string toNickname;
    if (long long to = apiInt(comment, "to_uid")) {
        if (auto other = apiUser(c.store, to)) toNickname = apiText(*other, "nickname");
    }
    Json j = Json::object();
    j["id"] = std::to_string(id);
    j["pid"] = std::to_string(apiInt(comment, "pid"));
    j["uid"] = std::to_string(apiInt(comment, "uid"));
    j["nickname"] = apiText(user, "nickname");
    j["avatar"] = fileURL(r, apiText(user, "avatar_key"));
    j["comment"] = apiText(comment, "content");
    j["audio"] = fileURL(r, apiText(comment, "audio_key"));
    j["audio_timelen"] = apiText(comment, "audio_len");
    j["show_time"] = std::to_string(apiInt(comment, "created"));
    j["create_time"] = dateText(apiInt(comment, "created"));
    j["to_nickname"] = toNickname;
    j["to_uid"] = std::to_string(apiInt(comment, "to_uid"));
    j["rank"] = "1";
    j["is_talent"] = 0;
    j["dav"] = "0";
    Json replies = Json::array();
    if (withReplies) {
        for (const auto& reply : c.store.query("SELECT * FROM comments WHERE pid = ? ORDER BY id", {id})) {
            replies.push_back(apiCommentJson(c, r, reply, false));
        }
    }
    j["reply"] = replies;
    return j;
}

// ---------------------------------------------------------------------------------------------
// Handlers

// --- accounts ---

std::string apiLower(std::string text) {
    for (auto& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// The app sends the MD5 of the password in hexadecimal; the store keeps it in lower case.
Json apiUserLogin(DemoContext& c, const DemoRequest& r) {
    const std::string mobile = r.text("mobile");
    const std::string password = r.text("password");
    if (mobile.empty() || password.empty()) return refused("请输入手机号和密码");
    auto user = c.store.row("SELECT * FROM users WHERE mobile = ?", {mobile});
    if (!user || apiText(*user, "password_md5") != apiLower(password)) return refused("手机号或密码不正确");
    c.log("log-in: " + mobile);
    return ok(demoLoginData(c, r, apiInt(*user, "id")), "登录成功");
}

Json apiMobileCode(DemoContext& c, const DemoRequest& r) {
    const std::string mobile = r.text("mobile");
    if (mobile.size() != 11 || !std::all_of(mobile.begin(), mobile.end(), ::isdigit)) return refused("请输入正确的手机号");
    const long long type = r.number("type", 1);
    const bool exists = c.store.row("SELECT id FROM users WHERE mobile = ?", {mobile}).has_value();
    if (type == 1 && exists) return refused("该手机号已注册");
    if ((type == 3) && !exists) return refused("该手机号尚未注册");
    auto bytes = Crypto::randomBytes(4);
    unsigned value = bytes ? (unsigned((*bytes)[0]) << 24 | unsigned((*bytes)[1]) << 16 | unsigned((*bytes)[2]) << 8 | (*bytes)[3]) : 123456u;
    char code[8];
    std::snprintf(code, sizeof code, "%06u", value % 1000000u);
    if (!c.store.update("INSERT OR REPLACE INTO sms_codes (mobile, code, created) VALUES (?, ?, ?)", {mobile, std::string(code), now()})) {
        return refused("验证码发送失败");
    }
    // No text message leaves the machine: the code is shown where the server reports.
    c.log("text-message code for " + mobile + ": " + code);
    return ok(nullptr, "验证码已发送");
}

bool apiCodeMatches(DemoContext& c, const std::string& mobile, const std::string& code) {
    auto found = c.store.row("SELECT code FROM sms_codes WHERE mobile = ? AND created > ?", {mobile, now() - 1800});
    return found && !code.empty() && apiText(*found, "code") == code;
}

Json apiRegister(DemoContext& c, const DemoRequest& r) {
    const std::string mobile = r.text("mobile");
    const std::string password = r.text("password");
    if (mobile.size() != 11 || password.empty()) return refused("请输入手机号和密码");
    if (!apiCodeMatches(c, mobile, r.text("code"))) return refused("验证码不正确");
    const std::string lower = apiLower(password);
    long long uid = 0;
    bool ok = c.store.transaction([&](FMDatabase& d) {
        auto taken = d.executeQuery("SELECT id FROM users WHERE mobile = ?", {mobile});
        if (!taken || !taken->empty()) return false;
        if (!d.executeUpdate("INSERT INTO users (mobile, password_md5, nickname, avatar_key, created) VALUES (?, ?, ?, ?, ?)",
                             {mobile, lower, "用户" + mobile.substr(7), "avatars/default.png", now()})) {
            return false;
        }
        uid = d.lastInsertRowId();
        return d.executeUpdate("DELETE FROM sms_codes WHERE mobile = ?", {mobile});
    });
    if (!ok) return refused("该手机号已注册");
    c.log("registered " + mobile + " as user " + std::to_string(uid));
    return demo_reply::ok(nullptr, "注册成功");
}

Json apiResetPassword(DemoContext& c, const DemoRequest& r) {
    const std::string mobile = r.text("mobile");
    const std::string password = apiLower(r.text("newpassword"));
    if (!apiCodeMatches(c, mobile, r.text("code"))) return refused("验证码不正确");
    bool done = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("UPDATE users SET password_md5 = ? WHERE mobile = ?", {password, mobile}) && d.changes() == 1 &&
               d.executeUpdate("DELETE FROM sms_codes WHERE mobile = ?", {mobile});
    });
    return done ? ok(nullptr, "密码已重置") : refused("该手机号尚未注册");
}

// The token gate's refresh: a live refresh token of the user gives new tokens; any other is
// answered with status 0, which logs the app out.
Json apiRefreshToken(DemoContext& c, const DemoRequest& r) {
    const std::string refresh = r.text("refresh_token");
    long long owner = demoTokenOwner(c.store, refresh, "refresh");
    if (owner == 0 || (r.has("uid") && r.number("uid") != owner)) return refused("登录已过期，请重新登录");
    Json fresh = demoLoginData(c, r, owner);
    c.store.update("DELETE FROM tokens WHERE token = ?", {refresh});
    Json data = Json::object();
    for (const char* key : {"auth_token", "refresh_token", "endtime", "upload_token", "upload_msgtoken"}) data[key] = fresh[key];
    return ok(data);
}

Json apiMemberIndex(DemoContext& c, const DemoRequest& r) {
    long long uid = r.number("member_id", r.uid);
    auto user = apiUser(c.store, uid);
    if (!user) return refused("用户不存在");
    return ok(apiMemberJson(c, r, *user));
}

Json apiMessagesIndex(DemoContext& c, const DemoRequest& r) {
    Json data = Json::object();
    data["comments"] = "0";
    data["supports"] = "0";
    data["fans"] = std::to_string(apiCount(c.store, "SELECT count(*) AS n FROM follows WHERE follows_uid = ?", {r.uid}));
    data["unvisitors"] = "0";
    data["msg_system"] = Json{{"id", "1"},
                              {"from_uid", "0"},
                              {"status", "1"},
                              {"content", "欢迎来到 Larkwell 演示服务器"},
                              {"msg_type", "0"},
                              {"timelen", "0"},
                              {"create_time", dateText(now())}};
    return ok(data);
}

Json apiSwitch(DemoContext&, const DemoRequest& r) {
    return ok(Json{{"key", r.text("actionkey")}, {"isopen", 0}});
}

Json apiVersion(DemoContext&, const DemoRequest&) {
    Json data = Json::object();
    data["version"] = "1.0";
    data["versioncode"] = "0";
    data["upload_expire"] = "0";
    data["download"] = "";
    data["keyupdate"] = "0";
    data["info"] = "";
    data["timestamp"] = std::to_string(now());
    data["needshow"] = 1;
    return ok(data);
}

// --- home ---

Json apiCates(DemoContext&, const DemoRequest& r) {
    Json kinds = Json::array();
    if (r.text("type") == "album") {
        kinds.push_back(Json{{"name", "全部"}, {"value", "0"}});
        return ok(Json::array({Json{{"name", "专辑"}, {"key", "album_class_id"}, {"list", kinds}, {"checked", "0"}}}));
    }
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"全部", "0"}, {"动画", "1"}, {"电影", "2"}, {"日常", "3"}}) {
        kinds.push_back(Json{{"name", name}, {"value", value}});
    }
    Json levels = Json::array();
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"全部", "0"}, {"入门", "1"}, {"进阶", "2"}}) {
        levels.push_back(Json{{"name", name}, {"value", value}});
    }
    return ok(Json::array({Json{{"name", "分类"}, {"key", "category_id"}, {"list", kinds}, {"checked", "0"}},
                           Json{{"name", "难度"}, {"key", "dif_level"}, {"list", levels}, {"checked", "0"}}}));
}

Json apiCourseListHandler(DemoContext& c, const DemoRequest& r) {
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
        list.push_back(Json{{"module", "shows"}, {"shows", show}});
    }
    return ok(list);
}

// The following feed: works of the people the viewer follows, newest first, each a feed item
// holding the work.
Json apiFollowFeeds(DemoContext& c, const DemoRequest& r) {
    Json list = Json::array();
    const std::string where = "WHERE uid IN (SELECT follows_uid FROM follows WHERE uid = ?)";
    for (const auto& row : c.store.query("SELECT id, created FROM shows " + where + " ORDER BY created DESC, id DESC LIMIT ? OFFSET ?",
                                         {r.uid, apiPage(r).second, apiPage(r).first})) {
        auto show = c.store.row("SELECT * FROM shows WHERE id = ?", {apiInt(row, "id")});
        if (!show) continue;
        Json work = apiShowJson(c, r, *show);
        Json feed = Json::object();
        feed["id"] = work["id"];
        feed["uid"] = work["uid"];
        feed["user_number"] = work["uid"];
        feed["nickname"] = work["nickname"];
        feed["avatar"] = work["avatar"];
        feed["is_talent"] = "0";
        feed["dav"] = "0";
        feed["is_vip"] = 0;
        feed["create_time"] = apiInt(row, "created");
        feed["type"] = "show";
        feed["is_following"] = 1;
        feed["is_follow"] = work["is_follow"] == "1" ? 1 : 0;
        feed["lon"] = 0;
        feed["lat"] = 0;
        feed["info"] = work;
        list.push_back(Json{{"module", "feeds"}, {"feeds", feed}});
    }
    return ok(list);
}

Json apiHomeSection(DemoContext& c, const DemoRequest& r, const std::string& module) {
    DemoRequest page = r;
    page.params = {{"start", "0"}, {"rows", std::to_string(std::clamp(r.number("num", 4), 1LL, 12LL))}};
    if (module == "album") {
        Json albums = Json::array();
        for (const auto& row : c.store.query("SELECT * FROM albums ORDER BY id LIMIT ?", {page.number("rows")})) {
            albums.push_back(apiAlbumJson(c, r, row));
        }
        return Json{{"id", "2"}, {"title", "精选专辑"}, {"icon", ""}, {"module", "album"}, {"snum", 4}, {"album", albums}};
    }
    if (module == "show") {
        return Json{{"id", "3"}, {"title", "最新配音"}, {"icon", ""}, {"module", "show"}, {"snum", 4}, {"show", apiShowList(c, page, "", {})}};
    }
    return Json{{"id", "1"},        {"title", "热门课程"}, {"icon", ""}, {"module", "course"}, {"snum", 4},
                {"course", apiCourseList(c, r, apiCourses(c.store, "", {}, 0, page.number("rows")))}};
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

Json apiHomeIndex(DemoContext& c, const DemoRequest& r) {
    Json sections = Json::array();
    for (const auto& module : apiChosenModules(c, r)) sections.push_back(apiHomeSection(c, r, module));
    return ok(Json{{"current_level", 0}, {"list", sections}});
}

Json apiHomeFilter(DemoContext& c, const DemoRequest& r) {
    auto chosen = apiChosenModules(c, r);
    Json use = Json::array(), other = Json::array();
    for (std::size_t i = 0; i < apiHomeModules().size(); ++i) {
        const auto& [module, title] = apiHomeModules()[i];
        Json item{{"id", std::to_string(i + 1)}, {"module", module}, {"title", title}, {"icon", ""}, {"is_edit", module == "course" ? 0 : 1}};
        (std::find(chosen.begin(), chosen.end(), module) != chosen.end() ? use : other).push_back(item);
    }
    return ok(Json{{"current_level", 0}, {"use_modules", use}, {"other_modules", other}});
}

Json apiFilterSave(DemoContext& c, const DemoRequest& r) {
    auto list = parseJSON(r.text("use_modules"));
    if (!list || !list->is_array()) return refused("保存失败");
    bool saved = c.store.update("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)",
                                {"home_modules_" + std::to_string(r.uid), list->dump()});
    return saved ? ok(nullptr, "保存成功") : refused("保存失败");
}

// One module again ("换一批"): the same kind of section.
Json apiModuleRefresh(DemoContext& c, const DemoRequest& r) { return ok(apiHomeSection(c, r, r.text("module", "course"))); }

Json apiHomeVip(DemoContext& c, const DemoRequest& r) {
    return ok(Json::array({apiHomeSection(c, r, "course"), apiHomeSection(c, r, "album")}));
}

// --- the pages of the web hosts and the messages ---

Json apiBasicPages(DemoContext&, const DemoRequest& r) {
    Json data = Json::object();
    for (const char* name : {"help_url", "bestshow_url", "joinus_url", "talent_help_url", "about_url", "install_url",
                             "group_use_url", "match_apply", "match_agreement", "match_introduce", "ranking_url", "sign_url"}) {
        data[name] = r.baseURL + "/web/" + name;
    }
    return ok(data);
}

// No advert is placed: an empty list, and no splash or home advert.
Json apiNoAdverts(DemoContext&, const DemoRequest&) { return ok(Json::array()); }
Json apiNoAdvert(DemoContext&, const DemoRequest&) { return ok(nullptr); }

// The message centre's lists: comments on the user's works, likes of them, new followers.
Json apiMessageList(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r);
    const std::string type = r.text("type", "comments");
    std::string sql;
    if (type == "supports") {
        sql = "SELECT s.uid AS from_uid, s.show_id AS tyid, 0 AS comment_id, '赞了你的作品' AS content, s.created AS created "
              "FROM supports s JOIN shows w ON w.id = s.show_id WHERE w.uid = ? AND s.uid != w.uid";
    } else if (type == "fans") {
        sql = "SELECT f.uid AS from_uid, f.uid AS tyid, 0 AS comment_id, '关注了你' AS content, f.created AS created "
              "FROM follows f WHERE f.follows_uid = ?";
    } else {
        sql = "SELECT m.uid AS from_uid, m.show_id AS tyid, m.id AS comment_id, m.content AS content, m.created AS created "
              "FROM comments m JOIN shows w ON w.id = m.show_id WHERE w.uid = ? AND m.uid != w.uid";
    }
    Json list = Json::array();
    long long index = start;
    for (const auto& row : c.store.query(sql + " ORDER BY created DESC LIMIT ? OFFSET ?", {r.uid, rows, start})) {
        auto user = apiUser(c.store, apiInt(row, "from_uid")).value_or(Json::object());
        list.push_back(Json{{"id", std::to_string(++index)},
                            {"from_uid", apiId(row, "from_uid")},
                            {"status", "1"},
                            {"content", apiText(row, "content")},
                            {"msg_type", "0"},
                            {"type", type},
                            {"tyid", apiId(row, "tyid")},
                            {"comment_id", apiId(row, "comment_id")},
                            {"create_time", dateText(apiInt(row, "created"))},
                            {"avatar", fileURL(r, apiText(user, "avatar_key"))},
                            {"nickname", apiText(user, "nickname")},
                            {"is_following", apiFollows(c.store, r.uid, apiInt(row, "from_uid")) ? "1" : "0"},
                            {"is_follow", apiFollows(c.store, apiInt(row, "from_uid"), r.uid) ? "1" : "0"}});
    }
    return ok(list);
}

// --- material page ---

Json apiCourseDetail(DemoContext& c, const DemoRequest& r) {
    const long long id = r.number("course_id", 0);
    auto course = c.store.row("SELECT * FROM courses WHERE id = ?", {id});
    if (!course) return refused("课程不存在");
    c.store.update("UPDATE courses SET views = views + 1 WHERE id = ?", {id});
    return ok(apiCourseJson(c, r, *course));
}

Json apiCourseShows(DemoContext& c, const DemoRequest& r) {
    return ok(apiShowList(c, r, "WHERE course_id = ?", {r.number("course_id", 0)}, "total DESC, created DESC, id DESC"));
}

Json apiLatestDubbers(DemoContext& c, const DemoRequest& r) {
    Json list = Json::array();
    for (const auto& show : c.store.query("SELECT * FROM shows WHERE course_id = ? ORDER BY created DESC, id DESC LIMIT 10",
                                          {r.number("course_id", 0)})) {
        auto user = apiUser(c.store, apiInt(show, "uid")).value_or(Json::object());
        list.push_back(Json{{"id", apiId(show)},
                            {"uid", apiId(show, "uid")},
                            {"nickname", apiText(user, "nickname")},
                            {"avatar", fileURL(r, apiText(user, "avatar_key"))},
                            {"create_time", dateText(apiInt(show, "created"))}});
    }
    return ok(list);
}

Json apiRelatedCourses(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r);
    return ok(apiCourseList(c, r, apiCourses(c.store, "WHERE id != ?", {r.number("course_id", 0)}, start, rows)));
}

Json apiCheckCollect(DemoContext& c, const DemoRequest& r) {
    bool collected =
        c.store.row("SELECT 1 AS yes FROM collects WHERE uid = ? AND course_id = ?", {r.uid, r.number("course_id", 0)}).has_value();
    return ok(Json{{"is_collect", collected ? 1 : 0}});
}

Json apiCollect(DemoContext& c, const DemoRequest& r, bool collect) {
    const long long course = r.number("course_id", 0);
    if (!c.store.row("SELECT id FROM courses WHERE id = ?", {course})) return refused("课程不存在");
    bool done = collect ? c.store.update("INSERT OR IGNORE INTO collects (uid, course_id, created) VALUES (?, ?, ?)", {r.uid, course, now()})
                        : c.store.update("DELETE FROM collects WHERE uid = ? AND course_id = ?", {r.uid, course});
    return done ? ok(nullptr, collect ? "收藏成功" : "已取消收藏") : refused("操作失败");
}

// --- publishing ---

// The store's reply text ("file_info", "audio") names the stored key; a bare key is taken too.
std::string apiUploadedKey(const std::string& info) {
    if (info.empty()) return {};
    auto parsed = parseJSON(info);
    if (parsed && parsed->is_object()) return stringValue(jsonAt(*parsed, "key"));
    return info;
}

Json apiShowAdd(DemoContext& c, const DemoRequest& r) {
    const long long course = r.number("course_id", 0);
    if (!c.store.row("SELECT id FROM courses WHERE id = ?", {course})) return refused("课程不存在");
    const std::string video = apiUploadedKey(r.text("file_info"));
    const std::string audio = apiUploadedKey(r.text("audio"));
    auto owned = [&](const std::string& key) {
        auto file = c.store.row("SELECT uid FROM files WHERE key = ?", {key});
        return file && apiInt(*file, "uid") == r.uid;
    };
    if (video.empty() || !owned(video)) return refused("作品视频尚未上传");
    if (!audio.empty() && !owned(audio)) return refused("作品音频尚未上传");
    // "total,accuracy,fluency,integrity[,...]"
    std::vector<long long> scores;
    const std::string scoreText = r.text("score");
    for (std::size_t i = 0; i <= scoreText.size() && !scoreText.empty();) {
        auto comma = scoreText.find(',', i);
        scores.push_back(longLongValue(std::string_view(scoreText).substr(i, comma == std::string::npos ? std::string::npos : comma - i)));
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    scores.resize(4, 0);
    long long id = 0;
    bool stored = c.store.transaction([&](FMDatabase& d) {
        if (!d.executeUpdate("INSERT INTO shows (uid, course_id, video_key, audio_key, score, total, accuracy, fluency, integrity, created) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {r.uid, course, video, audio, scoreText, scores[0], scores[1], scores[2], scores[3], now()})) {
            return false;
        }
        id = d.lastInsertRowId();
        return true;
    });
    if (!stored) return refused("作品保存失败，请重试");
    c.log("published work " + std::to_string(id) + " of user " + std::to_string(r.uid));
    const long long shows = apiCount(c.store, "SELECT count(*) AS n FROM shows WHERE uid = ?", {r.uid});
    return ok(Json{{"show_id", std::to_string(id)},
                   {"video_url", fileURL(r, video)},
                   {"share_url", pageURL(r, "show", id)},
                   {"shows", shows}},
              "发布成功");
}

// --- work detail ---

std::optional<Json> apiShowRow(DemoContext& c, long long id) { return c.store.row("SELECT * FROM shows WHERE id = ?", {id}); }

Json apiShowDetail(DemoContext& c, const DemoRequest& r) {
    const long long id = r.number("show_id", r.number("id", 0));
    auto show = apiShowRow(c, id);
    if (!show) return refused("作品不存在或已删除");
    c.store.update("UPDATE shows SET views = views + 1 WHERE id = ?", {id});
    show->operator[]("views") = apiInt(*show, "views") + 1;
    return ok(apiShowJson(c, r, *show));
}

Json apiCommentList(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r, 10);
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT * FROM comments WHERE show_id = ? AND pid = 0 ORDER BY id DESC LIMIT ? OFFSET ?",
                                         {r.number("show_id", 0), rows, start})) {
        list.push_back(apiCommentJson(c, r, row, true));
    }
    return ok(list);
}

Json apiCommentAdd(DemoContext& c, const DemoRequest& r, bool reply) {
    long long showId = r.number("show_id", 0);
    long long pid = 0, toUid = 0;
    if (reply) {
        auto parent = c.store.row("SELECT * FROM comments WHERE id = ?", {r.number("comment_id", 0)});
        if (!parent) return refused("评论不存在");
        showId = apiInt(*parent, "show_id");
        // A reply to a reply hangs under the same top comment.
        pid = apiInt(*parent, "pid") != 0 ? apiInt(*parent, "pid") : apiInt(*parent, "id");
        toUid = apiInt(*parent, "uid");
    }
    if (!apiShowRow(c, showId)) return refused("作品不存在或已删除");
    const std::string text = r.text("comment_text");
    const std::string audio = apiUploadedKey(r.text("comment_audio"));
    if (text.empty() && audio.empty()) return refused("评论内容不能为空");
    if (text.size() > 2000) return refused("评论太长了");
    long long id = 0;
    bool stored = c.store.transaction([&](FMDatabase& d) {
        if (!d.executeUpdate("INSERT INTO comments (show_id, uid, pid, to_uid, content, audio_key, audio_len, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                             {showId, r.uid, pid, toUid, text, audio, r.text("comment_audio_timelen"), now()})) {
            return false;
        }
        id = d.lastInsertRowId();
        return true;
    });
    if (!stored) return refused("评论失败，请重试");
    auto row = c.store.row("SELECT * FROM comments WHERE id = ?", {id});
    return ok(row ? apiCommentJson(c, r, *row, false) : Json::object(), "评论成功");
}

Json apiCommentDelete(DemoContext& c, const DemoRequest& r) {
    const long long id = r.number("comment_id", 0);
    auto comment = c.store.row("SELECT * FROM comments WHERE id = ?", {id});
    if (!comment) return refused("评论不存在");
    auto show = apiShowRow(c, apiInt(*comment, "show_id"));
    const bool mine = apiInt(*comment, "uid") == r.uid || (show && apiInt(*show, "uid") == r.uid);
    if (!mine) return refused("只能删除自己的评论");
    bool done = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("DELETE FROM comments WHERE pid = ?", {id}) && d.executeUpdate("DELETE FROM comments WHERE id = ?", {id});
    });
    return done ? ok(nullptr, "删除成功") : refused("删除失败");
}

Json apiSupport(DemoContext& c, const DemoRequest& r) {
    const long long id = r.number("show_id", 0);
    if (!apiShowRow(c, id)) return refused("作品不存在或已删除");
    const bool like = r.text("type", "1") != "0";
    bool done = like ? c.store.update("INSERT OR IGNORE INTO supports (show_id, uid, created) VALUES (?, ?, ?)", {id, r.uid, now()})
                     : c.store.update("DELETE FROM supports WHERE show_id = ? AND uid = ?", {id, r.uid});
    return done ? ok(nullptr, like ? "点赞成功" : "已取消点赞") : refused("操作失败");
}

Json apiCheckSupport(DemoContext& c, const DemoRequest& r) {
    bool supported =
        c.store.row("SELECT 1 AS yes FROM supports WHERE show_id = ? AND uid = ?", {r.number("show_id", 0), r.uid}).has_value();
    return ok(Json{{"is_support", supported ? 1 : 0}});
}

Json apiShares(DemoContext& c, const DemoRequest& r) {
    if (!apiShowRow(c, r.number("show_id", 0))) return refused("作品不存在或已删除");
    return ok(nullptr);
}

// --- my works ---

Json apiMyShows(DemoContext& c, const DemoRequest& r) {
    long long member = r.number("member_id", r.uid);
    return ok(apiShowList(c, r, "WHERE uid = ?", {member}, "top DESC, created DESC, id DESC"));
}

Json apiMyTopShows(DemoContext& c, const DemoRequest& r) {
    long long member = r.number("member_id", r.uid);
    return ok(apiShowList(c, r, "WHERE uid = ? AND top = 1", {member}));
}

Json apiShowDelete(DemoContext& c, const DemoRequest& r) {
    const long long id = r.number("show_id", 0);
    auto show = apiShowRow(c, id);
    if (!show || apiInt(*show, "uid") != r.uid) return refused("只能删除自己的作品");
    bool done = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("DELETE FROM comments WHERE show_id = ?", {id}) &&
               d.executeUpdate("DELETE FROM supports WHERE show_id = ?", {id}) && d.executeUpdate("DELETE FROM shows WHERE id = ?", {id});
    });
    return done ? ok(nullptr, "删除成功") : refused("删除失败");
}

Json apiShowTop(DemoContext& c, const DemoRequest& r, bool top) {
    const long long id = r.number("show_id", 0);
    auto show = apiShowRow(c, id);
    if (!show || apiInt(*show, "uid") != r.uid) return refused("只能置顶自己的作品");
    bool done = c.store.update("UPDATE shows SET top = ? WHERE id = ?", {top ? 1 : 0, id});
    return done ? ok(nullptr, top ? "置顶成功" : "已取消置顶") : refused("操作失败");
}

// --- follows ---

Json apiFollow(DemoContext& c, const DemoRequest& r, bool follow) {
    const long long other = r.number("fans_uid", r.number("member_id", 0));
    if (other == r.uid) return refused("不能关注自己");
    if (!apiUser(c.store, other)) return refused("用户不存在");
    bool done = follow ? c.store.update("INSERT OR IGNORE INTO follows (uid, follows_uid, created) VALUES (?, ?, ?)", {r.uid, other, now()})
                       : c.store.update("DELETE FROM follows WHERE uid = ? AND follows_uid = ?", {r.uid, other});
    return done ? ok(nullptr, follow ? "关注成功" : "已取消关注") : refused("操作失败");
}

DemoApiEntry apiOpen(DemoHandler h) { return DemoApiEntry{std::move(h), false, true}; }
DemoApiEntry apiLoggedIn(DemoHandler h) { return DemoApiEntry{std::move(h), true, true}; }
DemoApiEntry apiUnsigned(DemoHandler h) { return DemoApiEntry{std::move(h), false, false}; }

}  // namespace

Json demoLoginData(DemoContext& c, const DemoRequest& r, long long uid) {
    auto user = apiUser(c.store, uid).value_or(Json::object());
    const std::string auth = demoNewToken(), refresh = demoNewToken(), upload = demoNewToken();
    const long long expires = now() + kDemoTokenLifetime;
    c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("DELETE FROM tokens WHERE uid = ? AND expires <= ?", {uid, now()}) &&
               d.executeUpdate("INSERT INTO tokens (token, uid, kind, expires) VALUES (?, ?, 'auth', ?)", {auth, uid, expires}) &&
               d.executeUpdate("INSERT INTO tokens (token, uid, kind, expires) VALUES (?, ?, 'refresh', ?)",
                               {refresh, uid, now() + kDemoRefreshLifetime}) &&
               d.executeUpdate("INSERT INTO tokens (token, uid, kind, expires) VALUES (?, ?, 'upload', ?)", {upload, uid, expires});
    });
    Json data = Json::object();
    data["uid"] = std::to_string(uid);
    data["uc_id"] = std::to_string(uid);
    data["nickname"] = apiText(user, "nickname");
    data["avatar"] = fileURL(r, apiText(user, "avatar_key"));
    data["email"] = "";
    data["type"] = "1";
    data["rank"] = "1";
    data["auth_token"] = auth;
    data["rong_token"] = "demo-im-" + std::to_string(uid);
    data["user_number"] = std::to_string(100000 + uid);
    data["refresh_token"] = refresh;
    data["endtime"] = std::to_string(expires);
    data["upload_token"] = upload;
    data["video_upload_token"] = upload;
    data["upload_msgtoken"] = upload;
    data["upload_pictoken"] = upload;
    data["msglog_url"] = "";
    data["cover"] = fileURL(r, apiText(user, "avatar_key"));
    data["area"] = "0";
    data["mobile"] = apiText(user, "mobile");
    data["school"] = "0";
    data["school_str"] = "";
    data["birthday"] = "2000-01-01";
    data["sex"] = std::to_string(apiInt(user, "sex"));
    data["signature"] = apiText(user, "signature");
    data["campus"] = "";
    data["tch_id"] = "0";
    data["img_url"] = "";
    data["station"] = "0";
    data["typeid"] = "0";
    data["identity"] = "0";
    return data;
}

const std::map<std::string, DemoApiEntry>& demoApiTable() {
    static const std::map<std::string, DemoApiEntry> table = [] {
    std::map<std::string, DemoApiEntry> apis = {
        // accounts
        {"user_login", apiUnsigned(apiUserLogin)},
        {"user_mobile_code", apiUnsigned(apiMobileCode)},
        {"user_register", apiUnsigned(apiRegister)},
        {"user_reset_password", apiUnsigned(apiResetPassword)},
        {"user_auth_login", apiUnsigned(apiRefreshToken)},
        {"member_index", apiOpen(apiMemberIndex)},
        {"messages_index", apiLoggedIn(apiMessagesIndex)},
        {"basic_actionhiden", apiOpen(apiSwitch)},
        {"show_getVersion", apiOpen(apiVersion)},
        // home
        {"home_index", apiOpen(apiHomeIndex)},
        {"home_filter", apiOpen(apiHomeFilter)},
        {"basic_cates", apiOpen(apiCates)},
        {"course_get_course_list", apiOpen(apiCourseListHandler)},
        {"course_hotlist", apiOpen(apiCourseListHandler)},
        {"album_get_album_list", apiOpen(apiAlbumList)},
        {"StudyShow_hot_show", apiOpen(apiHotShows)},
        {"home_indexmoduleRefresh", apiOpen(apiModuleRefresh)},
        {"home_vip", apiOpen(apiHomeVip)},
        {"home_vipmoduleRefresh", apiOpen(apiModuleRefresh)},
        {"home_filterSave", apiLoggedIn(apiFilterSave)},
        // pages and adverts
        {"basic_html5", apiOpen(apiBasicPages)},
        {"advert_lists", apiOpen(apiNoAdverts)},
        {"basic_advert", apiOpen(apiNoAdvert)},
        {"messages_msglist", apiLoggedIn(apiMessageList)},
        // material page
        {"course_detail_new", apiOpen(apiCourseDetail)},
        {"StudyShow_course_show", apiOpen(apiCourseShows)},
        {"course_last_show_peoples", apiOpen(apiLatestDubbers)},
        {"course_related_course", apiOpen(apiRelatedCourses)},
        {"course_check_collect", apiLoggedIn(apiCheckCollect)},
        {"course_collect", apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiCollect(c, r, true); })},
        {"course_cancel_collect", apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiCollect(c, r, false); })},
        // publishing
        {"show_add", apiLoggedIn(apiShowAdd)},
        // work detail
        {"show_detail", apiOpen(apiShowDetail)},
        {"show_comment_list_new", apiOpen(apiCommentList)},
        {"show_comment_add", apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiCommentAdd(c, r, false); })},
        {"show_comment_reply", apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiCommentAdd(c, r, true); })},
        {"show_comment_delete", apiLoggedIn(apiCommentDelete)},
        {"show_support", apiLoggedIn(apiSupport)},
        {"show_check_support", apiLoggedIn(apiCheckSupport)},
        {"show_shares", apiOpen(apiShares)},
        // my works and a person's works
        {"member_my_show_list", apiOpen(apiMyShows)},
        {"member_show_list", apiOpen(apiMyShows)},
        {"member_show_list_top", apiOpen(apiMyTopShows)},
        {"show_delete", apiLoggedIn(apiShowDelete)},
        {"show_myshow_top", apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiShowTop(c, r, true); })},
        {"show_cancel_top", apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiShowTop(c, r, false); })},
        // follows
        {"fans_add", apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiFollow(c, r, true); })},
        {"fans_delete", apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiFollow(c, r, false); })},
        {"feeds_follow", apiLoggedIn(apiFollowFeeds)},
    };
    apis.merge(demoWalletApis());
    apis.merge(demoLessonApis());
    return apis;
    }();
    return table;
}
