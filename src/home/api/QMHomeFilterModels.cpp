#include "src/home/api/QMHomeFilterModels.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMHomeModuleCategoryModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, module, "module");
    QM_FIELD(t, title, "title");
    QM_FIELD(t, icon, "icon");
    QM_NUMBER(t, isEdit, "is_edit");
}

QM_MODEL_TABLE(QMHomeFilterDataModel, QMBaseModel) {
    QM_NUMBER(t, currentLevel, "current_level");
    QM_MODEL_LIST(t, useModules, "use_modules");
    QM_MODEL_LIST(t, otherModules, "other_modules");
}
