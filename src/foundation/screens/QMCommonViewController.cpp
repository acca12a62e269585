#include "src/foundation/screens/QMCommonViewController.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/screens/QMCommonViewControllerIds.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"

#include <algorithm>
#include <iterator>

// The look the shared navigation bar had before a screen made it transparent.
struct QMCommonViewController::ClearedBar {
    std::weak_ptr<UINavigationBar> bar;
    std::shared_ptr<UIImage> shadowImage;
    std::optional<UIColor> backgroundOverlayColor;
    std::optional<UIColor> backgroundColor;
    std::optional<UIColor> barTintColor;
    bool clipsToBounds = false;
};

QMCommonViewController::QMCommonViewController() = default;
QMCommonViewController::~QMCommonViewController() = default;

// ---- life cycle

void QMCommonViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    edgesForExtendedLayout = UIRectEdgeNone;
    // Screens pushed on top of this one show a back arrow without text.
    if (auto nav = navigationController(); nav && !nav->viewControllers().empty())
        navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>("", UIBarButtonItemStyle::Done));
    loadingView = QMLoadingView::create(view()->bounds(), view());
}

void QMCommonViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    MobClick::beginLogPageView(className());
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::Default, false);
    showAppBackItem();
    if (clearAgainOnAppear_) {
        clearAgainOnAppear_ = false;
        setClearNavigationBar(true);
    }
}

// Every screen of a stack leaves through the same back item: the grey arrow, drawn in its own
// colours, without a title. The screen below may have been loaded before it joined the stack
// (or be no base screen at all) and so have no empty back title of its own; a bar that a
// screen gave another arrow (white over a picture) keeps it.
void QMCommonViewController::showAppBackItem() {
    auto nav = navigationController();
    if (!nav) return;
    const auto& stack = nav->viewControllers();
    auto at = std::find_if(stack.begin(), stack.end(), [this](const auto& screen) { return screen.get() == this; });
    if (at != stack.begin() && at != stack.end()) {
        auto below = (*std::prev(at))->navigationItem();
        if (!below->backBarButtonItem())
            below->setBackBarButtonItem(std::make_shared<UIBarButtonItem>("", UIBarButtonItemStyle::Done));
    }
    auto bar = nav->navigationBar();
    if (!bar->backIndicatorImage) {
        bar->backIndicatorImage = backArrowImage();
        bar->backIndicatorTransitionMaskImage = bar->backIndicatorImage;
        bar->setNeedsLayout();
    }
}

std::shared_ptr<UIImage> QMCommonViewController::backArrowImage() {
    auto image = UIImage::imageNamed("all_icon_back_gray");
    return image ? image->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal) : nullptr;
}

void QMCommonViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    StatusHUD::dismiss();
    MobClick::endLogPageView(className());
    // The screen the stack shows next (or the one under a popped screen) gets the bar as it
    // was before this screen cleared it.
    if (clearedBar_) {
        restoreClearedBar();
        clearAgainOnAppear_ = true;
    }
    if (barHiddenBefore_) {
        if (auto nav = navigationController()) nav->setNavigationBarHidden(*barHiddenBefore_, false);
        barHiddenBefore_.reset();
    }
}

void QMCommonViewController::setNavigationBarHiddenWhileShown(bool hidden) {
    auto nav = navigationController();
    if (!nav) return;
    if (!barHiddenBefore_) barHiddenBefore_ = nav->isNavigationBarHidden();
    nav->setNavigationBarHidden(hidden, false);
}

void QMCommonViewController::restoreClearedBar() {
    auto saved = std::move(clearedBar_);
    auto bar = saved ? saved->bar.lock() : nullptr;
    if (!bar) return;
    bar->shadowImage = saved->shadowImage;
    bar->backgroundOverlayColor = saved->backgroundOverlayColor;
    bar->setBackgroundColor(saved->backgroundColor);
    bar->setBarTintColor(saved->barTintColor);
    bar->setClipsToBounds(saved->clipsToBounds);
    bar->setNeedsDisplay();
}

