// Activities, contests, talents and the daily clock-in: the pop-up activity of a position and
// joining one, the official and user-made dubbing contests (detail, sign-up, players, rank and
// newest works, creating one), the talent check, application and share report, and the clock-in
// page with its week strip, three months of records, make-up cards, today's users and the
// treasure box of medals and prizes. A day counts as clocked in once the user publishes a work
// (or clocks in directly); every seventh day of a streak opens a chest holding a make-up card.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/activities/api/QMActivityModel.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/activities/api/QMMatchInfoModel.h"
#include "src/activities/api/QMPersonalAuthSever.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "tools/demo-server/DemoMedia.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>

using namespace demo_reply;
using namespace demo_json;
namespace activity = QMActivityEndpoints;

namespace {

// --- activities ---

Json activityJson(DemoContext& c, const DemoRequest& r, const Json& row) {
    const long long id = apiInt(row, "id");
    const bool joined = r.uid != 0 && c.store.row("SELECT 1 AS yes FROM activity_joins WHERE uid = ? AND act_id = ?", {r.uid, id});
    const std::string pic = fileURL(r, apiText(row, "pic_key"));
    Json j = Json::object();
    j[DEMO_KEY(QMActivityModel, activityId)] = id;
    j[DEMO_KEY(QMActivityModel, title)] = apiText(row, "title");
    j[DEMO_KEY(QMActivityModel, desc)] = apiText(row, "description");
    j[DEMO_KEY(QMActivityModel, condition)] = apiText(row, "condition");
    j[DEMO_KEY(QMActivityModel, prize)] = apiText(row, "prize");
    j[DEMO_KEY(QMActivityModel, pic)] = pic;
    j[DEMO_KEY(QMActivityModel, type)] = 2;
    j[DEMO_KEY(QMActivityModel, url)] = pageURL(r, "activity", id);
    j[DEMO_KEY(QMActivityModel, is_repeat)] = 0;
    j[DEMO_KEY(QMActivityModel, status)] = joined ? 1 : 2;
    j[DEMO_KEY(QMActivityModel, join_desc)] = joined ? "已参加" : "立即参加";
    j[DEMO_KEY(QMActivityModel, begin_time)] = std::to_string(apiInt(row, "begin_time"));
    j[DEMO_KEY(QMActivityModel, end_time)] = std::to_string(apiInt(row, "end_time"));
    j[DEMO_KEY(QMActivityModel, is_share)] = "1";
    j[DEMO_KEY(QMActivityModel, sharepicUrl)] = pic;
    return j;
}

// The pop-up activity of a position ("home", "teacher", "fortch"); nothing when none runs there.
Json activityHot(DemoContext& c, const DemoRequest& r) {
    const std::string position = r.has("position") ? demoParams<activity::PopParams>(r).position : "home";
    if (position != "home" && position != "teacher" && position != "fortch") return refused("参数错误");
    auto row = c.store.row("SELECT * FROM activities WHERE position = ? AND begin_time <= ? AND end_time > ? ORDER BY id LIMIT 1",
                           {position == "fortch" ? "teacher" : position, now(), now()});
    if (!row) return ok(nullptr);
    return ok(activityJson(c, r, *row));
}

Json activityJoin(DemoContext& c, const DemoRequest& r) {
    const auto id = demoWholeNumber(demoParams<activity::JoinParams>(r).activityId);
    if (!id) return refused("参数错误");
    auto row = c.store.row("SELECT * FROM activities WHERE id = ?", {*id});
    if (!row) return refused("活动不存在");
    if (apiInt(*row, "end_time") <= now()) return refused("活动已结束");
    if (c.store.row("SELECT 1 AS yes FROM activity_joins WHERE uid = ? AND act_id = ?", {r.uid, *id})) {
        return refused("你已参加过该活动");
    }
    if (!c.store.update("INSERT INTO activity_joins (uid, act_id, created) VALUES (?, ?, ?)", {r.uid, *id, now()})) {
        return refused("参加失败，请重试");
    }
    return ok(nullptr, "参加成功");
}

Json activityGuidePicture(DemoContext& c, const DemoRequest& r) {
    auto row = c.store.row("SELECT pic_key FROM activities WHERE position = 'teacher' ORDER BY id LIMIT 1", {});
    return ok(Json{{"pic", row ? fileURL(r, apiText(*row, "pic_key")) : ""}});
}

// --- contests ---

std::vector<long long> contestCourses(const Json& contest) {
    std::vector<long long> ids;
    const std::string text = apiText(contest, "course_ids");
    std::size_t i = 0;
    while (i < text.size()) {
        auto comma = text.find(',', i);
        const std::string piece = text.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
        if (!piece.empty()) ids.push_back(longLongValue(std::string_view(piece)));
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    return ids;
}

// The works entered: the players' works on the contest's materials made during the contest.
std::string contestWorksWhere(const Json& contest, std::vector<Json>& args) {
    std::string in;
    for (long long id : contestCourses(contest)) in += (in.empty() ? "" : ",") + std::to_string(id);
    args = {apiInt(contest, "id"), apiInt(contest, "begin_time"), apiInt(contest, "end_time")};
    return "WHERE s.uid IN (SELECT uid FROM contest_joins WHERE contest_id = ?) AND s.created >= ? AND s.created < ? AND s.course_id IN (" +
           (in.empty() ? std::string("0") : in) + ")";
}

long long contestWorkCount(DemoContext& c, const Json& contest) {
    std::vector<Json> args;
    const std::string where = contestWorksWhere(contest, args);
    return apiCount(c.store, "SELECT count(*) AS n FROM shows s " + where, args);
}

Json contestListRow(DemoContext& c, const DemoRequest& r, const Json& row) {
    const long long id = apiInt(row, "id");
    Json j = Json::object();
    j[DEMO_KEY(QMDubCompetitionListModel, identifier)] = id;
    j[DEMO_KEY(QMDubCompetitionListModel, title)] = apiText(row, "title");
    j[DEMO_KEY(QMDubCompetitionListModel, coverUrlString)] = fileURL(r, apiText(row, "pic_key"));
    j[DEMO_KEY(QMDubCompetitionListModel, beginTime)] = apiInt(row, "begin_time");
    j[DEMO_KEY(QMDubCompetitionListModel, endTime)] = apiInt(row, "end_time");
    j[DEMO_KEY(QMDubCompetitionListModel, joinCount)] = apiCount(c.store, "SELECT count(*) AS n FROM contest_joins WHERE contest_id = ?", {id});
    j[DEMO_KEY(QMDubCompetitionListModel, showCount)] = contestWorkCount(c, row);
    if (apiInt(row, "official") != 0) {
        j[DEMO_KEY(QMOfficialDubCopetitionListModel, urlString)] = pageURL(r, "contest", id);
        j[DEMO_KEY(QMOfficialDubCopetitionListModel, isJoin)] = r.uid != 0 && c.store.row("SELECT 1 AS yes FROM contest_joins WHERE contest_id = ? AND uid = ?", {id, r.uid}) ? 1 : 0;
    } else {
        j[DEMO_KEY(QMOriginalDubCompetitionListModel, creatorId)] = apiInt(row, "uid");
    }
    return j;
}

Json contestList(DemoContext& c, const DemoRequest& r, bool official) {
    auto [start, rows] = apiPage(r);
    std::string sql = "SELECT * FROM contests WHERE official = ?";
    std::vector<Json> args = {official ? 1 : 0};
    const std::string member = demoParams<activity::OriginalListParams>(r).memberId;
    if (!official && !member.empty()) {
        const auto uid = demoWholeNumber(member);
        if (!uid) return refused("参数错误");
        sql += " AND uid = ?";
        args.push_back(*uid);
    }
    args.push_back(rows);
    args.push_back(start);
    Json list = Json::array();
    for (const auto& row : c.store.query(sql + " ORDER BY created DESC, id DESC LIMIT ? OFFSET ?", args)) {
        list.push_back(contestListRow(c, r, row));
    }
    return ok(list);
}

}  // namespace

std::optional<std::string> demoContestRefusesWork(DemoStore& store, long long contestId, long long courseId, long long at) {
    auto contest = store.row("SELECT * FROM contests WHERE id = ?", {contestId});
    if (!contest) return "比赛不存在";
    if (at < apiInt(*contest, "begin_time")) return "比赛尚未开始";
    if (at >= apiInt(*contest, "end_time")) return "比赛已结束";
    const auto courses = contestCourses(*contest);
    if (std::find(courses.begin(), courses.end(), courseId) == courses.end()) return "该片段不是本次比赛的素材";
    return std::nullopt;
}

bool demoContestWorkPublished(FMDatabase& d, long long uid, long long contestId, long long at) {
    return d.executeUpdate("INSERT OR IGNORE INTO contest_joins (contest_id, uid, created) VALUES (?, ?, ?)", {contestId, uid, at});
}

namespace {

std::optional<Json> contestOf(DemoContext& c, const DemoRequest& r) {
    const auto id = demoWholeNumber(demoParams<activity::ContestParams>(r).contestId);
    if (!id) return std::nullopt;
    return c.store.row("SELECT * FROM contests WHERE id = ?", {*id});
}

Json contestDetail(DemoContext& c, const DemoRequest& r) {
    auto contest = contestOf(c, r);
    if (!contest) return refused("大赛不存在");
    const long long id = apiInt(*contest, "id");
    Json courses = Json::array();
    for (long long course : contestCourses(*contest)) {
        if (auto row = c.store.row("SELECT * FROM courses WHERE id = ?", {course})) courses.push_back(apiCourseJson(c, r, *row));
    }
    const std::string pic = fileURL(r, apiText(*contest, "pic_key"));
    Json j = Json::object();
    j[DEMO_KEY(QMMatchInfoModel, macthId)] = std::to_string(id);
    j[DEMO_KEY(QMMatchInfoModel, matchTitle)] = apiText(*contest, "title");
    j[DEMO_KEY(QMMatchInfoModel, matchPic)] = pic;
    j[DEMO_KEY(QMMatchInfoModel, macthBeginTime)] = std::to_string(apiInt(*contest, "begin_time"));
    j[DEMO_KEY(QMMatchInfoModel, macthEndTime)] = std::to_string(apiInt(*contest, "end_time"));
    j[DEMO_KEY(QMMatchInfoModel, joinNums)] = std::to_string(apiCount(c.store, "SELECT count(*) AS n FROM contest_joins WHERE contest_id = ?", {id}));
    j[DEMO_KEY(QMMatchInfoModel, showNums)] = std::to_string(contestWorkCount(c, *contest));
    // The invite code is the creator's to hand out: others only learn that one is needed.
    const bool creator = r.uid != 0 && apiInt(*contest, "uid") == r.uid;
    const std::string code = apiText(*contest, "code");
    j[DEMO_KEY(QMMatchInfoModel, code)] = code.empty() ? "" : (creator ? code : "1");
    j[DEMO_KEY(QMMatchInfoModel, rankType)] = "1";
    j[DEMO_KEY(QMMatchInfoModel, desc)] = apiText(*contest, "description");
    j[DEMO_KEY(QMMatchInfoModel, macthrule)] = apiText(*contest, "rule");
    j[DEMO_KEY(QMMatchInfoModel, macthPrize)] = apiText(*contest, "prize");
    j[DEMO_KEY(QMMatchInfoModel, macthIsJoin)] = r.uid != 0 && c.store.row("SELECT 1 AS yes FROM contest_joins WHERE contest_id = ? AND uid = ?", {id, r.uid}) ? "1" : "0";
    j[DEMO_KEY(QMMatchInfoModel, userId)] = std::to_string(apiInt(*contest, "uid"));
    j[DEMO_KEY(QMMatchInfoModel, courseList)] = courses;
    j[DEMO_KEY(QMMatchInfoModel, shareTitle)] = apiText(*contest, "title");
    j[DEMO_KEY(QMMatchInfoModel, shareContent)] = apiText(*contest, "description");
    j[DEMO_KEY(QMMatchInfoModel, sharePic)] = pic;
    j[DEMO_KEY(QMMatchInfoModel, shareUrl)] = pageURL(r, "contest", id);
    return ok(j);
}

Json contestWorks(DemoContext& c, const DemoRequest& r, bool byScore) {
    auto contest = contestOf(c, r);
    if (!contest) return refused("大赛不存在");
    auto [start, rows] = apiPage(r);
    std::vector<Json> args;
    const std::string where = contestWorksWhere(*contest, args);
    args.push_back(rows);
    args.push_back(start);
    Json list = Json::array();
    for (const auto& show : c.store.query("SELECT s.* FROM shows s " + where + " ORDER BY " +
                                              (byScore ? "s.total DESC, s.created DESC" : "s.created DESC, s.id DESC") + " LIMIT ? OFFSET ?",
                                          args)) {
        auto user = apiUser(c.store, apiInt(show, "uid")).value_or(Json::object());
        auto course = c.store.row("SELECT * FROM courses WHERE id = ?", {apiInt(show, "course_id")}).value_or(Json::object());
        list.push_back(Json{{DEMO_KEY(QMMatchDubBModel, dubbingId), apiId(show)},
                            {DEMO_KEY(QMMatchDubBModel, dubbingUid), apiId(show, "uid")},
                            {DEMO_KEY(QMMatchDubBModel, matchId), apiId(*contest)},
                            {DEMO_KEY(QMMatchDubBModel, createTime), dateText(apiInt(show, "created"))},
                            {DEMO_KEY(QMMatchDubBModel, coursePic), fileURL(r, apiText(course, "pic_key"))},
                            {DEMO_KEY(QMMatchDubBModel, nickName), apiText(user, "nickname")},
                            {DEMO_KEY(QMMatchDubBModel, avatar), fileURL(r, apiText(user, "avatar_key"))},
                            {DEMO_KEY(QMMatchDubBModel, courseTitle), apiText(course, "title")},
                            {DEMO_KEY(QMMatchDubBModel, dubbingScore), std::to_string(apiInt(show, "total"))}});
    }
    return ok(list);
}

Json contestPlayers(DemoContext& c, const DemoRequest& r) {
    auto contest = contestOf(c, r);
    if (!contest) return refused("大赛不存在");
    auto [start, rows] = apiPage(r);
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT j.uid, j.created, u.nickname, u.avatar_key FROM contest_joins j JOIN users u ON u.id = j.uid "
                                         "WHERE j.contest_id = ? ORDER BY j.created DESC LIMIT ? OFFSET ?",
                                         {apiInt(*contest, "id"), rows, start})) {
        list.push_back(Json{{DEMO_KEY(QMDubMatchUserModel, userID), apiId(row, "uid")},
                            {DEMO_KEY(QMDubMatchUserModel, matchId), apiId(*contest)},
                            {DEMO_KEY(QMDubMatchUserModel, createTime), dateText(apiInt(row, "created"))},
                            {DEMO_KEY(QMDubMatchUserModel, nickName), apiText(row, "nickname")},
                            {DEMO_KEY(QMDubMatchUserModel, avatar), fileURL(r, apiText(row, "avatar_key"))},
                            {DEMO_KEY(QMDubMatchUserModel, peiyinNumber), std::to_string(100000 + apiInt(row, "uid"))}});
    }
    return ok(list);
}

