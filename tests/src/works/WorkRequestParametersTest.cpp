// What the works' requests send, as their parameters structs write them: keys in the order they
// go, the optional keys only where given, a reply's work as a number and a voice comment's
// fixed text in place of the words it has none of.
#include "platform/core/Json.h"
#include "src/works/api/QMWorksEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

using namespace QMWorksEndpoints;

TEST(WorkRequestParametersTest, EachStructWritesItsKeysInOrderAndOnlyTheOptionalOnesGiven) {
    expectParametersAsWritten({
        {"a bare work", QMParams::json(ShowAddParams{.courseId = "9", .fileInfo = "{}", .score = "80,70,60,50"}),
         Json{{"course_id", "9"}, {"file_info", "{}"}, {"score", "80,70,60,50"}}},
        {"a work with everything",
         QMParams::json(ShowAddParams{.courseId = "9", .fileInfo = "{}", .audio = "{\"key\":\"a\"}", .albumId = "3", .groupId = "501", .taskId = "7",
                       .longitude = "116.400000", .latitude = "39.900000", .score = "80,70,60,50,1", .contestId = "12"}),
         Json{{"course_id", "9"}, {"file_info", "{}"}, {"audio", "{\"key\":\"a\"}"}, {"album_id", "3"}, {"group_id", "501"},
              {"task_id", "7"}, {"lon", "116.400000"}, {"lat", "39.900000"}, {"score", "80,70,60,50,1"}, {"contest_id", "12"}}},
        {"a group task without a task id", QMParams::json(ShowAddParams{.courseId = "9", .fileInfo = "{}", .groupId = "501", .taskId = "", .score = "0,0,0,0"}),
         Json{{"course_id", "9"}, {"file_info", "{}"}, {"group_id", "501"}, {"task_id", ""}, {"score", "0,0,0,0"}}},
        {"a draft without files or place", QMParams::json(DraftShowAddParams{.courseId = "9", .areaId = 110000, .score = "1,2,3,4"}),
         Json{{"course_id", "9"}, {"album_id", ""}, {"group_id", ""}, {"task_id", ""}, {"area_id", 110000}, {"score", "1,2,3,4"}}},
        {"a draft with everything",
         QMParams::json(DraftShowAddParams{.fileInfo = "{}", .audio = "{}", .courseId = "9", .albumId = "3", .groupId = "501", .taskId = "7",
                            .latitude = "39.9", .longitude = "116.4", .areaId = 1, .score = "1,2,3,4"}),
         Json{{"file_info", "{}"}, {"audio", "{}"}, {"course_id", "9"}, {"album_id", "3"}, {"group_id", "501"}, {"task_id", "7"},
              {"lat", "39.9"}, {"lon", "116.4"}, {"area_id", 1}, {"score", "1,2,3,4"}}},
        {"pinned works", QMParams::json(MyTopWorksParams{"1001"}), Json{{"uid", "1001"}, {"member_id", "1001"}}},
        {"first page", QMParams::json(MyWorksParams{.uid = "1001", .rows = "10"}), Json{{"member_id", "1001"}, {"uid", "1001"}, {"rows", "10"}}},
        {"next page", QMParams::json(MyWorksParams{.uid = "1001", .lastId = "55", .start = "10", .rows = "10"}),
         Json{{"member_id", "1001"}, {"uid", "1001"}, {"last_id", "55"}, {"start", "10"}, {"rows", "10"}}},
        {"search", QMParams::json(MyWorksParams{.uid = "1001", .keyword = "cat", .start = "0", .rows = "10000"}),
         Json{{"member_id", "1001"}, {"uid", "1001"}, {"keyword", "cat"}, {"start", "0"}, {"rows", "10000"}}},
        {"a work", QMParams::json(ShowParams{"12,13"}), Json{{"show_id", "12,13"}}},
        {"a share", QMParams::json(ShareCountParams{"1001", "12", "tok", "dev"}),
         Json{{"uid", "1001"}, {"show_id", "12"}, {"auth_token", "tok"}, {"devicetoken", "dev"}}},
        {"a page of comments", QMParams::json(CommentPageParams{"12", "10", "10"}), Json{{"show_id", "12"}, {"start", "10"}, {"rows", "10"}}},
        {"a detail", QMParams::json(ShowDetailParams{std::nullopt, "12"}), Json{{"show_id", "12"}}},
        {"a detail from a list", QMParams::json(ShowDetailParams{"best_show", "12"}), Json{{"type", "best_show"}, {"show_id", "12"}}},
        {"a comment deleted", QMParams::json(CommentDeleteParams{"7", "12"}), Json{{"comment_id", "7"}, {"show_id", "12"}}},
        {"a text comment", QMParams::json(CommentAddParams{"12", "1002", CommentBody::of("配得真好", "ignored", "3")}),
         Json{{"show_id", "12"}, {"show_uid", "1002"}, {"comment_text", "配得真好"}}},
        {"an empty text comment", QMParams::json(CommentAddParams{"12", "1002", CommentBody::of(std::string(), std::nullopt, std::nullopt)}),
         Json{{"show_id", "12"}, {"show_uid", "1002"}, {"comment_text", ""}}},
        {"a voice comment", QMParams::json(CommentAddParams{"12", "1002", CommentBody::of(std::nullopt, "voice/1.amr", "4")}),
         Json{{"show_id", "12"}, {"show_uid", "1002"}, {"comment_text", "语音评论"}, {"comment_audio", "voice/1.amr"},
              {"comment_audio_timelen", "4"}}},
        {"a voice comment of unknown length", QMParams::json(CommentAddParams{"12", "1002", CommentBody::of(std::nullopt, "voice/1.amr", std::nullopt)}),
         Json{{"show_id", "12"}, {"show_uid", "1002"}, {"comment_text", "语音评论"}, {"comment_audio", "voice/1.amr"}}},
        {"a reply", QMParams::json(CommentReplyParams{"7", "1002", 12, CommentBody::of("同意", std::nullopt, std::nullopt)}),
         Json{{"comment_id", "7"}, {"show_uid", "1002"}, {"show_id", 12}, {"comment_text", "同意"}}},
        {"a voice reply", QMParams::json(CommentReplyParams{"7", "1002", 12, CommentBody::of(std::nullopt, "voice/2.amr", "2")}),
         Json{{"comment_id", "7"}, {"show_uid", "1002"}, {"show_id", 12}, {"comment_text", "语音评论"}, {"comment_audio", "voice/2.amr"},
              {"comment_audio_timelen", "2"}}},
    });
}

}  // namespace
