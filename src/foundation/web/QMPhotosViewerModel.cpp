#include "src/foundation/web/QMPhotosViewerModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMPhotosViewerModel, QMBaseModel) {
    t.field("icon", &QMPhotosViewerModel::icon, "url");
    t.field("desc", &QMPhotosViewerModel::desc);
    t.field("isavatar", &QMPhotosViewerModel::isavatar);
}
