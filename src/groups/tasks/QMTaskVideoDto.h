#pragma once
// The video of a group task, as a task hands it to the recording screen: the group and the
// task it belongs to.
//
// Least form: the two fields the recording screen reads; the group tasks feature completes it.
#include "platform/core/Object.h"

#include <string>

class QMTaskVideoDto : public Object {
public:
    std::string group_Id;
    std::string task_id;
};
