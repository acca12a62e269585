// What each teachers request sends, as its parameters struct's field table writes it: keys in the
// order they go, values with the types the server reads, and the optional keys only where given
// (a lesson's rating adds its three at the end, the pre-checks end with the common id).
#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

using namespace QMTeacherEndpoints;

TEST(TeacherRequestParametersTest, EachStructWritesItsKeysInOrderAndOnlyTheOptionalOnesGiven) {
    expectParametersAsWritten({
        {"foreign rating", QMParams::json(RatingParams{.cid = 4242, .teacherId = "88", .uid = "1001", .authToken = "t", .ucId = "77", .stars = 5}),
         Json{{"cid", 4242}, {"tch_id", "88"}, {"uid", "1001"}, {"auth_token", "t"}, {"uc_id", "77"}, {"teach_star", 5}}},
        {"rating with a text and a lesson",
         QMParams::json(RatingParams{.cid = 1, .teacherId = "88", .uid = "1001", .authToken = "t", .content = "", .ucId = "77", .stars = 3}.ofLesson(9)),
         Json{{"cid", 1}, {"tch_id", "88"}, {"uid", "1001"}, {"auth_token", "t"}, {"content", ""}, {"uc_id", "77"},
              {"teach_star", 3}, {"u_ucid", "77"}, {"u_from", "1"}, {"lesson_id", 9}}},
        {"report of a call", QMParams::json(ReportParams{4242, "88"}), Json{{"cid", 4242}, {"tch_id", "88"}}},
        {"general pages", QMParams::json(ReportParams{}), Json::object()},
        {"comments page", QMParams::json(CommentsPageParams{77, 10, 10}), Json{{"tch_id", 77}, {"start", 10}, {"rows", 10}}},
        {"list of a tab", QMParams::json(TeacherQueryParams{.isOnline = "2", .keyword = "ann", .start = "10", .rows = "10"}),
         Json{{"is_online", "2"}, {"q", "ann"}, {"start", "10"}, {"rows", "10"}}},
        {"list from the start", QMParams::json(TeacherQueryParams{.start = "0"}), Json{{"start", "0"}}},
        {"list without a query", QMParams::json(TeacherQueryParams{}), Json::object()},
        {"search", QMParams::json(TeacherSearchParams{20, "ann", 10}), Json{{"start", 20}, {"q", "ann"}, {"rows", 10}}},
        {"search without keyword", QMParams::json(TeacherSearchParams{0, std::nullopt, 10}), Json{{"start", 0}, {"rows", 10}}},
        {"voice teachers", QMParams::json(VoiceTeacherPageParams{21, 21, "王"}), Json{{"start", 21}, {"rows", 21}, {"keyword", "王"}}},
        {"voice teachers without keyword", QMParams::json(VoiceTeacherPageParams{0, 21, std::nullopt}), Json{{"start", 0}, {"rows", 21}}},
        {"screenshot", QMParams::json(ScreenPicParams{"1001", "4242", "shots/a.png"}), Json{{"uid", "1001"}, {"cid", "4242"}, {"pic_url", "shots/a.png"}}},
        {"pre-check after a recharge", QMParams::json(ForeignCheckCallParams{.type = "1", .teacherId = "88", .ucId = "77"}),
         Json{{"type", "1"}, {"tch_id", "88"}, {"uc_id", "77"}}},
        {"pre-check of a lesson's call", QMParams::json(ForeignCheckCallParams{.teacherId = "88", .lessonId = 5, .ucId = "0"}),
         Json{{"tch_id", "88"}, {"lesson_id", 5}, {"uc_id", "0"}}},
        {"voice pre-check", QMParams::json(VoiceCheckCallParams{.teacherId = "88", .uid = "1001", .authToken = "t", .ucId = "77"}),
         Json{{"tch_id", "88"}, {"uid", "1001"}, {"auth_token", "t"}, {"uc_id", "77"}}},
        {"voice pre-check without the learner", QMParams::json(VoiceCheckCallParams{.teacherId = "88", .ucId = "0"}),
         Json{{"tch_id", "88"}, {"uc_id", "0"}}},
        {"a call's step", QMParams::json(CallParams{"4242"}), Json{{"cid", "4242"}}},
        {"a voice call deleted", QMParams::json(DeleteCallParams{5}), Json{{"cid", 5}}},
        {"a foreign call deleted", QMParams::json(DeleteForeignCallParams{1001, "4"}), Json{{"uc_id", 1001}, {"cid", "4"}}},
        {"a teacher", QMParams::json(TeacherParams{"2001"}), Json{{"tch_id", "2001"}}},
        {"going online", QMParams::json(SwitchOnlineParams::going(true)), Json{{"type", 1}}},
        {"going offline", QMParams::json(SwitchOnlineParams::going(false)), Json{{"type", 2}}},
        {"told of learners", QMParams::json(OnlineNoticeParams::told(true)), Json{{"is_notice", "1"}}},
        {"not told of learners", QMParams::json(OnlineNoticeParams::told(false)), Json{{"is_notice", "0"}}},
        {"a new price", QMParams::json(UpPriceParams{2.5}), Json{{"amount", 2.5}}},
        {"collecting a voice teacher", QMParams::json(CollectParams{.teacherId = "1003", .kind = "2"}), Json{{"tch_id", "1003"}, {"kind", "2"}}},
        {"taking a teacher out", QMParams::json(CollectParams{.teacherId = "2001", .type = "2"}), Json{{"tch_id", "2001"}, {"type", "2"}}},
        {"collecting a teacher", QMParams::json(CollectParams{.teacherId = "2001"}), Json{{"tch_id", "2001"}}},
    });
}

}  // namespace
