// The demo server's teachers: foreign teachers (list, page, reviews, featured lesson, collect),
// voice teachers (users of the app who teach: list, my teachers, online state, application),
// the call pre-checks, the call kit's sign-in and call ids, the end-of-call report that settles
// a call from the learner's wallet, ratings, call records and call screenshots.
//
// A call is a row of teacher_calls: the pre-check makes it, the kit's call id attaches to it
// when the call talks, and the end-of-call report settles it (minutes rounded up, paid from the
// wallet with a bill, or from the minutes of a bought lesson). The report of a settled call is
// the same every time it is asked for.
//
// The content (teachers with pictures, photos, introduction video, languages, ratings and the
// sample users' earlier calls) is made once per data folder.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/sdk/im/RCIMWire.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/CommonLib/api/BVAVCloudSignInfoModel.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "src/CommonLib/api/QMCommonLibEndpoints.h"
#include "src/teacherchat/api/QMTeacherChatEndpoints.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/api/QMDubTeacherModel.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/api/QMTeacherCommentsModel.h"
#include "src/teachers/api/QMTeacherDetailModel.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoCalls.h"
#include "tools/demo-server/DemoMedia.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

using namespace demo_reply;
namespace teacher = QMTeacherEndpoints;

namespace {

constexpr long kTeacherForeign = 1;
constexpr long kTeacherVoice = 2;
// Call states.
constexpr long kCallChecked = 0;
constexpr long kCallRinging = 1;
constexpr long kCallTalking = 2;
constexpr long kCallSettled = 3;
constexpr long kCallCancelled = 4;
// A pre-checked call the kit does not report within this time is not joined to it any more.
constexpr long long kTeacherCallJoinWindow = 30 * 60;

long long teacherInt(const Json& row, const char* key) { return longLongValue(jsonAt(row, key)); }
std::string teacherText(const Json& row, const char* key) { return stringValue(jsonAt(row, key)); }

long long teacherCount(DemoStore& store, const std::string& sql, const std::vector<Json>& args) {
    auto found = store.row(sql, args);
    if (!found || found->empty()) return 0;
    return longLongValue(found->begin().value());
}

// A whole positive number a parameter's text holds; nothing when it is empty or not a number.
std::optional<long long> teacherIdOf(const std::string& text) {
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return std::nullopt;
    }
    const long long value = longLongValue(std::string_view(text));
    return value > 0 ? std::optional<long long>(value) : std::nullopt;
}
// A positive id a parameter read as a number holds.
std::optional<long long> teacherIdOf(long long value) { return value > 0 ? std::optional<long long>(value) : std::nullopt; }

std::pair<long long, long long> teacherPage(const DemoRequest& r, long long rows = 20) {
    return {std::max(0LL, r.number("start", 0)), std::clamp(r.number("rows", rows), 1LL, 50LL)};
}

std::size_t teacherLength(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

std::string teacherYuan(long long cents) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100, std::llabs(cents) % 100);
    return buffer;
}

