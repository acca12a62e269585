#include "platform/ui/UIWindow.h"
#include "platform/ui/UIDevice.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/CGContext.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIViewController.h"

#include <algorithm>

// ---------------------------------------------------------------- UIScreen

namespace {
std::shared_ptr<UIScreen>& screenSlot() {
    static auto* s = new std::shared_ptr<UIScreen>(std::make_shared<UIScreen>());
    return *s;
}
std::shared_ptr<UIApplication>& appSlot() {
    // The application lives for the whole process, as on the platform: never destroyed, so
    // the delegate's windows are not torn down while other statics are already gone.
    static auto* a = new std::shared_ptr<UIApplication>(std::make_shared<UIApplication>());
    return *a;
}
bool& layoutScheduled() {
    static bool b = false;
    return b;
}
bool& inLayoutPass() {
    static bool b = false;
    return b;
}
}  // namespace

std::shared_ptr<UIScreen> UIScreen::mainScreen() { return screenSlot(); }

void UIScreen::setMainScreenSize(CGSize size, CGFloat scale) {
    auto s = screenSlot();
    s->size_ = size;
    s->scale_ = scale;
    UIGraphicsSetMainScreenSize(size);
    UIGraphicsSetMainScreenScale(scale);
}

void UIScreen::resetForTests() { setMainScreenSize({375, 667}, 2); }

// ---------------------------------------------------------------- UIWindow

UIWindow::UIWindow() : UIWindow(UIScreen::mainScreen()->bounds()) {}

UIWindow::UIWindow(CGRect frame) : UIView(frame) { hidden_ = true; }

UIWindow::~UIWindow() = default;

void UIWindow::setRootViewController(const std::shared_ptr<UIViewController>& vc) {
    if (vc == root_) return;
    auto old = root_;
    bool showing = isVisibleWindow();
    if (old) {
        if (showing) old->beginAppearanceTransition(false, false);
        if (auto v = old->viewIfLoaded()) v->removeFromSuperview();
        if (showing) old->endAppearanceTransition();
    }
    root_ = vc;
    if (vc) {
        auto v = vc->view();
        v->setFrame(bounds());
        v->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
        if (showing) vc->beginAppearanceTransition(true, false);
        insertSubview(v, 0);
        v->layoutIfNeeded();
        if (showing) vc->endAppearanceTransition();
    }
}

void UIWindow::setRootViewController(const std::shared_ptr<UIViewController>& vc, double duration, UIViewAnimationOptions,
                                     std::function<void(bool)> completion) {
    setRootViewController(vc);
    if (completion) RunLoop::main().postAfter(duration, [completion] { completion(true); });
}

void UIWindow::makeKeyAndVisible() {
    auto self = std::static_pointer_cast<UIWindow>(shared_from_this());
    UIApplication::sharedApplication().registerWindow(self);
    bool wasVisible = isVisibleWindow();
    visible_ = true;
    setHidden(false);
    makeKeyWindow();
    if (!wasVisible && root_) {
        root_->beginAppearanceTransition(true, false);
        layoutIfNeeded();
        root_->endAppearanceTransition();
    }
}

void UIWindow::makeKeyWindow() {
    auto self = std::static_pointer_cast<UIWindow>(shared_from_this());
    UIApplication::sharedApplication().registerWindow(self);
    auto& app = UIApplication::sharedApplication();
    if (auto old = app.keyWindow(); old && old != self) old->resignKeyWindow();
    app.setKeyWindow(self);
    becomeKeyWindow();
    NSNotificationCenter::defaultCenter().post(UIWindowDidBecomeKeyNotification, self);
}

void UIWindow::resignKeyWindow() {
    auto& app = UIApplication::sharedApplication();
    if (app.keyWindow().get() == this) app.setKeyWindow(nullptr);
}

bool UIWindow::isKeyWindow() const { return UIApplication::sharedApplication().keyWindow().get() == this; }

void UIWindow::sendEvent(UIEvent& event) {
    if (UIApplication::sharedApplication().isIgnoringInteractionEvents()) return;
    UITouchDelivery::deliver(*this, event);
}

std::shared_ptr<UIViewController> UIWindow::topmostViewController() const {
    auto vc = root_;
    while (vc && vc->presentedViewController()) vc = vc->presentedViewController();
    return vc;
}

void UIWindow::scheduleLayoutPass() {
    // Marks made during a pass are served by that pass (it walks the whole tree).
    if (layoutScheduled() || inLayoutPass()) return;
    layoutScheduled() = true;
    RunLoop::main().post([] { layoutAllWindows(); });
}

void UIWindow::layoutAllWindows() {
    layoutScheduled() = false;
    inLayoutPass() = true;
    for (auto& w : UIApplication::sharedApplication().windows())
        if (w->isVisibleWindow()) w->layoutIfNeeded();
    inLayoutPass() = false;
}

std::shared_ptr<UIResponder> UIWindow::nextResponder() const { return UIApplication::shared(); }

std::shared_ptr<UIView> UIWindow::hitTest(CGPoint point, UIEvent* event) {
    // A window hit-tests even when it is not key; hidden windows get nothing.
    return UIView::hitTest(point, event);
}

// ---------------------------------------------------------------- UIApplication

UIApplication& UIApplication::sharedApplication() { return *appSlot(); }
std::shared_ptr<UIApplication> UIApplication::shared() { return appSlot(); }

