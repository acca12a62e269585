#include "src/works/services/QMShowDubbingDetailService.h"

#include "platform/core/Json.h"
#include "src/net/QMDeviceIdentity.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/people/QMOtherPersonHomePagePersonModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "src/works/models/QMDubbingCommentModel.h"
#include "src/works/models/QMDubbingDetailModel.h"

namespace {

void detailServiceCommentFields(Json& parameters, const std::optional<std::string>& content,
                                const std::optional<std::string>& audio, const std::optional<std::string>& audioTime) {
    if (content) {
        parameters["comment_text"] = *content;
        return;
    }
    parameters["comment_text"] = "语音评论";
    if (audio) parameters["comment_audio"] = *audio;
    if (audioTime) parameters["comment_audio_timelen"] = *audioTime;
}

}  // namespace

void QMShowDubbingDetailService::checkSupportWithShowId(const std::string& showId, QMSuccess<QMRawData> success,
                                                        QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::checkSupport, Json{{"show_id", showId}}, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::supportDubbingWithShowId(const std::string& showId, const std::string& showUid,
                                                          const std::string& type, QMSuccess<QMRawData> success,
                                                          QMFailure failure) {
    const Json parameters{{"show_id", showId},
                          {"show_uid", showUid},
                          {"type", type},
                          {"devicetoken", QMDeviceIdentity::identifierForVendor()}};
    QMRequest::send(QMNetEndpoints::showSupport, parameters, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::queryDubbingCommentWithShowId(const std::string& showId, const std::string& start,
                                                               const std::string& rows, QMSuccess<QMRawData> success,
                                                               QMFailure failure) {
    const Json parameters{{"show_id", showId}, {"start", start}, {"rows", rows}};
    QMRequest::send(QMWorksEndpoints::commentList, parameters, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::queryShowDetailWithShowId(const Json& parameters,
                                                           QMSuccess<QMDubbingDetailModel> success, QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::showDetail, parameters, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::deleteCommentWithCommentId(const std::string& commentId, const std::string& showId,
                                                            QMSuccess<QMRawData> success, QMFailure failure) {
    const Json parameters{{"comment_id", commentId}, {"show_id", showId}};
    QMRequest::send(QMWorksEndpoints::commentDelete, parameters, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::addCommentWithShowId(const std::string& showId, const std::string& showUid,
                                                      const std::optional<std::string>& content,
                                                      const std::optional<std::string>& audio,
                                                      const std::optional<std::string>& audioTime,
                                                      QMSuccess<QMRawData> success, QMFailure failure) {
    Json parameters{{"show_id", showId}, {"show_uid", showUid}};
    detailServiceCommentFields(parameters, content, audio, audioTime);
    QMRequest::send(QMWorksEndpoints::commentAdd, parameters, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::replyCommentWithCommentId(const std::string& commentId, const std::string& showUid,
                                                           long showId, const std::optional<std::string>& content,
                                                           const std::optional<std::string>& audio,
                                                           const std::optional<std::string>& audioTime,
                                                           QMSuccess<QMRawData> success, QMFailure failure) {
    Json parameters{{"comment_id", commentId}, {"show_uid", showUid}, {"show_id", showId}};
    detailServiceCommentFields(parameters, content, audio, audioTime);
    QMRequest::send(QMWorksEndpoints::commentReply, parameters, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::queryUserInfoWithUid(const std::string& uid,
                                                      QMSuccess<QMOtherPersonHomePagePersonModel> success,
                                                      QMFailure failure) {
    QMRequest::send(QMPeopleEndpoints::memberIndex, Json{{"member_id", uid}}, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::queryVideoUrlWithKey(const std::string&, QMSuccess<QMRawData>, QMFailure) {}

void QMOtherDubbingService::queryOtherDubbingForIndex(const std::string& showId,
                                                      QMSuccess<QMOtherDubbingModel> success, QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::showDetailWhole, Json{{"show_id", showId}}, std::move(success), std::move(failure));
}

void QMOtherDubbingService::queryOtherDubbingDicussInfoForIndex(const Json& parameters,
                                                                QMSuccess<QMOtherDubbingDiscussInfoModel> success,
                                                                QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::commentListV313, parameters, std::move(success), std::move(failure));
}

void QMOtherDubbingService::commitDiscussSever(const Json& parameters,
                                               QMSuccess<QMOtherDubbingDiscussReplayInfoModel> success,
                                               QMFailure failure) {
    QMRequest::send(QMWorksEndpoints::commentAddWhole, parameters, std::move(success), std::move(failure));
}
