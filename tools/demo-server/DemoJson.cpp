// The shared building blocks of the demo server's handlers: requests and replies, and the JSON
// of users, courses, albums, works and comments as the app's models read them. Numbers the models
// keep as numbers are never null.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/api/QMULUserModel.h"
#include "src/studio/api/QMDubEvaluationScoreBonusModel.h"
#include "src/studio/api/QMDubbingPublicModel.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/api/QMDubbingDetailModel.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <map>
#include <set>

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

bool DemoRequest::isWhole(const std::string& name) const { return has(name) && demoWholeNumber(text(name)).has_value(); }

const DemoRequest::File* DemoRequest::file(const std::string& name) const {
    for (const auto& f : files) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

long long DemoRequest::number(const std::string& name, long long fallback) const {
    if (!has(name)) return fallback;
    return demoNumber(text(name), fallback);
}

namespace demo_reply {

Json envelope(long status, const std::string& msg, Json data) {
    Json reply = Json::object();
    reply[DEMO_KEY(QMBaseRootModel, status)] = status;
    reply[DEMO_KEY(QMBaseRootModel, message)] = msg;
    reply["data"] = std::move(data);   // read by each endpoint's own reply model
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

long long now() { return demoNow(); }

namespace {

// The length of the well-formed UTF-8 sequence at `at` (1 to 4), 0 when there is none: no
// overlong form, no surrogate, nothing past U+10FFFF.
std::size_t utf8Length(const unsigned char* at, std::size_t left) {
    const unsigned char c = at[0];
    auto follows = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < left && at[i] >= low && at[i] <= high;
    };
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return follows(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned char low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        return follows(1, low, high) && follows(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned char low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        return follows(1, low, high) && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

// A text in quotes, escaped as Json::dump() escapes it: quote, backslash and the control
// characters (the five with a letter of their own, the others as \u00xx), every other
// character as it is. False (nothing written of it) when the text is not UTF-8.
bool writeText(std::string& out, const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    const std::size_t mark = out.size();
    out += '"';
    std::size_t run = 0;   // the start of the bytes not yet written
    for (std::size_t i = 0; i < size;) {
        const unsigned char c = bytes[i];
        if (c >= 0x80) {
            const std::size_t length = utf8Length(bytes + i, size - i);
            if (length == 0) {
                out.resize(mark);
                return false;
            }
            i += length;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.append(text, run, i - run);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            }
        }
        run = ++i;
    }
    out.append(text, run, size - run);
    out += '"';
    return true;
}

// False when a text of the value is not UTF-8 (what is written of it is then left unfinished).
bool writeValue(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.get_ref<const Json::object_t&>()) {
                if (!first) out += ',';
                first = false;
                if (!writeText(out, key)) return false;
                out += ':';
                if (!writeValue(out, item)) return false;
            }
            out += '}';
            return true;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& item : value.get_ref<const Json::array_t&>()) {
                if (!first) out += ',';
                first = false;
                if (!writeValue(out, item)) return false;
            }
            out += ']';
            return true;
        }
        case Json::value_t::string: return writeText(out, value.get_ref<const std::string&>());
        case Json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); return true;
        case Json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); return true;
        case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return true;
        case Json::value_t::null: out += "null"; return true;
        default: out += value.dump(); return true;   // a number with a fraction, binary: as the library writes them
    }
}

}  // namespace

std::string text(const Json& reply) {
    // Room for a reply as large as this thread's last one (within bounds), so a list's text is
    // not moved again and again as it grows.
    thread_local std::size_t room = 4096;
    std::string out;
    out.reserve(room);
    if (writeValue(out, reply)) {
        room = std::clamp<std::size_t>(out.size() + out.size() / 8, 4096, 1u << 20);
        return out;
    }
    // A text that is not UTF-8: the library's own writing says so, as it always did.
    return reply.dump();
}

}  // namespace demo_reply

