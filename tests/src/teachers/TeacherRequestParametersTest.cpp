// What each teachers request sends, as its parameters struct writes it: keys in the order they
// go, values with the types the server reads, and the optional keys only where given.
#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

using namespace QMTeacherEndpoints;

TEST(TeacherRequestParametersTest, EachStructWritesItsKeysInOrderAndOnlyTheOptionalOnesGiven) {
    expectParametersAsWritten({
        {"foreign rating", RatingParams{.cid = 4242, .teacherId = "88", .uid = "1001", .authToken = "t", .ucId = "77", .stars = 5}.json(),
         Json{{"cid", 4242}, {"tch_id", "88"}, {"uid", "1001"}, {"auth_token", "t"}, {"uc_id", "77"}, {"teach_star", 5}}},
        {"rating with a text and a lesson",
         RatingParams{.cid = 1, .teacherId = "88", .uid = "1001", .authToken = "t", .content = "", .ucId = "77", .stars = 3, .lessonId = 9}.json(),
         Json{{"cid", 1}, {"tch_id", "88"}, {"uid", "1001"}, {"auth_token", "t"}, {"content", ""}, {"uc_id", "77"},
              {"teach_star", 3}, {"u_ucid", "77"}, {"u_from", "1"}, {"lesson_id", 9}}},
        {"report of a call", ReportParams{4242, "88"}.json(), Json{{"cid", 4242}, {"tch_id", "88"}}},
        {"general pages", ReportParams{}.json(), Json::object()},
        {"comments page", CommentsPageParams{77, 10, 10}.json(), Json{{"tch_id", 77}, {"start", 10}, {"rows", 10}}},
        {"list of a tab", TeacherQueryParams{.isOnline = "2", .keyword = "ann", .start = "10", .rows = "10"}.json(),
         Json{{"is_online", "2"}, {"q", "ann"}, {"start", "10"}, {"rows", "10"}}},
        {"list from the start", TeacherQueryParams{}.json(), Json{{"start", "0"}}},
        {"search", TeacherSearchParams{20, "ann", 10}.json(), Json{{"start", 20}, {"q", "ann"}, {"rows", 10}}},
        {"search without keyword", TeacherSearchParams{0, std::nullopt, 10}.json(), Json{{"start", 0}, {"rows", 10}}},
        {"voice teachers", VoiceTeacherPageParams{21, 21, "王"}.json(), Json{{"start", 21}, {"rows", 21}, {"keyword", "王"}}},
        {"voice teachers without keyword", VoiceTeacherPageParams{0, 21, std::nullopt}.json(), Json{{"start", 0}, {"rows", 21}}},
        {"screenshot", ScreenPicParams{"1001", "4242", "shots/a.png"}.json(), Json{{"uid", "1001"}, {"cid", "4242"}, {"pic_url", "shots/a.png"}}},
        {"pre-check after a recharge", ForeignCheckCallParams{.type = "1", .teacherId = "88"}.json(), Json{{"type", "1"}, {"tch_id", "88"}}},
    });
}

}  // namespace
