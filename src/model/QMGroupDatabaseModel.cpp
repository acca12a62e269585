#include "src/model/QMGroupDatabaseModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMGroupDatabaseModel, QMBaseModel) {
    QM_FIELD(t, identifier);
    QM_FIELD(t, adminId, "admin_id");
    QM_FIELD(t, gotyeId, "gotye_id");
    QM_FIELD(t, groupName, "team_name");
    QM_FIELD(t, imageUrlString, "image_url");
}
