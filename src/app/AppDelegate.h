#pragma once
// The application delegate: the main window, the root tab bar and the navigation stacks of
// the five tabs. At launch it registers, for the foundation, the account side and the feature
// screens and services the foundation opens.
#include "platform/core/JsonFwd.h"
#include "platform/device/UILocalNotification.h"
#include "platform/sdk/push/JPUSHService.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "src/im/api/QMIMManager.h"
#include "src/net/QMNetKeys.h"

#include <cstdint>
#include <memory>
#include <optional>

class QMTabBarController;
class QMNavigationController;
class NSOperationQueue;
class NSTimer;
class UIAlertView;
struct NSNotification;


class AppDelegate : public UIResponder,
                    public UIApplicationDelegate,
                    public UITabBarControllerDelegate,
                    public UINavigationControllerDelegate,
                    public QMIMConnectionStatusChangeDelegate,
                    public RemoteNotificationReceiver,
                    public LocalNotificationReceiver {
public:
    ~AppDelegate() override;
    std::shared_ptr<UIWindow> window() const override { return window_; }
    bool applicationDidFinishLaunchingWithOptions(UIApplication& app,
                                                  const std::map<std::string, std::string>& options) override;
    void setWindow(std::shared_ptr<UIWindow> w) { window_ = std::move(w); }

    std::shared_ptr<QMTabBarController> tabBarController;
    std::shared_ptr<QMNavigationController> navigationController, navigationController2, navigationController3,
        navigationController4, navigationController5;

    // Registers this class by its name "AppDelegate" for UIApplicationMain.
    static void registerDelegateClass();

    // The application's delegate as an AppDelegate, or none.
    static std::shared_ptr<AppDelegate> shared();

    // A text HUD on the window for 2 s; callable from any thread (shown on the main queue).
    void showHUDMessage(const std::string& text);

    // Installs the account services (QMLoginAccountServices) and the login manager's screens
    // and shell actions, registers the application's routes (registerRoutes) and every
    // folder's.
    static void registerServices();
    // Registers the application's routes (QMAppRoutes): the root tab bar, the selected tab's
    // stack, the application's navigation stack, the return to the first tab and to home's
    // pages, the window's HUD, the bars' look, the web-page share and the message screens.
    static void registerRoutes();

    // Starts the search-match index refresh on an operation queue of its own (at most 4
    // operations at a time) with the stored time mark ("0" when none). Runs once per
    // process: the tab bar's first build calls it after the version check.
    void updateCourseInfo();
    // Pops every tab's stack to its root and selects the home tab; its page index is shown
    // by the home screen once it is built. Nothing before the tab bar exists.
    void backToHomeToIndex(long pageIndex);

    // --- Launch ---
    void initAppInfo(UIApplication& app, const Json& options);
    void initBaiduMobStat();
    void initUMeng();
    void initShareView();
    void initNavigation();
    void setGuideValue();
    // Moves recorded audio of Caches' "recordedAudio" to Documents: every ".caf", and the
    // ".mp4" files of the current user; a file whose target exists stays.
    void copyDubbingFileFromCachesToDocuments();
    // The install-attribution report, at most once a day, never again after a refusal.
    void uploadYouqian();

    // --- Tab bar ---
    void setupRootTabBarController();
    void setTabTitle(const std::string& title, const std::string& selectedImage, const std::string& unselectedImage,
                     const std::shared_ptr<UIViewController>& screen);
    void resetNavigationControllerBar(const std::shared_ptr<UINavigationController>& stack);
    void setFreeChatAdUserDefaults();
    static bool freeChatAdFlag();
    // Moves "localShowDir" from Caches to Documents.
    void versionUpDateFunc();
    void fetchCityInfo();
    void tabBarControllerDidSelectViewController(UITabBarController& tbc, const std::shared_ptr<UIViewController>& vc) override;
    void navigationControllerWillShowViewController(UINavigationController& nav, const std::shared_ptr<UIViewController>& vc,
                                                    bool animated) override;
    int tabSetUps() const { return tabSetUps_; }

    // --- Login life cycle ---
    void loginSuccess();
    void setupLoginViewController();
    void logoutAndRelogin(const std::optional<std::string>& tip, bool whetherEnterLoginVC);
    void shouldReloginNotification(const NSNotification& notification);
    void onConnectionStatusChanged(int status) override;
    std::shared_ptr<UIAlertView> reloginAlertView;

    // --- Application events ---
    std::optional<bool> applicationOpenURL(UIApplication& app, const std::string& url, const std::string& sourceApplication) override;
    std::optional<bool> applicationHandleOpenURL(UIApplication& app, const std::string& url) override;
    bool applicationContinueUserActivity(UIApplication& app, const NSUserActivity& activity) override;
    void applicationDidRegisterUserNotificationSettings(UIApplication& app, unsigned long types) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(const Bytes& deviceToken) override;
    void didFailToRegisterForRemoteNotificationsWithError(const NSError& error) override;
    void didReceiveRemoteNotification(const Json& userInfo) override;
    void didReceiveRemoteNotificationFetch(const Json& userInfo, std::function<void(int result)> completion) override;
    void didReceiveLocalNotification(const std::shared_ptr<UILocalNotification>& notification) override;
    void applicationDidBecomeActive(UIApplication& app) override;
    void applicationDidEnterBackground(UIApplication& app) override;
    void applicationWillEnterForeground(UIApplication& app) override;
    void applicationWillTerminate(UIApplication& app) override;
    UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(UIApplication& app, UIWindow* window) override;
    void clearBadgeNum(UIApplication& app);
    void backgroundHandler();
    void startUsedTimer();
    void stopUsedTimer();
    void handleUsedTimer();
    void setupLocalNotification();
    std::uint64_t usedTimeInterval = 0;
    std::shared_ptr<NSTimer> usedTimer;
    std::shared_ptr<NSOperationQueue> courseInfoQueue() const { return courseInfoQueue_; }

private:
    void setupIntroduceViewController();
    std::shared_ptr<UIWindow> window_;
    int tabSetUps_ = 0;
    std::shared_ptr<NSOperationQueue> cityQueue_;
    std::shared_ptr<NSOperationQueue> courseInfoQueue_;
};
