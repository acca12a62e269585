#include "src/albums/QMMyTeachingMaterialService.h"

#include "platform/core/Json.h"
#include "src/home/courses/QMHomeCourseModel.h"

void QMMyTeachingMaterialService::getMyAlbumListStrart(long start, QMSuccess<QMList<QMHomeCourseModel>> success,
                                                       QMFailure failure) {
    QMRequest::send(albumList, Json{{"start", start}, {"rows", kRows}}, std::move(success), std::move(failure));
}

void QMMyTeachingMaterialService::addMyAlbum(const std::string& albumID, QMSuccess<QMRawData> success,
                                             QMFailure failure) {
    QMRequest::send(albumAdd, Json{{"album_id", albumID}}, std::move(success), std::move(failure));
}

void QMMyTeachingMaterialService::setMyAlbumIsLearning(const std::string& albumID, QMSuccess<QMRawData> success,
                                                       QMFailure failure) {
    QMRequest::send(setLearn, Json{{"album_id", albumID}}, std::move(success), std::move(failure));
}

void QMMyTeachingMaterialService::removeMyAlbum(const std::string& ids, QMSuccess<QMRawData> success,
                                                QMFailure failure) {
    QMRequest::send(albumRemove, Json{{"album_id", ids}}, std::move(success), std::move(failure));
}
