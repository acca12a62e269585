// The demo server's paid lessons: two entrance tiles (Chinese and foreign teachers), lessons by
// kind in hot or new order and by teacher, the lesson detail with its slides and slide-card
// archive, buyers and comments in pages, buying from the wallet balance (refused when it is too
// low or the lesson is off sale) and the learner's own lessons.
//
// The content is made once per data folder: teacher pictures, covers, slide pictures and, per
// lesson, a zip archive of its slide cards, all drawn here by the project's own code.
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FileIO.h"
#include "platform/store/ZipWriter.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "src/lessons/api/QMMyCourseListModel.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoMedia.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SeedTeacher {
    long long id;
    std::string nickname;
    long long secondsTaught;
    double red, green, blue;
    bool woman;   // as the portrait and the lesson covers draw the teacher
};

struct SeedLesson {
    long long id;
    long long teacher;
    long type;   // 1 Chinese teachers, 2 foreign teachers
    std::string title, headline, description;
    std::string price, oldPrice;
    long minutes;
    long validMonths;
    long onSale;
    int slides;
    double red, green, blue;
};

struct SeedJoin {
    long long lesson, uid;
    long minutesLeft;
    long state;          // 1 running, 2 and 3 ended
    long long daysAgo;
};

struct SeedComment {
    long long lesson, uid;
    std::string content;
    long long hoursAgo;
};

const std::vector<SeedTeacher>& seedTeachers() {
    static const std::vector<SeedTeacher> teachers = {
        {2001, "Emma Wilson", 5400 * 40, 0.85, 0.4, 0.45, true},
        {2002, "Daniel Brooks", 3600 * 75, 0.3, 0.45, 0.8, false},
        {2003, "王老师", 3600 * 120 + 1800, 0.35, 0.65, 0.4, true},
    };
    return teachers;
}

const std::vector<SeedLesson>& seedLessons() {
    static const std::vector<SeedLesson> lessons = {
        {1, 2001, 2, "Everyday English Conversation", "和Emma一起练地道口语",
         "从问候、点餐到问路，十个最常见的生活场景，每一课都有情景对话和跟读练习。课上老师会根据你的发音实时纠正，"
         "课后留有复习卡片。适合有一定基础、想开口说英语的同学。每节课二十五分钟，可在有效期内随时预约。",
         "199.00", "299.00", 300, 6, 1, 6, 0.9, 0.55, 0.3},
        {2, 2001, 2, "Travel English", "出国旅行必备英语", "机场、酒店、购物和求助，旅途中用得上的句子。", "99.50", "0", 120,
         3, 1, 4, 0.3, 0.65, 0.85},
        {3, 2002, 2, "Business Meetings", "商务会议英语", "会议开场、表达观点、礼貌地反对与总结。", "1999.50", "2999", 600, 12,
         1, 5, 0.4, 0.4, 0.55},
        {4, 2003, 1, "英语音标入门", "四十八个音标一次学会", "元音、辅音和常见的连读规则。", "49.00", "", 60, 3, 1, 3, 0.55,
         0.75, 0.35},
        {5, 2003, 1, "语法精讲", "时态与从句", "十六种时态和三大从句，配练习讲解。", "79.00", "99.00", 180, 6, 0, 3, 0.7, 0.5,
         0.7},
    };
    return lessons;
}

