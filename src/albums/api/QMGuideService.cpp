#include "src/albums/api/QMGuideService.h"

#include "platform/core/Json.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMBoughtAlbumModel, QMBaseModel) {
    QM_FIELD(t, courseId, "id");
    QM_FIELD(t, courseTitle, "album_title");
    QM_FIELD(t, coursePic, "pic");
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, isStrate, "is_strate");
}

void QMGuideService::queryGuideDataWithBoughtAlbum(bool boughtAlbum, const QMPageParams& page,
                                                   QMSuccess<QMList<QMBoughtAlbumModel>> success, QMFailure fail) {
    (boughtAlbum ? QMAlbumEndpoints::boughtAlbums : QMAlbumEndpoints::boughtStrategies).send(page, std::move(success), std::move(fail));
}

void QMGuideService::queryGuideDataWithParameters(const Json& parameters, QMSuccess<QMList<QMBoughtAlbumModel>> success,
                                                  QMFailure fail) {
    QMRequest::send(QMAlbumEndpoints::boughtStrategies, parameters, std::move(success), std::move(fail));
}
