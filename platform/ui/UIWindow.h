#pragma once
// Windows, the screen and the application object.
#include "platform/ui/UIView.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UIViewController;
class UIApplication;

using UIWindowLevel = CGFloat;
inline constexpr UIWindowLevel UIWindowLevelNormal = 0;
inline constexpr UIWindowLevel UIWindowLevelStatusBar = 1000;
inline constexpr UIWindowLevel UIWindowLevelAlert = 2000;

class UIScreen : public Object {
public:
    static std::shared_ptr<UIScreen> mainScreen();
    CGRect bounds() const { return {{0, 0}, size_}; }
    CGFloat scale() const { return scale_; }
    CGFloat nativeScale() const { return scale_; }
    CGFloat brightness = 0.5;
    // Tests set the screen (320, 375 or 414 points wide); the default is 375 x 667 at 2.
    static void setMainScreenSize(CGSize size, CGFloat scale = 2);
    static void resetForTests();

private:
    CGSize size_{375, 667};
    CGFloat scale_ = 2;
};

class UIWindow : public UIView {
public:
    UIWindow();
    explicit UIWindow(CGRect frame);
    ~UIWindow() override;

    UIWindowLevel windowLevel = UIWindowLevelNormal;

    // The root controller's view fills the window. Setting a new root removes the old
    // root's view (and its appearance ends) and shows the new one.
    std::shared_ptr<UIViewController> rootViewController() const { return root_; }
    void setRootViewController(const std::shared_ptr<UIViewController>& vc);
    // Root swap with a transition (the new root shows at once; completion after duration).
    void setRootViewController(const std::shared_ptr<UIViewController>& vc, double duration,
                               UIViewAnimationOptions options, std::function<void(bool)> completion);

    void makeKeyAndVisible();
    void makeKeyWindow();
    virtual void becomeKeyWindow() {}
    virtual void resignKeyWindow();
    bool isKeyWindow() const;
    bool isVisibleWindow() const { return visible_ && !isHidden(); }

    // Delivers touches: hit testing, gesture recognizers, then the views (see UITouchDelivery).
    void sendEvent(UIEvent& event);

    // The topmost presented controller, or the root.
    std::shared_ptr<UIViewController> topmostViewController() const;

    // Lays out every visible window (runs from the main queue after setNeedsLayout).
    static void scheduleLayoutPass();
    static void layoutAllWindows();

    std::shared_ptr<UIResponder> nextResponder() const override;
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;

private:
    friend class UIApplication;
    std::shared_ptr<UIViewController> root_;
    bool visible_ = false;
};

inline const std::string NSUserActivityTypeBrowsingWeb = "NSUserActivityTypeBrowsingWeb";

// An activity handed over to the application (a universal link is a web-browsing activity
// with its web page URL).
struct NSUserActivity {
    std::string activityType;
    std::string webpageURL;
};

// User-notification types (badge 1, sound 2, alert 4).
enum UIUserNotificationType : unsigned long {
    UIUserNotificationTypeNone = 0,
    UIUserNotificationTypeBadge = 1,
    UIUserNotificationTypeSound = 2,
    UIUserNotificationTypeAlert = 4,
};