// What each slide of a lesson teaches: a sentence (or a sound with its words) and its Chinese,
// one a slide in page order.
const std::vector<std::pair<std::string, std::string>>& slideLines(long long lesson) {
    static const std::map<long long, std::vector<std::pair<std::string, std::string>>> lines = {
        {1,
         {{"Nice to meet you.", "很高兴认识你。"},
          {"Could I have a coffee, please?", "请给我一杯咖啡好吗？"},
          {"Excuse me, where is the station?", "打扰一下，车站在哪里？"},
          {"How much is this?", "这个多少钱？"},
          {"What do you do at the weekend?", "你周末做什么？"},
          {"See you tomorrow!", "明天见！"}}},
        {2,
         {{"I'd like to check in, please.", "我想办理入住。"},
          {"Which gate does the flight leave from?", "航班从哪个登机口出发？"},
          {"Can I pay by card?", "可以刷卡吗？"},
          {"Could you help me, please?", "你能帮帮我吗？"}}},
        {3,
         {{"Let's get started.", "我们开始吧。"},
          {"In my view, we should wait.", "在我看来，我们应该再等等。"},
          {"I see your point, but...", "我明白你的意思，但是……"},
          {"Could you say more about that?", "你能再详细说说吗？"},
          {"To sum up, we agree on the plan.", "总之，我们同意这个计划。"}}},
        {4, {{"/iː/  see · tea · meet", "长元音 /iː/"}, {"/æ/  cat · bag · hand", "短元音 /æ/"}, {"/θ/  think · three", "咬舌音 /θ/"}}},
        {5,
         {{"I have lived here for two years.", "现在完成时"},
          {"If it rains, we will stay at home.", "条件状语从句"},
          {"The book that I read was great.", "定语从句"}}},
    };
    static const std::vector<std::pair<std::string, std::string>> none;
    auto found = lines.find(lesson);
    return found == lines.end() ? none : found->second;
}

const std::vector<SeedJoin>& seedJoins() {
    static const std::vector<SeedJoin> joins = {
        {1, 1002, 240, 1, 20}, {1, 1003, 300, 1, 3}, {4, 1003, 0, 2, 120}, {5, 1002, 90, 1, 40},
    };
    return joins;
}

const std::vector<SeedComment>& seedComments() {
    static const std::vector<SeedComment> comments = {
        {1, 1002, "Emma老师非常耐心，发音纠正得很细。", 30},
        {1, 1003, "情景对话很实用，上完两节课已经敢开口了！", 5},
        {1, 1002, "", 2},   // an empty comment the app leaves out
        {4, 1003, "音标讲得清楚，适合零基础。", 200},
    };
    return comments;
}

std::string lessonKey(long long lesson, const std::string& name) { return "lessons/" + std::to_string(lesson) + "/" + name; }
std::string slideKey(long long lesson, int slide) { return lessonKey(lesson, "slides/" + std::to_string(slide) + ".png"); }
// Each lesson's archive has its own file name: the app keeps archives by name in one folder.
std::string archiveKey(long long lesson) { return lessonKey(lesson, "lesson" + std::to_string(lesson) + "_cards.zip"); }
std::string teacherKey(long long teacher) { return "lessons/teachers/" + std::to_string(teacher) + ".png"; }

void ensureLessonSchema(DemoStore& store) {
    store.update("CREATE TABLE IF NOT EXISTS lesson_teachers (id INTEGER PRIMARY KEY, nickname TEXT NOT NULL,"
                 " avatar_key TEXT NOT NULL, total_online INTEGER NOT NULL)",
                 {});
    store.update("CREATE TABLE IF NOT EXISTS lessons (id INTEGER PRIMARY KEY, tch_id INTEGER NOT NULL, type INTEGER NOT NULL,"
                 " title TEXT NOT NULL, headline TEXT NOT NULL, description TEXT NOT NULL, price TEXT NOT NULL,"
                 " old_price TEXT NOT NULL, total_time INTEGER NOT NULL, valid_months INTEGER NOT NULL,"
                 " buy_status INTEGER NOT NULL, cover_key TEXT NOT NULL, archive_key TEXT NOT NULL, slides INTEGER NOT NULL,"
                 " created INTEGER NOT NULL)",
                 {});
    store.update("CREATE TABLE IF NOT EXISTS lesson_joins (id INTEGER PRIMARY KEY AUTOINCREMENT, lesson_id INTEGER NOT NULL,"
                 " uid INTEGER NOT NULL, lesson_time INTEGER NOT NULL, end_time INTEGER NOT NULL, state INTEGER NOT NULL,"
                 " created INTEGER NOT NULL, UNIQUE (lesson_id, uid))",
                 {});
    store.update("CREATE TABLE IF NOT EXISTS lesson_comments (id INTEGER PRIMARY KEY AUTOINCREMENT, lesson_id INTEGER NOT NULL,"
                 " uid INTEGER NOT NULL, content TEXT NOT NULL, created INTEGER NOT NULL)",
                 {});
}