Json contestJoin(DemoContext& c, const DemoRequest& r) {
    auto contest = contestOf(c, r);
    if (!contest) return refused("大赛不存在");
    if (apiInt(*contest, "end_time") <= now()) return refused("大赛已结束");
    const std::string code = apiText(*contest, "code");
    if (!code.empty() && demoParams<activity::ContestJoinParams>(r).code != code && apiInt(*contest, "uid") != r.uid) return refused("邀请码不正确");
    if (c.store.row("SELECT 1 AS yes FROM contest_joins WHERE contest_id = ? AND uid = ?", {apiInt(*contest, "id"), r.uid})) {
        return refused("你已报名");
    }
    if (!c.store.update("INSERT INTO contest_joins (contest_id, uid, created) VALUES (?, ?, ?)", {apiInt(*contest, "id"), r.uid, now()})) {
        return refused("报名失败，请重试");
    }
    return ok(nullptr, "报名成功");
}

// A user's own contest: title, cover (a picture he uploaded), times, rule and materials.
Json contestAdd(DemoContext& c, const DemoRequest& r) {
    const auto form = demoParams<activity::ContestAddParams>(r);
    const std::string& title = form.title;
    if (title.empty() || title.size() > 90) return refused("请填写大赛名称");
    const std::string pic = apiUploadedKey(form.picture);
    auto file = c.store.row("SELECT uid FROM files WHERE key = ?", {pic});
    if (pic.empty() || !file || apiInt(*file, "uid") != r.uid) return refused("请上传大赛封面");
    if (!r.isWhole("begin_time") || !r.isWhole("end_time")) return refused("请选择大赛时间");
    const long long begin = r.number("begin_time"), end = r.number("end_time");
    if (end <= begin || end <= now() || end - begin > 366LL * 86400) return refused("大赛时间不正确");
    const std::string code = form.code.value_or("");
    if (code.size() > 20) return refused("邀请码太长了");
    std::vector<long long> courses;
    {
        Json probe{{"course_ids", form.courseIds}};
        for (long long id : contestCourses(probe)) {
            if (!c.store.row("SELECT id FROM courses WHERE id = ?", {id})) return refused("素材不存在");
            courses.push_back(id);
        }
    }
    if (courses.empty()) return refused("请选择大赛素材");
    std::string courseIds;
    for (long long id : courses) courseIds += (courseIds.empty() ? "" : ",") + std::to_string(id);
    long long id = 0;
    bool done = c.store.transaction([&](FMDatabase& d) {
        if (!d.executeUpdate("INSERT INTO contests (uid, official, title, description, rule, prize, pic_key, code, course_ids, begin_time, "
                             "end_time, created) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {r.uid, title, form.description, form.rule, form.prize.value_or(""), pic, code, courseIds, begin, end, now()})) {
            return false;
        }
        id = d.lastInsertRowId();
        // The creator takes part in his own contest.
        return d.executeUpdate("INSERT INTO contest_joins (contest_id, uid, created) VALUES (?, ?, ?)", {id, r.uid, now()});
    });
    if (!done) return refused("创建大赛失败");
    return ok(Json{{"contest_id", std::to_string(id)}}, "创建成功");
}

// --- talents ---

// The numbers a talent needs, and where the user stands.
constexpr long long kTalentFans = 2, kTalentFollows = 1, kTalentShows = 1;

Json talentCheck(DemoContext& c, const DemoRequest& r) {
    auto talent = c.store.row("SELECT * FROM talents WHERE uid = ?", {r.uid});
    const long long fans = apiCount(c.store, "SELECT count(*) AS n FROM follows WHERE follows_uid = ?", {r.uid});
    const long long follows = apiCount(c.store, "SELECT count(*) AS n FROM follows WHERE uid = ?", {r.uid});
    const long long shows = apiCount(c.store, "SELECT count(*) AS n FROM shows WHERE uid = ?", {r.uid});
    Json j = Json::object();
    j[DEMO_KEY(QMPersonalAuthModel, talentStauts)] = std::to_string(talent ? apiInt(*talent, "status") : 0);
    j[DEMO_KEY(QMPersonalAuthModel, talentLightSign)] = talent && apiInt(*talent, "shared") ? "1" : "0";
    j[DEMO_KEY(QMPersonalAuthModel, talentLightDay)] = "7";
    j[DEMO_KEY(QMPersonalAuthModel, talentUserFans)] = std::to_string(fans);
    j[DEMO_KEY(QMPersonalAuthModel, talentLowerFans)] = std::to_string(kTalentFans);
    j[DEMO_KEY(QMPersonalAuthModel, talentFollows)] = std::to_string(follows);
    j[DEMO_KEY(QMPersonalAuthModel, talentLowerFollows)] = std::to_string(kTalentFollows);
    j[DEMO_KEY(QMPersonalAuthModel, talentShows)] = std::to_string(shows);
    j[DEMO_KEY(QMPersonalAuthModel, talentLowerShows)] = std::to_string(kTalentShows);
    j[DEMO_KEY(QMPersonalAuthModel, talentShareUrl)] = pageURL(r, "talent", r.uid);
    return ok(j);
}

Json talentReview(DemoContext& c, const DemoRequest& r) {
    auto talent = c.store.row("SELECT * FROM talents WHERE uid = ?", {r.uid});
    if (!talent) return refused("你还没有提交认证申请");
    std::string photos;
    std::string keys = apiText(*talent, "photo_keys");
    std::size_t i = 0;
    while (i < keys.size()) {
        auto comma = keys.find(',', i);
        photos += (photos.empty() ? "" : ",") + fileURL(r, keys.substr(i, comma == std::string::npos ? std::string::npos : comma - i));
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    return ok(Json{{DEMO_KEY(QMTalentInfoModel, checkStatus), std::to_string(apiInt(*talent, "status"))},
                   {DEMO_KEY(QMTalentInfoModel, realName), apiText(*talent, "realname")},
                   {DEMO_KEY(QMTalentInfoModel, moblie), apiText(*talent, "mobile")},
                   {DEMO_KEY(QMTalentInfoModel, photos), photos}});
}

// An application: the real name, the photos uploaded (the user's own stored files) and the
// mobile number with the code sent to it. It waits for review (status 1).
Json talentApply(DemoContext& c, const DemoRequest& r) {
    const auto form = demoParams<activity::ApplyParams>(r);
    const std::string& name = form.realName;
    const std::string& mobile = form.mobile;
    if (name.empty() || name.size() > 40) return refused("请填写真实姓名");
    if (mobile.size() != 11 || !std::all_of(mobile.begin(), mobile.end(), ::isdigit)) return refused("请输入正确的手机号");
    auto code = c.store.row("SELECT code FROM sms_codes WHERE mobile = ? AND created > ?", {mobile, now() - 1800});
    if (!code || form.code.empty() || apiText(*code, "code") != form.code) return refused("验证码不正确");
    std::string keys = form.photoKey;
    if (keys.empty()) return refused("请上传证件照照片");
    std::size_t i = 0;
    while (i < keys.size()) {
        auto comma = keys.find(',', i);
        const std::string key = keys.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
        auto file = c.store.row("SELECT uid FROM files WHERE key = ?", {key});
        if (!file || apiInt(*file, "uid") != r.uid) return refused("证件照尚未上传");
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    if (auto talent = c.store.row("SELECT status FROM talents WHERE uid = ?", {r.uid}); talent && apiInt(*talent, "status") == 2) {
        return refused("你已是认证达人");
    }
    bool done = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("INSERT OR REPLACE INTO talents (uid, realname, mobile, photo_keys, status, shared, created) "
                               "VALUES (?, ?, ?, ?, 1, 0, ?)",
                               {r.uid, name, mobile, keys, now()}) &&
               d.executeUpdate("DELETE FROM sms_codes WHERE mobile = ?", {mobile});
    });
    return done ? ok(nullptr, "提交成功，请等待审核") : refused("提交失败，请重试");
}

// The first share of the talent card lights the talent's medal.
Json talentShared(DemoContext& c, const DemoRequest& r) {
    if (!c.store.update("UPDATE talents SET shared = 1 WHERE uid = ?", {r.uid})) return refused("操作失败");
    return ok(nullptr, "分享成功");
}

// --- the clock-in ---

constexpr long long kSignDay = 86400;
constexpr long long kSignZone = 8 * 3600;   // the clock-in's calendar is UTC+8

long long signDayStart(long long t) { return (t + kSignZone) / kSignDay * kSignDay - kSignZone; }

// The days clocked in, newest first.
std::vector<long long> signDays(DemoStore& store, long long uid) {
    std::vector<long long> days;
    for (const auto& row : store.query("SELECT day FROM signs WHERE uid = ? ORDER BY day DESC", {uid})) days.push_back(apiInt(row, "day"));
    return days;
}

// The streak up to today (today counted once clocked in, else up to yesterday).
long long signStreak(const std::vector<long long>& days, long long today) {
    long long expect = !days.empty() && days.front() == today ? today : today - kSignDay;
    long long streak = 0;
    for (long long day : days) {
        if (day > expect) continue;
        if (day != expect) break;
        ++streak;
        expect -= kSignDay;
    }
    return streak;
}

// The longest run of days clocked in one after the other, whenever it was: a medal earned by
// such a run stays earned after a missed day.
long long signBestStreak(const std::vector<long long>& days) {
    long long best = 0, run = 0, previous = 0;
    for (long long day : days) {
        run = run > 0 && day == previous - kSignDay ? run + 1 : 1;
        best = std::max(best, run);
        previous = day;
    }
    return best;
}

Json signState(DemoStore& store, long long uid) {
    store.update("INSERT OR IGNORE INTO sign_state (uid, cards, auto_open, boxes) VALUES (?, 1, 0, 0)", {uid});
    return store.row("SELECT * FROM sign_state WHERE uid = ?", {uid}).value_or(Json::object());
}

const struct {
    long id;
    const char* title;
    long days;
    double red, green, blue;
} kSignMedals[] = {{1, "坚持三天", 3, 0.55, 0.8, 0.35}, {2, "一周达人", 7, 0.95, 0.7, 0.15}, {3, "月度之星", 30, 0.9, 0.45, 0.35}};

// A medal's picture: in its colours once earned, in greys before, as the server draws the two.
std::string signMedalKey(long index, bool earned) {
    return "signs/medal-" + std::to_string(kSignMedals[index].days) + (earned ? ".png" : "-grey.png");
}

Json signMedalJson(const DemoRequest& r, long index, long long best) {
    const auto& medal = kSignMedals[index];
    const bool earned = best >= medal.days;
    return Json{{DEMO_KEY(QMClockInMedalModel, identifier), medal.id},
                {DEMO_KEY(QMClockInMedalModel, title), medal.title},
                {DEMO_KEY(QMClockInMedalModel, needDays), medal.days},
                {DEMO_KEY(QMClockInMedalModel, imageUrlString), fileURL(r, signMedalKey(index, earned))},
                {DEMO_KEY(QMClockInMedalModel, hasGot), earned ? 1 : 0}};
}

Json signBox(DemoContext& c, const DemoRequest& r, long long uid) {
    const long long today = signDayStart(now());
    const long long best = signBestStreak(signDays(c.store, uid));
    Json state = signState(c.store, uid);
    Json medals = Json::array();
    for (long i = 0; i < 3; ++i) medals.push_back(signMedalJson(r, i, best));
    Json cards = Json::array();
    for (long long i = 0; i < apiInt(state, "cards"); ++i) {
        cards.push_back(Json{{DEMO_KEY(QMClockInPrizeModel, identifier), i + 1},
                             {DEMO_KEY(QMClockInPrizeModel, prizeId), 1},
                             {DEMO_KEY(QMClockInPrizeModel, userId), uid},
                             {DEMO_KEY(QMClockInPrizeModel, startTime), today},
                             {DEMO_KEY(QMClockInPrizeModel, endTime), today + 30 * kSignDay},
                             {DEMO_KEY(QMClockInPrizeModel, prizeName), "补签卡"},
                             {DEMO_KEY(QMClockInPrizeModel, effective), 1},
                             {DEMO_KEY(QMClockInPrizeModel, imageUrlString), fileURL(r, "signs/card.png")},
                             {DEMO_KEY(QMClockInPrizeModel, decString), "获得一张补签卡"},
                             {DEMO_KEY(QMClockInPrizeModel, prizeType), 0}});
    }
    return Json{{DEMO_KEY(QMMyTreasureBoxModel, medalArray), medals}, {DEMO_KEY(QMMyTreasureBoxModel, prizeArray), cards}};
}

// The clock-in page, read both as the screen's state and as the paged map's.
Json signPage(DemoContext& c, const DemoRequest& r) {
    const long long t = now();
    const long long today = signDayStart(t);
    auto days = signDays(c.store, r.uid);
    const long long streak = signStreak(days, today);
    const bool signedToday = !days.empty() && days.front() == today;
    Json state = signState(c.store, r.uid);
    auto user = apiUser(c.store, r.uid).value_or(Json::object());
    // Weeks start on Monday; 1970-01-01 (UTC+8) was a Thursday.
    const long long weekday = ((today + kSignZone) / kSignDay + 3) % 7;
    const long long thisMonday = today - weekday * kSignDay;
    Json lastWeek = Json::array(), thisWeek = Json::array();
    for (long long day : days) {
        if (day >= thisMonday) thisWeek.push_back(Json{{"time", day + 3600}});
        else if (day >= thisMonday - 7 * kSignDay) lastWeek.push_back(Json{{"time", day + 3600}});
    }
    long medalIndex = -1;
    for (long i = 0; i < 3; ++i) {
        if (streak >= kSignMedals[i].days) medalIndex = i;
    }
    const long long rank = apiCount(c.store, "SELECT count(*) AS n FROM (SELECT uid FROM signs GROUP BY uid HAVING count(*) > ?)",
                                    {static_cast<long long>(days.size())}) + 1;
    Json j = Json::object();
    j[DEMO_KEY(QMClockInNewModel, rankTitle)] = days.empty() ? "今天还没有打卡，快去配音吧" : "你的打卡天数排在第" + std::to_string(rank) + "名";
    j[DEMO_KEY(QMClockInPageModel, continuousClockInDays)] = streak;
    j[DEMO_KEY(QMClockInNewModel, totalClockInCount)] = static_cast<long long>(days.size());
    j[DEMO_KEY(QMClockInNewModel, clockInOpenCount)] = std::max(1LL, (t - apiInt(user, "created")) / kSignDay + 1);
    j[DEMO_KEY(QMClockInNewModel, cardCount)] = apiInt(state, "cards");
    j[DEMO_KEY(QMClockInNewModel, todayClockIn)] = signedToday ? 1 : 0;
    j[DEMO_KEY(QMClockInNewModel, nowTime)] = t;
    j[DEMO_KEY(QMClockInNewModel, registTime)] = apiInt(user, "created");
    j[DEMO_KEY(QMClockInNewModel, lastChestTime)] = 0;
    j[DEMO_KEY(QMClockInNewModel, weekRecord)] = Json{{DEMO_KEY(QMClockInWeekRecordModel, lastWeekRecord), lastWeek}, {DEMO_KEY(QMClockInWeekRecordModel, thisWeekRecord), thisWeek}};
    j[DEMO_KEY(QMClockInNewModel, treasureBox)] = signBox(c, r, r.uid);
    j[DEMO_KEY(QMClockInPageModel, medal)] = medalIndex >= 0 ? signMedalJson(r, medalIndex, streak) : Json{{DEMO_KEY(QMClockInMedalModel, identifier), 0}, {DEMO_KEY(QMClockInMedalModel, title), ""}, {DEMO_KEY(QMClockInMedalModel, needDays), 0}, {DEMO_KEY(QMClockInMedalModel, imageUrlString), ""}, {DEMO_KEY(QMClockInMedalModel, hasGot), 0}};
    j[DEMO_KEY(QMClockInPageModel, prizeModel)] = Json{{DEMO_KEY(QMClockInPrizeModel, identifier), 0}, {DEMO_KEY(QMClockInPrizeModel, userId), r.uid}, {DEMO_KEY(QMClockInPrizeModel, startTime), 0}, {DEMO_KEY(QMClockInPrizeModel, endTime), 0}, {DEMO_KEY(QMClockInPrizeModel, prizeName), ""}, {DEMO_KEY(QMClockInPrizeModel, effective), 0}, {DEMO_KEY(QMClockInPrizeModel, imageUrlString), ""}, {DEMO_KEY(QMClockInPrizeModel, decString), ""}, {DEMO_KEY(QMClockInPrizeModel, prizeType), 0}};
    j[DEMO_KEY(QMClockInNewModel, shareTitle)] = "我在 Larkwell 坚持配音打卡" + std::to_string(streak) + "天";
    j[DEMO_KEY(QMClockInNewModel, shareContent)] = "快来和我一起坚持配音打卡吧";
    j[DEMO_KEY(QMClockInNewModel, shareImageUrlString)] = fileURL(r, signMedalKey(1, true));
    j[DEMO_KEY(QMClockInNewModel, shareUrlString)] = pageURL(r, "sign", r.uid);
    // The paged map's reading.
    j[DEMO_KEY(QMClockInPageModel, todayClockInStatus)] = signedToday ? 1 : 0;
    j[DEMO_KEY(QMClockInPageModel, encourageWord)] = streak > 0 ? "继续坚持，下一个宝箱就在前面" : "每天配一段，进步看得见";
    j[DEMO_KEY(QMClockInPageModel, daysPerpage)] = 28;
    j[DEMO_KEY(QMClockInPageModel, smallChestLocation)] = "7,14,21";
    j[DEMO_KEY(QMClockInPageModel, bigChestLocation)] = "28";
    j[DEMO_KEY(QMClockInPageModel, autoClockIn)] = apiInt(state, "auto_open") != 0;
    return ok(j);
}

// Clocks in today (once): every seventh day of a streak opens a chest with a make-up card.
bool signRecord(FMDatabase& d, long long uid, long long day, long long at) {
    if (!d.executeUpdate("INSERT OR IGNORE INTO signs (uid, day, created) VALUES (?, ?, ?)", {uid, day, at})) return false;
    if (d.changes() != 1) return true;
    auto rows = d.executeQuery("SELECT day FROM signs WHERE uid = ? ORDER BY day DESC", {uid});
    std::vector<long long> days;
    if (rows) {
        for (const auto& row : *rows) days.push_back(apiInt(row, "day"));
    }
    const long long streak = signStreak(days, signDayStart(at));
    if (streak > 0 && streak % 7 == 0) {
        return d.executeUpdate("INSERT OR IGNORE INTO sign_state (uid, cards, auto_open, boxes) VALUES (?, 1, 0, 0)", {uid}) &&
               d.executeUpdate("UPDATE sign_state SET cards = cards + 1, boxes = boxes + 1 WHERE uid = ?", {uid});
    }
    return true;
}

Json signToday(DemoContext& c, const DemoRequest& r) {
    const long long t = now();
    if (!c.store.transaction([&](FMDatabase& d) { return signRecord(d, r.uid, signDayStart(t), t); })) return refused("打卡失败，请重试");
    return ok(Json{{"day", signStreak(signDays(c.store, r.uid), signDayStart(t))}}, "打卡成功");
}

// A make-up: one of the six days before today, after registration, not yet clocked in, for a card.
Json signMakeUp(DemoContext& c, const DemoRequest& r) {
    const std::string text = r.text("time");
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789.") != std::string::npos) return refused("参数错误");
    const double when = std::strtod(text.c_str(), nullptr);
    const long long day = signDayStart(static_cast<long long>(when));
    const long long today = signDayStart(now());
    if (day >= today || day < today - 6 * kSignDay) return refused("只能补签最近七天内的日子");
    auto user = apiUser(c.store, r.uid).value_or(Json::object());
    if (day + kSignDay <= apiInt(user, "created")) return refused("注册之前的日子不能补签");
    signState(c.store, r.uid);
    std::string why;
    bool done = c.store.transaction([&](FMDatabase& d) {
        auto state = d.executeQuery("SELECT cards FROM sign_state WHERE uid = ?", {r.uid});
        if (!state || state->empty() || apiInt(state->front(), "cards") < 1) {
            why = "补签卡不足";
            return false;
        }
        auto taken = d.executeQuery("SELECT 1 AS yes FROM signs WHERE uid = ? AND day = ?", {r.uid, day});
        if (taken && !taken->empty()) {
            why = "这一天已经打过卡了";
            return false;
        }
        return d.executeUpdate("UPDATE sign_state SET cards = cards - 1 WHERE uid = ?", {r.uid}) && signRecord(d, r.uid, day, day + 3600);
    });
    if (!done) return refused(why.empty() ? "补签失败，请重试" : why);
    return ok(nullptr, "补签成功");
}

Json signAutoOpen(DemoContext& c, const DemoRequest& r) {
    signState(c.store, r.uid);
    if (!c.store.update("UPDATE sign_state SET auto_open = 1 WHERE uid = ?", {r.uid})) return refused("操作失败");
    return ok(Json{{"if_open", 1}}, "已开启自动打卡");
}

Json signTodayUsers(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r);
    const long long today = signDayStart(now());
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT s.uid, u.nickname, u.avatar_key FROM signs s JOIN users u ON u.id = s.uid WHERE s.day = ? "
                                         "ORDER BY s.created DESC LIMIT ? OFFSET ?",
                                         {today, rows, start})) {
        list.push_back(Json{{DEMO_KEY(QMClockInUserModel, userID), apiInt(row, "uid")}, {DEMO_KEY(QMClockInUserModel, nickname), apiText(row, "nickname")}, {DEMO_KEY(QMClockInUserModel, avatarUrlString), fileURL(r, apiText(row, "avatar_key"))}});
    }
    return ok(Json{{DEMO_KEY(QMClockInUserListModel, totalCount), apiCount(c.store, "SELECT count(*) AS n FROM signs WHERE day = ?", {today})}, {DEMO_KEY(QMClockInUserListModel, usersArray), list}});
}

