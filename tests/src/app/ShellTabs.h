#pragma once
// The four tabs of the shell (home, teachers, messages, personal centre), each root in its
// own navigation stack, in a tab bar shown as the window's root.
#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"
#include "src/home/QMHomeMainViewController.h"
#include "src/im/QMMyGroupsViewController.h"
#include "src/profile/centre/QMPersonCenterViewController.h"
#include "src/teachers/foreign/QMCommonTeacherViewController.h"

#include <memory>
#include <vector>

struct ShellTabs {
    std::shared_ptr<QMTabBarController> tabs = std::make_shared<QMTabBarController>();
    std::vector<std::shared_ptr<QMNavigationController>> stacks;

    ShellTabs() {
        stacks = {QMNavigationController::create(std::make_shared<QMHomeMainViewController>()),
                  QMNavigationController::create(std::make_shared<QMCommonTeacherViewController>()),
                  QMNavigationController::create(std::make_shared<QMMyGroupsViewController>()),
                  QMNavigationController::create(std::make_shared<QMPersonCenterViewController>())};
        tabs->setViewControllers({stacks[0], stacks[1], stacks[2], stacks[3]});
    }
    std::shared_ptr<UIViewController> top(std::size_t tab) const { return stacks[tab]->topViewController(); }
};