namespace demo_json {

using namespace demo_reply;

long long apiInt(const Json& row, const char* key) { return longLongValue(jsonAt(row, key)); }
std::string apiText(const Json& row, const char* key) { return stringValue(jsonAt(row, key)); }
std::string apiId(const Json& row, const char* key) { return std::to_string(apiInt(row, key)); }

// Paging: "start" and "rows" (at most 50 a page).
std::pair<long long, long long> apiPage(const DemoRequest& r, long long rows) {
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

long long apiTalentStatus(DemoStore& store, long long uid) {
    auto talent = store.row("SELECT status FROM talents WHERE uid = ?", {uid});
    return talent ? apiInt(*talent, "status") : 0;
}

bool apiFollows(DemoStore& store, long long uid, long long other) {
    if (uid == 0 || other == 0) return false;
    return store.row("SELECT 1 AS yes FROM follows WHERE uid = ? AND follows_uid = ?", {uid, other}).has_value();
}

// A person's page and the personal centre (member_index).
Json apiMemberJson(DemoContext& c, const DemoRequest& r, const Json& user) {
    const long long uid = apiInt(user, "id");
    Json m = Json::object();
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, uid)] = std::to_string(uid);
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, nickname)] = apiText(user, "nickname");
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, avatar)] = fileURL(r, apiText(user, "avatar_key"));
    auto profile = c.store.row("SELECT * FROM user_profile WHERE uid = ?", {uid}).value_or(Json::object());
    const std::string cover = apiText(profile, "cover_key");
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, cover)] = fileURL(r, cover);
    // A vendor account's placeholder is no number to show.
    const std::string mobile = apiText(user, "mobile");
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, mobile)] = r.uid == uid && mobile.rfind("third:", 0) != 0 ? mobile : "";
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, birthday)] = apiText(profile, "birthday").empty() ? "2000-01-01" : apiText(profile, "birthday");
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, sex)] = apiInt(user, "sex");
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, area)] = apiInt(profile, "area");
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, school)] = apiInt(profile, "school");
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, school_str)] = apiSchoolName(apiInt(profile, "school"));
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, signature)] = apiText(user, "signature");
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, fans)] = apiCount(c.store, "SELECT count(*) AS n FROM follows WHERE follows_uid = ?", {uid});
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, follows)] = apiCount(c.store, "SELECT count(*) AS n FROM follows WHERE uid = ?", {uid});
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, views)] = apiCount(c.store, "SELECT count(*) AS n FROM visitors WHERE uid = ?", {uid});
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, messages)] = 0;
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, collects)] = apiCount(c.store, "SELECT count(*) AS n FROM collects WHERE uid = ?", {uid}) +
                    apiCount(c.store, "SELECT count(*) AS n FROM album_collects WHERE uid = ?", {uid});
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, shows)] = apiCount(c.store, "SELECT count(*) AS n FROM shows WHERE uid = ?", {uid});
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, photos)] = apiCount(c.store, "SELECT count(*) AS n FROM photos WHERE uid = ?", {uid});
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, words)] = apiCount(c.store, "SELECT count(*) AS n FROM words WHERE uid = ?", {uid});
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, is_following)] = apiFollows(c.store, r.uid, uid) ? 1 : 0;
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, is_follow)] = apiFollows(c.store, uid, r.uid) ? 1 : 0;
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, identity)] = 0;
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, dubbingNumber)] = 100000 + uid;
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, is_black)] = r.uid != 0 && c.store.row("SELECT 1 AS yes FROM blacks WHERE uid = ? AND black_uid = ?", {r.uid, uid}) ? 1 : 0;
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, dubbingRank)] = 1;
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, teacherId)] = demoForeignTeacherOfUser(uid);
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, reportUrl)] = pageURL(r, "report/user", uid);
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, dav)] = "";
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, isVIP)] = 0;
    m["vip_endtime"] = "";   // read by the app's log-in manager by hand, not through a model
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, invitale)] = "";
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, inviteCode)] = "LW" + std::to_string(uid);
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, seeMeCount)] = "0";
    auto talent = c.store.row("SELECT status FROM talents WHERE uid = ?", {uid});
    m[DEMO_KEY(QMOtherPersonHomePagePersonModel, talent_status)] = talent ? apiInt(*talent, "status") : 0;
    return m;
}

