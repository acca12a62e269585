// What the lessons' requests send, as their parameters structs write them: the keys in the
// order they go, the kinds' page as numbers and the other pages as text, the detail's absent
// ids left out, and the purchase's teacher sent as null until the detail is in.
#include "platform/core/Json.h"
#include "src/lessons/api/QMLessonEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(LessonRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    expectParametersAsWritten({
        {"a kind's page", QMParams::json(QMLessonItemsParams{.order = "new", .start = 20, .rows = 20, .type = 2}),
         Json{{"order", "new"}, {"start", 20}, {"rows", 20}, {"type", 2}}},
        {"a teacher's page", QMParams::json(QMTeacherLessonsParams{.teacherId = "2001", .start = "10", .rows = "10"}),
         Json{{"tch_id", "2001"}, {"start", "10"}, {"rows", "10"}}},
        {"the learner's page", QMParams::json(QMMyLessonsParams{.start = "0", .rows = "10", .uid = "7", .authToken = "t"}),
         Json{{"start", "0"}, {"rows", "10"}, {"uid", "7"}, {"auth_token", "t"}}},
        {"a lesson", QMParams::json(QMLessonDetailParams{.lessonId = "1"}), Json{{"lesson_id", "1"}}},
        {"a bought lesson", QMParams::json(QMLessonDetailParams{.lessonId = std::nullopt, .id = "5"}), Json{{"id", "5"}}},
        {"both ids", QMParams::json(QMLessonDetailParams{.lessonId = "1", .id = "5"}), Json{{"lesson_id", "1"}, {"id", "5"}}},
        {"a page of buyers", QMParams::json(QMLessonPageParams{.lessonId = "1", .start = "20", .rows = "20"}),
         Json{{"lesson_id", "1"}, {"start", "20"}, {"rows", "20"}}},
        {"a purchase before the detail", QMLessonJoinParams{.lessonId = "4"}.json(), Json{{"lesson_id", "4"}, {"tch_id", nullptr}}},
        {"a purchase", QMLessonJoinParams{.lessonId = "4", .teacherId = 2003}.json(), Json{{"lesson_id", "4"}, {"tch_id", 2003}}},
    });
}

}  // namespace
