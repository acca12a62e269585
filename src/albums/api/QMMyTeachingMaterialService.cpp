#include "src/albums/api/QMMyTeachingMaterialService.h"

#include "platform/core/Json.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/model/QMHomeCourseModel.h"

void QMMyTeachingMaterialService::getMyAlbumListStrart(long start, QMSuccess<QMList<QMHomeCourseModel>> success,
                                                       QMFailure failure) {
    QMAlbumEndpoints::myAlbums.send(QMPageParams{start, kRows}, std::move(success), std::move(failure));
}

void QMMyTeachingMaterialService::addMyAlbum(const std::string& albumID, QMSuccess<QMRawData> success,
                                             QMFailure failure) {
    QMAlbumEndpoints::myAlbumAdd.send(QMAlbumEndpoints::AlbumParams{albumID}, std::move(success), std::move(failure));
}

void QMMyTeachingMaterialService::setMyAlbumIsLearning(const std::string& albumID, QMSuccess<QMRawData> success,
                                                       QMFailure failure) {
    QMAlbumEndpoints::myAlbumSetLearn.send(QMAlbumEndpoints::AlbumParams{albumID}, std::move(success), std::move(failure));
}

void QMMyTeachingMaterialService::removeMyAlbum(const std::string& ids, QMSuccess<QMRawData> success,
                                                QMFailure failure) {
    QMAlbumEndpoints::myAlbumRemove.send(QMAlbumEndpoints::AlbumParams{ids}, std::move(success), std::move(failure));
}