// One row of the user lists (follows, fans, visitors, search, recommendations).
Json apiListUserJson(DemoContext& c, const DemoRequest& r, const Json& user, long long rowId) {
    const long long uid = apiInt(user, "id");
    auto profile = c.store.row("SELECT school, area FROM user_profile WHERE uid = ?", {uid}).value_or(Json::object());
    Json j = Json::object();
    j[DEMO_KEY(QMULUserModel, ulId)] = rowId;
    j[DEMO_KEY(QMULUserModel, ulUid)] = uid;
    j[DEMO_KEY(QMULUserModel, ulNickname)] = apiText(user, "nickname");
    j[DEMO_KEY(QMULUserModel, ulAvatar)] = fileURL(r, apiText(user, "avatar_key"));
    j[DEMO_KEY(QMULUserModel, ulSignature)] = apiText(user, "signature");
    j[DEMO_KEY(QMULUserModel, ulShows)] = apiCount(c.store, "SELECT count(*) AS n FROM shows WHERE uid = ?", {uid});
    j[DEMO_KEY(QMULUserModel, ulFollows)] = apiCount(c.store, "SELECT count(*) AS n FROM follows WHERE uid = ?", {uid});
    j[DEMO_KEY(QMULUserModel, ulFans)] = apiCount(c.store, "SELECT count(*) AS n FROM follows WHERE follows_uid = ?", {uid});
    j[DEMO_KEY(QMULUserModel, ulSchool)] = apiInt(profile, "school");
    j[DEMO_KEY(QMULUserModel, ulArea)] = apiInt(profile, "area");
    j[DEMO_KEY(QMULUserModel, ulSex)] = apiInt(user, "sex");
    j[DEMO_KEY(QMULUserModel, ulIsFollowing)] = apiFollows(c.store, r.uid, uid) ? 1 : 0;
    j[DEMO_KEY(QMULUserModel, ulIsFollow)] = apiFollows(c.store, uid, r.uid) ? 1 : 0;
    j[DEMO_KEY(QMULUserModel, ulSort)] = 0;
    j[DEMO_KEY(QMULUserModel, ulIdentity)] = 0;
    j[DEMO_KEY(QMULUserModel, ulupdateTime)] = dateText(apiInt(user, "created"));
    j[DEMO_KEY(QMULUserModel, ulInfo)] = "";
    j[DEMO_KEY(QMULUserModel, ulVisitorUid)] = 0;
    j[DEMO_KEY(QMULUserModel, talentStatus)] = apiTalentStatus(c.store, uid);
    j[DEMO_KEY(QMULUserModel, dav)] = "";
    j[DEMO_KEY(QMULUserModel, tvmID)] = std::to_string(100000 + uid);
    j[DEMO_KEY(QMULUserModel, isVIP)] = 0;
    return j;
}

const std::vector<DemoSchool>& apiSchools() {
    static const std::vector<DemoSchool> schools = {
        {1, "北京市第一中学", 110100, "B", 2},       {2, "北京外国语大学附属中学", 110100, "B", 2},
        {3, "上海外国语大学附属中学", 310100, "S", 2}, {4, "广州市实验中学", 440100, "G", 2},
        {5, "杭州第二中学", 330100, "H", 2},         {6, "成都七中", 510100, "C", 2},
        {7, "北京市海淀区实验小学", 110100, "B", 1},  {8, "上海市第一中学", 310100, "S", 2},
        {9, "北京外国语大学", 110100, "B", 3},        {10, "上海外国语大学", 310100, "S", 3},
    };
    return schools;
}

std::string apiSchoolName(long long id) {
    for (const auto& school : apiSchools()) {
        if (school.id == id) return school.name;
    }
    return "";
}

// Adds a field to an object whose fields the caller names, each once: the field goes at the
// end with no look for one of the same name before it, which an object of some sixty fields
// made for every row of a page would otherwise take at each.
template <class Value>
void apiAdd(Json& object, const std::string& key, Value&& value) {
    object.get_ref<Json::object_t&>().emplace_back(key, Json(std::forward<Value>(value)));
}

// --- lookups for a whole page at once ---

std::string apiIdList(const std::vector<long long>& ids) {
    std::string text = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(ids[i]);
    }
    return text + "]";
}

