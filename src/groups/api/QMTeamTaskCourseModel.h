#pragma once
// One material (a course or an album) of a group task, as "groupStudy_taskList" lists it under
// a task's "course_list": what to dub, the group's progress on it and the viewer's own work
// made for it in this task.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMTeamTaskCourseModel : public QMBaseModel {
public:
    std::string identifier;     // "id": the task-material row
    std::string taskId;         // "task_id"
    std::string courseId;       // "course_id"
    std::string courseName;     // "course_name"
    std::string courseIcon;     // "img": the picture, also sent when the task is cancelled
    long isalbum = 0;           // "isalbum": non-zero for an album
    std::string completeness;   // "completeness": the group's progress, shown as it comes
    std::string showId;         // "show_id": the viewer's work for it; 0 or nothing: not dubbed yet
    long memberHight = 0;       // "memberHight": read by no screen
    // "completedMemberList" is read by no screen and not kept.

    // Whether the viewer has answered this material in its task (a non-zero "show_id").
    bool isAnswered() const;

    QM_MODEL(QMTeamTaskCourseModel)
};