// Three months of records: this month, the one before and the one before that (UTC+8), and the
// streak that ran up to the start of those months.
Json signRecords(DemoContext& c, const DemoRequest& r) {
    const long long t = now() + kSignZone;
    std::time_t shifted = static_cast<std::time_t>(t);
    std::tm parts{};
    gmtime_r(&shifted, &parts);
    auto monthStart = [&](int back) {
        std::tm m{};
        m.tm_year = parts.tm_year;
        m.tm_mon = parts.tm_mon - back;
        m.tm_mday = 1;
        return static_cast<long long>(timegm(&m)) - kSignZone;
    };
    const long long now0 = monthStart(0), second = monthStart(1), first = monthStart(2);
    Json nowMonth = Json::array(), secondMonth = Json::array(), startMonth = Json::array();
    auto days = signDays(c.store, r.uid);
    for (long long day : days) {
        Json entry{{"time", day + 3600}};
        if (day >= now0) nowMonth.push_back(entry);
        else if (day >= second) secondMonth.push_back(entry);
        else if (day >= first) startMonth.push_back(entry);
    }
    return ok(Json{{DEMO_KEY(QMClockInRecordModel, continousCountBeforeTwoMonth), signStreak(days, first - kSignDay)},
                   {DEMO_KEY(QMClockInRecordModel, currentMonthRecord), nowMonth},
                   {DEMO_KEY(QMClockInRecordModel, previousMonthRecord), secondMonth},
                   {DEMO_KEY(QMClockInRecordModel, beforePreviousMonthRecord), startMonth}});
}

