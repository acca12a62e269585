// What the material page's requests send, as their parameters structs write them: the keys in
// the order they go, the pages' offsets and counts as the text they go as, the related courses'
// zone as a number and the works' zone as text, and the optional keys only where given.
#include "platform/core/Json.h"
#include "src/studio/api/QMStudioEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(StudioRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    expectParametersAsWritten({
        {"a course's detail", QMParams::json(QMCourseDetailParams{.courseId = "9"}), Json{{"course_id", "9"}}},
        {"a page of top works", QMParams::json(QMCourseShowsParams{.courseId = "9", .start = "20", .rows = "20"}),
         Json{{"course_id", "9"}, {"start", "20"}, {"rows", "20"}}},
        {"a zone's top works", QMParams::json(QMCourseShowsParams{.courseId = "9", .start = "0", .rows = "20", .pelmo = "3"}),
         Json{{"course_id", "9"}, {"start", "0"}, {"rows", "20"}, {"pelmo", "3"}}},
        {"the latest dubbers", QMParams::json(QMLatestDubbersParams{.courseId = "9"}), Json{{"course_id", "9"}}},
        {"the latest dubbers of no course", QMParams::json(QMLatestDubbersParams{}), Json::object()},
        {"related courses", QMParams::json(QMRelatedCoursesParams{.courseId = "9", .start = "0", .rows = "20"}),
         Json{{"course_id", "9"}, {"start", "0"}, {"rows", "20"}}},
        {"related courses of an album's zone", QMParams::json(QMRelatedCoursesParams{.courseId = "9", .start = "20", .rows = "20", .albumId = "4", .pelmo = 3}),
         Json{{"course_id", "9"}, {"start", "20"}, {"rows", "20"}, {"album_id", "4"}, {"pelmo", 3}}},
    });
}

}  // namespace
