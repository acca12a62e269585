#include "src/groups/api/QMTeamTaskModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/groups/api/QMTeamTaskCourseModel.h"

QM_MODEL_TABLE(QMTeamTaskModel, QMTeamTaskListModel) {
    QM_NUMBER(t, courseNum, "course_num");
    QM_MODEL_LIST(t, courseMemberList, "course_member_list");
}
