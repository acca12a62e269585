#pragma once
// The base of nearly every screen: a common set-up when the view loads (white background,
// content below the bars, a text-less back arrow for screens pushed on top, the loading
// overlay), page analytics, portrait-only orientation, navigation-bar styles and back
// buttons, the busy HUD with its hints, shortcuts to the overlay's states, and hiding and
// showing the tab bar.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/kit/ProgressHUD.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMLoadingView;
class UIBarButtonItem;
class UIButton;

// Screens that links can open: the URL router makes the screen, then hands it the link's
// parameters. The base ignores them.
class QMUrlSchemesInitControllerDelegate {
public:
    virtual ~QMUrlSchemesInitControllerDelegate() = default;
    virtual void initControllerWithParameters(const Json& parameters) { (void)parameters; }
};

// Screens that pushes can open: the push parser makes the screen, then hands it the push's
// parameters. The base ignores them.
class QMRemoteNotificationParserDelegate {
public:
    virtual ~QMRemoteNotificationParserDelegate() = default;
    virtual void initControllerWithRemoteNotificationParameters(const Json& parameters) { (void)parameters; }
};

class QMCommonViewController : public UIViewController,
                               public QMUrlSchemesInitControllerDelegate,
                               public QMRemoteNotificationParserDelegate,
                               public ProgressHUDDelegate,
                               public UIGestureRecognizerDelegate {
public:
    QMCommonViewController();
    ~QMCommonViewController() override;
    // The overlay made in viewDidLoad, one per loaded view.
    std::shared_ptr<QMLoadingView> loadingView;
    // The HUD of the most recent start operation; a stop leaves it pointing at the hidden HUD.
    std::shared_ptr<ProgressHUD> hud;

    // --- life cycle ---
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::Default; }
    bool shouldAutorotate() const override { return false; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }
    UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return UIInterfaceOrientation::Portrait;
    }

    // --- navigation bar ---
    void setNavgationbarBackWhite();
    void setNavgationbarBackGray();
    void setNavgationbarTitleColorToWhite();
    void setNavgationbarTitleColorToDefault();
    // A transparent bar (no background, no hairline) over this screen, or the app's own bar.
    // The bar is shared by every screen of the stack: one this screen left transparent gets
    // back the look it had before when the screen goes, and turns transparent again when the
    // screen comes back.
    void setClearNavigationBar(bool clear);
    // Hides (or shows) the shared navigation bar while this screen is shown, called as it
    // appears; the bar is as it was before when the screen goes.
    void setNavigationBarHiddenWhileShown(bool hidden);
    // Whether this screen has made the navigation bar transparent.
    bool clearsNavigationBar() const { return clearedBar_ != nullptr; }
    void setRightBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item);
    void setLeftBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item);

    // --- back buttons (each runs doBack) ---
    void setLeftBarButtonItemWithVideo();
    void setLeftBarButtonItemWithVideoPopGestureEnable(bool enable);
    void setLeftBarButtonItemWithGray();
    void setLeftBarButtonItemWithGrayPopGestureEnable(bool enable);
    void setLeftBarButtonItemWithWhite();
    // The screen's one way out: stops the HUD and pops the screen. Screens that must confirm
    // or clean up first override it.
    virtual void doBack();
    // Type 0: close image, type 1: back image, other types: an empty 0 x 0 button. The exit
    // type is the button's tag, which onPressedLeftButton acts on.
    void addLeftButtonWithType(unsigned long type, unsigned long exitVCType);
    // Tag 1 dismisses the screen, tag 0 pops it, other tags do nothing.
    void onPressedLeftButton(const std::shared_ptr<Object>& sender);

    // --- busy HUD and hints ---
    void startProgressHUD();
    void startLoadingView() { startProgressHUD(); }
    void startProgressHUDWithView(const std::shared_ptr<UIView>& view);
    void startProgressHUDWithText(const std::string& text);
    void updateHUDgrogress(ProgressHUDMode mode, const std::string& labelText);
    void updateMyProgressTask(double progress);
    void stopProgressHUD();
    void stopLoadingView();
    // A text-only HUD that goes by itself after 2.0 s.
    void showHUDHintWithText(const std::string& text);
    void showHUDErrorMessage(const std::string& text) { showHUDHintWithText(text); }
    void showHUDError();
    static constexpr double kHintDuration = 2.0;
    // The stock failure of a request: stops the busy HUD and shows the text of
    // "network_error" as a hint.
    void showNetworkFailure();
    // showNetworkFailure as a request's failure callback, skipped once the screen is gone. It
    // takes whatever the failure hands over, so it fits every service's failure.
    auto networkFailure() {
        return guarded(this, [](QMCommonViewController& screen, const auto&...) { screen.showNetworkFailure(); });
    }

    // --- overlay shortcuts ---
    void showLoadingViewWithCompletedBlock(std::function<void(bool)> completion);
    void failedLoadingViewWithTitle(const std::optional<std::string>& title);
    void emptyLoadingViewWithTitle(const std::optional<std::string>& title);
    void hideLoadingView();

    // --- tab bar ---
    void showTabBar();
    void hideTabBar();

    // YES for the authorisation failures 401, 402 and 403.
    static bool errorCode(long code);
    // The app's back arrow: grey, drawn in its own colours.
    static std::shared_ptr<UIImage> backArrowImage();

private:
    struct ClearedBar;
    std::unique_ptr<ClearedBar> clearedBar_;
    bool clearAgainOnAppear_ = false;
    // Whether the bar was hidden before this screen hid or showed it, while the screen is shown.
    std::optional<bool> barHiddenBefore_;
    void restoreClearedBar();
    std::shared_ptr<UIButton> makeBackButton(CGSize size, const std::string& imageName, bool asBackground);
    void setTabBarHidden(bool hidden);
    void makeSwipeBackDelegate();
    void showAppBackItem();
};
