#pragma once
// A group task in the earlier list form: the task as QMTeamTaskListModel reads it, plus the
// number of its materials and the materials under "course_member_list". No screen lists it.
#include "src/groups/api/QMTeamTaskListModel.h"

class QMTeamTaskModel : public QMTeamTaskListModel {
public:
    long courseNum = 0;                                                       // "course_num"
    std::vector<std::shared_ptr<QMTeamTaskCourseModel>> courseMemberList;    // "course_member_list"
    QM_MODEL(QMTeamTaskModel)
};
