#include "src/foundation/screens/QMAlertWindow.h"

#include "src/foundation/categories/UIView+QM.h"

#include <mutex>

std::shared_ptr<QMAlertWindow> QMAlertWindow::sharedWindow() {
    static std::once_flag once;
    static std::shared_ptr<QMAlertWindow> shared;
    std::call_once(once, [] {
        shared = std::make_shared<QMAlertWindow>();
        shared->initSharedWindow();
    });
    return shared;
}

QMAlertWindow::QMAlertWindow() = default;

void QMAlertWindow::initSharedWindow() {
    windowLevel = UIWindowLevelAlert;
    setBackgroundColor(UIColor::clearColor());
    setFrame(UIScreen::mainScreen()->bounds());
    appKeyWindow = keyWindow();
    setHidden(true);
}

std::shared_ptr<UIApplicationDelegate> QMAlertWindow::appDelegate() { return UIApplication::sharedApplication().delegate(); }

std::shared_ptr<UIWindow> QMAlertWindow::keyWindow() {
    auto delegate = appDelegate();
    return delegate ? delegate->window() : nullptr;
}

void QMAlertWindow::showView(const std::shared_ptr<Object>& object) {
    auto view = std::dynamic_pointer_cast<UIView>(object);
    if (!view) return;
    addSubview(view);
    makeKeyAndVisible();
}

void QMAlertWindow::dismissView(const std::shared_ptr<Object>& object) {
    auto view = std::dynamic_pointer_cast<UIView>(object);
    if (!view) return;
    view->removeFromSuperview();
    resignKeyWindow();
}

void QMAlertWindow::dismissAll() {
    UIView_QM::removeAllSubviews(sharedAs<UIView>());
    resignKeyWindow();
}

void QMAlertWindow::resignKeyWindow() {
    if (!subviews().empty()) return;
    UIWindow::resignKeyWindow();
    if (auto main = keyWindow(); main && main.get() != this) main->makeKeyWindow();
    setHidden(true);
}

std::shared_ptr<UIView> QMAlertWindow::hitTest(CGPoint point, UIEvent* event) {
    auto hit = UIWindow::hitTest(point, event);
    if (hit.get() == this && !subviews().empty()) return subviews().back();
    return hit;
}