class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;
    // The main window (the delegate's `window` property).
    virtual std::shared_ptr<UIWindow> window() const { return nullptr; }
    virtual bool applicationDidFinishLaunchingWithOptions(UIApplication& app, const std::map<std::string, std::string>& options) {
        (void)app; (void)options; return true;
    }
    virtual void applicationWillResignActive(UIApplication& app) { (void)app; }
    virtual void applicationDidEnterBackground(UIApplication& app) { (void)app; }
    virtual void applicationWillEnterForeground(UIApplication& app) { (void)app; }
    virtual void applicationDidBecomeActive(UIApplication& app) { (void)app; }
    virtual void applicationWillTerminate(UIApplication& app) { (void)app; }
    virtual void applicationDidReceiveMemoryWarning(UIApplication& app) { (void)app; }
    // openURL:sourceApplication:annotation: and application:openURL:options:; nullopt when
    // the delegate does not answer.
    virtual std::optional<bool> applicationOpenURL(UIApplication& app, const std::string& url, const std::string& sourceApplication) {
        (void)app; (void)url; (void)sourceApplication; return std::nullopt;
    }
    virtual UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(UIApplication& app, UIWindow* window) {
        (void)app; (void)window; return UIInterfaceOrientationMaskPortrait;
    }
    // handleOpenURL: (older form); nullopt when the delegate does not answer.
    virtual std::optional<bool> applicationHandleOpenURL(UIApplication& app, const std::string& url) {
        (void)app; (void)url; return std::nullopt;
    }
    // A universal link or another continued activity; false when not taken.
    virtual bool applicationContinueUserActivity(UIApplication& app, const NSUserActivity& activity) {
        (void)app; (void)activity; return false;
    }
    // The user's answer to registerUserNotificationSettings (the types granted).
    virtual void applicationDidRegisterUserNotificationSettings(UIApplication& app, unsigned long types) {
        (void)app; (void)types;
    }
};

enum class UIApplicationState { Active, Inactive, Background };

using UIBackgroundTaskIdentifier = unsigned long;
inline constexpr UIBackgroundTaskIdentifier UIBackgroundTaskInvalid = 0;

// An action a notification offers (its button), and the category that groups actions.
struct UIUserNotificationAction {
    std::string identifier;
    std::string title;
    bool foreground = false;        // activation mode: opens the application
    bool destructive = false;
    bool authenticationRequired = false;
};
struct UIUserNotificationCategory {
    std::string identifier;
    std::vector<UIUserNotificationAction> actions;   // for the default context
};

inline const std::string UIApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline const std::string UIApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline const std::string UIApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline const std::string UIApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
inline const std::string UIApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
inline const std::string UIApplicationDidReceiveMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";
inline const std::string UIWindowDidBecomeKeyNotification = "UIWindowDidBecomeKeyNotification";

class UIApplication : public UIResponder {
public:
    static UIApplication& sharedApplication();
    static std::shared_ptr<UIApplication> shared();

