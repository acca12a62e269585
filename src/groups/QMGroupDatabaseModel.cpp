#include "src/groups/QMGroupDatabaseModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMGroupDatabaseModel, QMBaseModel) {
    t.field("identifier", &QMGroupDatabaseModel::identifier);
    t.field("adminId", &QMGroupDatabaseModel::adminId, "admin_id");
    t.field("gotyeId", &QMGroupDatabaseModel::gotyeId, "gotye_id");
    t.field("groupName", &QMGroupDatabaseModel::groupName, "team_name");
    t.field("imageUrlString", &QMGroupDatabaseModel::imageUrlString, "image_url");
}
