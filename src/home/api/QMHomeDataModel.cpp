#include "src/home/api/QMHomeDataModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/home/api/QMHomeSectionModel.h"

QM_MODEL_TABLE(QMHomeDataModel, QMBaseModel) {
    QM_NUMBER(t, currentLevel, "current_level");
    QM_MODEL_LIST(t, lists, "list");
}