void UIApplication::resetForTests() {
    appSlot() = std::make_shared<UIApplication>();
    layoutScheduled() = false;
    UITouchDelivery::resetForTests();
    UIKeyboard::resetForTests();
    UIAlertPresentation::resetForTests();
    UIMenuController::resetForTests();
    UIDevice::resetForTests();
    if (auto fr = UIResponder::currentFirstResponder()) fr->resignFirstResponder();
}

void UIApplication::setApplicationState(UIApplicationState s) {
    if (s == state_) return;
    auto d = delegate();
    auto& nc = NSNotificationCenter::defaultCenter();
    auto old = state_;
    if (old == UIApplicationState::Active) {
        if (d) d->applicationWillResignActive(*this);
        nc.post(UIApplicationWillResignActiveNotification);
    }
    if (s == UIApplicationState::Background) {
        state_ = s;
        RunLoop::main().setDisplaySuspended(true);
        if (d) d->applicationDidEnterBackground(*this);
        nc.post(UIApplicationDidEnterBackgroundNotification);
        return;
    }
    if (old == UIApplicationState::Background) {
        state_ = UIApplicationState::Inactive;
        RunLoop::main().setDisplaySuspended(false);
        if (d) d->applicationWillEnterForeground(*this);
        nc.post(UIApplicationWillEnterForegroundNotification);
    }
    state_ = s;
    if (s == UIApplicationState::Active) {
        if (d) d->applicationDidBecomeActive(*this);
        nc.post(UIApplicationDidBecomeActiveNotification);
    }
}

void UIApplication::simulateMemoryWarning() {
    if (auto d = delegate()) d->applicationDidReceiveMemoryWarning(*this);
    NSNotificationCenter::defaultCenter().post(UIApplicationDidReceiveMemoryWarningNotification);
}

CGRect UIApplication::statusBarFrame() const {
    if (statusBarHidden_) return CGRectZero;
    return {{0, 0}, {UIScreen::mainScreen()->bounds().size.width, UIStatusBarHeight}};
}

std::vector<std::shared_ptr<UIWindow>> UIApplication::windows() const {
    std::vector<std::shared_ptr<UIWindow>> out;
    for (auto& w : windows_)
        if (auto s = w.lock()) out.push_back(s);
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->windowLevel < b->windowLevel; });
    return out;
}

void UIApplication::registerWindow(const std::shared_ptr<UIWindow>& window) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(), [](auto& w) { return w.expired(); }), windows_.end());
    for (auto& w : windows_)
        if (w.lock() == window) return;
    windows_.push_back(window);
}

void UIApplication::setKeyWindow(const std::shared_ptr<UIWindow>& window) { keyWindow_ = window; }

bool UIApplication::openURL(const std::string& url) {
    if (url.empty()) return false;
    if (!openURLHandler_) return false;
    bool ok = openURLHandler_(url);
    if (ok) openedURLs_.push_back(url);
    return ok;
}

bool UIApplication::canOpenURL(const std::string& url) const {
    if (url.empty()) return false;
    if (canOpenURL_) return canOpenURL_(url);
    return bool(openURLHandler_);
}

void UIApplication::setOpenURLHandler(OpenURLHandler handler, std::function<bool(const std::string&)> canOpen) {
    openURLHandler_ = std::move(handler);
    canOpenURL_ = std::move(canOpen);
}

void UIApplication::sendEvent(UIEvent& event) {
    if (event.type == UIEventType::RemoteControl) {
        if (auto fr = UIResponder::currentFirstResponder()) fr->remoteControlReceivedWithEvent(&event);
        else if (auto w = keyWindow(); w && w->rootViewController()) w->rootViewController()->remoteControlReceivedWithEvent(&event);
    } else if (event.type == UIEventType::Motion) {
        if (auto fr = UIResponder::currentFirstResponder()) fr->motionEnded(event.subtype, &event);
        else if (auto w = keyWindow(); w && w->topmostViewController()) w->topmostViewController()->motionEnded(event.subtype, &event);
    }
}

std::shared_ptr<UIResponder> UIApplication::nextResponder() const {
    return std::dynamic_pointer_cast<UIResponder>(delegate());
}

void UIApplication::registerUserNotificationSettings(unsigned long types,
                                                     std::vector<UIUserNotificationCategory> categories) {
    categories_ = std::move(categories);
    registerUserNotificationSettings(types);
}

void UIApplication::registerUserNotificationSettings(unsigned long types) {
    requestedNotificationTypes_ = types;
    unsigned long granted = grantedNotificationTypes_ ? (*grantedNotificationTypes_ & types) : types;
    RunLoop::main().post([granted] {
        auto& app = UIApplication::sharedApplication();
        if (auto d = app.delegate()) d->applicationDidRegisterUserNotificationSettings(app, granted);
    });
}

UIBackgroundTaskIdentifier UIApplication::beginBackgroundTaskWithExpirationHandler(std::function<void()> handler) {
    UIBackgroundTaskIdentifier id = nextBackgroundTask_++;
    backgroundTasks_[id] = std::move(handler);
    return id;
}

void UIApplication::endBackgroundTask(UIBackgroundTaskIdentifier identifier) { backgroundTasks_.erase(identifier); }

void UIApplication::expireBackgroundTasks() {
    auto tasks = backgroundTasks_;
    for (auto& [id, handler] : tasks)
        if (handler) handler();
}

bool UIApplication::setKeepAliveTimeout(double timeout, std::function<void()> handler) {
    if (timeout < 600) return false;
    keepAliveTimeout_ = timeout;
    keepAliveHandler_ = std::move(handler);
    return true;
}

void UIApplication::clearKeepAliveTimeout() {
    keepAliveTimeout_ = 0;
    keepAliveHandler_ = nullptr;
}