Json signMyBox(DemoContext& c, const DemoRequest& r) {
    long long uid = r.uid;
    if (const auto target = demoParams<activity::BoxParams>(r).targetId; target && !target->empty()) {
        const auto id = demoWholeNumber(*target);
        if (!id) return refused("参数错误");
        uid = *id;
        if (!apiUser(c.store, uid)) return refused("用户不存在");
    }
    if (uid == 0) return refused("请先登录");
    return ok(signBox(c, r, uid));
}

}  // namespace

bool demoSeedSignMedals(DemoStore& store, std::string* error) {
    const std::string work = store.folder() + "/seeding-medals";
    std::error_code ec;
    for (long i = 0; i < long(std::size(kSignMedals)); ++i) {
        for (bool earned : {true, false}) {
            if (store.pathOfKey(signMedalKey(i, earned))) continue;
            std::filesystem::create_directories(work, ec);
            const std::string path = work + "/medal.png";
            const auto& medal = kSignMedals[i];
            if (!demo_media::makeEmblem(path, "medal", std::to_string(medal.days), 160, medal.red, medal.green, medal.blue, !earned,
                                        error) ||
                !store.putFileFromPath(signMedalKey(i, earned), path, error))
                return false;
        }
    }
    std::filesystem::remove_all(work, ec);
    return true;
}

