#include "src/groups/api/QMMyGroupsModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/model/QMHotGroupModel.h"

QM_MODEL_TABLE(QMMyGroupsModel, QMBaseModel) {
    QM_FIELD(t, newestTime, "new_time");
    QM_FIELD(t, unreadCount, "wait_nosee_num");
    QM_FIELD(t, undoCount, "wait_do_num");
    QM_MODEL_LIST(t, myGroupsArray, "lists");
}
