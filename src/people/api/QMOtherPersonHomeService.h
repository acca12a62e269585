#pragma once
// The requests around one user's personal page: album photos, photo upload and deletion,
// avatar change, joined groups and lessons, the info-tab modules and made or bought
// strategies. One operation per API; callbacks pass through from the request manager
// unchanged (status 1 is success; the caller decides what to show). GETs are never cached.
#include "src/net/QMEndpoint.h"

#include <string>

class QMPhotoDataModel;
class QMPersonGroupDataModel;
class QMPersonCourseDataModel;
class QMUserBoughtStrategyModel;
class QMUserMadeStrategyModel;

class QMOtherPersonHomeService {
public:

    // "member_photo" {"member_id", "start", "rows"} -> QMPhotoDataModel.
    static void queryPhotosWithMemberId(const std::string& memberId, long start, long rows,
                                        QMSuccess<QMPhotoDataModel> successBlock, QMFailure failBlock);
    // "photo_delete" {"photo_id": ids joined by "," by the caller} -> QMPhotoDataModel.
    static void deletePhotosWithPhotoIds(const std::string& photoIds, QMSuccess<QMPhotoDataModel> successBlock, QMFailure failBlock);
    // "photo_add" form upload: file field "photo", MIME "jpg/jpeg"; raw data.
    static void addPhotoWithPhotoData(const Bytes& photoData, const std::string& fileName,
                                      QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    // "user_change_avatar" form upload: file field "avatar", MIME "jpg/jpeg"; raw data.
    static void addAvatarWithAvatarData(const Bytes& avatarData, const std::string& fileName,
                                        QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    // "group_memberGroupList" -> QMPersonGroupDataModel.
    static void queryJoinedGroupWithStart(long start, long rows, const std::string& member,
                                          QMSuccess<QMPersonGroupDataModel> success, QMFailure failure);
    // "brivo_lessonmemberjoin" -> QMPersonCourseDataModel.
    static void queryJoinedCouseWithStart(long start, long rows, const std::string& member,
                                          QMSuccess<QMPersonCourseDataModel> success, QMFailure failure);
    // "member_moudeList"; raw data (the module array).
    static void queryUserModuleWithMemberID(const std::string& memberID, long start, long row,
                                            QMSuccess<QMRawData> success, QMFailure failure);
    // "album_memberStrate" -> a list of QMUserBoughtStrategyModel.
    static void queryBoughtStrategyWithMemberID(const std::string& memberID, long start, long row,
                                                QMSuccess<QMList<QMUserBoughtStrategyModel>> success, QMFailure failure);
    // "album_strateAuthor" -> a list of QMUserMadeStrategyModel.
    static void queryMadeStrategyWithMemberID(const std::string& memberID, long start, long row,
                                              QMSuccess<QMList<QMUserMadeStrategyModel>> success, QMFailure failure);

    // The upload's MIME type, as the server expects it.
    static constexpr const char* kUploadMimeType = "jpg/jpeg";
};
