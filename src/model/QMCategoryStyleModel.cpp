#include "src/model/QMCategoryStyleModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMCategoryStyleModel, QMBaseModel) {
    QM_FIELD(t, styleName, "name");
    QM_FIELD(t, styleValue, "value");
}