std::map<long long, Json> apiRowsBy(DemoStore& store, const std::string& sql, const std::vector<Json>& args, const char* key) {
    std::map<long long, Json> rows;
    for (auto& row : store.query(sql, args)) {
        const long long id = apiInt(row, key);
        rows.emplace(id, std::move(row));
    }
    return rows;
}

namespace {

// The distinct values of a column of rows, in order of first sight.
std::vector<long long> apiColumnIds(const std::vector<Json>& rows, const char* key) {
    std::vector<long long> ids;
    for (const auto& row : rows) {
        const long long id = apiInt(row, key);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

// The rows of a page as a JSON array text of [id, then the number in each of `columns`], each
// id once, for a query that reads them with json_each (one statement for a page of any length).
std::string apiPageRows(const std::vector<Json>& rows, std::initializer_list<const char*> columns) {
    std::string page = "[";
    std::set<long long> seen;
    for (const auto& row : rows) {
        const long long id = apiInt(row, "id");
        if (!seen.insert(id).second) continue;
        if (page.size() > 1) page += ',';
        page += '[' + std::to_string(id);
        for (const char* column : columns) page += ',' + std::to_string(apiInt(row, column));
        page += ']';
    }
    return page + "]";
}

}  // namespace

// --- courses and albums ---

std::vector<Json> apiCourseJsons(DemoContext& c, const DemoRequest& r, const std::vector<Json>& courses) {
    std::vector<Json> out;
    if (courses.empty()) return out;
    // Each course once, with the album its row names: the album's title, how many works and
    // people dubbed it, whether the viewer keeps it, in one query.
    const std::string page = apiPageRows(courses, {"album_id"});
    // People, not works: one who dubbed a course twice is one of those who finished it.
    const auto facts = apiRowsBy(c.store,
                                 "WITH page (id, album_id) AS MATERIALIZED (SELECT json_extract(value, '$[0]'), json_extract(value, '$[1]')"
                                 " FROM json_each(?2))"
                                 " SELECT page.id AS id, a.title AS album_title, k.n AS n, k.people AS people,"
                                 " EXISTS (SELECT 1 FROM collects l WHERE l.uid = ?1 AND l.course_id = page.id) AS collected"
                                 " FROM page LEFT JOIN albums a ON a.id = page.album_id"
                                 " LEFT JOIN (SELECT course_id, count(*) AS n, count(DISTINCT uid) AS people FROM shows"
                                 " WHERE course_id IN (SELECT id FROM page) GROUP BY course_id) k ON k.course_id = page.id",
                                 {r.uid, page}, "id");
    const Json none = Json::object();
    out.reserve(courses.size());
    for (const auto& course : courses) {
        const long long id = apiInt(course, "id");
        const long long albumId = apiInt(course, "album_id");
        const auto found = facts.find(id);
        const Json& counts = found == facts.end() ? none : found->second;
        const std::string albumTitle = albumId != 0 ? apiText(counts, "album_title") : std::string();
        const bool collected = r.uid != 0 && apiInt(counts, "collected") != 0;
        Json j = Json::object();
        j.get_ref<Json::object_t&>().reserve(56);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, identifier), std::to_string(id));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, courseID), std::to_string(id));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, title), apiText(course, "title"));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, subtitle), albumTitle);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, desc), apiText(course, "description"));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, pic), fileURL(r, apiText(course, "pic_key")));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, videoURL), fileURL(r, apiText(course, "video_key")));
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, videoM3u8), "");
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, cdnUrl), r.baseURL + "/files/");
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, audioURL), fileURL(r, apiText(course, "audio_key")));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, videoSrtURL), fileURL(r, apiText(course, "video_key")));   // the clip the app plays
        apiAdd(j, "speech", fileURL(r, apiText(course, "speech_key")));   // the app does not read it
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, subTitleEN), fileURL(r, apiText(course, "srt_key")));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, subTitleZH), apiText(course, "subtitle_zh"));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, isSubtitle), 1);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, difLevel), apiInt(course, "dif_level"));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, categoryID), apiId(course, "category_id"));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, cateID), apiId(course, "category_id"));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, albumID), albumId != 0 ? std::to_string(albumId) : "");
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, albumTitle), albumTitle);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, isAlbum), albumId != 0 ? 1 : 0);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, editor), "Larkwell");
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, editorUID), "0");
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, editorsArray), Json::array());
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, courseCopyRight), "演示素材，由演示服务器生成");
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, copyright), 0);
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, check), 1);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, status), 1);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, isPelmo), 0);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, isStrate), 0);
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, strategyCoverURL), "");
        // The station dialogue is scored as an exam, with bonus rows for high scores; the other
        // clips sentence by sentence.
        const bool exam = id == 3;
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, canEvaluate), exam ? 3 : 1);
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, scoreBonus),
               exam ? Json::array({Json{{DEMO_KEY(QMDubEvaluationScoreBonusModel, lowScore), 80}, {DEMO_KEY(QMDubEvaluationScoreBonusModel, highScore), 90}, {DEMO_KEY(QMDubEvaluationScoreBonusModel, bonus), 1.05}}, Json{{DEMO_KEY(QMDubEvaluationScoreBonusModel, lowScore), 90}, {DEMO_KEY(QMDubEvaluationScoreBonusModel, highScore), 100}, {DEMO_KEY(QMDubEvaluationScoreBonusModel, bonus), 1.1}}})
                    : Json::array());
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, courseAdverArray), Json::array());
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, finishedCount), apiInt(counts, "people"));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, shows), apiInt(counts, "n"));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, views), apiInt(course, "views"));
        apiAdd(j, "seconds", jsonAt(course, "seconds"));   // the app does not read it
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, feedbackUrl), pageURL(r, "feedback/course", id));
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, skipUrl), "");
        apiAdd(j, DEMO_KEY(QMDubbingPublicModel, coure_url), pageURL(r, "course", id));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, createTime), dateText(apiInt(course, "created")));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, updateTime), dateText(apiInt(course, "created")));
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, isCollected), collected ? 1 : 0);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, isUnlock), 1);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, courseNum), 0);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, isLearn), 0);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, isVIP), 0);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, isNeedBuy), "0");
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, isTop), 0);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, sort), 0);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, subTitleNum), 0);
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, tag), "");
        apiAdd(j, DEMO_KEY(QMHomeCourseModel, info), "");
        out.push_back(std::move(j));
    }
    return out;
}