// "yyyy-MM-dd HH:mm:ss" in China time, as comment times travel.
std::string lessonSecondsText(long long unixSeconds) {
    std::time_t shanghai = static_cast<std::time_t>(unixSeconds + 8 * 3600);
    std::tm parts{};
    gmtime_r(&shanghai, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return buffer;
}

long long lessonInt(const Json& row, const char* key) { return longLongValue(jsonAt(row, key)); }
std::string lessonText(const Json& row, const char* key) { return stringValue(jsonAt(row, key)); }

std::pair<long long, long long> lessonPage(const DemoRequest& r) {
    return {std::max(0LL, r.number("start", 0)), std::clamp(r.number("rows", 20), 1LL, 50LL)};
}

std::optional<Json> findLesson(DemoStore& store, long long id) { return store.row("SELECT * FROM lessons WHERE id = ?", {id}); }
std::optional<Json> findLessonJoin(DemoStore& store, long long lesson, long long uid) {
    if (uid == 0) return std::nullopt;
    return store.row("SELECT * FROM lesson_joins WHERE lesson_id = ? AND uid = ?", {lesson, uid});
}
long long lessonBuyers(DemoStore& store, long long lesson) {
    auto found = store.row("SELECT COUNT(*) AS n FROM lesson_joins WHERE lesson_id = ?", {lesson});
    return found ? lessonInt(*found, "n") : 0;
}
Json lessonTeacher(DemoStore& store, long long teacher) {
    return store.row("SELECT * FROM lesson_teachers WHERE id = ?", {teacher}).value_or(Json::object());
}

// A lesson as the list rows read it.
Json lessonListRow(DemoContext& c, const DemoRequest& r, const Json& lesson) {
    const long long id = lessonInt(lesson, "id");
    const std::string cover = demo_reply::fileURL(r, lessonText(lesson, "cover_key"));
    return {{DEMO_KEY(QMTeacherCourseListModel, ID), std::to_string(id)},
            {DEMO_KEY(QMTeacherCourseListModel, courseid), std::to_string(id)},
            {DEMO_KEY(QMTeacherCourseListModel, isBuy), findLessonJoin(c.store, id, r.uid) ? 1 : 0},
            {DEMO_KEY(QMTeacherCourseListModel, courseTitle), lessonText(lesson, "title")},
            {DEMO_KEY(QMTeacherCourseListModel, pic), cover},
            {DEMO_KEY(QMTeacherCourseListModel, cover), cover},
            {DEMO_KEY(QMTeacherCourseListModel, totalTime), std::to_string(lessonInt(lesson, "total_time"))},
            {DEMO_KEY(QMTeacherCourseListModel, pricetype), "1"},
            {DEMO_KEY(QMTeacherCourseListModel, price), lessonText(lesson, "price")},
            {DEMO_KEY(QMTeacherCourseListModel, oldPrice), lessonText(lesson, "old_price")},
            {DEMO_KEY(QMTeacherCourseListModel, teacherId), std::to_string(lessonInt(lesson, "tch_id"))},
            {DEMO_KEY(QMTeacherCourseListModel, courseBuyers), std::to_string(lessonBuyers(c.store, id))}};
}

Json lessonListOf(DemoContext& c, const DemoRequest& r, const std::vector<Json>& rows) {
    Json list = Json::array();
    for (const auto& lesson : rows) list.push_back(lessonListRow(c, r, lesson));
    return list;
}

Json apiLessonBlock(DemoContext&, const DemoRequest& r) {
    return demo_reply::ok(Json::array({{{"pic", demo_reply::fileURL(r, "lessons/block1.png")}, {"title", "中教课程"}, {"type", 1}},
                                       {{"pic", demo_reply::fileURL(r, "lessons/block2.png")}, {"title", "外教课程"}, {"type", 2}}}));
}

// Lessons of one kind: "hot" by buyers, "new" by creation.
Json apiLessonItems(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = lessonPage(r);
    const std::string order = demoParams<QMLessonItemsParams>(r).order == "new"
                                  ? "created DESC, id DESC"
                                  : "(SELECT COUNT(*) FROM lesson_joins j WHERE j.lesson_id = lessons.id) DESC, id";
    return demo_reply::ok(lessonListOf(c, r,
                                 c.store.query("SELECT * FROM lessons WHERE type = ? ORDER BY " + order + " LIMIT ? OFFSET ?",
                                               {r.number("type", 1), rows, start})));
}

Json apiLessonsOfTeacher(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = lessonPage(r);
    return demo_reply::ok(lessonListOf(c, r,
                                 c.store.query("SELECT * FROM lessons WHERE tch_id = ? ORDER BY id LIMIT ? OFFSET ?",
                                               {r.number("tch_id"), rows, start})));
}

Json apiLessonDetail(DemoContext& c, const DemoRequest& r) {
    const long long id = r.number("lesson_id");
    auto lesson = findLesson(c.store, id);
    if (!lesson) return demo_reply::refused("课程不存在");
    const Json teacher = lessonTeacher(c.store, lessonInt(*lesson, "tch_id"));
    auto join = findLessonJoin(c.store, id, r.uid);
    Json slides = Json::array();
    for (long long n = 1; n <= lessonInt(*lesson, "slides"); ++n) slides.push_back(demo_reply::fileURL(r, slideKey(id, static_cast<int>(n))));
    slides.push_back("");   // the server's lists end with an empty entry
    const long long created = lessonInt(*lesson, "created");
    return demo_reply::ok({{DEMO_KEY(QMCoursewareDetailModel, courseID), id},
                           {DEMO_KEY(QMCoursewareDetailModel, title), lessonText(*lesson, "title")},
                           {DEMO_KEY(QMCoursewareDetailModel, headline), lessonText(*lesson, "headline")},
                           {DEMO_KEY(QMCoursewareDetailModel, desc), lessonText(*lesson, "description")},
                           {DEMO_KEY(QMCoursewareDetailModel, cover), demo_reply::fileURL(r, lessonText(*lesson, "cover_key"))},
                           {DEMO_KEY(QMCoursewareDetailModel, price), lessonText(*lesson, "price")},
                           {DEMO_KEY(QMCoursewareDetailModel, oldPrice), lessonText(*lesson, "old_price")},
                           {DEMO_KEY(QMCoursewareDetailModel, pricetype), 1},
                           {DEMO_KEY(QMCoursewareDetailModel, buyStatus), lessonInt(*lesson, "buy_status")},
                           {DEMO_KEY(QMCoursewareDetailModel, isBuy), join ? 1 : 0},
                           {DEMO_KEY(QMCoursewareDetailModel, state), join ? lessonInt(*join, "state") : 0},
                           {DEMO_KEY(QMCoursewareDetailModel, totalTime), lessonInt(*lesson, "total_time")},
                           {DEMO_KEY(QMCoursewareDetailModel, lessonTime), join ? std::to_string(lessonInt(*join, "lesson_time")) : "0"},
                           {DEMO_KEY(QMCoursewareDetailModel, endTime), join ? std::to_string(lessonInt(*join, "end_time"))
                                             : std::to_string(lessonInt(*lesson, "valid_months"))},
                           {DEMO_KEY(QMCoursewareDetailModel, file), slides},
                           {DEMO_KEY(QMCoursewareDetailModel, filePath), demo_reply::fileURL(r, lessonText(*lesson, "archive_key"))},
                           {DEMO_KEY(QMCoursewareDetailModel, curNum), lessonBuyers(c.store, id)},
                           {DEMO_KEY(QMCoursewareDetailModel, tchID), lessonInt(*lesson, "tch_id")},
                           {DEMO_KEY(QMCoursewareDetailModel, uc_id), std::to_string(lessonInt(*lesson, "tch_id"))},
                           {DEMO_KEY(QMCoursewareDetailModel, nickname), lessonText(teacher, "nickname")},
                           {DEMO_KEY(QMCoursewareDetailModel, avatar), demo_reply::fileURL(r, lessonText(teacher, "avatar_key"))},
                           {DEMO_KEY(QMCoursewareDetailModel, totalOnline), std::to_string(lessonInt(teacher, "total_online"))},
                           {DEMO_KEY(QMCoursewareDetailModel, shareUrl), demo_reply::pageURL(r, "lesson", id)},
                           {DEMO_KEY(QMCoursewareDetailModel, status), 1},
                           {DEMO_KEY(QMCoursewareDetailModel, createTime), created},
                           {DEMO_KEY(QMCoursewareDetailModel, updateTime), created}});
}

Json apiLessonBuyers(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = lessonPage(r);
    Json list = Json::array();
    for (const auto& join : c.store.query("SELECT j.id, j.uid, j.created, u.nickname, u.avatar_key FROM lesson_joins j"
                                          " JOIN users u ON u.id = j.uid WHERE j.lesson_id = ?"
                                          " ORDER BY j.created DESC, j.id DESC LIMIT ? OFFSET ?",
                                          {r.number("lesson_id"), rows, start})) {
        list.push_back({{DEMO_KEY(QMCoursewareDetailJoinMemberModel, memberID), lessonInt(join, "id")},
                        {DEMO_KEY(QMCoursewareDetailJoinMemberModel, uid), lessonInt(join, "uid")},
                        {DEMO_KEY(QMCoursewareDetailJoinMemberModel, nickname), lessonText(join, "nickname")},
                        {DEMO_KEY(QMCoursewareDetailJoinMemberModel, avatar), demo_reply::fileURL(r, lessonText(join, "avatar_key"))},
                        {DEMO_KEY(QMCoursewareDetailJoinMemberModel, createTime), lessonInt(join, "created")}});
    }
    return demo_reply::ok(list);
}

Json apiLessonComments(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = lessonPage(r);
    Json list = Json::array();
    for (const auto& comment : c.store.query("SELECT c.uid, c.content, c.created, u.nickname, u.avatar_key FROM lesson_comments c"
                                             " JOIN users u ON u.id = c.uid WHERE c.lesson_id = ?"
                                             " ORDER BY c.created DESC, c.id DESC LIMIT ? OFFSET ?",
                                             {r.number("lesson_id"), rows, start})) {
        list.push_back({{DEMO_KEY(QMCoursewareDetailCommentModel, uid), std::to_string(lessonInt(comment, "uid"))},
                        {DEMO_KEY(QMCoursewareDetailCommentModel, nickname), lessonText(comment, "nickname")},
                        {DEMO_KEY(QMCoursewareDetailCommentModel, avatar), demo_reply::fileURL(r, lessonText(comment, "avatar_key"))},
                        {DEMO_KEY(QMCoursewareDetailCommentModel, createTime), lessonSecondsText(lessonInt(comment, "created"))},
                        {DEMO_KEY(QMCoursewareDetailCommentModel, content), lessonText(comment, "content")}});
    }
    return demo_reply::ok(list);
}

// Buying: paid from the balance in one transaction with the purchase. A balance too low is
// "error_type" 1; a lesson off sale is another refusal, in words.
Json apiLessonJoin(DemoContext& c, const DemoRequest& r) {
    const long long id = r.number("lesson_id");
    auto lesson = findLesson(c.store, id);
    if (!lesson) return demo_reply::refused("课程不存在");
    if (findLessonJoin(c.store, id, r.uid)) return demo_reply::ok({{"is_buy", 1}}, "已购买");
    if (lessonInt(*lesson, "buy_status") != 1) return demo_reply::ok({{"is_buy", 0}, {"error_type", 0}}, "课程已下架");
    const long long now = demo_reply::now();
    const long long end = now + lessonInt(*lesson, "valid_months") * 30 * 86400;
    const auto paid = demoWalletPay(c.store, r.uid, demoCents(lessonText(*lesson, "price")), "购买课程：" + lessonText(*lesson, "title"),
                                    [&](FMDatabase& d) {
                                        return d.executeUpdate("INSERT INTO lesson_joins (lesson_id, uid, lesson_time, end_time,"
                                                               " state, created) VALUES (?, ?, ?, ?, 1, ?)",
                                                               {id, r.uid, lessonInt(*lesson, "total_time"), end, now});
                                    });
    if (paid == DemoPayment::TooLittle) return demo_reply::ok({{"is_buy", 0}, {"error_type", 1}}, "余额不足");
    if (paid == DemoPayment::Failed) return demo_reply::refused("购买失败，请稍后再试");
    c.log(format("lesson %lld bought by %lld", id, r.uid));
    return demo_reply::ok({{"is_buy", 1}}, "购买成功");
}

Json apiMyLessons(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = lessonPage(r);
    Json list = Json::array();
    for (const auto& join : c.store.query("SELECT j.id AS join_id, j.uid, j.created, j.lesson_time, j.end_time, j.state, l.*"
                                          " FROM lesson_joins j JOIN lessons l ON l.id = j.lesson_id WHERE j.uid = ?"
                                          " ORDER BY j.created DESC, j.id DESC LIMIT ? OFFSET ?",
                                          {r.uid, rows, start})) {
        const Json teacher = lessonTeacher(c.store, lessonInt(join, "tch_id"));
        list.push_back({{DEMO_KEY(QMMyCourseListModel, ID), std::to_string(lessonInt(join, "join_id"))},
                        {DEMO_KEY(QMMyCourseListModel, buyerId), std::to_string(lessonInt(join, "join_id"))},
                        {DEMO_KEY(QMMyCourseListModel, userId), std::to_string(lessonInt(join, "uid"))},
                        {DEMO_KEY(QMMyCourseListModel, createTime), std::to_string(lessonInt(join, "created"))},
                        {DEMO_KEY(QMMyCourseListModel, courseTitle), lessonText(join, "title")},
                        {DEMO_KEY(QMMyCourseListModel, lessonId), std::to_string(lessonInt(join, "id"))},
                        {DEMO_KEY(QMMyCourseListModel, teacherId), std::to_string(lessonInt(join, "tch_id"))},
                        {DEMO_KEY(QMMyCourseListModel, price), lessonText(join, "price")},
                        {DEMO_KEY(QMMyCourseListModel, totalTime), std::to_string(lessonInt(join, "total_time"))},
                        {DEMO_KEY(QMMyCourseListModel, leftTime), std::to_string(lessonInt(join, "lesson_time"))},
                        {DEMO_KEY(QMMyCourseListModel, endTime), std::to_string(lessonInt(join, "end_time"))},
                        {DEMO_KEY(QMMyCourseListModel, courseStatus), std::to_string(lessonInt(join, "state"))},
                        {DEMO_KEY(QMMyCourseListModel, cover), demo_reply::fileURL(r, lessonText(join, "cover_key"))},
                        {DEMO_KEY(QMMyCourseListModel, uc_id), std::to_string(lessonInt(join, "tch_id"))},
                        {DEMO_KEY(QMMyCourseListModel, file_path), demo_reply::fileURL(r, lessonText(join, "archive_key"))},
                        {DEMO_KEY(QMMyCourseListModel, nickname), lessonText(teacher, "nickname")},
                        {DEMO_KEY(QMMyCourseListModel, avatar), demo_reply::fileURL(r, lessonText(teacher, "avatar_key"))}});
    }
    return demo_reply::ok(list);
}

DemoApiEntry lessonOpen(DemoHandler h) { return DemoApiEntry{std::move(h), false, true}; }
DemoApiEntry lessonLoggedIn(DemoHandler h) { return DemoApiEntry{std::move(h), true, true}; }

}  // namespace

