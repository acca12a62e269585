#pragma once
// The root tab bar: orientation questions go to the selected tab.
#include "platform/ui/UITabBarController.h"

class QMTabBarController : public UITabBarController {
public:
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override;
    UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
};