Json apiCourseJson(DemoContext& c, const DemoRequest& r, const Json& course) {
    return std::move(apiCourseJsons(c, r, std::vector<Json>{course}).front());
}

Json apiAlbumJson(DemoContext& c, const DemoRequest& r, const Json& album) {
    const long long id = apiInt(album, "id");
    Json j = Json::object();
    j[DEMO_KEY(QMHomeCourseModel, identifier)] = std::to_string(id);
    j[DEMO_KEY(QMHomeCourseModel, albumID)] = std::to_string(id);
    j[DEMO_KEY(QMHomeCourseModel, title)] = apiText(album, "title");
    j[DEMO_KEY(QMHomeCourseModel, albumTitle)] = apiText(album, "title");
    j[DEMO_KEY(QMHomeCourseModel, desc)] = apiText(album, "description");
    j[DEMO_KEY(QMHomeCourseModel, pic)] = fileURL(r, apiText(album, "pic_key"));
    j[DEMO_KEY(QMHomeCourseModel, isAlbum)] = 1;
    j[DEMO_KEY(QMHomeCourseModel, courseNum)] = apiCount(c.store, "SELECT count(*) AS n FROM courses WHERE album_id = ?", {id});
    j[DEMO_KEY(QMHomeCourseModel, views)] = 0;
    j[DEMO_KEY(QMHomeCourseModel, isVIP)] = 0;
    j[DEMO_KEY(QMHomeCourseModel, isNeedBuy)] = "0";
    j[DEMO_KEY(QMHomeCourseModel, isStrate)] = "0";
    j[DEMO_KEY(QMHomeCourseModel, status)] = 1;
    j[DEMO_KEY(QMHomeCourseModel, isPelmo)] = 0;
    j[DEMO_KEY(QMHomeCourseModel, copyright)] = 0;
    j[DEMO_KEY(QMHomeCourseModel, isCollected)] = r.uid != 0 && c.store.row("SELECT 1 AS yes FROM album_collects WHERE uid = ? AND album_id = ?", {r.uid, id}) ? 1 : 0;
    j[DEMO_KEY(QMHomeCourseModel, isUnlock)] = 1;
    j[DEMO_KEY(QMHomeCourseModel, isLearn)] = 0;
    j[DEMO_KEY(QMHomeCourseModel, createTime)] = dateText(apiInt(album, "created"));
    demoAlbumTerms(c, r, id, j);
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
    for (auto& course : apiCourseJsons(c, r, rows)) list.push_back(std::move(course));
    return list;
}