std::map<std::string, DemoApiEntry> demoLessonApis() {
    return {
        {QMLessonEndpoints::blocks.route.apiName, lessonOpen(apiLessonBlock)},
        {QMLessonEndpoints::items.route.apiName, lessonOpen(apiLessonItems)},
        {QMLessonEndpoints::teacherLessons.route.apiName, lessonOpen(apiLessonsOfTeacher)},
        {QMLessonEndpoints::detail.route.apiName, lessonOpen(apiLessonDetail)},
        {QMLessonEndpoints::buyers.route.apiName, lessonOpen(apiLessonBuyers)},
        {QMLessonEndpoints::comments.route.apiName, lessonOpen(apiLessonComments)},
        {QMLessonEndpoints::join.route.apiName, lessonLoggedIn(apiLessonJoin)},
        {QMLessonEndpoints::myLessons.route.apiName, lessonLoggedIn(apiMyLessons)},
    };
}

// The slides of every lesson, each also a card of the lesson's archive, in page order: a page
// of the lesson with its sentence and the Chinese. Drawn once per data folder, also over the
// numbers on a colour a folder seeded before has under the same keys.
namespace {
bool drawLessonSlides(DemoStore& store, const std::string& work, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(work, ec);
    for (const auto& lesson : seedLessons()) {
        const std::string archive = work + "/cards.zip";
        auto zip = ZipWriter::create(archive);
        if (!zip || !zip->addFolder("cards")) {
            if (error) *error = "the slide archive " + archive + " cannot be written";
            return false;
        }
        const auto& lines = slideLines(lesson.id);
        for (int n = 1; n <= lesson.slides; ++n) {
            const std::string path = work + "/slide.png";
            const auto& line = lines.at(std::size_t(n - 1) % lines.size());
            if (!demo_media::makeSlide(path, lesson.title, n, lesson.slides, line.first, line.second, 480, 360, lesson.red, lesson.green,
                                       lesson.blue, error) ||
                !store.putFileFromPath(slideKey(lesson.id, n), path, error)) {
                return false;
            }
            auto bytes = FileIO::readFile(path);
            // Pictures are compressed already: stored as they are.
            if (!bytes || !zip->addFile(format("cards/%d.png", n), *bytes, false)) {
                if (error) *error = "the slide archive " + archive + " cannot be written";
                return false;
            }
        }
        if (!zip->close() || !store.putFileFromPath(archiveKey(lesson.id), archive, error)) {
            if (error && error->empty()) *error = "the slide archive " + archive + " cannot be written";
            return false;
        }
    }
    if (!store.update("INSERT OR REPLACE INTO meta (key, value) VALUES ('lesson_slides', '1')", {})) {
        if (error) *error = "the lesson slides could not be recorded";
        return false;
    }
    return true;
}

// The covers of the lessons: a classroom with the lesson's first sentence on the board and its
// teacher beside it, the course entrance's blocks as classrooms too, and the teachers' portraits. Drawn once per data folder, also over the headlines on a colour a folder
// seeded before has under the same keys.
bool drawLessonCovers(DemoStore& store, std::string* error) {
    return demoDrawOnce(store, "lesson_covers", "lesson covers", [&](const std::string& path) {
        for (const auto& lesson : seedLessons()) {
            bool woman = true;
            for (const auto& teacher : seedTeachers())
                if (teacher.id == lesson.teacher) woman = teacher.woman;
            // The lists show a cover cut to 4:3: board and teacher keep to that middle.
            if (!demo_media::makeLessonCover(path, slideLines(lesson.id).front().first, woman, 480, 270, lesson.red, lesson.green,
                                             lesson.blue, error, 0.75) ||
                !store.putFileFromPath(lessonKey(lesson.id, "cover.png"), path, error)) {
                return false;
            }
        }
        // The teachers' portraits.
        for (const auto& teacher : seedTeachers()) {
            if (!demo_media::makePortrait(path, 160, teacher.woman, teacher.red, teacher.green, teacher.blue, error) ||
                !store.putFileFromPath(teacherKey(teacher.id), path, error)) {
                return false;
            }
        }
        // The course entrance's two blocks: the Chinese teachers' lessons and the foreign teachers'.
        return demo_media::makeLessonCover(path, "我们一起学英语！", true, 480, 225, 0.9, 0.5, 0.3, error) &&
               store.putFileFromPath("lessons/block1.png", path, error) &&
               demo_media::makeLessonCover(path, "Let's speak English!", false, 480, 225, 0.3, 0.55, 0.9, error) &&
               store.putFileFromPath("lessons/block2.png", path, error);
    }, error);
}
}  // namespace

