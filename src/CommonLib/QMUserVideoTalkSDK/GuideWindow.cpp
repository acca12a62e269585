#include "src/CommonLib/QMUserVideoTalkSDK/GuideWindow.h"

GuideWindow::GuideWindow(CGRect frame) : UIWindow(frame) {
    setBackgroundColor(UIColor::clearColor());
    windowLevel = UIWindowLevelAlert + 1;
    setHidden(true);
}

void GuideWindow::show() {
    // Shown above the call without taking the key window from it.
    auto key = UIApplication::sharedApplication().keyWindow();
    makeKeyAndVisible();
    if (key && key.get() != this) key->makeKeyWindow();
}

void GuideWindow::dismiss() { setHidden(true); }
