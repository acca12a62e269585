#include "src/people/api/QMOtherPersonHomeService.h"

#include "platform/core/Json.h"
#include "src/model/QMStrategyModels.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/people/api/QMPhotoDataModel.h"
#include "src/people/api/QMPeopleEndpoints.h"

void QMOtherPersonHomeService::queryPhotosWithMemberId(const std::string& memberId, long start, long rows,
                                                       QMSuccess<QMPhotoDataModel> successBlock, QMFailure failBlock) {
    QMPeopleEndpoints::memberPhoto.send(QMPeopleEndpoints::MemberPageParams{memberId, start, rows}, std::move(successBlock), std::move(failBlock));
}

void QMOtherPersonHomeService::deletePhotosWithPhotoIds(const std::string& photoIds, QMSuccess<QMPhotoDataModel> successBlock,
                                                        QMFailure failBlock) {
    QMPeopleEndpoints::photoDelete.send(QMPeopleEndpoints::PhotoDeleteParams{photoIds}, std::move(successBlock),
                     std::move(failBlock));
}

void QMOtherPersonHomeService::addPhotoWithPhotoData(const Bytes& photoData, const std::string& fileName,
                                                     QMSuccess<QMRawData> successBlock, QMFailure failBlock) {
    QMRequest::upload(QMPeopleEndpoints::photoAdd, {"photo", fileName, kUploadMimeType, photoData}, Json::object(), std::move(successBlock),
                      std::move(failBlock));
}

void QMOtherPersonHomeService::addAvatarWithAvatarData(const Bytes& avatarData, const std::string& fileName,
                                                       QMSuccess<QMRawData> successBlock, QMFailure failBlock) {
    QMRequest::upload(QMPeopleEndpoints::changeAvatar, {"avatar", fileName, kUploadMimeType, avatarData}, Json::object(),
                      std::move(successBlock), std::move(failBlock));
}

void QMOtherPersonHomeService::queryJoinedGroupWithStart(long start, long rows, const std::string& member,
                                                         QMSuccess<QMPersonGroupDataModel> success, QMFailure failure) {
    QMPeopleEndpoints::joinedGroups.send(QMPeopleEndpoints::MemberPageParams{member, start, rows}, std::move(success), std::move(failure));
}

void QMOtherPersonHomeService::queryJoinedCouseWithStart(long start, long rows, const std::string& member,
                                                         QMSuccess<QMPersonCourseDataModel> success, QMFailure failure) {
    QMPeopleEndpoints::joinedLessons.send(QMPeopleEndpoints::MemberPageParams{member, start, rows}, std::move(success), std::move(failure));
}

void QMOtherPersonHomeService::queryUserModuleWithMemberID(const std::string& memberID, long start, long row,
                                                           QMSuccess<QMRawData> success, QMFailure failure) {
    QMPeopleEndpoints::modules.send(QMPeopleEndpoints::MemberPageParams{memberID, start, row}, std::move(success),
                     std::move(failure));
}

void QMOtherPersonHomeService::queryBoughtStrategyWithMemberID(const std::string& memberID, long start, long row,
                                                               QMSuccess<QMList<QMUserBoughtStrategyModel>> success, QMFailure failure) {
    QMPeopleEndpoints::boughtStrategies.send(QMPeopleEndpoints::MemberPageParams{memberID, start, row}, std::move(success), std::move(failure));
}

void QMOtherPersonHomeService::queryMadeStrategyWithMemberID(const std::string& memberID, long start, long row,
                                                             QMSuccess<QMList<QMUserMadeStrategyModel>> success, QMFailure failure) {
    QMPeopleEndpoints::madeStrategies.send(QMPeopleEndpoints::MemberPageParams{memberID, start, row}, std::move(success), std::move(failure));
}