// --- works ---

DemoFollowFacts apiFollowFacts(DemoStore& store, long long viewer, const std::vector<long long>& others) {
    DemoFollowFacts facts;
    facts.viewer = viewer;
    if (viewer == 0 || others.empty()) return facts;
    const std::string ids = apiIdList(others);
    for (const auto& row : store.query("SELECT uid, follows_uid FROM follows WHERE (uid = ? AND follows_uid IN (SELECT value FROM json_each(?)))"
                                       " OR (follows_uid = ? AND uid IN (SELECT value FROM json_each(?)))",
                                       {viewer, ids, viewer, ids})) {
        const long long uid = apiInt(row, "uid"), followed = apiInt(row, "follows_uid");
        if (uid == viewer) facts.followed.insert(followed);
        if (followed == viewer) facts.followers.insert(uid);
    }
    return facts;
}

bool DemoFollowFacts::follows(long long uid) const { return viewer != 0 && uid != 0 && followed.count(uid) > 0; }
bool DemoFollowFacts::followedBy(long long uid) const { return viewer != 0 && uid != 0 && followers.count(uid) > 0; }

std::map<long long, Json> apiShowFacts(DemoStore& store, long long viewer, const std::vector<Json>& shows) {
    if (shows.empty()) return {};
    // Each work once, with the author and course its row names.
    const std::string page = apiPageRows(shows, {"uid", "course_id"});
    return apiRowsBy(store,
                     "WITH page (id, uid, course_id) AS MATERIALIZED (SELECT json_extract(value, '$[0]'), json_extract(value, '$[1]'),"
                     " json_extract(value, '$[2]') FROM json_each(?2))"
                     " SELECT page.id AS id, u.nickname AS nickname, u.avatar_key AS avatar_key, c.title AS title, c.album_id AS album_id,"
                     " c.pic_key AS pic_key, c.video_key AS course_video_key, c.srt_key AS srt_key, c.subtitle_zh AS subtitle_zh,"
                     " (SELECT count(*) FROM comments m WHERE m.show_id = page.id) AS comments,"
                     " (SELECT count(*) FROM supports p WHERE p.show_id = page.id) AS supports,"
                     " EXISTS (SELECT 1 FROM supports p WHERE p.show_id = page.id AND p.uid = ?1) AS mine,"
                     " EXISTS (SELECT 1 FROM follows f WHERE f.uid = ?1 AND f.follows_uid = page.uid) AS following,"
                     " EXISTS (SELECT 1 FROM follows f WHERE f.uid = page.uid AND f.follows_uid = ?1) AS follower,"
                     " t.status AS talent, x.lon AS lon, x.lat AS lat, pr.area AS area"
                     " FROM page LEFT JOIN users u ON u.id = page.uid LEFT JOIN courses c ON c.id = page.course_id"
                     " LEFT JOIN talents t ON t.uid = page.uid LEFT JOIN show_context x ON x.show_id = page.id"
                     " LEFT JOIN user_profile pr ON pr.uid = page.uid",
                     {viewer, page}, "id");
}

std::vector<Json> apiShowJsons(DemoContext& c, const DemoRequest& r, const std::vector<Json>& shows) {
    return apiShowJsons(c, r, shows, apiShowFacts(c.store, r.uid, shows));
}

