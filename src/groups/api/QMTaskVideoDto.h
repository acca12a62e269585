#pragma once
// One material of a task of the older task request "groupStudy_get_task_list", each property
// under the JSON key of its own name. The recording screen reads the group and the task of the
// record a task hands it; a record nobody filled gives none.
#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMTaskVideoDto : public QMBaseModel {
public:
    long isopen = 0;
    std::string group_Id;
    std::string cid;
    std::string task_id;
    std::string course_id;
    std::string course_name;
    std::string videoimg;
    Json member_list;   // the members who dubbed it, as received
    QM_MODEL(QMTaskVideoDto)
};
