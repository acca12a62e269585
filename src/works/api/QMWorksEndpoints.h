#pragma once
// The works API: a work's detail, likes, comments and replies, shares and recommendations,
// posting, pinning and deleting a work, and a member's works, declared once. A caller that reads
// a reply otherwise than the works services takes a view of the same declaration
// (QMEndpoint::whole(), raw()); the older detail and comment clients, which map the whole reply
// into models of their own, have theirs named below each. Each request's parameters are a
// struct beside it, whose json() is what the request sends, keys in the order they go.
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
// the recommendation, the older detail client, pinning, unpinning and deleting send.
struct ShowParams {
    std::string showId;   // "show_id"
    Json json() const;
};

// Counts a share of a work; nobody reads the reply.
struct ShareCountParams {
    std::string uid;           // "uid"
    std::string showId;        // "show_id"
    std::string authToken;     // "auth_token"
    std::string deviceToken;   // "devicetoken"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> workShareCount{"show_shares", QMHTTPMethod::POST};
// Recommends a work to the best works (ShowParams).
inline constexpr QMEndpoint<QMJsonParams, QMRawData> workRecommend{"show_show_recommend", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> checkSupport{"show_check_support", QMHTTPMethod::GET};
// A page of a work's comments, its numbers as texts.
struct CommentPageParams {
    std::string showId;   // "show_id"
    std::string start;    // "start"
    std::string rows;     // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> commentList{"show_comment_list_new", QMHTTPMethod::GET};
// A work's detail, with the list it was opened from ("best_show", "top_show", "group_show").
struct ShowDetailParams {
    std::optional<std::string> type;   // "type"
    std::string showId;                // "show_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMDubbingDetailModel> showDetail{"show_detail", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMOtherDubbingModel> showDetailWhole = showDetail.wholeAs<QMOtherDubbingModel>();
struct CommentDeleteParams {
    std::string commentId;   // "comment_id"
    std::string showId;      // "show_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> commentDelete{"show_comment_delete", QMHTTPMethod::POST};
// What a comment says: its text, or a voice comment ("comment_text" "语音评论") with its
// recording's address and length where known.
struct CommentBody {
    std::optional<std::string> text;         // "comment_text"
    std::optional<std::string> audio;        // "comment_audio"
    std::optional<std::string> audioTime;    // "comment_audio_timelen"
    void addTo(Json& parameters) const;
};
struct CommentAddParams {
    std::string showId;    // "show_id"
    std::string showUid;   // "show_uid"
    CommentBody body;
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> commentAdd{"show_comment_add", QMHTTPMethod::POST};
// An answer to a comment; the work's id goes as a number.
struct CommentReplyParams {
    std::string commentId;   // "comment_id"
    std::string showUid;     // "show_uid"
    long showId = 0;         // "show_id"
    CommentBody body;
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMOtherDubbingDiscussReplayInfoModel> commentAddWhole =
    commentAdd.wholeAs<QMOtherDubbingDiscussReplayInfoModel>();
inline constexpr QMEndpoint<QMJsonParams, QMRawData> commentReply{"show_comment_reply", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMOtherDubbingDiscussInfoModel> commentListV313{"show_comment_list_v313", QMHTTPMethod::GET,
                                                                            QMReplyCache::None, QMReplyForm::Whole};
// Posting the work; the reply's data is its upload record. The review screen posts the work it
// has just composed: its course and files, its album, group task and place where it has them,
// its scores ("total,accuracy,fluency,completeness", and ",1" or ",0" for the score box when
// the voice track went too) and the contest it enters.
struct ShowAddParams {
    std::string courseId;                   // "course_id"
    std::string fileInfo;                   // "file_info"
    std::optional<std::string> audio{};       // "audio"
    std::optional<std::string> albumId{};     // "album_id"
    std::optional<std::string> groupId{};     // "group_id", with "task_id"
    std::string taskId{};                     // "task_id"
    std::optional<std::string> longitude{};   // "lon"
    std::optional<std::string> latitude{};    // "lat"
    std::string score{};                      // "score"
    std::optional<std::string> contestId{};   // "contest_id"
    Json json() const;
};
// A draft posted from the drafts list: its files where they were uploaded, its course, album
// and group task (empty texts where it has none), the place where known, the area and its
// scores.
struct DraftShowAddParams {
    std::optional<std::string> fileInfo{};    // "file_info"
    std::optional<std::string> audio{};       // "audio"
    std::string courseId;                   // "course_id"
    std::string albumId{};                    // "album_id"
    std::string groupId{};                    // "group_id"
    std::string taskId{};                     // "task_id"
    std::optional<std::string> latitude{};    // "lat"
    std::optional<std::string> longitude{};   // "lon"
    long long areaId = 0;                   // "area_id"
    std::string score{};                      // "score"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMShowUploadModel> showAdd{"show_add", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> placeTop{"show_myshow_top", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> cancelTop{"show_cancel_top", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> showDelete{"show_delete", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHomeShowRecommendModel>> memberShows{"member_show_list", QMHTTPMethod::GET};
// The user's own pinned works: "uid" and "member_id", both the user.
struct MyTopWorksParams {
    std::string uid;   // "uid", "member_id"
    Json json() const;
};
// A page of the user's own other works ("member_id" and "uid", both the user): the first page's
// size alone, the next page after the last work held, or every work matching a keyword.
struct MyWorksParams {
    std::string uid;                       // "member_id", "uid"
    std::optional<std::string> lastId{};     // "last_id"
    std::optional<std::string> keyword{};    // "keyword"
    std::optional<std::string> start{};      // "start"
    std::string rows;                      // "rows"
    Json json() const;
};
// A person's pinned works (QMPeopleEndpoints::MemberParams), and a page of the others
// (QMPeopleEndpoints::MemberPageParams), as the person page lists them.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHomeShowRecommendModel>> personTopWorks{"member_show_list_top", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHomeShowRecommendModel>> personWorks{"member_my_show_list", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> version{"show_getVersion", QMHTTPMethod::GET};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMWorksEndpoints
