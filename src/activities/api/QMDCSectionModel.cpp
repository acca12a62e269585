#include "src/activities/api/QMDCSectionModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMDCItemModel, QMBaseModel) {
    QM_FIELD(t, identifier);
    QM_FIELD(t, prefixTitle);
    QM_FIELD(t, defaultValue, "content");
    QM_FIELD(t, seperatorShown);
    QM_EXCLUDED(t, value);
}

QM_MODEL_TABLE(QMDCSectionModel, QMBaseModel) {
    QM_FIELD(t, identifier, "section_identifier");
    QM_FIELD(t, type, "section_type");
    QM_FIELD(t, footerTitle);
    QM_MODEL_LIST(t, cellModels, "configs");
}
