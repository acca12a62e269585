// What the teacher chat's request sends, as its parameters struct's field table writes it.
#include "platform/core/Json.h"
#include "src/teacherchat/api/QMTeacherChatEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(TeacherChatRequestParametersTest, TheBlockCheckNamesTheTeacher) {
    expectParametersAsWritten({
        {"a teacher", QMParams::json(QMTeacherBlockedParams{.teacherId = "2001"}), Json{{"tch_id", "2001"}}},
        {"no teacher yet", QMParams::json(QMTeacherBlockedParams{}), Json{{"tch_id", ""}}},
    });
}

}  // namespace
