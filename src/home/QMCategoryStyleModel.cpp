#include "src/home/QMCategoryStyleModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMCategoryStyleModel, QMBaseModel) {
    (void)t;
}
