#include "src/app/QMNavigationController.h"

#include "platform/ui/UIAlertView.h"
#include "src/foundation/screens/QMCommonViewController.h"

std::shared_ptr<QMNavigationController> QMNavigationController::create(const std::shared_ptr<UIViewController>& root) {
    auto nav = std::make_shared<QMNavigationController>();
    if (root) nav->setViewControllers({root}, false);
    return nav;
}

bool QMNavigationController::navigationBarShouldPopItem(UINavigationBar& bar, UINavigationItem& item) {
    // A pop the screen started itself leaves the stack shorter than the bar's items; only a
    // tap on the bar's back button finds them level.
    if (viewControllers().size() >= bar.items().size()) {
        if (auto screen = std::dynamic_pointer_cast<QMCommonViewController>(topViewController())) {
            screen->doBack();
            return false;
        }
    }
    return UINavigationController::navigationBarShouldPopItem(bar, item);
}

UIInterfaceOrientationMask QMNavigationController::supportedInterfaceOrientations() const {
    auto visible = visibleViewController();
    if (!visible || std::dynamic_pointer_cast<UIAlertController>(visible)) return UIInterfaceOrientationMaskPortrait;
    return visible->supportedInterfaceOrientations();
}

bool QMNavigationController::shouldAutorotate() const {
    auto visible = visibleViewController();
    return visible ? visible->shouldAutorotate() : false;
}

UIInterfaceOrientation QMNavigationController::preferredInterfaceOrientationForPresentation() const {
    auto visible = visibleViewController();
    return visible ? visible->preferredInterfaceOrientationForPresentation() : UIInterfaceOrientation::Portrait;
}