// ---- navigation bar

void QMCommonViewController::setNavgationbarBackWhite() {
    auto nav = navigationController();
    if (!nav) return;
    nav->navigationBar()->backIndicatorImage = UIImage::imageNamed("all_icon_back_white");
    nav->navigationBar()->setTintColor(UIColor::whiteColor());
}

void QMCommonViewController::setNavgationbarBackGray() {
    auto nav = navigationController();
    if (!nav) return;
    nav->navigationBar()->backIndicatorImage = UIImage::imageNamed("all_icon_back_gray");
    nav->navigationBar()->setTintColor(UIColor_Hex::colorWithHex(0x7C7C7C));
}

void QMCommonViewController::setNavgationbarTitleColorToWhite() {
    auto nav = navigationController();
    if (!nav) return;
    NSStringAttributes attributes;
    attributes.foregroundColor = UIColor::whiteColor();
    attributes.font = UIFont::systemFontOfSize(15);
    nav->navigationBar()->setTitleTextAttributes(attributes);
}

void QMCommonViewController::setNavgationbarTitleColorToDefault() {
    if (auto nav = navigationController()) nav->navigationBar()->setTitleTextAttributes(std::nullopt);
}

void QMCommonViewController::setClearNavigationBar(bool clear) {
    auto nav = navigationController();
    if (!nav) return;
    auto bar = nav->navigationBar();
    clearAgainOnAppear_ = false;
    if (clear) {
        if (!clearedBar_) {
            clearedBar_ = std::make_unique<ClearedBar>();
            clearedBar_->bar = bar;
            clearedBar_->shadowImage = bar->shadowImage;
            clearedBar_->backgroundOverlayColor = bar->backgroundOverlayColor;
            clearedBar_->backgroundColor = bar->backgroundColor();
            clearedBar_->barTintColor = bar->barTintColor();
            clearedBar_->clipsToBounds = bar->clipsToBounds();
        }
        nav->setNavigationBarHidden(false, false);
        bar->shadowImage = std::make_shared<UIImage>();
        bar->backgroundOverlayColor = UIColor::colorWithWhite(1, 0);
        // The bar's own background goes too, so that the screen shows through it: its colour
        // and the app's bar tint, which would otherwise paint the bar opaque under the overlay.
        bar->setBackgroundColor(UIColor::clearColor());
        bar->setBarTintColor(UIColor::clearColor());
        bar->setClipsToBounds(true);
    } else {
        clearedBar_.reset();
        bar->backgroundOverlayColor = UIColor::colorWithWhite(1, 1);
        bar->setBackgroundColor(UINavigationBar().backgroundColor());
        bar->setBarTintColor(std::nullopt);
        bar->shadowImage = UIImage_Color::imageWithColor(UIColor_Hex::colorWithHex(0xF7F7F7));
        bar->setClipsToBounds(false);
    }
    bar->setNeedsDisplay();
}

void QMCommonViewController::setRightBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item) {
    // No item clears the side (a null entry would reach the bar's layout).
    if (!item) navigationItem()->setRightBarButtonItems({});
    else navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-5), item});
}

void QMCommonViewController::setLeftBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item) {
    if (!item) navigationItem()->setLeftBarButtonItems({});
    else navigationItem()->setLeftBarButtonItems({UIBarButtonItem::fixedSpace(-20), item});
}

// ---- back buttons

std::shared_ptr<UIButton> QMCommonViewController::makeBackButton(CGSize size, const std::string& imageName,
                                                                  bool asBackground) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 0, size.width, size.height));
    if (asBackground) button->setBackgroundImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    else button->setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    button->addTarget(sharedAs<QMCommonViewController>(), &QMCommonViewController::doBack, UIControlEventTouchUpInside);
    return button;
}

void QMCommonViewController::makeSwipeBackDelegate() {
    auto nav = navigationController();
    if (!nav) return;
    nav->interactivePopGestureRecognizer()->delegate =
        std::dynamic_pointer_cast<UIGestureRecognizerDelegate>(shared_from_this());
}

