// What a created contest sends, as its parameters struct writes it: keys in the order they go,
// the invitation code and the prize only where the form has them.
#include "platform/core/Json.h"
#include "src/activities/api/QMActivityEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

using namespace QMActivityEndpoints;

TEST(ActivityRequestParametersTest, AContestWritesItsFieldsInOrderAndTheOptionalOnesOnlyWhereSet) {
    expectParametersAsWritten({
        {"an open contest",
         QMParams::json(ContestAddParams{.title = "赛", .picture = "covers/1.png", .beginTime = 1700000000, .endTime = 1700600000, .rankType = 1,
                          .description = "d", .rule = "r", .courseIds = "7,8,9,"}),
         Json{{"title", "赛"}, {"pic", "covers/1.png"}, {"begin_time", 1700000000.0}, {"end_time", 1700600000.0}, {"rank_type", 1},
              {"desc", "d"}, {"rule", "r"}, {"course_id", "7,8,9,"}}},
        {"by invitation with a prize",
         QMParams::json(ContestAddParams{.title = "赛", .beginTime = 1, .endTime = 2, .code = "AB12CD34", .rankType = 2, .prize = "书",
                          .courseIds = "7,"}),
         Json{{"title", "赛"}, {"pic", ""}, {"begin_time", 1.0}, {"end_time", 2.0}, {"code", "AB12CD34"}, {"rank_type", 2},
              {"desc", ""}, {"rule", ""}, {"prize", "书"}, {"course_id", "7,"}}},
    });
}

}  // namespace
