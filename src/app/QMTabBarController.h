#pragma once
// The root tab bar: orientation questions go to the selected tab; the items share the width
// (spacing 25 on an iPad); and the free-call bubble, a small advert over the second item,
// shows while the server says the user has not taken the free call minutes and the user has
// not visited the teachers tab.
#include "platform/ui/UITabBarController.h"

class QMActionService;
class UIImageView;

class QMTabBarController : public UITabBarController {
public:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> vcs, bool animated = false);

    // Asks the server (unless the user's free-call flag is set) and adds the bubble when the
    // free minutes were not taken.
    void setUpAdView();
    void addFreeChatAdView();
    void hideTheFreeCallAd();
    void showTheFreeCallAd();
    // Whether the bubble exists, shown or hidden.
    bool freeCallAdImageViewIsShow() const { return !freeCallAdImageview.expired(); }

    std::shared_ptr<QMActionService> actionService;
    std::weak_ptr<UIImageView> freeCallAdImageview;

    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override;
    UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
};