// A published work clocks its author in for the day (in the publishing transaction).
bool demoClockInOnPublish(FMDatabase& d, long long uid, long long at) { return signRecord(d, uid, signDayStart(at), at); }

std::map<std::string, DemoApiEntry> demoActivitiesApis() {
    return {
        {QMActivityEndpoints::hotActivity.route.apiName, apiOpen(activityHot)},
        {QMActivityEndpoints::joinActivity.route.apiName, apiLoggedIn(activityJoin)},
        {QMActivityEndpoints::pointPic.route.apiName, apiOpen(activityGuidePicture)},
        {QMActivityEndpoints::officialList.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return contestList(c, r, true); })},
        {QMActivityEndpoints::originalList.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return contestList(c, r, false); })},
        {QMActivityEndpoints::contestDetail.route.apiName, apiOpen(contestDetail)},
        {QMActivityEndpoints::showTop.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return contestWorks(c, r, true); })},
        {QMActivityEndpoints::newShow.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return contestWorks(c, r, false); })},
        {QMActivityEndpoints::joinList.route.apiName, apiOpen(contestPlayers)},
        {QMActivityEndpoints::join.route.apiName, apiLoggedIn(contestJoin)},
        {QMActivityEndpoints::contestAdd.route.apiName, apiLoggedIn(contestAdd)},
        {QMActivityEndpoints::talentCheck.route.apiName, apiLoggedIn(talentCheck)},
        {QMActivityEndpoints::applyReview.route.apiName, apiLoggedIn(talentReview)},
        {QMActivityEndpoints::apply.route.apiName, apiLoggedIn(talentApply)},
        {QMActivityEndpoints::reportShare.route.apiName, apiLoggedIn(talentShared)},
        {QMActivityEndpoints::signPage.route.apiName, apiLoggedIn(signPage)},
        {QMActivityEndpoints::signDo.route.apiName, apiLoggedIn(signToday)},
        {QMActivityEndpoints::myBox.route.apiName, apiOpen(signMyBox)},
        {QMActivityEndpoints::signOpen.route.apiName, apiLoggedIn(signAutoOpen)},
        {QMActivityEndpoints::signSupply.route.apiName, apiLoggedIn(signMakeUp)},
        {QMActivityEndpoints::dailyRecord.route.apiName, apiOpen(signTodayUsers)},
        {QMActivityEndpoints::recordList.route.apiName, apiLoggedIn(signRecords)},
    };
}
