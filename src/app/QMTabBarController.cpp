#include "src/app/QMTabBarController.h"

UIInterfaceOrientationMask QMTabBarController::supportedInterfaceOrientations() const {
    auto selected = selectedViewController();
    return selected ? selected->supportedInterfaceOrientations() : UIInterfaceOrientationMaskPortrait;
}

bool QMTabBarController::shouldAutorotate() const {
    auto selected = selectedViewController();
    return selected ? selected->shouldAutorotate() : false;
}

UIInterfaceOrientation QMTabBarController::preferredInterfaceOrientationForPresentation() const {
    auto selected = selectedViewController();
    return selected ? selected->preferredInterfaceOrientationForPresentation() : UIInterfaceOrientation::Portrait;
}
