#include "src/albums/api/QMSpecialServer.h"

#include "platform/core/Json.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/model/QMHomeCourseModel.h"

void QMSpecialServer::getSpecialDetailInfo(const QMAlbumEndpoints::AlbumParams& parameters, QMSuccess<QMSpecialDetailDataModel> success,
                                           QMFailure failure) {
    QMAlbumEndpoints::albumDetail.send(parameters, std::move(success), std::move(failure));
}

void QMSpecialServer::getSpecialList(const QMAlbumEndpoints::AlbumPageParams& parameters, QMSuccess<QMList<QMHomeCourseModel>> success,
                                     QMFailure failure) {
    QMAlbumEndpoints::albumCourses.send(parameters, std::move(success), std::move(failure));
}
