#pragma once
// A group's finished tasks, opened from the task list's history link.
//
// Least form: the settings the task list hands over; the list itself is completed by the
// group tasks feature.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class QMHotGroupModel;

class QMHistoryTeamTaskViewController : public QMCommonViewController {
public:
    std::string gotyeGroupId;
    std::string groupId;
    long level = 0;
    std::weak_ptr<UIViewController> target;
    std::shared_ptr<QMHotGroupModel> groupModel;
};