std::vector<Json> apiShowJsons(DemoContext&, const DemoRequest& r, const std::vector<Json>& shows, const std::map<long long, Json>& facts) {
    std::vector<Json> out;
    if (shows.empty()) return out;
    const Json none = Json::object();
    out.reserve(shows.size());
    for (const auto& show : shows) {
        const long long id = apiInt(show, "id");
        const long long uid = apiInt(show, "uid");
        const auto found = facts.find(id);
        const Json& fact = found == facts.end() ? none : found->second;
        const bool following = r.uid != 0 && uid != 0 && apiInt(fact, "following") != 0;
        const bool follower = r.uid != 0 && uid != 0 && apiInt(fact, "follower") != 0;
        Json j = Json::object();
        j.get_ref<Json::object_t&>().reserve(51);
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, identifier), std::to_string(id));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, showID), std::to_string(id));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, uid), std::to_string(uid));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, nickname), apiText(fact, "nickname"));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, avatar), fileURL(r, apiText(fact, "avatar_key")));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, school), "0");
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, schoolName), "");
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, area), 0);
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, courseID), apiId(show, "course_id"));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, courseTitle), apiText(fact, "title"));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, title), apiText(fact, "title"));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, albumID), apiId(fact, "album_id"));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, pic), fileURL(r, apiText(fact, "pic_key")));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, videoURL), fileURL(r, apiText(show, "video_key")));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, audioURL), fileURL(r, apiText(show, "audio_key")));
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, courseVideo), fileURL(r, apiText(fact, "course_video_key")));
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, videoM3U8), "");
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, videoSrtURL), fileURL(r, apiText(fact, "course_video_key")));   // the clip the app plays
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, subTitleEN), fileURL(r, apiText(fact, "srt_key")));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, subTitleZH), apiText(fact, "subtitle_zh"));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, comments), apiInt(fact, "comments"));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, supports), apiInt(fact, "supports"));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, views), apiInt(show, "views"));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, isSupported), r.uid != 0 && apiInt(fact, "mine") != 0 ? 1 : 0);
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, createTime), dateText(apiInt(show, "created")));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, info), "");
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, share_talk), "来听听我的配音作品！");
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, shareUrl), pageURL(r, "show", id));
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, feedback_url), pageURL(r, "feedback/show", id));
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, report_url), pageURL(r, "report/show", id));
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, show_report_url), pageURL(r, "report/show", id));
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, is_share), 1);
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, isPelmo), 0);
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, tag), "");
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, dubbingRank), 1);
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, needReward), "0");
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, talentStatus), 0);
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, score), apiInt(show, "total"));
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, accuracyScore), std::to_string(apiInt(show, "accuracy")));
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, fluencyScore), std::to_string(apiInt(show, "fluency")));
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, integrateScore), std::to_string(apiInt(show, "integrity")));
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, needShowScore), apiText(show, "score").empty() ? "0" : "1");
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, isVIP), 0);
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, showVIP), "0");
        apiAdd(j, DEMO_KEY(QMDubbingDetailModel, rewards), "0");
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, dav), "");
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, isTop), apiInt(show, "top"));
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, isFollowing), following ? "1" : "0");
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, isFollowed), follower ? "1" : "0");
        apiAdd(j, DEMO_KEY(QMHomeShowRecommendModel, clockInDays), "0");
        out.push_back(std::move(j));
    }
    return out;
}

Json apiShowJson(DemoContext& c, const DemoRequest& r, const Json& show) {
    return std::move(apiShowJsons(c, r, std::vector<Json>{show}).front());
}

Json apiShowList(DemoContext& c, const DemoRequest& r, const std::string& where, const std::vector<Json>& args,
                 const std::string& order) {
    auto [start, rows] = apiPage(r);
    std::vector<Json> all = args;
    all.push_back(rows);
    all.push_back(start);
    Json list = Json::array();
    for (auto& work :
         apiShowJsons(c, r, c.store.query("SELECT * FROM shows " + where + " ORDER BY " + order + " LIMIT ? OFFSET ?", all))) {
        list.push_back(std::move(work));
    }
    return list;
}

// --- comments ---

