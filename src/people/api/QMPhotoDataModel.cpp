#include "src/people/api/QMPhotoDataModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/people/api/QMPhotoModel.h"

QM_MODEL_TABLE(QMPhotoDataModel, QMBaseModel) {
    QM_NUMBER(t, number, "num");
    QM_MODEL_LIST(t, lists);
}

QM_MODEL_TABLE(QMPhotoRootModel, QMBaseRootModel) {
    QM_MODEL_FIELD(t, data);
}
