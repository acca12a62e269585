#include "src/groups/tasks/QMTeamTaskViewController.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/groups/discovery/QMTeamTaskService.h"
#include "src/groups/members/QMGroupChatMainViewController.h"

namespace {
constexpr long kTeamTaskPageRows = 20;
// The server's answer to a page asked past the end: nothing to tell the user.
constexpr const char* kTeamTaskNoMore = "没有更多了";
}  // namespace

QMTeamTaskViewController::~QMTeamTaskViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void QMTeamTaskViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    taskService = std::make_shared<QMTeamTaskService>();
    NSNotificationCenter::defaultCenter().addObserver(shared_from_this(), kQMFinishedOneTaskNotification,
                                                      [this](const NSNotification&) { getTaskData(false); });
}

void QMTeamTaskViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    getTaskData(true);
}

void QMTeamTaskViewController::getTaskData(bool refresh) {
    if (!taskService) taskService = std::make_shared<QMTeamTaskService>();
    const long start = refresh ? 0 : long(taskMutableArray.size());
    taskService->getTeamTaskWithParams(
        Json{{"group_id", groupId}, {"start", start}, {"type", 0}, {"rows", kTeamTaskPageRows}},
        guarded(this, [refresh](QMTeamTaskViewController& tab, const QMResponseData& reply) {
            tab.taskDataArrived(reply.jsonValue(), refresh);
        }),
        guarded(this, [](QMTeamTaskViewController& tab, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            tab.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMTeamTaskViewController::taskDataArrived(const Json& reply, bool refresh) {
    const Json& status = jsonAt(reply, "status");
    if (status.is_null()) {
        showHUDErrorMessage(QMLocalization::stringForKey("no_status_code_error"));
        return;
    }
    if (integerValue(status) != 1) {
        const std::string msg = stringValue(jsonAt(reply, "msg"));
        if (msg != kTeamTaskNoMore) showHUDErrorMessage(msg);
        return;
    }
    const Json& data = jsonAt(reply, "data");
    groupManagerId = stringValue(jsonAt(data, "uid"));
    groupManagerName = stringValue(jsonAt(data, "nickname"));
    taskComplete = boolValue(jsonAt(data, "is_complete"));
    // Exactly one dot while tasks are unfinished; none once they are done.
    auto strip = tabControl.lock();
    QMGroupChatMainViewController::setTaskRedDot(strip, true);
    if (!taskComplete) QMGroupChatMainViewController::setTaskRedDot(strip, false);

    if (refresh) taskMutableArray.clear();
    const Json& list = jsonAt(data, "task_list");
    if (list.is_array()) {
        for (const auto& task : list) taskMutableArray.push_back(task);
    }
}
