#include "src/people/personpage/QMOtherPersonHomeService.h"

#include "platform/core/Json.h"
#include "src/albums/QMStrategyModels.h"
#include "src/groups/discovery/QMRecommondedGroupModel.h"
#include "src/net/QMAPIGenerate.h"
#include "src/people/album/QMPhotoDataModel.h"

namespace {

std::string personServiceURL(const char* api) { return QMAPIGenerate::sharedInstance()->API(api).value_or(""); }

Json personServicePage(const std::string& memberId, long start, long rows) {
    return Json{{"member_id", memberId}, {"start", start}, {"rows", rows}};
}

void personServiceGET(const char* api, Json parameters, const QMModelTable* cls, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(personServiceURL(api), false, parameters, cls, std::move(success), std::move(failure));
}

}  // namespace

void QMOtherPersonHomeService::queryPhotosWithMemberId(const std::string& memberId, long start, long rows,
                                                       QMNetSuccess successBlock, QMNetFailure failBlock) {
    personServiceGET("member_photo", personServicePage(memberId, start, rows), &QMPhotoDataModel::table(),
                     std::move(successBlock), std::move(failBlock));
}

void QMOtherPersonHomeService::deletePhotosWithPhotoIds(const std::string& photoIds, QMNetSuccess successBlock,
                                                        QMNetFailure failBlock) {
    personServiceGET("photo_delete", Json{{"photo_id", photoIds}}, &QMPhotoDataModel::table(), std::move(successBlock),
                     std::move(failBlock));
}

void QMOtherPersonHomeService::addPhotoWithPhotoData(const Bytes& photoData, const std::string& fileName,
                                                     QMNetSuccess successBlock, QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->POST(personServiceURL("photo_add"), "photo", fileName, photoData, kUploadMimeType,
                                             Json::object(), nullptr, std::move(successBlock), std::move(failBlock));
}

void QMOtherPersonHomeService::addAvatarWithAvatarData(const Bytes& avatarData, const std::string& fileName,
                                                       QMNetSuccess successBlock, QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->POST(personServiceURL("user_change_avatar"), "avatar", fileName, avatarData,
                                             kUploadMimeType, Json::object(), nullptr, std::move(successBlock),
                                             std::move(failBlock));
}

void QMOtherPersonHomeService::queryJoinedGroupWithStart(long start, long rows, const std::string& member,
                                                         QMNetSuccess success, QMNetFailure failure) {
    personServiceGET("group_memberGroupList", personServicePage(member, start, rows), &QMPersonGroupDataModel::table(),
                     std::move(success), std::move(failure));
}

void QMOtherPersonHomeService::queryJoinedCouseWithStart(long start, long rows, const std::string& member,
                                                         QMNetSuccess success, QMNetFailure failure) {
    personServiceGET("brivo_lessonmemberjoin", personServicePage(member, start, rows), &QMPersonCourseDataModel::table(),
                     std::move(success), std::move(failure));
}

void QMOtherPersonHomeService::queryUserModuleWithMemberID(const std::string& memberID, long start, long row,
                                                           QMNetSuccess success, QMNetFailure failure) {
    personServiceGET("member_moudeList", personServicePage(memberID, start, row), nullptr, std::move(success),
                     std::move(failure));
}

void QMOtherPersonHomeService::queryBoughtStrategyWithMemberID(const std::string& memberID, long start, long row,
                                                               QMNetSuccess success, QMNetFailure failure) {
    personServiceGET("album_memberStrate", personServicePage(memberID, start, row), &QMUserBoughtStrategyModel::table(),
                     std::move(success), std::move(failure));
}

void QMOtherPersonHomeService::queryMadeStrategyWithMemberID(const std::string& memberID, long start, long row,
                                                             QMNetSuccess success, QMNetFailure failure) {
    personServiceGET("album_strateAuthor", personServicePage(memberID, start, row), &QMUserMadeStrategyModel::table(),
                     std::move(success), std::move(failure));
}
