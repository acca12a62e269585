// The material page: a course's detail, its works and latest dubbers, related courses, and
// collecting a course or an album.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/studio/api/QMLatestDubberModel.h"
#include "src/studio/api/QMStudioEndpoints.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>

using namespace demo_reply;
using namespace demo_json;

namespace {

Json apiCourseDetail(DemoContext& c, const DemoRequest& r) {
    const long long id = demoNumber(demoParams<QMCourseDetailParams>(r).courseId);
    auto course = c.store.row("SELECT * FROM courses WHERE id = ?", {id});
    if (!course) return refused("课程不存在");
    c.store.update("UPDATE courses SET views = views + 1 WHERE id = ?", {id});
    return ok(apiCourseJson(c, r, *course));
}

Json apiCourseShows(DemoContext& c, const DemoRequest& r) {
    const long long course = demoNumber(demoParams<QMCourseShowsParams>(r).courseId);
    return ok(apiShowList(c, r, "WHERE course_id = ?", {course}, "total DESC, created DESC, id DESC"));
}

Json apiLatestDubbers(DemoContext& c, const DemoRequest& r) {
    Json list = Json::array();
    // Each dubber once, with his latest work of the course.
    for (const auto& show : c.store.query("SELECT * FROM shows s WHERE course_id = ? AND id = (SELECT l.id FROM shows l WHERE "
                                          "l.course_id = s.course_id AND l.uid = s.uid ORDER BY l.created DESC, l.id DESC LIMIT 1) "
                                          "ORDER BY created DESC, id DESC LIMIT 10",
                                          {demoNumber(demoParams<QMLatestDubbersParams>(r).courseId.value_or(""))})) {
        auto user = apiUser(c.store, apiInt(show, "uid")).value_or(Json::object());
        list.push_back(Json{{DEMO_KEY(QMLatestDubberModel, dubbingID), apiId(show)},
                            {DEMO_KEY(QMLatestDubberModel, userID), apiId(show, "uid")},
                            {DEMO_KEY(QMLatestDubberModel, nickname), apiText(user, "nickname")},
                            {DEMO_KEY(QMLatestDubberModel, avatarUrlString), fileURL(r, apiText(user, "avatar_key"))},
                            {DEMO_KEY(QMLatestDubberModel, createTime), dateText(apiInt(show, "created"))}});
    }
    return ok(list);
}

Json apiRelatedCourses(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r);
    const long long course = demoNumber(demoParams<QMRelatedCoursesParams>(r).courseId);
    return ok(apiCourseList(c, r, apiCourses(c.store, "WHERE id != ?", {course}, start, rows)));
}

// A request naming a course is about the course (the material page sends the course's album
// too); one naming only an album is about the album (the album page).
Json apiCheckCollect(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<QMProfileEndpoints::CollectParams>(r);
    const long long course = demoNumber(params.courseId.value_or(""));
    const long long album = demoNumber(params.albumId.value_or(""));
    bool collected = course != 0
                         ? c.store.row("SELECT 1 AS yes FROM collects WHERE uid = ? AND course_id = ?", {r.uid, course}).has_value()
                         : c.store.row("SELECT 1 AS yes FROM album_collects WHERE uid = ? AND album_id = ?", {r.uid, album}).has_value();
    return ok(Json{{"is_collect", collected ? 1 : 0}});
}

Json apiCollect(DemoContext& c, const DemoRequest& r, bool collect) {
    const auto params = demoParams<QMProfileEndpoints::CollectParams>(r);
    const long long course = demoNumber(params.courseId.value_or(""));
    if (course == 0 && params.albumId) {
        const long long album = demoNumber(*params.albumId);
        if (!c.store.row("SELECT id FROM albums WHERE id = ?", {album})) return refused("专辑不存在");
        bool done = collect ? c.store.update("INSERT OR IGNORE INTO album_collects (uid, album_id, created) VALUES (?, ?, ?)",
                                             {r.uid, album, now()})
                            : c.store.update("DELETE FROM album_collects WHERE uid = ? AND album_id = ?", {r.uid, album});
        return done ? ok(nullptr, collect ? "收藏成功" : "已取消收藏") : refused("操作失败");
    }
    if (!c.store.row("SELECT id FROM courses WHERE id = ?", {course})) return refused("课程不存在");
    bool done = collect ? c.store.update("INSERT OR IGNORE INTO collects (uid, course_id, created) VALUES (?, ?, ?)", {r.uid, course, now()})
                        : c.store.update("DELETE FROM collects WHERE uid = ? AND course_id = ?", {r.uid, course});
    return done ? ok(nullptr, collect ? "收藏成功" : "已取消收藏") : refused("操作失败");
}

}  // namespace

std::map<std::string, DemoApiEntry> demoStudioApis() {
    return {
        {QMStudioEndpoints::courseDetail.route.apiName, apiOpen(apiCourseDetail)},
        {QMStudioEndpoints::courseShows.route.apiName, apiOpen(apiCourseShows)},
        {QMStudioEndpoints::latestDubbers.route.apiName, apiOpen(apiLatestDubbers)},
        {QMStudioEndpoints::relatedCourses.route.apiName, apiOpen(apiRelatedCourses)},
        {QMProfileEndpoints::checkCollect.route.apiName, apiLoggedIn(apiCheckCollect)},
        {QMProfileEndpoints::collect.route.apiName, apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiCollect(c, r, true); })},
        {QMProfileEndpoints::cancelCollect.route.apiName, apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiCollect(c, r, false); })},
    };
}
