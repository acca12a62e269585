#pragma once
// The chooser of a new group task's materials, opened by the task list's add bar.
//
// Least form: the group it chooses for; its sources are completed by the group tasks feature.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMAddTaskTableViewController : public QMCommonViewController {
public:
    std::string groupId;
};
