#pragma once
// The tasks tab of the group main page.
// The tasks tab loads the group's current tasks each time it appears (and a further page when a
// task was finished or published) and keeps the red dot of the main page's tasks tab in step
// with each reply: shown while the viewer has unfinished tasks, removed once they are done.
// Least form: the tasks are held as the server sends them; their list, cells, countdown and
// actions are completed by the group tasks feature.
#include "platform/core/Json.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMGroupChatMainViewController;
class QMHotGroupModel;
class QMTabControl;
class QMTeamTaskService;

// Posted when a task was published or a work answering a task was published.
inline constexpr const char* kQMFinishedOneTaskNotification = "finishedOneTask";

class QMTeamTaskViewController : public QMCommonViewController {
public:
    ~QMTeamTaskViewController() override;

    std::string gotyeGroupId;
    std::string groupId;
    long level = 0;
    std::weak_ptr<QMGroupChatMainViewController> target;
    std::shared_ptr<QMHotGroupModel> groupModel;
    std::weak_ptr<QMTabControl> tabControl;

    std::vector<Json> taskMutableArray;   // the current tasks, in server order
    std::string groupManagerId;           // the leader's user id
    std::string groupManagerName;         // and nickname
    bool taskComplete = false;            // the viewer has finished the current tasks
    std::shared_ptr<QMTeamTaskService> taskService;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // A page of current tasks: from the start when refreshing, else after the tasks held.
    void getTaskData(bool refresh);
    // Does nothing: the tab is shown unchanged, with no task singled out.
    void selectTaskForTaskID(const std::string& taskID) { (void)taskID; }

private:
    void taskDataArrived(const Json& reply, bool refresh);
};
