#pragma once
// The navigation controller of every tab. The bar's own back button leaves a base screen
// through the screen's doBack, like its custom back buttons do, and orientation questions
// go to the visible screen.
#include "platform/ui/UINavigationController.h"

class QMNavigationController : public UINavigationController {
public:
    QMNavigationController() = default;
    static std::shared_ptr<QMNavigationController> create(const std::shared_ptr<UIViewController>& root);
    // NO after handing the pop to a base screen's doBack; YES (the platform pops) otherwise.
    bool navigationBarShouldPopItem(UINavigationBar& bar, UINavigationItem& item) override;

    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override;
    UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
};