std::string teacherLike(const std::string& text) {
    std::string out = "%";
    for (char ch : text) {
        if (ch == '%' || ch == '_' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "%";
}

std::optional<Json> teacherUser(DemoStore& store, long long uid) { return store.row("SELECT * FROM users WHERE id = ?", {uid}); }
std::optional<Json> teacherForeign(DemoStore& store, long long id) {
    return store.row("SELECT * FROM foreign_teachers WHERE id = ?", {id});
}
std::optional<Json> teacherVoice(DemoStore& store, long long uid) {
    return store.row("SELECT v.*, u.nickname AS nickname, u.avatar_key AS avatar_key, u.sex AS sex FROM voice_teachers v JOIN users u "
                     "ON u.id = v.uid WHERE v.uid = ?",
                     {uid});
}

// The average rating of a teacher, one decimal ("5.0" while nobody has rated).
std::string teacherStar(DemoStore& store, long kind, long long teacher) {
    auto found = store.row("SELECT avg(teach_star) AS s, count(*) AS n FROM teacher_ratings WHERE kind = ? AND tch_id = ?",
                           {static_cast<long long>(kind), teacher});
    if (!found || teacherInt(*found, "n") == 0) return "5.0";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", doubleValue(jsonAt(*found, "s")));
    return buffer;
}

bool teacherCollected(DemoStore& store, long long uid, long kind, long long teacher) {
    if (uid == 0) return false;
    return store.row("SELECT 1 AS yes FROM teacher_collects WHERE uid = ? AND kind = ? AND tch_id = ?",
                     {uid, static_cast<long long>(kind), teacher})
        .has_value();
}

// A voice teacher's price per minute (whole cents), as his wallet keeps it.
long long teacherVoicePrice(DemoStore& store, long long uid) { return demoWalletPrice(store, uid); }

// ---------------------------------------------------------------------------------------------
// Foreign teachers

Json teacherForeignRow(DemoContext& c, const DemoRequest& r, const Json& t) {
    const long long id = teacherInt(t, "id");
    return Json{{DEMO_KEY(QMForeignerTeacherModel, commonId), id},
                {DEMO_KEY(QMForeignerTeacherModel, teacherId), id},
                {DEMO_KEY(QMForeignerTeacherModel, email), ""},
                {DEMO_KEY(QMForeignerTeacherModel, nickName), teacherText(t, "nickname")},
                {DEMO_KEY(QMForeignerTeacherModel, mobile), ""},
                {DEMO_KEY(QMForeignerTeacherModel, sex), teacherInt(t, "sex")},
                {DEMO_KEY(QMForeignerTeacherModel, country), teacherText(t, "country_en")},
                {DEMO_KEY(QMForeignerTeacherModel, province), ""},
                {DEMO_KEY(QMForeignerTeacherModel, city), ""},
                {DEMO_KEY(QMForeignerTeacherModel, sign), teacherText(t, "sign")},
                {DEMO_KEY(QMForeignerTeacherModel, avatar), fileURL(r, teacherText(t, "avatar_key"))},
                {DEMO_KEY(QMForeignerTeacherModel, price), std::to_string(teacherInt(t, "price"))},
                {DEMO_KEY(QMForeignerTeacherModel, isOnline), teacherInt(t, "is_online")},
                {DEMO_KEY(QMForeignerTeacherModel, star), teacherStar(c.store, kTeacherForeign, id)},
                {DEMO_KEY(QMForeignerTeacherModel, totalOnline), teacherInt(t, "total_online")},
                {DEMO_KEY(QMForeignerTeacherModel, status), 1},
                {DEMO_KEY(QMForeignerTeacherModel, birthday), 0},
                {DEMO_KEY(QMForeignerTeacherModel, language), "English"},
                {DEMO_KEY(QMForeignerTeacherModel, createTime), teacherInt(t, "created")},
                {DEMO_KEY(QMForeignerTeacherModel, updateTime), teacherInt(t, "created")},
                {DEMO_KEY(QMForeignerTeacherModel, isexamine), 1},
                {DEMO_KEY(QMForeignerTeacherModel, orderOnline), teacherInt(t, "is_online") == 1 ? 1 : 0},
                {DEMO_KEY(QMForeignerTeacherModel, countryEnstr), teacherText(t, "country_en")},
                {DEMO_KEY(QMForeignerTeacherModel, countryChstr), teacherText(t, "country_cn")},
                {DEMO_KEY(QMForeignerTeacherModel, collect), teacherCollected(c.store, r.uid, kTeacherForeign, id) ? 1 : 0},
                {DEMO_KEY(QMForeignerTeacherModel, levelName), teacherText(t, "level_name")},
                {DEMO_KEY(QMForeignerTeacherModel, is_top), teacherInt(t, "is_top")}};
}

// Online teachers first ("is_online" 1), then busy, then offline; "is_online" and "q" filter.
Json teacherApiForeignList(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = teacherPage(r);
    const auto params = demoParams<teacher::TeacherQueryParams>(r);
    std::string where = "WHERE 1 = 1";
    std::vector<Json> args;
    const long long online = params.isOnline && !params.isOnline->empty() ? longLongValue(std::string_view(*params.isOnline)) : 0;
    if (online != 0) {
        where += " AND is_online = ?";
        args.push_back(online);
    }
    const std::string keyword = params.keyword.value_or("");
    if (!keyword.empty()) {
        if (teacherLength(keyword) > 50) return refused("关键词太长了");
        where += " AND (nickname LIKE ? ESCAPE '\\' OR country_cn LIKE ? ESCAPE '\\' OR country_en LIKE ? ESCAPE '\\')";
        const std::string like = teacherLike(keyword);
        args.insert(args.end(), {like, like, like});
    }
    args.push_back(rows);
    args.push_back(start);
    Json list = Json::array();
    for (const auto& t : c.store.query("SELECT * FROM foreign_teachers " + where +
                                           " ORDER BY is_top DESC, CASE is_online WHEN 1 THEN 0 WHEN 2 THEN 1 ELSE 2 END, id LIMIT ? OFFSET ?",
                                       args)) {
        list.push_back(teacherForeignRow(c, r, t));
    }
    return ok(list);
}

Json teacherApiForeignDetail(DemoContext& c, const DemoRequest& r) {
    auto id = teacherIdOf(demoParams<teacher::TeacherParams>(r).teacherId);
    if (!id) return refused("缺少老师编号");
    auto t = teacherForeign(c.store, *id);
    if (!t) return refused("老师不存在");
    // The photos after the avatar, which the page shows first itself.
    Json pics = Json::array();
    for (int n = 1; n <= 2; ++n) pics.push_back(fileURL(r, "teachers/foreign/" + std::to_string(*id) + "/photo" + std::to_string(n) + ".png"));
    Json languages = Json::array();
    auto parsed = parseJSON(teacherText(*t, "languages"));
    if (parsed && parsed->is_array()) {
        long long n = 0;
        for (const auto& language : *parsed) {
            languages.push_back(Json{{DEMO_KEY(QMLanguageModel, tch_lang_id), *id * 10 + (++n)},
                                     {DEMO_KEY(QMLanguageModel, tch_id), *id},
                                     {DEMO_KEY(QMLanguageModel, lang), n},
                                     {DEMO_KEY(QMLanguageModel, level), n == 1 ? 5 : 3},
                                     {DEMO_KEY(QMLanguageModel, lang_str), stringValue(jsonAt(language, "lang"))},
                                     {DEMO_KEY(QMLanguageModel, level_str), stringValue(jsonAt(language, "level"))}});
        }
    }
    Json data{{DEMO_KEY(QMTeacherDetailDataModel, tch_id), *id},
              {DEMO_KEY(QMTeacherDetailDataModel, uc_id), *id},
              {DEMO_KEY(QMTeacherDetailDataModel, nickname), teacherText(*t, "nickname")},
              {DEMO_KEY(QMTeacherDetailDataModel, avatar), fileURL(r, teacherText(*t, "avatar_key"))},
              {DEMO_KEY(QMTeacherDetailDataModel, country), teacherText(*t, "country_en")},
              {DEMO_KEY(QMTeacherDetailDataModel, province), ""},
              {DEMO_KEY(QMTeacherDetailDataModel, city), ""},
              {DEMO_KEY(QMTeacherDetailDataModel, sex), teacherInt(*t, "sex")},
              {DEMO_KEY(QMTeacherDetailDataModel, star), teacherStar(c.store, kTeacherForeign, *id)},
              {DEMO_KEY(QMTeacherDetailDataModel, total_online), std::to_string(teacherInt(*t, "total_online"))},
              {DEMO_KEY(QMTeacherDetailDataModel, birthday), 0},
              {DEMO_KEY(QMTeacherDetailDataModel, is_online), teacherInt(*t, "is_online")},
              {DEMO_KEY(QMTeacherDetailDataModel, price), std::to_string(teacherInt(*t, "price"))},
              {DEMO_KEY(QMTeacherDetailDataModel, video), fileURL(r, teacherText(*t, "video_key"))},
              {DEMO_KEY(QMTeacherDetailDataModel, video_pic), fileURL(r, teacherText(*t, "avatar_key"))},
              {DEMO_KEY(QMTeacherDetailDataModel, pics), pics},
              {DEMO_KEY(QMTeacherDetailDataModel, profile), teacherText(*t, "profile")},
              {DEMO_KEY(QMTeacherDetailDataModel, teach_experience), teacherText(*t, "teach_experience")},
              {DEMO_KEY(QMTeacherDetailDataModel, education), teacherText(*t, "education")},
              {DEMO_KEY(QMTeacherDetailDataModel, interest), teacherText(*t, "interest")},
              {DEMO_KEY(QMTeacherDetailDataModel, comments), teacherCount(c.store, "SELECT count(*) AS n FROM teacher_ratings WHERE kind = 1 AND tch_id = ?", {*id})},
              {DEMO_KEY(QMTeacherDetailDataModel, country_en), teacherText(*t, "country_en")},
              {DEMO_KEY(QMTeacherDetailDataModel, country_cn), teacherText(*t, "country_cn")},
              {DEMO_KEY(QMTeacherDetailDataModel, language), languages},
              {DEMO_KEY(QMTeacherDetailDataModel, lang_str), "English"},
              {DEMO_KEY(QMTeacherDetailDataModel, level_str), teacherText(*t, "level_name")},
              {DEMO_KEY(QMTeacherDetailDataModel, level_id), teacherInt(*t, "level_id")},
              {DEMO_KEY(QMTeacherDetailDataModel, level_name), teacherText(*t, "level_name")},
              {DEMO_KEY(QMTeacherDetailDataModel, tvm_id), std::to_string(demoUserOfForeignTeacher(*id))}};
    Json reply = ok(data);
    reply["code"] = 0;
    return reply;
}

Json teacherRatingJson(DemoContext& c, const DemoRequest& r, const Json& rating) {
    const long long uid = teacherInt(rating, "uid");
    auto user = teacherUser(c.store, uid).value_or(Json::object());
    return Json{{DEMO_KEY(QMTeacherCommentsDataModel, comments_id), teacherInt(rating, "id")},
                {DEMO_KEY(QMTeacherCommentsDataModel, teacher_id), teacherInt(rating, "tch_id")},
                {DEMO_KEY(QMTeacherCommentsDataModel, nickname), teacherText(user, "nickname")},
                {DEMO_KEY(QMTeacherCommentsDataModel, user_id), uid},
                {DEMO_KEY(QMTeacherCommentsDataModel, avatar), fileURL(r, teacherText(user, "avatar_key"))},
                {DEMO_KEY(QMTeacherCommentsDataModel, content), teacherText(rating, "content")},
                {DEMO_KEY(QMTeacherCommentsDataModel, teach_star), std::to_string(teacherInt(rating, "teach_star"))},
                {DEMO_KEY(QMTeacherCommentsDataModel, create_time), teacherInt(rating, "created")},
                {DEMO_KEY(QMTeacherCommentsDataModel, u_from), teacherInt(rating, "u_from")}};
}

// A page of a foreign teacher's reviews, newest first.
Json teacherApiReviews(DemoContext& c, const DemoRequest& r) {
    auto id = teacherIdOf(demoParams<teacher::CommentsPageParams>(r).teacherId);
    if (!id) return refused("缺少老师编号");
    if (!teacherForeign(c.store, *id)) return refused("老师不存在");
    auto [start, rows] = teacherPage(r, 10);
    Json list = Json::array();
    for (const auto& rating : c.store.query("SELECT * FROM teacher_ratings WHERE kind = 1 AND tch_id = ? ORDER BY created DESC, id DESC "
                                            "LIMIT ? OFFSET ?",
                                            {*id, rows, start})) {
        list.push_back(teacherRatingJson(c, r, rating));
    }
    return ok(list);
}

// The teacher's first lesson, as the lesson lists show it; an empty object when he has none.
Json teacherApiFeaturedLesson(DemoContext& c, const DemoRequest& r) {
    auto id = teacherIdOf(demoParams<teacher::TeacherParams>(r).teacherId);
    if (!id) return refused("缺少老师编号");
    if (!teacherForeign(c.store, *id)) return refused("老师不存在");
    DemoRequest first = r;
    first.params = {{"tch_id", std::to_string(*id)}, {"start", "0"}, {"rows", "1"}};
    const Json lessons = demoApiTable().at("brivo_lesson_list").handler(c, first);
    const Json& list = jsonAt(lessons, "data");
    return ok(list.is_array() && !list.empty() ? list[0] : Json::object());
}

// Collecting a teacher and taking him out again ("type" 2 takes out; a voice teacher with
// "kind" 2).
Json teacherApiCollect(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<teacher::CollectParams>(r);
    auto id = teacherIdOf(params.teacherId);
    if (!id) return refused("缺少老师编号");
    const bool voice = params.kind && !params.kind->empty() && longLongValue(std::string_view(*params.kind)) == kTeacherVoice;
    const long kind = voice ? kTeacherVoice : kTeacherForeign;
    if (kind == kTeacherForeign ? !teacherForeign(c.store, *id) : !teacherVoice(c.store, *id)) return refused("老师不存在");
    const bool collect = params.type.value_or("1") != "2";
    const bool done = collect ? c.store.update("INSERT OR IGNORE INTO teacher_collects (uid, kind, tch_id, created) VALUES (?, ?, ?, ?)",
                                               {r.uid, static_cast<long long>(kind), *id, now()})
                              : c.store.update("DELETE FROM teacher_collects WHERE uid = ? AND kind = ? AND tch_id = ?",
                                               {r.uid, static_cast<long long>(kind), *id});
    return done ? ok(nullptr, collect ? "收藏成功" : "已取消收藏") : refused("操作失败");
}

// ---------------------------------------------------------------------------------------------
// Voice teachers

Json teacherVoiceRow(DemoContext& c, const DemoRequest& r, const Json& t) {
    const long long uid = teacherInt(t, "uid");
    return Json{{DEMO_KEY(QMDubTeacherModel, teacherID), std::to_string(uid)},
                {DEMO_KEY(QMDubTeacherModel, commonID), std::to_string(uid)},
                {DEMO_KEY(QMDubTeacherModel, price), teacherYuan(teacherVoicePrice(c.store, uid))},
                {DEMO_KEY(QMDubTeacherModel, totalTime), std::to_string(teacherInt(t, "total_time"))},
                {DEMO_KEY(QMDubTeacherModel, nickname), teacherText(t, "nickname")},
                {DEMO_KEY(QMDubTeacherModel, avatar), fileURL(r, teacherText(t, "avatar_key"))},
                {DEMO_KEY(QMDubTeacherModel, onlineStatus), std::to_string(teacherInt(t, "is_online"))},
                {DEMO_KEY(QMDubTeacherModel, sex), teacherInt(t, "sex")},
                {DEMO_KEY(QMDubTeacherModel, top), teacherInt(t, "top")},
                {DEMO_KEY(QMDubTeacherModel, dubbingRank), "1"},
                {DEMO_KEY(QMDubTeacherModel, talentStatus), teacherInt(t, "top") == 1 ? 2 : 0},
                {DEMO_KEY(QMDubTeacherModel, dav), ""}};
}

const char* kTeacherVoiceSelect =
    "SELECT v.*, u.nickname AS nickname, u.avatar_key AS avatar_key, u.sex AS sex FROM voice_teachers v JOIN users u ON u.id = v.uid ";
const char* kTeacherVoiceOrder = " ORDER BY v.top DESC, CASE v.is_online WHEN 2 THEN 0 WHEN 1 THEN 1 ELSE 2 END, v.uid LIMIT ? OFFSET ?";

Json teacherApiVoiceList(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = teacherPage(r);
    const std::string keyword = demoParams<teacher::VoiceTeacherPageParams>(r).keyword.value_or("");
    std::string where = "WHERE 1 = 1";
    std::vector<Json> args;
    if (!keyword.empty()) {
        where += " AND u.nickname LIKE ? ESCAPE '\\'";
        args.push_back(teacherLike(keyword));
    }
    args.push_back(rows);
    args.push_back(start);
    Json list = Json::array();
    for (const auto& t : c.store.query(kTeacherVoiceSelect + where + kTeacherVoiceOrder, args)) list.push_back(teacherVoiceRow(c, r, t));
    return ok(list);
}

// The voice teachers the user has collected or called.
Json teacherApiMyTeachers(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = teacherPage(r);
    Json list = Json::array();
    for (const auto& t : c.store.query(std::string(kTeacherVoiceSelect) +
                                           "WHERE v.uid IN (SELECT tch_id FROM teacher_collects WHERE uid = ? AND kind = 2 UNION SELECT tch_id FROM "
                                           "teacher_calls WHERE uid = ? AND kind = 2)" +
                                           kTeacherVoiceOrder,
                                       {r.uid, r.uid, rows, start})) {
        list.push_back(teacherVoiceRow(c, r, t));
    }
    return ok(list);
}

Json teacherApiIsTeacher(DemoContext& c, const DemoRequest& r) {
    const bool teacher = teacherVoice(c.store, r.uid).has_value();
    auto application = c.store.row("SELECT status FROM teacher_applications WHERE uid = ?", {r.uid});
    return ok(Json{{DEMO_KEY(QMTeacherStatueModel, isTeacher), teacher ? 1 : 0}, {DEMO_KEY(QMTeacherStatueModel, teacheStatus), teacher ? 1 : application ? teacherInt(*application, "status") : 0}});
}

// "is_online": 2 online, 1 in a call, 0 offline.
Json teacherApiIsOnline(DemoContext& c, const DemoRequest& r) {
    auto id = teacherIdOf(demoParams<teacher::TeacherParams>(r).teacherId);
    if (!id) return refused("缺少老师编号");
    auto t = teacherVoice(c.store, *id);
    if (!t) return refused("对方不是配音老师");
    return ok(Json{{"is_online", teacherInt(*t, "is_online")}});
}

// Whether the teacher of a text chat has blocked the student: status 0 when the teacher put the
// student on his IM blacklist, 1 otherwise (an unknown teacher blocks nobody).
Json teacherApiBlocked(DemoContext&, const DemoRequest& r) {
    auto id = teacherIdOf(demoParams<QMTeacherBlockedParams>(r).teacherId);
    if (!id) return ok(nullptr);
    const bool blocked = RCIMService::blacklist(std::to_string(*id), std::to_string(r.uid), 2, nullptr) == 0;
    return blocked ? refused("对方已将你屏蔽") : ok(nullptr);
}

// The teacher goes online ("type" 1) or offline (2).
Json teacherApiGoOnline(DemoContext& c, const DemoRequest& r) {
    if (!teacherVoice(c.store, r.uid)) return refused("你还不是配音老师");
    QMParams::UnreadKeys bad;
    const long type = demoParams<teacher::SwitchOnlineParams>(r, &bad).type;
    if (!bad.empty() || (type != 1 && type != 2)) return refused("类型不正确");
    const long long state = type == 1 ? 2 : 0;
    if (!c.store.update("UPDATE voice_teachers SET is_online = ? WHERE uid = ?", {state, r.uid})) return refused("操作失败");
    return ok(Json{{"is_online", state}}, type == 1 ? "已开始接单" : "已结束接单");
}

// Whether the teacher is told when a learner who wants him comes online ("is_notice" 1 or 0).
Json teacherApiOnlineNotice(DemoContext& c, const DemoRequest& r) {
    if (!teacherVoice(c.store, r.uid)) return refused("你还不是配音老师");
    const std::string notice = demoParams<teacher::OnlineNoticeParams>(r).notice;
    if (notice != "0" && notice != "1") return refused("设置不正确");
    if (!c.store.update("UPDATE voice_teachers SET is_notice = ? WHERE uid = ?", {longLongValue(std::string_view(notice)), r.uid})) {
        return refused("操作失败");
    }
    return ok(Json{{"is_notice", longLongValue(std::string_view(notice))}}, "设置成功");
}

// What the user has and what a voice teacher needs: a phone number, works and fans.
constexpr long long kTeacherNeedShows = 1;
constexpr long long kTeacherNeedFans = 1;

Json teacherQualification(DemoContext& c, long long uid) {
    auto user = teacherUser(c.store, uid).value_or(Json::object());
    return Json{{"is_mobile", teacherText(user, "mobile").empty() ? 0 : 1},
                {"need_shows", kTeacherNeedShows},
                {"total_shows", teacherCount(c.store, "SELECT count(*) AS n FROM shows WHERE uid = ?", {uid})},
                {"need_fans", kTeacherNeedFans},
                {"total_fans", teacherCount(c.store, "SELECT count(*) AS n FROM follows WHERE follows_uid = ?", {uid})}};
}

Json teacherApiQualification(DemoContext& c, const DemoRequest& r) { return ok(teacherQualification(c, r.uid)); }

// The application: the conditions are checked again; a met application makes the user a voice
// teacher at once (the demo has nobody to review it), offline until he goes online.
Json teacherApiApply(DemoContext& c, const DemoRequest& r) {
    if (teacherVoice(c.store, r.uid)) return refused("你已经是配音老师了");
    const Json q = teacherQualification(c, r.uid);
    if (teacherInt(q, "is_mobile") == 0) return refused("请先绑定手机号");
    if (teacherInt(q, "total_shows") < kTeacherNeedShows) return refused("配音作品数量不够");
    if (teacherInt(q, "total_fans") < kTeacherNeedFans) return refused("粉丝数量不够");
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("INSERT OR REPLACE INTO teacher_applications (uid, status, created) VALUES (?, 2, ?)", {r.uid, now()}) &&
               d.executeUpdate("INSERT INTO voice_teachers (uid, total_time, is_online, top, is_notice, created) VALUES (?, 0, 0, 0, 1, ?)",
                               {r.uid, now()});
    });
    return stored ? ok(nullptr, "申请成功") : refused("申请失败，请重试");
}

