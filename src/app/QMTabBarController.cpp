#include "src/app/QMTabBarController.h"

#include "platform/core/Json.h"
#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/QMActionService.h"

#include <cmath>

namespace {
bool tabBarFreeChatFlag() {
    return NSUserDefaults::standardUserDefaults()->boolForKey("freeChatAdShow" + QMLoginUser::userID().value_or(""));
}
bool tabBarIsPad() { return DeviceIdentifiers::machineName().rfind("iPad", 0) == 0; }
}  // namespace

void QMTabBarController::viewDidLoad() {
    UITabBarController::viewDidLoad();
    actionService = std::make_shared<QMActionService>();
    auto css = QMStyleSheet::currentStyleSheet();
    auto bar = tabBar();
    bar->backgroundImage = UIImage_Color::imageWithColor(css->tabBarBackgroundColor);
    bar->shadowImage = UIImage_Color::imageWithColor(css->tabBarShadowColor, {1, 0.5});
    bar->itemPositioning = UITabBarItemPositioning::Fill;
}

void QMTabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> vcs, bool animated) {
    UITabBarController::setViewControllers(vcs, animated);
    if (vcs.empty()) return;
    double n = static_cast<double>(vcs.size());
    double spacing = tabBarIsPad() ? 25 : 0;
    auto bar = tabBar();
    bar->itemSpacing = spacing;
    bar->itemWidth = std::floor((UIScreen::mainScreen()->bounds().size.width - (n - 1) * spacing) / n);
    bar->setNeedsLayout();
}

void QMTabBarController::viewDidAppear(bool animated) {
    UITabBarController::viewDidAppear(animated);
    setUpAdView();
    if (auto bubble = freeCallAdImageview.lock()) tabBar()->bringSubviewToFront(bubble);
}

void QMTabBarController::setUpAdView() {
    if (tabBarFreeChatFlag() || !actionService) return;
    actionService->isAttendFreeChatActionWithParam(
        guarded(this, [](QMTabBarController& tabs, const QMReply<QMActionModel>& reply) {
            if (reply.ok() && reply.model && reply.model->is_attend == 0) tabs.addFreeChatAdView();
        }),
        nullptr);
}

void QMTabBarController::addFreeChatAdView() {
    if (freeCallAdImageview.lock()) return;
    auto bar = tabBar();
    auto bubble = std::make_shared<UIImageView>(CGRect{{0, 5 - bar->frame().size.height}, {140, 42}});
    bubble->setImage(UIImage::imageNamed("freeChat"));
    double itemWidth = bar->itemWidth, spacing = bar->itemSpacing;
    bubble->setCenter({itemWidth + spacing + itemWidth * 0.5 + 5, bubble->center().y});
    auto label = std::make_shared<UILabel>(CGRect{{10, 7}, {120, 20}});
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(UIColor_Hex::colorWithHexString("ffffff"));
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(QMLocalization::stringForKey("freeCallTip"));
    bubble->addSubview(label);
    bar->addSubview(bubble);
    freeCallAdImageview = bubble;
}

void QMTabBarController::hideTheFreeCallAd() {
    if (auto bubble = freeCallAdImageview.lock()) bubble->setHidden(true);
}

void QMTabBarController::showTheFreeCallAd() {
    if (auto bubble = freeCallAdImageview.lock()) bubble->setHidden(false);
}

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