std::vector<Json> apiCommentJsons(DemoContext& c, const DemoRequest& r, const std::vector<Json>& comments, bool withReplies) {
    std::vector<Json> out;
    if (comments.empty()) return out;
    // The answers to the page's comments, each comment's in the order they came.
    std::map<long long, std::vector<Json>> repliesOf;
    std::vector<Json> replies;
    if (withReplies) {
        replies = c.store.query("SELECT * FROM comments WHERE pid IN (SELECT value FROM json_each(?)) ORDER BY pid, id",
                                {apiIdList(apiColumnIds(comments, "id"))});
    }
    // Their authors and the people they answer.
    std::vector<long long> people;
    for (const std::vector<Json>* rows : {&comments, static_cast<const std::vector<Json>*>(&replies)}) {
        for (const auto& row : *rows) {
            for (const char* key : {"uid", "to_uid"}) {
                const long long uid = apiInt(row, key);
                if (uid != 0 && std::find(people.begin(), people.end(), uid) == people.end()) people.push_back(uid);
            }
        }
    }
    const auto users = apiRowsBy(c.store, "SELECT id, nickname, avatar_key FROM users WHERE id IN (SELECT value FROM json_each(?))",
                                 {apiIdList(people)}, "id");
    for (auto& reply : replies) {
        const long long pid = apiInt(reply, "pid");
        repliesOf[pid].push_back(std::move(reply));
    }
    const Json none = Json::object();
    auto build = [&](const Json& comment, const std::vector<Json>* answers, auto& self) -> Json {
        const long long id = apiInt(comment, "id");
        const auto author = users.find(apiInt(comment, "uid"));
        const Json& user = author == users.end() ? none : author->second;
        std::string toNickname;
        if (long long to = apiInt(comment, "to_uid")) {
            if (auto other = users.find(to); other != users.end()) toNickname = apiText(other->second, "nickname");
        }
        Json j = Json::object();
        j.get_ref<Json::object_t&>().reserve(16);
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentId), std::to_string(id));
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentPid), std::to_string(apiInt(comment, "pid")));
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentUid), std::to_string(apiInt(comment, "uid")));
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentNickname), apiText(user, "nickname"));
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentAvatar), fileURL(r, apiText(user, "avatar_key")));
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentComment), apiText(comment, "content"));
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentAudio), fileURL(r, apiText(comment, "audio_key")));
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentAudioTimelen), apiText(comment, "audio_len"));
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentShowTime), std::to_string(apiInt(comment, "created")));
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentCreateTime), dateText(apiInt(comment, "created")));
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentToNickname), toNickname);
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentToUid), std::to_string(apiInt(comment, "to_uid")));
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, dubbingRank), "1");
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, talentStatus), 0);
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, dav), "");
        Json list = Json::array();
        if (answers) {
            for (const auto& answer : *answers) list.push_back(self(answer, nullptr, self));
        }
        apiAdd(j, DEMO_KEY(QMDubbingCommentModel, commentReply), std::move(list));
        return j;
    };
    static const std::vector<Json> kNoAnswers;
    out.reserve(comments.size());
    for (const auto& comment : comments) {
        const auto answers = repliesOf.find(apiInt(comment, "id"));
        const std::vector<Json>* those = !withReplies ? nullptr : answers == repliesOf.end() ? &kNoAnswers : &answers->second;
        out.push_back(build(comment, those, build));
    }
    return out;
}

Json apiCommentJson(DemoContext& c, const DemoRequest& r, const Json& comment, bool withReplies) {
    return std::move(apiCommentJsons(c, r, std::vector<Json>{comment}, withReplies).front());
}

std::string apiLower(std::string text) {
    for (auto& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// The store's reply text ("file_info", "audio") names the stored key; a bare key is taken too.
std::string apiUploadedKey(const std::string& info) {
    if (info.empty()) return {};
    auto parsed = parseJSON(info);
    if (parsed && parsed->is_object()) return stringValue(jsonAt(*parsed, "key"));
    return info;
}

std::optional<Json> apiShowRow(DemoContext& c, long long id) { return c.store.row("SELECT * FROM shows WHERE id = ?", {id}); }

DemoApiEntry apiOpen(DemoHandler h) { return DemoApiEntry{std::move(h), false, true}; }
DemoApiEntry apiLoggedIn(DemoHandler h) { return DemoApiEntry{std::move(h), true, true}; }
DemoApiEntry apiUnsigned(DemoHandler h) { return DemoApiEntry{std::move(h), false, false}; }

}  // namespace demo_json
