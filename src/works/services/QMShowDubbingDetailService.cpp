#include "src/works/services/QMShowDubbingDetailService.h"

#include "platform/core/Json.h"
#include "src/net/QMDeviceIdentity.h"
#include "src/net/QMAPIGenerate.h"
#include "src/people/QMOtherPersonHomePagePersonModel.h"
#include "src/works/models/QMDubbingCommentModel.h"
#include "src/works/models/QMDubbingDetailModel.h"

namespace {

std::string detailServiceURL(const char* api) { return QMAPIGenerate::sharedInstance()->API(api).value_or(""); }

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

void QMShowDubbingDetailService::checkSupportWithShowId(const std::string& showId, QMNetSuccess success,
                                                        QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(detailServiceURL("show_check_support"), false, Json{{"show_id", showId}},
                                            nullptr, std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::supportDubbingWithShowId(const std::string& showId, const std::string& showUid,
                                                          const std::string& type, QMNetSuccess success,
                                                          QMNetFailure failure) {
    const Json parameters{{"show_id", showId},
                          {"show_uid", showUid},
                          {"type", type},
                          {"devicetoken", QMDeviceIdentity::identifierForVendor()}};
    QMNetWorkManager::sharedInstance()->POST(detailServiceURL("show_support"), false, parameters, nullptr,
                                             std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::queryDubbingCommentWithShowId(const std::string& showId, const std::string& start,
                                                               const std::string& rows, QMNetSuccess success,
                                                               QMNetFailure failure) {
    const Json parameters{{"show_id", showId}, {"start", start}, {"rows", rows}};
    QMNetWorkManager::sharedInstance()->GET(detailServiceURL("show_comment_list_new"), false, parameters, nullptr,
                                            std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::queryShowDetailWithShowId(const Json& parameters, QMNetSuccess success,
                                                           QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(detailServiceURL("show_detail"), false, parameters,
                                            &QMDubbingDetailModel::table(), std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::deleteCommentWithCommentId(const std::string& commentId, const std::string& showId,
                                                            QMNetSuccess success, QMNetFailure failure) {
    const Json parameters{{"comment_id", commentId}, {"show_id", showId}};
    QMNetWorkManager::sharedInstance()->POST(detailServiceURL("show_comment_delete"), false, parameters, nullptr,
                                             std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::addCommentWithShowId(const std::string& showId, const std::string& showUid,
                                                      const std::optional<std::string>& content,
                                                      const std::optional<std::string>& audio,
                                                      const std::optional<std::string>& audioTime,
                                                      QMNetSuccess success, QMNetFailure failure) {
    Json parameters{{"show_id", showId}, {"show_uid", showUid}};
    detailServiceCommentFields(parameters, content, audio, audioTime);
    QMNetWorkManager::sharedInstance()->POST(detailServiceURL("show_comment_add"), false, parameters, nullptr,
                                             std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::replyCommentWithCommentId(const std::string& commentId, const std::string& showUid,
                                                           long showId, const std::optional<std::string>& content,
                                                           const std::optional<std::string>& audio,
                                                           const std::optional<std::string>& audioTime,
                                                           QMNetSuccess success, QMNetFailure failure) {
    Json parameters{{"comment_id", commentId}, {"show_uid", showUid}, {"show_id", showId}};
    detailServiceCommentFields(parameters, content, audio, audioTime);
    QMNetWorkManager::sharedInstance()->POST(detailServiceURL("show_comment_reply"), false, parameters, nullptr,
                                             std::move(success), std::move(failure));
}

void QMShowDubbingDetailService::queryUserInfoWithUid(const std::string& uid, QMNetSuccess success,
                                                      QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(detailServiceURL("member_index"), false, Json{{"member_id", uid}},
                                            &QMOtherPersonHomePagePersonModel::table(), std::move(success),
                                            std::move(failure));
}

void QMShowDubbingDetailService::queryVideoUrlWithKey(const std::string&, QMNetSuccess, QMNetFailure) {}

void QMOtherDubbingService::queryOtherDubbingForIndex(const std::string& showId, QMNetReplySuccess success,
                                                      QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(detailServiceURL("show_detail"), Json{{"show_id", showId}},
                                            &QMOtherDubbingModel::table(), std::move(success), std::move(failure));
}

void QMOtherDubbingService::queryOtherDubbingDicussInfoForIndex(const Json& parameters, QMNetReplySuccess success,
                                                                QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(detailServiceURL("show_comment_list_v313"), parameters,
                                            &QMOtherDubbingDiscussInfoModel::table(), std::move(success),
                                            std::move(failure));
}

void QMOtherDubbingService::commitDiscussSever(const Json& parameters, QMNetReplySuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(detailServiceURL("show_comment_add"), parameters,
                                             &QMOtherDubbingDiscussReplayInfoModel::table(), std::move(success),
                                             std::move(failure));
}