void QMCommonViewController::setLeftBarButtonItemWithVideo() { setLeftBarButtonItemWithVideoPopGestureEnable(true); }

void QMCommonViewController::setLeftBarButtonItemWithVideoPopGestureEnable(bool enable) {
    auto button = makeBackButton({30, 30}, "dubbing_icon_back_graybg", true);
    navigationItem()->setLeftBarButtonItems({UIBarButtonItem::fixedSpace(-5), std::make_shared<UIBarButtonItem>(button)});
    if (enable) makeSwipeBackDelegate();
}

void QMCommonViewController::setLeftBarButtonItemWithGray() { setLeftBarButtonItemWithGrayPopGestureEnable(true); }

void QMCommonViewController::setLeftBarButtonItemWithGrayPopGestureEnable(bool enable) {
    auto button = makeBackButton({30, 30}, "common_back_gray", false);
    button->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Left;
    navigationItem()->setLeftBarButtonItems({UIBarButtonItem::fixedSpace(-1), std::make_shared<UIBarButtonItem>(button)});
    if (enable) makeSwipeBackDelegate();
}

void QMCommonViewController::setLeftBarButtonItemWithWhite() {
    auto button = makeBackButton({22, 22}, "common_back_white", true);
    button->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(button));
    if (auto nav = navigationController()) {
        auto image = UIImage::imageNamed("common_back_white");
        if (image) image = image->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal);
        nav->navigationBar()->backIndicatorImage = image;
        nav->navigationBar()->backIndicatorTransitionMaskImage = image;
    }
    makeSwipeBackDelegate();
}

void QMCommonViewController::doBack() {
    stopProgressHUD();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMCommonViewController::addLeftButtonWithType(unsigned long type, unsigned long exitVCType) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->tag = static_cast<NSInteger>(exitVCType);
    std::string imageName;
    CGSize size{0, 0};
    if (type == 0) {
        imageName = "common_close.png";
        size = {22, 22};
    } else if (type == 1) {
        imageName = "nave_back.png";
        size = {10, 17};
    }
    if (!imageName.empty()) button->setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    CGFloat barHeight = 0;
    if (auto nav = navigationController()) barHeight = nav->navigationBar()->frame().size.height;
    button->setFrame(CGRectMake(10, (barHeight - size.height) * 0.5, size.width, size.height));
    button->addTarget(sharedAs<QMCommonViewController>(), &QMCommonViewController::onPressedLeftButton,
                      UIControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(button));
}

void QMCommonViewController::onPressedLeftButton(const std::shared_ptr<Object>& sender) {
    auto button = std::dynamic_pointer_cast<UIButton>(sender);
    if (!button) return;
    if (button->tag == 1) {
        dismissViewControllerAnimated(true);
    } else if (button->tag == 0) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    }
}

// ---- busy HUD and hints

void QMCommonViewController::startProgressHUD() {
    hud = ProgressHUD::showHUDAddedTo(view(), true);
    markView(*hud, QMCommonViewControllerIds::busyHUD);
    hud->setLabelText(QMLocalization::stringForKey("common_loading"));
    view()->bringSubviewToFront(hud);
    hud->show(true);
}

void QMCommonViewController::startProgressHUDWithView(const std::shared_ptr<UIView>& target) {
    if (!target) return;
    hud = ProgressHUD::showHUDAddedTo(target, true);
    markView(*hud, QMCommonViewControllerIds::busyHUD);
    hud->setLabelText(QMLocalization::stringForKey("common_loading"));
    if (hud->superview() == view()) view()->bringSubviewToFront(hud);
    hud->show(true);
}

void QMCommonViewController::startProgressHUDWithText(const std::string& text) {
    hud = ProgressHUD::showHUDAddedTo(view(), true);
    markView(*hud, QMCommonViewControllerIds::busyHUD);
    hud->setLabelText(text);
    hud->show(true);
}