// ---------------------------------------------------------------------------------------------
// Calls

std::optional<Json> teacherCall(DemoStore& store, long long cid) { return store.row("SELECT * FROM teacher_calls WHERE id = ?", {cid}); }

// The seconds a learner can pay for at a price (cents a minute).
long long teacherSecondsFor(DemoStore& store, long long uid, long long priceCents) {
    if (priceCents <= 0) return 3600;
    return demoWalletBalance(store, uid) / priceCents * 60;
}

// A new call row of the learner, made by a pre-check.
std::optional<long long> teacherNewCall(DemoStore& store, long kind, long long uid, long long teacher, long long lesson, long long priceCents) {
    long long cid = 0;
    const bool stored = store.transaction([&](FMDatabase& d) {
        if (!d.executeUpdate("INSERT INTO teacher_calls (kind, uid, tch_id, lesson_id, kit_call, price, state, created, begin_time, end_time,"
                             " seconds, amount, deleted, file_audio) VALUES (?, ?, ?, ?, '', ?, 0, ?, 0, 0, 0, 0, 0, '')",
                             {static_cast<long long>(kind), uid, teacher, lesson, priceCents, now()})) {
            return false;
        }
        cid = d.lastInsertRowId();
        return true;
    });
    if (!stored) return std::nullopt;
    return cid;
}

