#pragma once
// The tasks tab of the group main page and the contribution tab beside it.
// Least forms: the properties the group main page sets; the task list, its red-dot upkeep and
// the contribution ranks are completed by the group tasks feature.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class QMGroupChatMainViewController;
class QMHotGroupModel;
class QMTabControl;

class QMTeamTaskViewController : public QMCommonViewController {
public:
    std::string gotyeGroupId;
    std::string groupId;
    long level = 0;
    std::weak_ptr<QMGroupChatMainViewController> target;
    std::shared_ptr<QMHotGroupModel> groupModel;
    std::weak_ptr<QMTabControl> tabControl;

    // Does nothing: the tab is shown unchanged, with no task singled out.
    void selectTaskForTaskID(const std::string& taskID) { (void)taskID; }
};

class QMTeamContributionViewController : public QMCommonViewController {
public:
    std::string teamId;
};
