#pragma once
// The request layer of the work detail screen: the detail, the viewer's like, the comment pages,
// and adding, answering and deleting comments, text or voice. It holds nothing and shows
// nothing; failure gets failed requests (with no error: not sent while the access token is
// refreshed).
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

namespace QMWorksEndpoints {
struct ShowDetailParams;
}

class QMDubbingDetailModel;
class QMOtherDubbingModel;
class QMOtherDubbingDiscussInfoModel;
class QMOtherDubbingDiscussReplayInfoModel;

class QMShowDubbingDetailService : public QMBaseService {
public:

    // {"show_id"}: the data's "is_support" tells the like.
    static void checkSupportWithShowId(const std::string& showId, QMSuccess<QMRawData> success, QMFailure failure);
    // {"show_id", "show_uid", "type" ("1" like, "0" take back), "devicetoken"}.
    static void supportDubbingWithShowId(const std::string& showId, const std::string& showUid, const std::string& type,
                                         QMSuccess<QMRawData> success, QMFailure failure);
    // {"show_id", "start", "rows"}: a list of comment objects.
    static void queryDubbingCommentWithShowId(const std::string& showId, const std::string& start,
                                              const std::string& rows, QMSuccess<QMRawData> success,
                                              QMFailure failure);
    // The caller's dictionary as it stands.
    static void queryShowDetailWithShowId(const QMWorksEndpoints::ShowDetailParams& parameters, QMSuccess<QMDubbingDetailModel> success,
                                          QMFailure failure);
    // {"comment_id", "show_id"}.
    static void deleteCommentWithCommentId(const std::string& commentId, const std::string& showId,
                                           QMSuccess<QMRawData> success, QMFailure failure);
    // {"show_id", "show_uid"} and the comment fields: with a content (the empty text too)
    // "comment_text" = content; without one a voice comment: "comment_text" = "语音评论",
    // "comment_audio" = audio, "comment_audio_timelen" = audioTime, each left out when absent.
    static void addCommentWithShowId(const std::string& showId, const std::string& showUid,
                                     const std::optional<std::string>& content, const std::optional<std::string>& audio,
                                     const std::optional<std::string>& audioTime, QMSuccess<QMRawData> success,
                                     QMFailure failure);
    // {"comment_id", "show_uid", "show_id" as a number} and the comment fields as above.
    static void replyCommentWithCommentId(const std::string& commentId, const std::string& showUid, long showId,
                                          const std::optional<std::string>& content,
                                          const std::optional<std::string>& audio,
                                          const std::optional<std::string>& audioTime, QMSuccess<QMRawData> success,
                                          QMFailure failure);
};

// The older request layer of the same APIs, mapping whole replies into its own models. It holds
// nothing; the caller owns the instance.
class QMOtherDubbingService : public Object {
public:
    // "show_detail" GET with {"show_id"}: the envelope with its "data" as a work row.
    void queryOtherDubbingForIndex(const std::string& showId, QMSuccess<QMOtherDubbingModel> success,
                                   QMFailure failure);
    // "show_comment_list_v313" GET with the caller's dictionary as it stands.
    void queryOtherDubbingDicussInfoForIndex(const Json& parameters, QMSuccess<QMOtherDubbingDiscussInfoModel> success,
                                             QMFailure failure);
    // "show_comment_add" POST with the caller's dictionary as it stands.
    void commitDiscussSever(const Json& parameters, QMSuccess<QMOtherDubbingDiscussReplayInfoModel> success,
                            QMFailure failure);
};