    std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_.lock(); }
    // The application keeps its delegate alive, as the platform's main() does.
    void setDelegate(const std::shared_ptr<UIApplicationDelegate>& d) { delegate_ = d; strongDelegate_ = d; }

    UIApplicationState applicationState() const { return state_; }
    // Moves the state and tells the delegate and observers, as the system does on
    // activation, backgrounding and return (tests drive this).
    void setApplicationState(UIApplicationState state);
    void simulateMemoryWarning();

    UIStatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(UIStatusBarStyle style, bool animated = false) { (void)animated; statusBarStyle_ = style; }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, UIStatusBarAnimation animation = UIStatusBarAnimation::None) {
        (void)animation; statusBarHidden_ = hidden;
    }
    CGRect statusBarFrame() const;
    // The interface orientation (UIDevice turns it when the device turns).
    UIInterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
    void setStatusBarOrientation(UIInterfaceOrientation orientation) { statusBarOrientation_ = orientation; }
    bool networkActivityIndicatorVisible = false;
    bool idleTimerDisabled = false;
    NSInteger applicationIconBadgeNumber = 0;

    std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_.lock(); }
    // Visible and hidden windows made so far that are still alive, ordered by level.
    std::vector<std::shared_ptr<UIWindow>> windows() const;

    // openURL: hands the URL to the hook the device layer installs (another app, the
    // browser, settings); false when nothing can open it.
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    using OpenURLHandler = std::function<bool(const std::string& url)>;
    void setOpenURLHandler(OpenURLHandler handler, std::function<bool(const std::string&)> canOpen = {});
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    void beginIgnoringInteractionEvents() { ++ignoring_; }
    void endIgnoringInteractionEvents() { if (ignoring_ > 0) --ignoring_; }
    bool isIgnoringInteractionEvents() const { return ignoring_ > 0; }

    void registerForRemoteNotifications() { registeredForRemoteNotifications = true; }
    bool registeredForRemoteNotifications = false;
    // Asks the user for the notification types; the delegate hears the answer on the main
    // queue (the types granted: all asked for, or those setUserNotificationTypesGrantedForTests left).
    void registerUserNotificationSettings(unsigned long types);
    // The same with the categories of notification actions; the last registration counts.
    void registerUserNotificationSettings(unsigned long types, std::vector<UIUserNotificationCategory> categories);
    const std::vector<UIUserNotificationCategory>& registeredNotificationCategories() const { return categories_; }
    unsigned long requestedUserNotificationTypes() const { return requestedNotificationTypes_; }
    void setUserNotificationTypesGrantedForTests(std::optional<unsigned long> types) { grantedNotificationTypes_ = types; }

    // The keep-alive handler of a background application (VoIP): the timeout must be at least
    // 600 s; a new handler replaces the old one. False for a shorter timeout.
    bool setKeepAliveTimeout(double timeout, std::function<void()> handler);
    void clearKeepAliveTimeout();
    double keepAliveTimeout() const { return keepAliveTimeout_; }
    const std::function<void()>& keepAliveHandler() const { return keepAliveHandler_; }

    // Background tasks: time a background application asks to finish work. The system ends
    // them by calling their expiry handler when the time runs out (expireBackgroundTasks).
    UIBackgroundTaskIdentifier beginBackgroundTaskWithExpirationHandler(std::function<void()> handler);
    void endBackgroundTask(UIBackgroundTaskIdentifier identifier);
    std::size_t runningBackgroundTaskCount() const { return backgroundTasks_.size(); }
    // The time ran out: every running task's expiry handler is called (tests drive this).
    void expireBackgroundTasks();
    // The proximity sensor (it darkens the screen near the ear during voice calls).
    bool proximityMonitoringEnabled = false;

    // Moves the state without telling anyone (the launch starts inactive).
    void setApplicationStateQuietly(UIApplicationState state) { state_ = state; }
    void beginReceivingRemoteControlEvents() { receivesRemoteControlEvents = true; }
    void endReceivingRemoteControlEvents() { receivesRemoteControlEvents = false; }
    bool receivesRemoteControlEvents = false;
    // Hands an event (a remote-control or motion event) to the first responder chain.
    void sendEvent(UIEvent& event);

    // Used by windows.
    void registerWindow(const std::shared_ptr<UIWindow>& window);
    void setKeyWindow(const std::shared_ptr<UIWindow>& window);

    // Fresh state for a test (keeps nothing from an earlier test in the same process).
    static void resetForTests();

    std::shared_ptr<UIResponder> nextResponder() const override;

private:
    std::weak_ptr<UIApplicationDelegate> delegate_;
    std::shared_ptr<UIApplicationDelegate> strongDelegate_;
    UIApplicationState state_ = UIApplicationState::Active;
    UIStatusBarStyle statusBarStyle_ = UIStatusBarStyle::Default;
    bool statusBarHidden_ = false;
    UIInterfaceOrientation statusBarOrientation_ = UIInterfaceOrientation::Portrait;
    std::weak_ptr<UIWindow> keyWindow_;
    std::vector<std::weak_ptr<UIWindow>> windows_;
    OpenURLHandler openURLHandler_;
    std::function<bool(const std::string&)> canOpenURL_;
    std::vector<std::string> openedURLs_;
    int ignoring_ = 0;
    unsigned long requestedNotificationTypes_ = 0;
    std::vector<UIUserNotificationCategory> categories_;
    std::map<UIBackgroundTaskIdentifier, std::function<void()>> backgroundTasks_;
    UIBackgroundTaskIdentifier nextBackgroundTask_ = 1;
    std::optional<unsigned long> grantedNotificationTypes_;
    double keepAliveTimeout_ = 0;
    std::function<void()> keepAliveHandler_;
};