// The foreign-teacher pre-check: the teacher must be online; "seconds" is what the learner can
// pay for (or the minutes left of the lesson named).
Json teacherApiCheckForeign(DemoContext& c, const DemoRequest& r) {
    QMParams::UnreadKeys bad;
    const auto params = demoParams<teacher::ForeignCheckCallParams>(r, &bad);
    auto id = teacherIdOf(params.teacherId);
    if (!id) return refused("缺少老师编号");
    auto t = teacherForeign(c.store, *id);
    if (!t) return refused("老师不存在");
    const long long priceCents = teacherInt(*t, "price") * 100;
    long long lesson = 0;
    long long seconds = 0;
    const bool lessonUnread = std::find(bad.begin(), bad.end(), "lesson_id") != bad.end() && r.text("lesson_id") != "";
    if (lessonUnread || (params.lessonId && *params.lessonId != 0)) {
        auto lessonId = teacherIdOf(params.lessonId.value_or(0));
        if (!lessonId) return refused("课程编号不正确");
        auto join = c.store.row("SELECT lesson_time FROM lesson_joins WHERE lesson_id = ? AND uid = ?", {*lessonId, r.uid});
        if (!join) return refused("请先购买这个课程");
        lesson = *lessonId;
        seconds = teacherInt(*join, "lesson_time") * 60;
    } else {
        seconds = teacherSecondsFor(c.store, r.uid, priceCents);
    }
    const long long online = teacherInt(*t, "is_online");
    long long status = 1;
    std::string message;
    if (online == 0) {
        status = 2;
        message = "老师现在不在线，请稍后再拨";
    } else if (online == 2) {
        status = 3;
        message = "老师正在通话中，请稍后再拨";
    } else if (!teacherNewCall(c.store, kTeacherForeign, r.uid, *id, lesson, lesson != 0 ? 0 : priceCents)) {
        return refused("呼叫失败，请重试");
    }
    return ok(Json{{DEMO_KEY(QMForeignTeacherCheckModel, seconds), seconds},
                   {DEMO_KEY(QMForeignTeacherCheckModel, callStatus), status},
                   {DEMO_KEY(QMForeignTeacherCheckModel, limit), seconds},
                   {DEMO_KEY(QMForeignTeacherCheckModel, isFree), 0},
                   {DEMO_KEY(QMForeignTeacherCheckModel, isOnline), online},
                   {DEMO_KEY(QMForeignTeacherCheckModel, isAttend), 0},
                   {DEMO_KEY(QMForeignTeacherCheckModel, price), std::to_string(teacherInt(*t, "price"))},
                   {DEMO_KEY(QMForeignTeacherCheckModel, star), teacherStar(c.store, kTeacherForeign, *id)},
                   {DEMO_KEY(QMForeignTeacherCheckModel, is_collect), teacherCollected(c.store, r.uid, kTeacherForeign, *id) ? "1" : "0"},
                   {DEMO_KEY(QMForeignTeacherCheckModel, level_name), teacherText(*t, "level_name")}},
              message);
}

// Whether the learner has had the ten free minutes: any call before.
Json teacherApiFreeMinutes(DemoContext& c, const DemoRequest& r) {
    const long long calls = r.uid == 0 ? 0 : teacherCount(c.store, "SELECT count(*) AS n FROM teacher_calls WHERE uid = ? AND state = 3", {r.uid});
    return ok(Json{{"is_attend", calls > 0 ? 1 : 0}});
}

// The call kit's sign-in: the kit's nonce answered with the account's code.
Json teacherApiKitSign(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<QMCallSignParams>(r);
    const std::string& nonce = params.nonce;
    if (nonce.empty()) return refused("缺少参数 nonce");
    // The kit account ("tm_<uid>_<ucid>") must be the user's own.
    const std::string identifier = params.identifier.value_or("");
    if (!identifier.empty()) {
        const auto first = identifier.find('_'), last = identifier.rfind('_');
        if (first == std::string::npos || first == last || identifier.substr(first + 1, last - first - 1) != std::to_string(r.uid)) {
            return refused("账号不匹配");
        }
    }
    auto user = teacherUser(c.store, r.uid);
    if (!user) return refused("用户不存在");
    // The call host accepts the code for this nonce once, from this account.
    const std::string code = demoNewToken();
    demoKitCodeSigned(r.uid, identifier, nonce, code);
    return ok(Json{{DEMO_KEY(BVAVCloudSignInfoModel, accountType), "2"},
                   {DEMO_KEY(BVAVCloudSignInfoModel, expire), std::to_string(now() + 86400)},
                   {DEMO_KEY(BVAVCloudSignInfoModel, identifier), identifier},
                   {DEMO_KEY(BVAVCloudSignInfoModel, sdkAppid), "larkwell-demo"},
                   {DEMO_KEY(BVAVCloudSignInfoModel, tls), code}});
}

// The server's id of a kit call: the learner's latest pre-checked call joins the kit's call,
// which has been talking for the 15 s the library waits before it asks.
Json teacherApiCallId(DemoContext& c, const DemoRequest& r) {
    const std::string kitCall = demoParams<QMCallKitIdParams>(r).justalkId;
    if (kitCall.empty() || kitCall.size() > 128) return refused("缺少通话编号");
    if (auto known = c.store.row("SELECT id FROM teacher_calls WHERE kit_call = ? AND (uid = ? OR tch_id = ?)", {kitCall, r.uid, r.uid})) {
        return ok(Json{{"cid", teacherInt(*known, "id")}});
    }
    auto pending = c.store.row("SELECT id FROM teacher_calls WHERE uid = ? AND state IN (0, 1) AND kit_call = '' AND created >= ? "
                               "ORDER BY id DESC LIMIT 1",
                               {r.uid, now() - kTeacherCallJoinWindow});
    if (!pending) return refused("通话不存在");
    const long long cid = teacherInt(*pending, "id");
    if (!c.store.update("UPDATE teacher_calls SET kit_call = ?, state = 2, begin_time = ? WHERE id = ?", {kitCall, now() - 15, cid})) {
        return refused("操作失败");
    }
    return ok(Json{{"cid", cid}});
}

// "3分05秒"
std::string teacherDurationText(long long seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld分%02lld秒", seconds / 60, seconds % 60);
    return buffer;
}

// Ends a talking call: whole minutes rounded up, paid from the learner's wallet (at most what
// it holds) with a bill, or taken from the minutes of the lesson; the teacher's time grows.
bool teacherSettle(DemoContext& c, const Json& call) {
    const long long cid = teacherInt(call, "id");
    const long long uid = teacherInt(call, "uid");
    const long long begin = teacherInt(call, "begin_time");
    const long long end = now();
    const long long seconds = begin > 0 ? std::max(0LL, end - begin) : 0;
    const long long minutes = (seconds + 59) / 60;
    const long long lesson = teacherInt(call, "lesson_id");
    const long kind = static_cast<long>(teacherInt(call, "kind"));
    const std::string teacherTable = kind == kTeacherForeign ? "foreign_teachers SET total_online = total_online + ? WHERE id = ?"
                                                             : "voice_teachers SET total_time = total_time + ? WHERE uid = ?";
    auto record = [&](long long amount) {
        return [&, amount](FMDatabase& d) {
            return d.executeUpdate("UPDATE teacher_calls SET state = 3, end_time = ?, seconds = ?, amount = ? WHERE id = ?",
                                   {end, seconds, amount, cid}) &&
                   d.executeUpdate("UPDATE " + teacherTable, {seconds, teacherInt(call, "tch_id")});
        };
    };
    if (lesson != 0 || minutes == 0) {
        return c.store.transaction([&](FMDatabase& d) {
            if (lesson != 0 && !d.executeUpdate("UPDATE lesson_joins SET lesson_time = max(0, lesson_time - ?) WHERE lesson_id = ? AND uid = ?",
                                                 {minutes, lesson, uid})) {
                return false;
            }
            return record(0)(d);
        });
    }
    const long long amount = std::min(minutes * teacherInt(call, "price"), demoWalletBalance(c.store, uid));
    std::string teacherName;
    if (kind == kTeacherForeign) {
        if (auto t = teacherForeign(c.store, teacherInt(call, "tch_id"))) teacherName = teacherText(*t, "nickname");
    } else if (auto t = teacherVoice(c.store, teacherInt(call, "tch_id"))) {
        teacherName = teacherText(*t, "nickname");
    }
    const std::string description = (kind == kTeacherForeign ? "外教通话：" : "配音老师通话：") + teacherName + " " +
                                    std::to_string(minutes) + "分钟";
    if (amount <= 0) return c.store.transaction(record(0));
    return demoWalletPay(c.store, uid, amount, description, record(amount)) == DemoPayment::Paid;
}

Json teacherReportJson(DemoContext& c, const DemoRequest& r, const Json& call) {
    const long long cid = teacherInt(call, "id");
    const long long teacher = teacherInt(call, "tch_id");
    const long kind = static_cast<long>(teacherInt(call, "kind"));
    const bool settled = teacherInt(call, "state") == kCallSettled || teacherInt(call, "state") == kCallCancelled;
    const long long seconds = teacherInt(call, "seconds");
    auto learner = teacherUser(c.store, teacherInt(call, "uid")).value_or(Json::object());
    std::string name, avatar;
    long long online = 0;
    if (kind == kTeacherForeign) {
        auto t = teacherForeign(c.store, teacher).value_or(Json::object());
        name = teacherText(t, "nickname");
        avatar = fileURL(r, teacherText(t, "avatar_key"));
        online = teacherInt(t, "total_online");
    } else {
        auto t = teacherVoice(c.store, teacher).value_or(Json::object());
        name = teacherText(t, "nickname");
        avatar = fileURL(r, teacherText(t, "avatar_key"));
        online = teacherInt(t, "total_time");
    }
    const double amount = settled ? static_cast<double>(teacherInt(call, "amount")) / 100.0 : -1.0;
    return Json{{DEMO_KEY(QMForeignTeacherEndInfoModel, userID), std::to_string(teacher)},
                {DEMO_KEY(BVCallEndInfoModel, cid), cid},
                {DEMO_KEY(QMForeignTeacherEndInfoModel, callId), cid},
                {DEMO_KEY(BVCallEndInfoModel, totalOnline), online},
                {DEMO_KEY(BVCallEndInfoModel, star), teacherStar(c.store, kind, teacher)},
                // "minutes" counts seconds (the app reads it so); billing is by whole minutes.
                {DEMO_KEY(BVCallEndInfoModel, minutes), seconds},
                {DEMO_KEY(BVCallEndInfoModel, amount), amount},
                {DEMO_KEY(BVCallEndInfoModel, price), static_cast<double>(teacherInt(call, "price")) / 100.0},
                {DEMO_KEY(BVCallEndInfoModel, prize), 0},
                {DEMO_KEY(BVCallEndInfoModel, avatarUrl), avatar},
                {DEMO_KEY(BVCallEndInfoModel, nickName), name},
                {DEMO_KEY(QMForeignTeacherEndInfoModel, avatarUrl), fileURL(r, teacherText(learner, "avatar_key"))},
                {DEMO_KEY(QMForeignTeacherEndInfoModel, nickName), teacherText(learner, "nickname")},
                {DEMO_KEY(BVCallEndInfoModel, shareUrl), pageURL(r, "call", cid)},
                {DEMO_KEY(BVCallEndInfoModel, shareTitle), "我和外教" + name + "练了口语"},
                {DEMO_KEY(BVCallEndInfoModel, shareContent), "在Larkwell和外教视频通话，" + teacherDurationText(seconds)},
                {DEMO_KEY(BVCallEndInfoModel, sharePicUrl), avatar},
                {DEMO_KEY(BVCallEndInfoModel, miniCourseID), teacherInt(call, "lesson_id")},
                {DEMO_KEY(BVCallEndInfoModel, packageMinutes), 0},
                {DEMO_KEY(BVCallEndInfoModel, tradeNum), 1},
                {DEMO_KEY(BVCallEndInfoModel, tradeMinute), (seconds + 59) / 60},
                {DEMO_KEY(BVCallEndInfoModel, agencyFee), 0},
                {DEMO_KEY(BVCallEndInfoModel, callDurationString), teacherDurationText(seconds)}};
}

