#include "src/works/api/QMShowDubbingDetailService.h"

#include "platform/core/Json.h"
#include "src/net/QMDeviceIdentity.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/api/QMDubbingDetailModel.h"

using namespace QMWorksEndpoints;

void QMShowDubbingDetailService::checkSupportWithShowId(const std::string& showId, QMSuccess<QMRawData> success,
                                                        QMFailure failure) {
    checkSupport.send(ShowParams{showId}, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::supportDubbingWithShowId(const std::string& showId, const std::string& showUid,
                                                          const std::string& type, QMSuccess<QMRawData> success,
                                                          QMFailure failure) {
    const QMNetEndpoints::ShowSupportParams parameters{QMDeviceIdentity::identifierForVendor(), showId, showUid, type};
    QMNetEndpoints::showSupport.send(parameters, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::queryDubbingCommentWithShowId(const std::string& showId, const std::string& start,
                                                               const std::string& rows, QMSuccess<QMRawData> success,
                                                               QMFailure failure) {
    commentList.send(CommentPageParams{showId, start, rows}, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::queryShowDetailWithShowId(const ShowDetailParams& parameters,
                                                           QMSuccess<QMDubbingDetailModel> success, QMFailure failure) {
    showDetail.send(parameters, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::deleteCommentWithCommentId(const std::string& commentId, const std::string& showId,
                                                            QMSuccess<QMRawData> success, QMFailure failure) {
    commentDelete.send(CommentDeleteParams{commentId, showId}, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::addCommentWithShowId(const std::string& showId, const std::string& showUid,
                                                      const std::optional<std::string>& content,
                                                      const std::optional<std::string>& audio,
                                                      const std::optional<std::string>& audioTime,
                                                      QMSuccess<QMRawData> success, QMFailure failure) {
    commentAdd.send(CommentAddParams{showId, showUid, CommentBody::of(content, audio, audioTime)}, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::replyCommentWithCommentId(const std::string& commentId, const std::string& showUid,
                                                           long showId, const std::optional<std::string>& content,
                                                           const std::optional<std::string>& audio,
                                                           const std::optional<std::string>& audioTime,
                                                           QMSuccess<QMRawData> success, QMFailure failure) {
    commentReply.send(CommentReplyParams{commentId, showUid, showId, CommentBody::of(content, audio, audioTime)}, std::move(success), std::move(failure));
}

void QMOtherDubbingService::queryOtherDubbingForIndex(const std::string& showId,
                                                      QMSuccess<QMOtherDubbingModel> success, QMFailure failure) {
    showDetailWhole.send(ShowDetailParams{.showId = showId}, std::move(success), std::move(failure));
}

void QMOtherDubbingService::queryOtherDubbingDicussInfoForIndex(const Json& parameters,
                                                                QMSuccess<QMOtherDubbingDiscussInfoModel> success,
                                                                QMFailure failure) {
    commentListV313.send(parameters, std::move(success), std::move(failure));
}

void QMOtherDubbingService::commitDiscussSever(const Json& parameters,
                                               QMSuccess<QMOtherDubbingDiscussReplayInfoModel> success,
                                               QMFailure failure) {
    commentAddWhole.send(parameters, std::move(success), std::move(failure));
}