void QMCommonViewController::updateHUDgrogress(ProgressHUDMode mode, const std::string& labelText) {
    hud = ProgressHUD::showHUDAddedTo(view(), true);
    markView(*hud, QMCommonViewControllerIds::busyHUD);
    view()->bringSubviewToFront(hud);
    hud->setMode(mode);
    hud->setLabelText(labelText);
}

void QMCommonViewController::updateMyProgressTask(double progress) {
    if (hud) hud->setProgress(static_cast<float>(progress));
}

void QMCommonViewController::stopProgressHUD() {
    if (!isViewLoaded()) return;
    ProgressHUD::hideHUDForView(view(), false);
    if (hud) {
        // One main-queue turn later; the step keeps the screen alive until it has run. It hides
        // the HUD shown now, not one a caller starts right after stopping (stop, then start).
        auto self = sharedAs<QMCommonViewController>();
        dispatch_main_async([self, stopped = hud] { stopped->hide(false); });
    }
}

void QMCommonViewController::stopLoadingView() {
    if (!isViewLoaded()) return;
    ProgressHUD::hideHUDForView(view(), true);
    if (hud) hud->hide(true);
}

void QMCommonViewController::showHUDHintWithText(const std::string& text) {
    auto hint = ProgressHUD::showHUDAddedTo(view(), true);
    hint->setMode(ProgressHUDMode::Text);
    hint->setDetailsLabelText(text);
    hint->removeFromSuperViewOnHide = true;
    hint->hide(true, kHintDuration);
}

void QMCommonViewController::showHUDError() { showHUDHintWithText(QMLocalization::stringForKey("HUDLoadFailed")); }

void QMCommonViewController::showNetworkFailure() {
    stopProgressHUD();
    showHUDHintWithText(QMLocalization::stringForKey("network_error"));
}

// ---- overlay shortcuts

void QMCommonViewController::showLoadingViewWithCompletedBlock(std::function<void(bool)> completion) {
    if (loadingView) loadingView->showAnimated(true, std::move(completion));
}

void QMCommonViewController::failedLoadingViewWithTitle(const std::optional<std::string>& title) {
    if (!loadingView) return;
    if (!title) loadingView->failed();
    else loadingView->failedWithTitle(title);
}

void QMCommonViewController::emptyLoadingViewWithTitle(const std::optional<std::string>& title) {
    if (!loadingView) return;
    if (!title) loadingView->empty();
    else loadingView->emptyWithTitle(title, std::nullopt);
}

void QMCommonViewController::hideLoadingView() {
    if (loadingView) loadingView->hide();
}

// ---- tab bar

void QMCommonViewController::setTabBarHidden(bool hidden) {
    auto tabs = tabBarController();
    if (!tabs) return;
    auto bar = tabs->tabBar();
    if (bar->isHidden() == hidden) return;
    // A screen pushed with the bar hidden never brings it back under itself or a screen above.
    if (!hidden) {
        if (auto nav = navigationController()) {
            const auto& stack = nav->viewControllers();
            if (std::any_of(stack.begin(), stack.end(), [](const auto& screen) { return screen->hidesBottomBarWhenPushed; })) return;
        }
    }
    const auto& subviews = tabs->view()->subviews();
    std::shared_ptr<UIView> content;
    if (!subviews.empty()) content = subviews[0] == bar ? (subviews.size() > 1 ? subviews[1] : nullptr) : subviews[0];
    if (content) content->setFrame(CGRectMake(0, 0, content->bounds().size.width, content->bounds().size.height));
    bar->setHidden(hidden);
    // The selected tab's screens take the room the bar leaves (or give it back), so that no
    // empty strip shows where the bar was.
    std::shared_ptr<UIViewController> container = tabs;
    container->layoutChildren();
}

void QMCommonViewController::showTabBar() { setTabBarHidden(false); }
void QMCommonViewController::hideTabBar() { setTabBarHidden(true); }

bool QMCommonViewController::errorCode(long code) { return code == 401 || code == 402 || code == 403; }
