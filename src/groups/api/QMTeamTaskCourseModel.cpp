#include "src/groups/api/QMTeamTaskCourseModel.h"

#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMTeamTaskCourseModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, taskId, "task_id");
    QM_FIELD(t, courseId, "course_id");
    QM_FIELD(t, courseName, "course_name");
    QM_FIELD(t, courseIcon, "img");
    QM_FIELD(t, isalbum);
    QM_FIELD(t, completeness);
    QM_FIELD(t, showId, "show_id");
    QM_FIELD(t, memberHight);
}

bool QMTeamTaskCourseModel::isAnswered() const { return intValue(showId) != 0; }
