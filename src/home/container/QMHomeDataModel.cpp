#include "src/home/container/QMHomeDataModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/home/modules/QMHomeSectionModel.h"

QM_MODEL_TABLE(QMHomeDataModel, QMBaseModel) {
    QM_NUMBER(t, currentLevel, "current_level");
    QM_MODEL_LIST(t, lists, "list");
}
