#pragma once
// The screen that publishes a group task from the basket of picked videos.
//
// Least form: the caller's settings (group id, the basket's list itself, the block run after
// the user removed a video); the screen's content comes with the group-task feature.
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/tasks/QMSpecialTaskTools.h"

#include <functional>
#include <memory>
#include <string>

class UINavigationController;

class QMAddTaskCommitViewController : public QMCommonViewController {
public:
    std::string groupid;
    std::shared_ptr<QMSpecialTaskTools::Basket> taskMutableArray;
    // Run with the removed row after the user took a video out (already out of the list).
    std::function<void(const std::shared_ptr<QMHomeCourseModel>&)> refreshSelectedblock;

    // The next step of a picker's basket: for a contest, back to the contest's video list
    // (the first one on the stack, found by its class name); for a group task, this screen
    // pushed with the group and the basket's own list, `removed` running after the user took
    // a video out.
    static void continueFromPicker(UINavigationController& nav, bool contest, const std::string& groupID,
                                   std::function<void(const std::shared_ptr<QMHomeCourseModel>&)> removed);
};