bool demoSeedLessons(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error) {
    ensureLessonSchema(store);
    const std::string work = store.folder() + "/seeding-lessons";
    if (store.row("SELECT value FROM meta WHERE key = 'lessons_seeded'", {})) {
        std::error_code ec;
        const bool drawn = (store.row("SELECT value FROM meta WHERE key = 'lesson_slides'", {}) || drawLessonSlides(store, work, error)) &&
                           drawLessonCovers(store, error);
        std::filesystem::remove_all(work, ec);
        return drawn;
    }
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    std::filesystem::create_directories(work, ec);
    if (log) log("making the covers and slide cards of the lessons");
    if (!drawLessonCovers(store, error) || !drawLessonSlides(store, work, error)) return false;
    std::filesystem::remove_all(work, ec);

    const long long now = demo_reply::now();
    const bool ok = store.transaction([&](FMDatabase& d) {
        for (const char* table : {"lesson_teachers", "lessons", "lesson_joins", "lesson_comments"}) {
            if (!d.executeUpdate(std::string("DELETE FROM ") + table)) return false;
        }
        for (const auto& teacher : seedTeachers()) {
            if (!d.executeUpdate("INSERT INTO lesson_teachers (id, nickname, avatar_key, total_online) VALUES (?, ?, ?, ?)",
                                 {teacher.id, teacher.nickname, teacherKey(teacher.id), teacher.secondsTaught})) {
                return false;
            }
        }
        for (const auto& l : seedLessons()) {
            if (!d.executeUpdate("INSERT INTO lessons (id, tch_id, type, title, headline, description, price, old_price, total_time,"
                                 " valid_months, buy_status, cover_key, archive_key, slides, created)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 {l.id, l.teacher, static_cast<long long>(l.type), l.title, l.headline, l.description, l.price,
                                  l.oldPrice, static_cast<long long>(l.minutes), static_cast<long long>(l.validMonths),
                                  static_cast<long long>(l.onSale), lessonKey(l.id, "cover.png"), archiveKey(l.id),
                                  static_cast<long long>(l.slides), now - 86400 * (10 - l.id)})) {
                return false;
            }
        }
        for (const auto& j : seedJoins()) {
            const long long created = now - 86400 * j.daysAgo;
            if (!d.executeUpdate("INSERT INTO lesson_joins (lesson_id, uid, lesson_time, end_time, state, created)"
                                 " VALUES (?, ?, ?, ?, ?, ?)",
                                 {j.lesson, j.uid, static_cast<long long>(j.minutesLeft), created + 180 * 86400,
                                  static_cast<long long>(j.state), created})) {
                return false;
            }
        }
        for (const auto& comment : seedComments()) {
            if (!d.executeUpdate("INSERT INTO lesson_comments (lesson_id, uid, content, created) VALUES (?, ?, ?, ?)",
                                 {comment.lesson, comment.uid, comment.content, now - 3600 * comment.hoursAgo})) {
                return false;
            }
        }
        return d.executeUpdate("INSERT OR REPLACE INTO meta (key, value) VALUES ('lessons_seeded', '1')");
    });
    if (!ok) {
        if (error) *error = "the lessons cannot be stored in " + store.databasePath();
        return false;
    }
    if (log) log("seeded " + std::to_string(seedLessons().size()) + " lessons with their slide cards");
    return true;
}
