#include "src/albums/api/QMMyTeachingMaterialService.h"

#include "platform/core/Json.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/home/api/QMHomeCourseModel.h"

void QMMyTeachingMaterialService::getMyAlbumListStrart(long start, QMSuccess<QMList<QMHomeCourseModel>> success,
                                                       QMFailure failure) {
    QMRequest::send(QMAlbumEndpoints::myAlbums, QMPageParams{start, kRows}.json(), std::move(success), std::move(failure));
}

void QMMyTeachingMaterialService::addMyAlbum(const std::string& albumID, QMSuccess<QMRawData> success,
                                             QMFailure failure) {
    QMRequest::send(QMAlbumEndpoints::myAlbumAdd, QMAlbumEndpoints::AlbumParams{albumID}.json(), std::move(success), std::move(failure));
}

void QMMyTeachingMaterialService::setMyAlbumIsLearning(const std::string& albumID, QMSuccess<QMRawData> success,
                                                       QMFailure failure) {
    QMRequest::send(QMAlbumEndpoints::myAlbumSetLearn, QMAlbumEndpoints::AlbumParams{albumID}.json(), std::move(success), std::move(failure));
}

void QMMyTeachingMaterialService::removeMyAlbum(const std::string& ids, QMSuccess<QMRawData> success,
                                                QMFailure failure) {
    QMRequest::send(QMAlbumEndpoints::myAlbumRemove, QMAlbumEndpoints::AlbumParams{ids}.json(), std::move(success), std::move(failure));
}
