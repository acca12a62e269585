#pragma once
// One task of the older task request "groupStudy_get_task_list", each property under the JSON
// key of its own name, its materials mapped to QMTaskVideoDto.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMTaskVideoDto;

class QMTasKDto : public QMBaseModel {
public:
    std::string taskId;
    std::string group_Id;
    std::string uid;
    std::string nickName;
    std::string teacherImage;
    long course_num = 0;
    double create_time = 0;
    std::string remark;
    std::vector<std::shared_ptr<QMTaskVideoDto>> course_member_list;
    QM_MODEL(QMTasKDto)
};
