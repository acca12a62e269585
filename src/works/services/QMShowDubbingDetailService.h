#pragma once
// The request layer of the work detail screen: the detail, the viewer's like, the comment pages,
// and adding, answering and deleting comments, text or voice. It holds nothing and shows
// nothing; callbacks are the request manager's, passed through (failure with no error: the
// request was not sent while the access token is refreshed).
#include "src/net/QMBaseService.h"
#include "src/net/QMNetWorkManager.h"

#include <optional>
#include <string>

class QMShowDubbingDetailService : public QMBaseService {
public:
    // GET "show_check_support" {"show_id"}: raw data, whose "is_support" tells the like.
    static void checkSupportWithShowId(const std::string& showId, QMNetSuccess success, QMNetFailure failure);
    // POST "show_support" {"show_id", "show_uid", "type" ("1" like, "0" take back), "devicetoken"}.
    static void supportDubbingWithShowId(const std::string& showId, const std::string& showUid, const std::string& type,
                                         QMNetSuccess success, QMNetFailure failure);
    // GET "show_comment_list_new" {"show_id", "start", "rows"}: raw list of comment objects.
    static void queryDubbingCommentWithShowId(const std::string& showId, const std::string& start,
                                              const std::string& rows, QMNetSuccess success, QMNetFailure failure);
    // GET "show_detail" with the caller's dictionary as it stands -> QMDubbingDetailModel.
    static void queryShowDetailWithShowId(const Json& parameters, QMNetSuccess success, QMNetFailure failure);
    // POST "show_comment_delete" {"comment_id", "show_id"}.
    static void deleteCommentWithCommentId(const std::string& commentId, const std::string& showId,
                                           QMNetSuccess success, QMNetFailure failure);
    // POST "show_comment_add" {"show_id", "show_uid"} and the comment fields: with a content
    // (the empty text too) "comment_text" = content; without one a voice comment:
    // "comment_text" = "语音评论", "comment_audio" = audio, "comment_audio_timelen" = audioTime,
    // each left out when absent.
    static void addCommentWithShowId(const std::string& showId, const std::string& showUid,
                                     const std::optional<std::string>& content, const std::optional<std::string>& audio,
                                     const std::optional<std::string>& audioTime, QMNetSuccess success,
                                     QMNetFailure failure);
    // POST "show_comment_reply" {"comment_id", "show_uid", "show_id" as a number} and the
    // comment fields as above.
    static void replyCommentWithCommentId(const std::string& commentId, const std::string& showUid, long showId,
                                          const std::optional<std::string>& content,
                                          const std::optional<std::string>& audio,
                                          const std::optional<std::string>& audioTime, QMNetSuccess success,
                                          QMNetFailure failure);
    // GET "member_index" {"member_id"} -> QMOtherPersonHomePagePersonModel.
    static void queryUserInfoWithUid(const std::string& uid, QMNetSuccess success, QMNetFailure failure);
    // Does nothing: no request and no callback.
    static void queryVideoUrlWithKey(const std::string& key, QMNetSuccess success, QMNetFailure failure);
};

// The older request layer of the same APIs, mapping whole replies.
class QMOtherDubbingService : public Object {
public:
    // GET "show_detail" {"show_id"} -> QMOtherDubbingModel.
    void queryOtherDubbingForIndex(const std::string& showId, QMNetReplySuccess success, QMNetFailure failure);
    // GET "show_comment_list_v313" with the caller's dictionary -> QMOtherDubbingDiscussInfoModel.
    void queryOtherDubbingDicussInfoForIndex(const Json& parameters, QMNetReplySuccess success, QMNetFailure failure);
    // POST "show_comment_add" with the caller's dictionary -> QMOtherDubbingDiscussReplayInfoModel.
    void commitDiscussSever(const Json& parameters, QMNetReplySuccess success, QMNetFailure failure);
};