// The end-of-call report: a talking call is settled now; a settled one is reported again.
Json teacherApiCallInfo(DemoContext& c, const DemoRequest& r) {
    auto cid = teacherIdOf(demoParams<teacher::CallParams>(r).cid);
    if (!cid) return refused("通话不存在");
    auto call = teacherCall(c.store, *cid);
    if (!call || (teacherInt(*call, "uid") != r.uid && teacherInt(*call, "tch_id") != r.uid)) return refused("通话不存在");
    const long long state = teacherInt(*call, "state");
    if (state == kCallTalking || state == kCallRinging || state == kCallChecked) {
        if (state != kCallTalking) {
            // Never talked: nothing is charged.
            c.store.update("UPDATE teacher_calls SET state = 4, end_time = ? WHERE id = ?", {now(), *cid});
        } else if (!teacherSettle(c, *call)) {
            return refused("结算失败，请稍后再试");
        }
        call = teacherCall(c.store, *cid);
    }
    return ok(teacherReportJson(c, r, *call));
}

// The call time of a teacher for the learner (the older call road).
Json teacherApiChatTime(DemoContext& c, const DemoRequest& r, long kind) {
    auto id = teacherIdOf(demoParams<teacher::TeacherParams>(r).teacherId);
    if (!id) return refused("缺少老师编号");
    long long priceCents = 0, online = 0;
    std::string level;
    if (kind == kTeacherForeign) {
        auto t = teacherForeign(c.store, *id);
        if (!t) return refused("老师不存在");
        priceCents = teacherInt(*t, "price") * 100;
        online = teacherInt(*t, "is_online");
        level = teacherText(*t, "level_name");
    } else {
        auto t = teacherVoice(c.store, *id);
        if (!t) return refused("老师不存在");
        priceCents = teacherVoicePrice(c.store, *id);
        online = teacherInt(*t, "is_online");
    }
    const long long seconds = teacherSecondsFor(c.store, r.uid, priceCents);
    return ok(Json{{DEMO_KEY(QMCalllingTimeModel, seconds), seconds},
                   {DEMO_KEY(QMCalllingTimeModel, limit), seconds},
                   {DEMO_KEY(QMCalllingTimeModel, isFree), 0},
                   {DEMO_KEY(QMCalllingTimeModel, isOnline), online},
                   {DEMO_KEY(QMCalllingTimeModel, price), teacherYuan(priceCents)},
                   {DEMO_KEY(QMCalllingTimeModel, star), teacherStar(c.store, kind, *id)},
                   {DEMO_KEY(QMCalllingTimeModel, is_collect), teacherCollected(c.store, r.uid, kind, *id) ? "1" : "0"},
                   {DEMO_KEY(QMCalllingTimeModel, level_name), level}});
}

// The voice-teacher call road: the pre-check makes the call, its notices move it along and
// the end of the talk settles it.
Json teacherStartCallJson(DemoContext& c, const DemoRequest& r, const Json& call) {
    const long long teacher = teacherInt(call, "tch_id");
    auto t = teacherVoice(c.store, teacher).value_or(Json::object());
    const long long seconds = teacherSecondsFor(c.store, teacherInt(call, "uid"), teacherInt(call, "price"));
    return Json{{DEMO_KEY(QMStartCallModel, cid), teacherInt(call, "id")},
                {DEMO_KEY(QMStartCallModel, tch_id), teacher},
                {DEMO_KEY(QMStartCallModel, available_time), seconds},
                {DEMO_KEY(QMStartCallModel, limit_time), seconds},
                {DEMO_KEY(QMStartCallModel, userid), teacherInt(call, "uid")},
                {DEMO_KEY(QMStartCallModel, moneyLimit), teacherYuan(teacherInt(call, "price"))},
                {DEMO_KEY(QMStartCallModel, avaterMoney), teacherYuan(demoWalletBalance(c.store, teacherInt(call, "uid")))},
                {DEMO_KEY(QMStartCallModel, nickName), teacherText(t, "nickname")},
                {DEMO_KEY(QMStartCallModel, avatarImageUrl), fileURL(r, teacherText(t, "avatar_key"))}};
}

Json teacherApiCheckVoice(DemoContext& c, const DemoRequest& r) {
    auto id = teacherIdOf(demoParams<teacher::VoiceCheckCallParams>(r).teacherId);
    if (!id) return refused("缺少老师编号");
    if (*id == r.uid) return refused("不能呼叫自己");
    auto t = teacherVoice(c.store, *id);
    if (!t) return refused("老师不存在");
    if (teacherInt(*t, "is_online") == 0) return refused("老师现在不在线");
    if (teacherInt(*t, "is_online") == 1) return refused("老师正在通话中");
    const long long price = teacherVoicePrice(c.store, *id);
    if (teacherSecondsFor(c.store, r.uid, price) < 60) return refused("余额不足，请先充值");
    auto cid = teacherNewCall(c.store, kTeacherVoice, r.uid, *id, 0, price);
    if (!cid) return refused("呼叫失败，请重试");
    return ok(teacherStartCallJson(c, r, *teacherCall(c.store, *cid)));
}

// A voice call of the user (learner or teacher) by its "cid".
std::optional<Json> teacherVoiceCallOf(DemoContext& c, const DemoRequest& r, std::string* refusal) {
    auto cid = teacherIdOf(demoParams<teacher::CallParams>(r).cid);
    auto call = cid ? teacherCall(c.store, *cid) : std::nullopt;
    if (!call || teacherInt(*call, "kind") != kTeacherVoice || (teacherInt(*call, "uid") != r.uid && teacherInt(*call, "tch_id") != r.uid)) {
        *refusal = "通话不存在";
        return std::nullopt;
    }
    return call;
}

// "begin" (ringing), "answer" (talking), "end" (settled), "cancel" (ended unanswered).
Json teacherApiVoiceStep(DemoContext& c, const DemoRequest& r, const std::string& step) {
    std::string refusal;
    auto call = teacherVoiceCallOf(c, r, &refusal);
    if (!call) return refused(refusal);
    const long long cid = teacherInt(*call, "id");
    const long long state = teacherInt(*call, "state");
    const long long teacher = teacherInt(*call, "tch_id");
    if (state == kCallSettled || state == kCallCancelled) return refused("通话已结束");
    bool done = false;
    if (step == "begin") {
        done = c.store.update("UPDATE teacher_calls SET state = 1 WHERE id = ?", {cid});
    } else if (step == "answer") {
        done = c.store.transaction([&](FMDatabase& d) {
            return d.executeUpdate("UPDATE teacher_calls SET state = 2, begin_time = ? WHERE id = ?", {now(), cid}) &&
                   d.executeUpdate("UPDATE voice_teachers SET is_online = 1 WHERE uid = ?", {teacher});
        });
    } else if (step == "end") {
        if (state != kCallTalking) return refused("通话尚未接通");
        done = teacherSettle(c, *call) && c.store.update("UPDATE voice_teachers SET is_online = 2 WHERE uid = ? AND is_online = 1", {teacher});
    } else {
        done = c.store.transaction([&](FMDatabase& d) {
            return d.executeUpdate("UPDATE teacher_calls SET state = 4, end_time = ? WHERE id = ?", {now(), cid}) &&
                   d.executeUpdate("UPDATE voice_teachers SET is_online = 2 WHERE uid = ? AND is_online = 1", {teacher});
        });
    }
    if (!done) return refused("操作失败，请重试");
    return ok(teacherReportJson(c, r, *teacherCall(c.store, cid)));
}

// The teacher's side: a call waiting for him ("tch_come"), whether the learner still waits
// ("if_send"); both answer with the call.
Json teacherApiVoiceCallState(DemoContext& c, const DemoRequest& r) {
    std::string refusal;
    auto call = teacherVoiceCallOf(c, r, &refusal);
    if (!call) return refused(refusal);
    if (teacherInt(*call, "state") >= kCallSettled) return refused("通话已结束");
    return ok(teacherStartCallJson(c, r, *call));
}

Json teacherApiVoiceBalance(DemoContext& c, const DemoRequest& r) {
    std::string refusal;
    auto call = teacherVoiceCallOf(c, r, &refusal);
    if (!call) return refused(refusal);
    const long long learner = teacherInt(*call, "uid");
    return ok(Json{{"balance", teacherYuan(demoWalletBalance(c.store, learner))},
                   {"seconds", teacherSecondsFor(c.store, learner, teacherInt(*call, "price"))}});
}

// The older call notices: accepted and acknowledged.
Json teacherApiNotice(DemoContext&, const DemoRequest&) { return ok(nullptr); }

// ---------------------------------------------------------------------------------------------
// Ratings

// A rating of a call of the learner, once per call; "teach_star" 1 to 5.
Json teacherApiRate(DemoContext& c, const DemoRequest& r, long kind) {
    const auto params = demoParams<teacher::RatingParams>(r);
    auto cid = teacherIdOf(params.cid);
    if (!cid) return refused("缺少通话编号");
    auto call = teacherCall(c.store, *cid);
    if (!call || teacherInt(*call, "uid") != r.uid || teacherInt(*call, "kind") != kind) return refused("通话不存在");
    if (teacherInt(*call, "state") != kCallSettled) return refused("通话尚未结束");
    const long long star = params.stars;
    if (star < 1 || star > 5) return refused("请选择评分");
    const std::string content = params.content.value_or("");
    if (teacherLength(content) > 200) return refused("评价最多200字");
    if (c.store.row("SELECT id FROM teacher_ratings WHERE cid = ?", {*cid})) return refused("这次通话已经评价过了");
    const bool stored = c.store.update("INSERT INTO teacher_ratings (kind, tch_id, uid, cid, content, teach_star, u_from, created)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                       {static_cast<long long>(kind), teacherInt(*call, "tch_id"), r.uid, *cid, content, star,
                                        params.from && !params.from->empty() ? longLongValue(std::string_view(*params.from)) : 0, now()});
    return stored ? ok(nullptr, "评价成功") : refused("评价失败，请重试");
}

// ---------------------------------------------------------------------------------------------
// Call records

Json teacherApiForeignRecords(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = teacherPage(r);
    auto me = teacherUser(c.store, r.uid).value_or(Json::object());
    Json list = Json::array();
    for (const auto& call : c.store.query("SELECT * FROM teacher_calls WHERE uid = ? AND kind = 1 AND state = 3 AND deleted = 0 "
                                          "ORDER BY created DESC, id DESC LIMIT ? OFFSET ?",
                                          {r.uid, rows, start})) {
        const long long cid = teacherInt(call, "id");
        auto t = teacherForeign(c.store, teacherInt(call, "tch_id")).value_or(Json::object());
        auto rating = c.store.row("SELECT * FROM teacher_ratings WHERE cid = ?", {cid}).value_or(Json::object());
        list.push_back(Json{{DEMO_KEY(QMForeignChatRecordModel, cid), cid},
                            {DEMO_KEY(QMForeignChatRecordModel, teacherId), teacherInt(call, "tch_id")},
                            {DEMO_KEY(QMForeignChatRecordModel, teacherUcid), teacherInt(call, "tch_id")},
                            {DEMO_KEY(QMForeignChatRecordModel, teacherNickName), teacherText(t, "nickname")},
                            {DEMO_KEY(QMForeignChatRecordModel, teacherAvatar), fileURL(r, teacherText(t, "avatar_key"))},
                            {DEMO_KEY(QMForeignChatRecordModel, uid), r.uid},
                            {DEMO_KEY(QMForeignChatRecordModel, userAvatar), fileURL(r, teacherText(me, "avatar_key"))},
                            {DEMO_KEY(QMForeignChatRecordModel, content), teacherText(rating, "content")},
                            {DEMO_KEY(QMForeignChatRecordModel, teacherStar), rating.empty() ? "0" : std::to_string(teacherInt(rating, "teach_star"))},
                            {DEMO_KEY(QMForeignChatRecordModel, minutes), teacherInt(call, "seconds")},   // seconds, as the app reads it
                            {DEMO_KEY(QMForeignChatRecordModel, creatTime), teacherInt(call, "created")},
                            {DEMO_KEY(QMForeignChatRecordModel, amount), static_cast<double>(teacherInt(call, "amount")) / 100.0},
                            {DEMO_KEY(QMForeignChatRecordModel, teacherComment), teacherText(call, "tch_comment")},
                            {DEMO_KEY(QMForeignChatRecordModel, status), rating.empty() ? 0 : 1}});
    }
    return ok(list);
}

Json teacherApiVoiceRecords(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = teacherPage(r);
    Json list = Json::array();
    for (const auto& call : c.store.query("SELECT * FROM teacher_calls WHERE ((uid = ? AND deleted = 0) OR (tch_id = ? AND tch_deleted = 0)) "
                                          "AND kind = 2 AND state IN (3, 4) ORDER BY created DESC, id DESC LIMIT ? OFFSET ?",
                                          {r.uid, r.uid, rows, start})) {
        const long long cid = teacherInt(call, "id");
        // The other side of the call.
        const long long other = teacherInt(call, "uid") == r.uid ? teacherInt(call, "tch_id") : teacherInt(call, "uid");
        auto user = teacherUser(c.store, other).value_or(Json::object());
        list.push_back(Json{{DEMO_KEY(QMChattingRecordModel, cid), cid},
                            {DEMO_KEY(QMChattingRecordModel, teacherId), teacherInt(call, "tch_id")},
                            {DEMO_KEY(QMChattingRecordModel, roomId), "room" + std::to_string(cid)},
                            {DEMO_KEY(QMChattingRecordModel, uid), teacherInt(call, "uid")},
                            {DEMO_KEY(QMChattingRecordModel, ucId), teacherInt(call, "uid")},
                            {DEMO_KEY(QMChattingRecordModel, price), teacherYuan(teacherInt(call, "amount"))},   // what the call cost
                            // the teacher earned the money (1), the learner paid it (2)
                            {DEMO_KEY(QMChattingRecordModel, fundType), teacherInt(call, "tch_id") == r.uid ? 1 : 2},
                            {DEMO_KEY(QMChattingRecordModel, beginTime), teacherInt(call, "begin_time")},
                            {DEMO_KEY(QMChattingRecordModel, endTime), teacherInt(call, "end_time")},
                            {DEMO_KEY(QMChattingRecordModel, createTime), teacherInt(call, "created")},
                            {DEMO_KEY(QMChattingRecordModel, nickname), teacherText(user, "nickname")},
                            {DEMO_KEY(QMChattingRecordModel, minutes), teacherInt(call, "seconds")},   // seconds, as the app reads it
                            {DEMO_KEY(QMChattingRecordModel, avatar), fileURL(r, teacherText(user, "avatar_key"))},
                            {DEMO_KEY(QMChattingRecordModel, shareURL), pageURL(r, "call", cid)},
                            {DEMO_KEY(QMChattingRecordModel, fileAudio), fileURL(r, teacherText(call, "file_audio"))},
                            // 2: connected and billed; 0: never connected (cancelled)
                            {DEMO_KEY(QMChattingRecordModel, connectStatus), teacherInt(call, "state") == kCallSettled ? 2 : 0}});
    }
    return ok(list);
}

// A call leaves the records of the user who deletes it ("cid"); the other side and the bill
// keep it.
Json teacherApiDeleteRecord(DemoContext& c, const DemoRequest& r, long kind) {
    auto cid = kind == kTeacherForeign ? teacherIdOf(demoParams<teacher::DeleteForeignCallParams>(r).cid)
                                       : teacherIdOf(demoParams<teacher::DeleteCallParams>(r).cid);
    if (!cid) return refused("缺少通话编号");
    auto call = teacherCall(c.store, *cid);
    if (!call || teacherInt(*call, "kind") != kind || (teacherInt(*call, "uid") != r.uid && teacherInt(*call, "tch_id") != r.uid)) {
        return refused("通话记录不存在");
    }
    const char* column = teacherInt(*call, "uid") == r.uid ? "deleted" : "tch_deleted";
    if (!c.store.update(std::string("UPDATE teacher_calls SET ") + column + " = 1 WHERE id = ?", {*cid})) return refused("删除失败");
    return ok(nullptr, "删除成功");
}

// A screenshot of a call the learner shares: the uploaded picture is kept with the call.
Json teacherApiScreenshot(DemoContext& c, const DemoRequest& r, long kind) {
    const auto params = demoParams<teacher::ScreenPicParams>(r);
    auto cid = teacherIdOf(params.cid);
    if (!cid) return refused("缺少通话编号");
    auto call = teacherCall(c.store, *cid);
    if (!call || teacherInt(*call, "kind") != kind || teacherInt(*call, "uid") != r.uid) return refused("通话不存在");
    const std::string& key = params.picUrl;
    auto file = key.empty() ? std::nullopt : c.store.row("SELECT uid FROM files WHERE key = ?", {key});
    if (!file || teacherInt(*file, "uid") != r.uid) return refused("截图尚未上传");
    if (!c.store.update("INSERT INTO call_screenshots (cid, uid, pic_key, created) VALUES (?, ?, ?, ?)", {*cid, r.uid, key, now()})) {
        return refused("保存失败");
    }
    return ok(Json{{"pic_url", fileURL(r, key)}, {"share_url", pageURL(r, "call", *cid)}});
}

