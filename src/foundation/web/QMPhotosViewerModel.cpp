#include "src/foundation/web/QMPhotosViewerModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMPhotosViewerModel, QMBaseModel) {
    QM_FIELD(t, icon, "url");
    QM_FIELD(t, desc);
    QM_FIELD(t, isavatar);
}
