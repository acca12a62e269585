#include "src/albums/QMGuideService.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMAPIGenerate.h"

QM_MODEL_TABLE(QMBoughtAlbumModel, QMBaseModel) {
    QM_FIELD(t, courseId, "id");
    QM_FIELD(t, courseTitle, "album_title");
    QM_FIELD(t, coursePic, "pic");
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, isStrate, "is_strate");
}

void QMGuideService::queryGuideDataWithBoughtAlbum(bool boughtAlbum, const Json& parameters, QMNetSuccess success, QMNetFailure fail) {
    const char* name = boughtAlbum ? "album_myAlbumBuy" : "album_my_strate";
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API(name).value_or(""), false, parameters,
                                            &QMBoughtAlbumModel::table(), std::move(success), std::move(fail));
}

void QMGuideService::queryGuideDataWithParameters(const Json& parameters, QMNetSuccess success, QMNetFailure fail) {
    queryGuideDataWithBoughtAlbum(false, parameters, std::move(success), std::move(fail));
}