// ---------------------------------------------------------------------------------------------
// Content

struct TeacherSeedForeign {
    long long id;
    std::string nickname, countryEn, countryCn, sign;
    long long sex, price, online, top, levelId;
    std::string levelName, profile, experience, education, interest, languages;
    long long secondsTaught;
    double red, green, blue;
};

const std::vector<TeacherSeedForeign>& teacherSeedForeign() {
    static const std::vector<TeacherSeedForeign> teachers = {
        {2001, "Emma Wilson", "United Kingdom", "英国", "Let's talk!", 2, 3, 1, 1, 3, "金牌外教",
         "Hi, I'm Emma from London. I love helping learners speak with confidence.", "6 years of teaching English online and in class.",
         "BA in English Literature, University of Leeds", "Films, baking and travelling",
         R"([{"lang":"英语","level":"母语"},{"lang":"法语","level":"流利"}])", 5400 * 40, 0.85, 0.4, 0.45},
        {2002, "Daniel Brooks", "United States", "美国", "Business English coach", 1, 4, 2, 0, 2, "资深外教",
         "I'm Daniel from Chicago. I coach business English and interviews.", "8 years with companies and universities.",
         "MBA, Northwestern University", "Basketball, podcasts", R"([{"lang":"英语","level":"母语"}])", 3600 * 75, 0.3, 0.45, 0.8},
        {2004, "Sophie Martin", "Canada", "加拿大", "Pronunciation first", 2, 2, 1, 0, 1, "认证外教",
         "Bonjour and hello! I'm Sophie from Toronto, a friendly pronunciation tutor.", "3 years teaching children and adults.",
         "BEd, University of Toronto", "Hiking, music", R"([{"lang":"英语","level":"母语"},{"lang":"法语","level":"母语"}])", 3600 * 30, 0.6,
         0.35, 0.75},
        {2005, "James Taylor", "Australia", "澳大利亚", "Relaxed conversations", 1, 3, 0, 0, 1, "认证外教",
         "G'day! I'm James from Sydney. We'll chat about anything you like.", "2 years of online tutoring.", "BA, University of Sydney",
         "Surfing, cooking", R"([{"lang":"英语","level":"母语"}])", 3600 * 12, 0.35, 0.7, 0.6},
    };
    return teachers;
}

// Voice teachers among the sample users: uid, online (2 online, 1 in a call, 0 offline), top.
const std::vector<std::tuple<long long, long long, long long>>& teacherSeedVoice() {
    static const std::vector<std::tuple<long long, long long, long long>> teachers = {{1003, 2, 1}, {1002, 0, 0}};
    return teachers;
}

void ensureTeacherSchema(DemoStore& store) {
    for (const char* sql : {
             "CREATE TABLE IF NOT EXISTS foreign_teachers (id INTEGER PRIMARY KEY, nickname TEXT NOT NULL, avatar_key TEXT NOT NULL,"
             " country_en TEXT NOT NULL, country_cn TEXT NOT NULL, sign TEXT NOT NULL, sex INTEGER NOT NULL, price INTEGER NOT NULL,"
             " is_online INTEGER NOT NULL, is_top INTEGER NOT NULL, level_id INTEGER NOT NULL, level_name TEXT NOT NULL,"
             " profile TEXT NOT NULL, teach_experience TEXT NOT NULL, education TEXT NOT NULL, interest TEXT NOT NULL,"
             " languages TEXT NOT NULL, video_key TEXT NOT NULL, total_online INTEGER NOT NULL, created INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS voice_teachers (uid INTEGER PRIMARY KEY, total_time INTEGER NOT NULL, is_online INTEGER NOT NULL,"
             " top INTEGER NOT NULL, is_notice INTEGER NOT NULL, created INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS teacher_applications (uid INTEGER PRIMARY KEY, status INTEGER NOT NULL, created INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS teacher_collects (uid INTEGER NOT NULL, kind INTEGER NOT NULL, tch_id INTEGER NOT NULL,"
             " created INTEGER NOT NULL, PRIMARY KEY (uid, kind, tch_id))",
             "CREATE TABLE IF NOT EXISTS teacher_calls (id INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL, uid INTEGER NOT NULL,"
             " tch_id INTEGER NOT NULL, lesson_id INTEGER NOT NULL, kit_call TEXT NOT NULL, price INTEGER NOT NULL, state INTEGER NOT NULL,"
             " created INTEGER NOT NULL, begin_time INTEGER NOT NULL, end_time INTEGER NOT NULL, seconds INTEGER NOT NULL,"
             " amount INTEGER NOT NULL, deleted INTEGER NOT NULL, tch_deleted INTEGER NOT NULL DEFAULT 0, file_audio TEXT NOT NULL,"
             " tch_comment TEXT NOT NULL DEFAULT '')",
             "CREATE TABLE IF NOT EXISTS teacher_ratings (id INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL, tch_id INTEGER NOT NULL,"
             " uid INTEGER NOT NULL, cid INTEGER NOT NULL, content TEXT NOT NULL, teach_star INTEGER NOT NULL, u_from INTEGER NOT NULL,"
             " created INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS call_screenshots (id INTEGER PRIMARY KEY AUTOINCREMENT, cid INTEGER NOT NULL, uid INTEGER NOT NULL,"
             " pic_key TEXT NOT NULL, created INTEGER NOT NULL)",
         }) {
        store.update(sql, {});
    }
}

std::string teacherPortraitKey(long long id) { return "teachers/foreign/" + std::to_string(id) + "/portrait.png"; }

}  // namespace

bool demoSeedTeachers(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error) {
    ensureTeacherSchema(store);
    const std::string work = store.folder() + "/seeding-teachers";
    std::error_code ec;
    // The foreign teachers' avatars are portraits (the page blurs one into the picture of her
    // introduction video); a folder seeded when they were letters gets them and its teachers
    // point at them.
    for (const auto& t : teacherSeedForeign()) {
        const std::string key = teacherPortraitKey(t.id);
        if (!store.pathOfKey(key)) {
            std::filesystem::create_directories(work, ec);
            const std::string path = work + "/portrait.png";
            if (!demo_media::makePortrait(path, 160, t.sex == 2, t.red, t.green, t.blue, error) || !store.putFileFromPath(key, path, error))
                return false;
        }
        store.update("UPDATE foreign_teachers SET avatar_key = ? WHERE id = ? AND avatar_key = ?",
                     {key, t.id, "teachers/foreign/" + std::to_string(t.id) + "/avatar.png"});
    }
    std::filesystem::remove_all(work, ec);
    if (store.row("SELECT value FROM meta WHERE key = 'teachers_seeded'", {})) return true;
    std::filesystem::create_directories(work, ec);
    auto picture = [&](const std::string& key, const std::string& text, int width, int height, double red, double green, double blue) {
        const std::string path = work + "/picture.png";
        return demo_media::makePicture(path, text, width, height, red, green, blue, error) && store.putFileFromPath(key, path, error);
    };
    for (const auto& t : teacherSeedForeign()) {
        const std::string folder = "teachers/foreign/" + std::to_string(t.id);
        if (!picture(folder + "/photo1.png", t.nickname.substr(0, t.nickname.find(' ')), 480, 360, t.red * 0.9, t.green * 0.9, t.blue * 0.9) ||
            !picture(folder + "/photo2.png", t.countryEn, 480, 360, t.red * 0.8, t.green * 0.8, t.blue * 0.8)) {
            return false;
        }
    }
    std::filesystem::remove_all(work, ec);

    const long long at = now();
    std::set<long long> users;
    for (const auto& user : store.query("SELECT id FROM users", {})) users.insert(teacherInt(user, "id"));
    const bool ok = store.transaction([&](FMDatabase& d) {
        for (const char* table : {"foreign_teachers", "voice_teachers", "teacher_applications", "teacher_collects", "teacher_calls",
                                  "teacher_ratings", "call_screenshots"}) {
            if (!d.executeUpdate(std::string("DELETE FROM ") + table)) return false;
        }
        for (const auto& t : teacherSeedForeign()) {
            if (!d.executeUpdate("INSERT INTO foreign_teachers (id, nickname, avatar_key, country_en, country_cn, sign, sex, price, is_online,"
                                 " is_top, level_id, level_name, profile, teach_experience, education, interest, languages, video_key,"
                                 " total_online, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 {t.id, t.nickname, teacherPortraitKey(t.id), t.countryEn, t.countryCn,
                                  t.sign, t.sex, t.price, t.online, t.top, t.levelId, t.levelName, t.profile, t.experience, t.education,
                                  t.interest, t.languages, "clips/3/video.mp4", t.secondsTaught, at - 86400 * 200})) {
                return false;
            }
        }
        for (const auto& [uid, online, top] : teacherSeedVoice()) {
            if (!users.count(uid)) continue;
            if (!d.executeUpdate("INSERT INTO voice_teachers (uid, total_time, is_online, top, is_notice, created) VALUES (?, ?, ?, ?, 1, ?)",
                                 {uid, 3600 * (top ? 26 : 4) + 1200, online, top, at - 86400 * 90}) ||
                !d.executeUpdate("INSERT INTO teacher_applications (uid, status, created) VALUES (?, 2, ?)", {uid, at - 86400 * 91})) {
                return false;
            }
        }
        // Earlier calls of the sample users, rated, and a few more ratings from the others.
        auto call = [&](long long id, long kind, long long uid, long long teacher, long long priceCents, long long seconds, long long daysAgo,
                        const std::string& audio) {
            if (!users.count(uid)) return true;
            const long long begin = at - 86400 * daysAgo;
            const long long minutes = (seconds + 59) / 60;
            return d.executeUpdate("INSERT INTO teacher_calls (id, kind, uid, tch_id, lesson_id, kit_call, price, state, created, begin_time,"
                                   " end_time, seconds, amount, deleted, file_audio, tch_comment) VALUES (?, ?, ?, ?, 0, ?, ?, 3, ?, ?, ?, ?, ?,"
                                   " 0, ?, ?)",
                                   {id, static_cast<long long>(kind), uid, teacher, "seed-" + std::to_string(id), priceCents, begin - 20,
                                    begin, begin + seconds, seconds, minutes * priceCents, audio,
                                    kind == kTeacherForeign ? "Great job! Keep practising the linking sounds." : ""});
        };
        auto rating = [&](long kind, long long teacher, long long uid, long long cid, const std::string& content, long long star, long long daysAgo) {
            if (!users.count(uid)) return true;
            return d.executeUpdate("INSERT INTO teacher_ratings (kind, tch_id, uid, cid, content, teach_star, u_from, created)"
                                   " VALUES (?, ?, ?, ?, ?, ?, 0, ?)",
                                   {static_cast<long long>(kind), teacher, uid, cid, content, star, at - 86400 * daysAgo + 600});
        };
        return call(1, kTeacherForeign, 1001, 2001, 300, 12 * 60 + 20, 3, "") &&
               rating(kTeacherForeign, 2001, 1001, 1, "Emma老师很有耐心，纠正发音特别细致！", 5, 3) &&
               call(2, kTeacherForeign, 1002, 2001, 300, 25 * 60, 10, "") &&
               rating(kTeacherForeign, 2001, 1002, 2, "聊得很开心，时间过得好快。", 4, 10) &&
               call(3, kTeacherForeign, 1003, 2002, 400, 8 * 60 + 5, 6, "") &&
               rating(kTeacherForeign, 2002, 1003, 3, "商务英语讲得很专业。", 5, 6) &&
               call(4, kTeacherForeign, 1001, 2004, 200, 5 * 60 + 40, 15, "") &&
               call(5, kTeacherVoice, 1001, 1003, 300, 4 * 60 + 30, 2, "clips/1/speech.m4a") &&
               rating(kTeacherVoice, 1003, 1001, 5, "配音技巧讲得很实用。", 5, 2) &&
               d.executeUpdate("INSERT INTO teacher_collects (uid, kind, tch_id, created) VALUES (1001, 1, 2001, ?)", {at - 86400 * 3}) &&
               d.executeUpdate("INSERT OR REPLACE INTO meta (key, value) VALUES ('teachers_seeded', '1')");
    });
    if (!ok) {
        if (error) *error = "the teachers cannot be stored in " + store.databasePath();
        return false;
    }
    if (log) log("seeded " + std::to_string(teacherSeedForeign().size()) + " foreign teachers, the voice teachers and their calls");
    return true;
}

