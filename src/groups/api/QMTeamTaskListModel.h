#pragma once
// One group task as "groupStudy_taskList" lists it under "data"."task_list": who published it
// and when, its description, the time left and its materials in server order.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMTeamTaskCourseModel;

class QMTeamTaskListModel : public QMBaseModel {
public:
    std::string taskId;            // "id"; sent as "task_id" when the task is deleted
    std::string groupId;           // "group_id"
    std::string taskDescription;   // "remark"; may be empty
    double createTime = 0;         // "create_time": seconds since 1970
    std::string teacherId;         // "uid": the publisher
    std::string teacherNickName;   // "nickname"
    std::string teacherAvatar;     // "img"
    std::vector<std::shared_ptr<QMTeamTaskCourseModel>> courseArray;   // "course_list"
    std::string rank;              // "rank": the publisher's title in the group
    std::string rankLevel;         // "level": "1" (leader) colours the title badge
    long level = 0;                // "level" read as a number; not shown
    long leftTime = 0;             // "left_time": seconds until the task ends
    long rankTwo = 0;              // "rank_two": carried, not shown
    long talentStatus = 0;         // "is_talent": 2 marks a talent
    std::string dav;               // "dav": a verification mark wins over the talent mark
    long create_time = 0;          // "create_time" read as an integer; not shown
    // The description's height as the list laid it out (0 without a description); the cell
    // shows the description only when it is 1 or more.
    long descripationHeight = 0;

    QM_MODEL(QMTeamTaskListModel)
};

// The whole reply of a page of a group's tasks: its status (nothing where the reply has none),
// the group's leader, whether the viewer has done every task, and the tasks, none unless every
// task reads as one.
class QMTeamTaskPageModel : public QMBaseModel {
public:
    std::optional<long long> status;                            // "status"
    std::string leaderId;                                       // "data.uid"
    std::string leaderName;                                     // "data.nickname"
    bool isComplete = false;                                    // "data.is_complete"
    std::vector<std::shared_ptr<QMTeamTaskListModel>> tasks;    // "data.task_list"
    QM_MODEL(QMTeamTaskPageModel)
};
