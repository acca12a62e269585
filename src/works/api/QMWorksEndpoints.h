#pragma once
// The works API: a work's detail, likes, comments and replies, shares and recommendations,
// posting, pinning and deleting a work, and a member's works, declared once. A caller that reads
// a reply otherwise than the works services takes a view of the same declaration
// (QMEndpoint::whole(), raw()); the older detail and comment clients, which map the whole reply
// into models of their own, have theirs named below each. Each request's parameters are a
// struct beside it, whose field table is what the request sends, keys in the order they go.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMDubbingDetailModel;
class QMHomeShowRecommendModel;
class QMOtherDubbingDiscussInfoModel;
class QMOtherDubbingDiscussReplayInfoModel;
class QMOtherDubbingModel;
class QMShowUploadModel;

namespace QMWorksEndpoints {

// A work, or several joined with "," where a request takes more than one: what the like check,
// the recommendation, pinning, unpinning and deleting send.
struct ShowParams {
    std::string showId;
    QM_PARAMS(QMParam("show_id", &ShowParams::showId))
};

// Counts a share of a work; nobody reads the reply.
struct ShareCountParams {
    std::string uid;
    std::string showId;
    std::string authToken;
    std::string deviceToken;
    QM_PARAMS(QMParam("uid", &ShareCountParams::uid), QMParam("show_id", &ShareCountParams::showId),
              QMParam("auth_token", &ShareCountParams::authToken), QMParam("devicetoken", &ShareCountParams::deviceToken))
};
QM_ENDPOINT(workShareCount, QMEndpoint<ShareCountParams, QMRawData>{"show_shares", QMHTTPMethod::POST});
// Recommends a work to the best works.
QM_ENDPOINT(workRecommend, QMEndpoint<ShowParams, QMRawData>{"show_show_recommend", QMHTTPMethod::GET});
QM_ENDPOINT(checkSupport, QMEndpoint<ShowParams, QMRawData>{"show_check_support", QMHTTPMethod::GET});
// A page of a work's comments, its numbers as texts.
struct CommentPageParams {
    std::string showId;
    std::string start;
    std::string rows;
    QM_PARAMS(QMParam("show_id", &CommentPageParams::showId), QMParam("start", &CommentPageParams::start),
              QMParam("rows", &CommentPageParams::rows))
};
QM_ENDPOINT(commentList, QMEndpoint<CommentPageParams, QMRawData>{"show_comment_list_new", QMHTTPMethod::GET});
// A work's detail, with the list it was opened from ("best_show", "top_show", "group_show");
// the older detail client names the work alone.
struct ShowDetailParams {
    std::optional<std::string> type{};
    std::string showId;
    QM_PARAMS(QMParam("type", &ShowDetailParams::type), QMParam("show_id", &ShowDetailParams::showId))
};
QM_ENDPOINT(showDetail, QMEndpoint<ShowDetailParams, QMDubbingDetailModel>{"show_detail", QMHTTPMethod::GET});
QM_ENDPOINT(showDetailWhole, showDetail.wholeAs<QMOtherDubbingModel>());
struct CommentDeleteParams {
    std::string commentId;
    std::string showId;
    QM_PARAMS(QMParam("comment_id", &CommentDeleteParams::commentId), QMParam("show_id", &CommentDeleteParams::showId))
};
QM_ENDPOINT(commentDelete, QMEndpoint<CommentDeleteParams, QMRawData>{"show_comment_delete", QMHTTPMethod::POST});
// What a comment says: its text (the empty text too), or for a voice comment the fixed text
// "语音评论" with its recording's address and length where known.
struct CommentBody {
    std::string text;
    std::optional<std::string> audio{};
    std::optional<std::string> audioTime{};
    // The comment a screen gathered: a content makes a text comment, whatever else it has.
    static CommentBody of(const std::optional<std::string>& content, const std::optional<std::string>& audio,
                          const std::optional<std::string>& audioTime) {
        if (content) return {*content};
        return {"语音评论", audio, audioTime};
    }
    QM_PARAMS(QMParam("comment_text", &CommentBody::text), QMParam("comment_audio", &CommentBody::audio),
              QMParam("comment_audio_timelen", &CommentBody::audioTime))
};
struct CommentAddParams {
    std::string showId;
    std::string showUid;
    CommentBody body;
    QM_PARAMS(QMParam("show_id", &CommentAddParams::showId), QMParam("show_uid", &CommentAddParams::showUid),
              QMParamsOf(&CommentAddParams::body))
};
QM_ENDPOINT(commentAdd, QMEndpoint<CommentAddParams, QMRawData>{"show_comment_add", QMHTTPMethod::POST});
// An answer to a comment; the work's id goes as a number.
struct CommentReplyParams {
    std::string commentId;
    std::string showUid;
    long showId = 0;
    CommentBody body;
    QM_PARAMS(QMParam("comment_id", &CommentReplyParams::commentId), QMParam("show_uid", &CommentReplyParams::showUid),
              QMParam("show_id", &CommentReplyParams::showId), QMParamsOf(&CommentReplyParams::body))
};
// The older comment client posts and pages with the dictionaries its callers hand it.
QM_ENDPOINT(commentAddWhole, commentAdd.wholeAs<QMOtherDubbingDiscussReplayInfoModel>().sending<QMJsonParams>());
QM_ENDPOINT(commentReply, QMEndpoint<CommentReplyParams, QMRawData>{"show_comment_reply", QMHTTPMethod::POST});
QM_ENDPOINT(commentListV313, QMEndpoint<QMJsonParams, QMOtherDubbingDiscussInfoModel>{"show_comment_list_v313", QMHTTPMethod::GET,
                                                                                     QMReplyCache::None, QMReplyForm::Whole});
// Posting the work; the reply's data is its upload record. The review screen posts the work it
// has just composed: its course and files, its album, group task (the group and its task go
// together) and place where it has them, its scores ("total,accuracy,fluency,completeness",
// and ",1" or ",0" for the score box when the voice track went too) and the contest it enters.
struct ShowAddParams {
    std::string courseId;
    std::string fileInfo;
    std::optional<std::string> audio{};
    std::optional<std::string> albumId{};
    std::optional<std::string> groupId{};
    std::optional<std::string> taskId{};
    std::optional<std::string> longitude{};
    std::optional<std::string> latitude{};
    std::string score{};
    std::optional<std::string> contestId{};
    QM_PARAMS(QMParam("course_id", &ShowAddParams::courseId), QMParam("file_info", &ShowAddParams::fileInfo),
              QMParam("audio", &ShowAddParams::audio), QMParam("album_id", &ShowAddParams::albumId),
              QMParam("group_id", &ShowAddParams::groupId), QMParam("task_id", &ShowAddParams::taskId),
              QMParam("lon", &ShowAddParams::longitude), QMParam("lat", &ShowAddParams::latitude),
              QMParam("score", &ShowAddParams::score), QMParam("contest_id", &ShowAddParams::contestId))
};
// A draft posted from the drafts list: its files where they were uploaded, its course, album
// and group task (empty texts where it has none), the place where known, the area and its
// scores.
struct DraftShowAddParams {
    std::optional<std::string> fileInfo{};
    std::optional<std::string> audio{};
    std::string courseId;
    std::string albumId{};
    std::string groupId{};
    std::string taskId{};
    std::optional<std::string> latitude{};
    std::optional<std::string> longitude{};
    long long areaId = 0;
    std::string score{};
    QM_PARAMS(QMParam("file_info", &DraftShowAddParams::fileInfo), QMParam("audio", &DraftShowAddParams::audio),
              QMParam("course_id", &DraftShowAddParams::courseId), QMParam("album_id", &DraftShowAddParams::albumId),
              QMParam("group_id", &DraftShowAddParams::groupId), QMParam("task_id", &DraftShowAddParams::taskId),
              QMParam("lat", &DraftShowAddParams::latitude), QMParam("lon", &DraftShowAddParams::longitude),
              QMParam("area_id", &DraftShowAddParams::areaId), QMParam("score", &DraftShowAddParams::score))
};
QM_ENDPOINT(showAdd, QMEndpoint<ShowAddParams, QMShowUploadModel>{"show_add", QMHTTPMethod::POST});
// The drafts list posts its draft and reads the reply itself.
QM_ENDPOINT(draftShowAdd, showAdd.raw().sending<DraftShowAddParams>());
QM_ENDPOINT(placeTop, QMEndpoint<ShowParams, QMRawData>{"show_myshow_top", QMHTTPMethod::POST});
QM_ENDPOINT(cancelTop, QMEndpoint<ShowParams, QMRawData>{"show_cancel_top", QMHTTPMethod::POST});
QM_ENDPOINT(showDelete, QMEndpoint<ShowParams, QMRawData>{"show_delete", QMHTTPMethod::POST});
// A member's works and the works version, with the dictionaries their callers hand the service.
QM_ENDPOINT(memberShows, QMEndpoint<QMJsonParams, QMList<QMHomeShowRecommendModel>>{"member_show_list", QMHTTPMethod::GET});
// The user's own pinned works: "uid" and "member_id", both the user.
struct MyTopWorksParams {
    std::string uid;
    QM_PARAMS(QMParam("uid", &MyTopWorksParams::uid), QMParam("member_id", &MyTopWorksParams::uid))
};
// A page of the user's own other works ("member_id" and "uid", both the user): the first page's
// size alone, the next page after the last work held, or every work matching a keyword.
struct MyWorksParams {
    std::string uid;
    std::optional<std::string> lastId{};
    std::optional<std::string> keyword{};
    std::optional<std::string> start{};
    std::string rows;
    QM_PARAMS(QMParam("member_id", &MyWorksParams::uid), QMParam("uid", &MyWorksParams::uid),
              QMParam("last_id", &MyWorksParams::lastId), QMParam("keyword", &MyWorksParams::keyword),
              QMParam("start", &MyWorksParams::start), QMParam("rows", &MyWorksParams::rows))
};
// The user's pinned works, and a page of the others; the person page lists another person's
// with its own parameters (QMPeopleEndpoints::MemberParams, MemberPageParams).
QM_ENDPOINT(personTopWorks,
            QMEndpoint<MyTopWorksParams, QMList<QMHomeShowRecommendModel>>{"member_show_list_top", QMHTTPMethod::POST});
QM_ENDPOINT(personWorks, QMEndpoint<MyWorksParams, QMList<QMHomeShowRecommendModel>>{"member_my_show_list", QMHTTPMethod::POST});
QM_ENDPOINT(version, QMEndpoint<QMJsonParams, QMRawData>{"show_getVersion", QMHTTPMethod::GET});

}  // namespace QMWorksEndpoints
