#include "platform/ui/UIDevice.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>

namespace {

UIDevice& deviceSlot() {
    static UIDevice device;
    return device;
}

UIInterfaceOrientationMask maskFor(UIInterfaceOrientation o) { return 1u << unsigned(o); }

// The screen the user sees in the key window: the front-most presented screen, looking
// into navigation stacks and tab bars.
std::shared_ptr<UIViewController> frontScreen() {
    auto window = UIApplication::sharedApplication().keyWindow();
    if (!window) return nullptr;
    auto vc = window->topmostViewController();
    while (vc) {
        if (auto nav = std::dynamic_pointer_cast<UINavigationController>(vc); nav && nav->topViewController()) {
            vc = nav->topViewController();
        } else if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(vc); tabs && tabs->selectedViewController()) {
            vc = tabs->selectedViewController();
        } else {
            break;
        }
    }
    return vc;
}

void rotateInterface(UIInterfaceOrientation to) {
    auto& app = UIApplication::sharedApplication();
    if (app.statusBarOrientation() == to) return;
    if (auto screen = frontScreen()) {
        if (!screen->shouldAutorotate() || !(screen->supportedInterfaceOrientations() & maskFor(to))) return;
        screen->willRotateToInterfaceOrientation(to, 0.3);
    }
    const bool wasLandscape = UIDevice::isLandscape(app.statusBarOrientation());
    app.setStatusBarOrientation(to);
    if (UIDevice::isLandscape(to) != wasLandscape) {
        auto screenPtr = UIScreen::mainScreen();
        const CGSize size = screenPtr->bounds().size;
        UIScreen::setMainScreenSize({size.height, size.width}, screenPtr->scale());
        for (auto& window : app.windows()) window->setFrame(UIScreen::mainScreen()->bounds());
    }
}

}  // namespace

UIDevice& UIDevice::currentDevice() { return deviceSlot(); }

UIInterfaceOrientation UIDevice::interfaceOrientationFor(UIDeviceOrientation orientation) {
    switch (orientation) {
    case UIDeviceOrientation::Portrait: return UIInterfaceOrientation::Portrait;
    case UIDeviceOrientation::PortraitUpsideDown: return UIInterfaceOrientation::PortraitUpsideDown;
    case UIDeviceOrientation::LandscapeLeft: return UIInterfaceOrientation::LandscapeRight;
    case UIDeviceOrientation::LandscapeRight: return UIInterfaceOrientation::LandscapeLeft;
    default: return UIInterfaceOrientation::Unknown;
    }
}

void UIDevice::setOrientation(UIDeviceOrientation orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    if (auto to = interfaceOrientationFor(orientation); to != UIInterfaceOrientation::Unknown) rotateInterface(to);
    NSNotificationCenter::defaultCenter().post(UIDeviceOrientationDidChangeNotification);
}

void UIDevice::resetForTests() { deviceSlot() = UIDevice{}; }