// Amy teaches as Sophie Martin.
constexpr long long kTeachingSampleUser = 1006;
constexpr long long kTeachingSampleTeacher = 2004;

long long demoForeignTeacherOfUser(long long uid) { return uid == kTeachingSampleUser ? kTeachingSampleTeacher : 0; }
long long demoUserOfForeignTeacher(long long teacherId) { return teacherId == kTeachingSampleTeacher ? kTeachingSampleUser : 0; }

std::map<std::string, DemoApiEntry> demoTeachersApis() {
    auto open = [](DemoHandler h) { return DemoApiEntry{std::move(h), false, true}; };
    auto member = [](DemoHandler h) { return DemoApiEntry{std::move(h), true, true}; };
    auto voiceStep = [](const char* step) {
        return [step = std::string(step)](DemoContext& c, const DemoRequest& r) { return teacherApiVoiceStep(c, r, step); };
    };
    return {
        // foreign teachers
        {QMTeacherEndpoints::foreignTeacherList.route.apiName, open(teacherApiForeignList)},
        {QMTeacherEndpoints::teacherDetail.route.apiName, open(teacherApiForeignDetail)},
        {QMTeacherEndpoints::teacherComments.route.apiName, open(teacherApiReviews)},
        {QMTeacherEndpoints::muchLesson.route.apiName, open(teacherApiFeaturedLesson)},
        {QMTeacherEndpoints::collectTeacher.route.apiName, member(teacherApiCollect)},
        {QMTeacherChatEndpoints::blocked.route.apiName, member(teacherApiBlocked)},
        // voice teachers and the application
        {QMTeacherEndpoints::voiceTeacherList.route.apiName, open(teacherApiVoiceList)},
        {QMTeacherEndpoints::myTeachers.route.apiName, member(teacherApiMyTeachers)},
        {QMTeacherEndpoints::teacherState.route.apiName, member(teacherApiIsTeacher)},
        {QMTeacherEndpoints::onlineState.route.apiName, open(teacherApiIsOnline)},
        {QMTeacherEndpoints::switchOnline.route.apiName, member(teacherApiGoOnline)},
        {QMTeacherEndpoints::onlineNotice.route.apiName, member(teacherApiOnlineNotice)},
        {QMTeacherEndpoints::applyPrivilege.route.apiName, member(teacherApiQualification)},
        {QMTeacherEndpoints::applyAdd.route.apiName, member(teacherApiApply)},
        // calls
        {QMTeacherEndpoints::foreignCheckCall.route.apiName, member(teacherApiCheckForeign)},
        {QMTeacherEndpoints::freeChat.route.apiName, open(teacherApiFreeMinutes)},
        {QMCommonLibEndpoints::signCheck.nameForHost(QMCommonLibEndpoints::kAppHostType), member(teacherApiKitSign)},
        {QMCommonLibEndpoints::myCallId.nameForHost(QMCommonLibEndpoints::kAppHostType), member(teacherApiCallId)},
        {QMCommonLibEndpoints::callInfo.nameForHost(QMCommonLibEndpoints::kAppHostType), member(teacherApiCallInfo)},
        {QMTeacherEndpoints::foreignChattime.route.apiName, member([](DemoContext& c, const DemoRequest& r) { return teacherApiChatTime(c, r, kTeacherForeign); })},
        {QMTeacherEndpoints::chineseChattime.route.apiName, member([](DemoContext& c, const DemoRequest& r) { return teacherApiChatTime(c, r, kTeacherVoice); })},
        {QMTeacherEndpoints::checkCall.route.apiName, member(teacherApiCheckVoice)},
        {QMTeacherEndpoints::callBegin.route.apiName, member(voiceStep("begin"))},
        {QMTeacherEndpoints::answerBegin.route.apiName, member(voiceStep("answer"))},
        {QMTeacherEndpoints::answerEnd.route.apiName, member(voiceStep("end"))},
        {QMTeacherEndpoints::callCancel.route.apiName, member(voiceStep("cancel"))},
        {QMTeacherEndpoints::teacherComing.route.apiName, member(teacherApiVoiceCallState)},
        {QMTeacherEndpoints::ifSend.route.apiName, member(teacherApiVoiceCallState)},
        {QMTeacherEndpoints::balance.route.apiName, member(teacherApiVoiceBalance)},
        {QMTeacherEndpoints::callingStart.route.apiName, member(teacherApiNotice)},
        {QMTeacherEndpoints::callingCancel.route.apiName, member(teacherApiNotice)},
        {QMTeacherEndpoints::chattingBegin.route.apiName, member(teacherApiNotice)},
        {QMTeacherEndpoints::chattingEnd.route.apiName, member(teacherApiNotice)},
        {QMTeacherEndpoints::sendMsg.route.apiName, member(teacherApiNotice)},
        // ratings
        {QMTeacherEndpoints::foreignComments.route.apiName, member([](DemoContext& c, const DemoRequest& r) { return teacherApiRate(c, r, kTeacherForeign); })},
        {QMTeacherEndpoints::lessonComments.route.apiName, member([](DemoContext& c, const DemoRequest& r) { return teacherApiRate(c, r, kTeacherForeign); })},
        {QMTeacherEndpoints::voiceComments.route.apiName, member([](DemoContext& c, const DemoRequest& r) { return teacherApiRate(c, r, kTeacherVoice); })},
        // call records and screenshots
        {QMTeacherEndpoints::foreignCalls.route.apiName, member(teacherApiForeignRecords)},
        {QMTeacherEndpoints::deleteForeignCall.route.apiName, member([](DemoContext& c, const DemoRequest& r) { return teacherApiDeleteRecord(c, r, kTeacherForeign); })},
        {QMTeacherEndpoints::callList.route.apiName, member(teacherApiVoiceRecords)},
        {QMTeacherEndpoints::deleteCall.route.apiName, member([](DemoContext& c, const DemoRequest& r) { return teacherApiDeleteRecord(c, r, kTeacherVoice); })},
        {QMTeacherEndpoints::foreignScreenPic.route.apiName, member([](DemoContext& c, const DemoRequest& r) { return teacherApiScreenshot(c, r, kTeacherForeign); })},
        {QMTeacherEndpoints::voiceScreenPic.route.apiName, member([](DemoContext& c, const DemoRequest& r) { return teacherApiScreenshot(c, r, kTeacherVoice); })},
    };
}
