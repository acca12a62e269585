#include "src/groups/api/QMTeamTaskListModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/groups/api/QMTeamTaskCourseModel.h"

QM_MODEL_TABLE(QMTeamTaskListModel, QMBaseModel) {
    QM_FIELD(t, taskId, "id");
    QM_FIELD(t, groupId, "group_id");
    QM_FIELD(t, taskDescription, "remark");
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, teacherId, "uid");
    QM_FIELD(t, teacherNickName, "nickname");
    QM_FIELD(t, teacherAvatar, "img");
    QM_MODEL_LIST(t, courseArray, "course_list");
    QM_FIELD(t, rank);
    QM_FIELD(t, rankLevel, "level");
    QM_FIELD(t, level);
    QM_FIELD(t, leftTime, "left_time");
    QM_FIELD(t, rankTwo, "rank_two");
    QM_FIELD(t, talentStatus, "is_talent");
    QM_FIELD(t, dav);
    QM_FIELD(t, create_time);
    QM_EXCLUDED(t, descripationHeight);
}

QM_MODEL_TABLE(QMTeamTaskPageModel, QMBaseModel) {
    QM_FIELD(t, status);
    QM_FIELD(t, leaderId, "data.uid");
    QM_FIELD(t, leaderName, "data.nickname");
    QM_NUMBER(t, isComplete, "data.is_complete");
    QM_MODEL_LIST(t, tasks, "data.task_list");
}
