#include "src/groups/tasks/QMAddTaskCommitViewController.h"

#include "platform/ui/UINavigationController.h"

void QMAddTaskCommitViewController::continueFromPicker(UINavigationController& nav, bool contest, const std::string& groupID,
                                                       std::function<void(const std::shared_ptr<QMHomeCourseModel>&)> removed) {
    if (contest) {
        for (const auto& screen : nav.viewControllers())
            if (std::string(screen->className()) == "QMDCVideoListViewController") {
                nav.popToViewController(screen, true);
                return;
            }
        return;
    }
    auto commit = std::make_shared<QMAddTaskCommitViewController>();
    commit->groupid = groupID;
    commit->taskMutableArray = QMSpecialTaskTools::specialTask();
    commit->refreshSelectedblock = std::move(removed);
    nav.pushViewController(commit, true);
}
