#include "src/groups/api/QMTasKDto.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/groups/api/QMTaskVideoDto.h"

QM_MODEL_TABLE(QMTaskVideoDto, QMBaseModel) {
    QM_NUMBER(t, isopen);
    QM_FIELD(t, group_Id);
    QM_FIELD(t, cid);
    QM_FIELD(t, task_id);
    QM_FIELD(t, course_id);
    QM_FIELD(t, course_name);
    QM_FIELD(t, videoimg);
    QM_FIELD(t, member_list);
}

QM_MODEL_TABLE(QMTasKDto, QMBaseModel) {
    QM_FIELD(t, taskId);
    QM_FIELD(t, group_Id);
    QM_FIELD(t, uid);
    QM_FIELD(t, nickName);
    QM_FIELD(t, teacherImage);
    QM_NUMBER(t, course_num);
    QM_NUMBER(t, create_time);
    QM_FIELD(t, remark);
    QM_MODEL_LIST(t, course_member_list);
}
