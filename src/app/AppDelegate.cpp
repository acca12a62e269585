#include "src/app/AppDelegate.h"

#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    return std::dynamic_pointer_cast<AppDelegate>(UIApplication::sharedApplication().delegate());
}
