#include "src/people/api/QMOtherPersonHomeService.h"

#include "platform/core/Json.h"
#include "src/model/QMStrategyModels.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/people/api/QMPhotoDataModel.h"
#include "src/people/api/QMPeopleEndpoints.h"

void QMOtherPersonHomeService::queryPhotosWithMemberId(const std::string& memberId, long start, long rows,
                                                       QMSuccess<QMPhotoDataModel> successBlock, QMFailure failBlock) {
    QMRequest::send(QMPeopleEndpoints::memberPhoto, QMPeopleEndpoints::MemberPageParams{memberId, start, rows}.json(),
                     std::move(successBlock), std::move(failBlock));
}

void QMOtherPersonHomeService::deletePhotosWithPhotoIds(const std::string& photoIds, QMSuccess<QMPhotoDataModel> successBlock,
                                                        QMFailure failBlock) {
    QMRequest::send(QMPeopleEndpoints::photoDelete, QMPeopleEndpoints::PhotoDeleteParams{photoIds}.json(), std::move(successBlock),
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
    QMRequest::send(QMPeopleEndpoints::joinedGroups, QMPeopleEndpoints::MemberPageParams{member, start, rows}.json(),
                     std::move(success), std::move(failure));
}

void QMOtherPersonHomeService::queryJoinedCouseWithStart(long start, long rows, const std::string& member,
                                                         QMSuccess<QMPersonCourseDataModel> success, QMFailure failure) {
    QMRequest::send(QMPeopleEndpoints::joinedLessons, QMPeopleEndpoints::MemberPageParams{member, start, rows}.json(),
                     std::move(success), std::move(failure));
}

void QMOtherPersonHomeService::queryUserModuleWithMemberID(const std::string& memberID, long start, long row,
                                                           QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMPeopleEndpoints::modules, QMPeopleEndpoints::MemberPageParams{memberID, start, row}.json(), std::move(success),
                     std::move(failure));
}

void QMOtherPersonHomeService::queryBoughtStrategyWithMemberID(const std::string& memberID, long start, long row,
                                                               QMSuccess<QMList<QMUserBoughtStrategyModel>> success, QMFailure failure) {
    QMRequest::send(QMPeopleEndpoints::boughtStrategies, QMPeopleEndpoints::MemberPageParams{memberID, start, row}.json(),
                     std::move(success), std::move(failure));
}

void QMOtherPersonHomeService::queryMadeStrategyWithMemberID(const std::string& memberID, long start, long row,
                                                             QMSuccess<QMList<QMUserMadeStrategyModel>> success, QMFailure failure) {
    QMRequest::send(QMPeopleEndpoints::madeStrategies, QMPeopleEndpoints::MemberPageParams{memberID, start, row}.json(),
                     std::move(success), std::move(failure));
}
