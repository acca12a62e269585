#pragma once
// One window at the alert level that holds overlay views above every screen (the voice
// recording panel of the chat, say). It becomes key while it holds an overlay and hands the
// key status back to the application's main window when its last overlay goes.
#include "platform/ui/UIWindow.h"

class QMAlertWindow : public UIWindow {
public:
    // The one instance, made on first use (safe for concurrent first calls).
    static std::shared_ptr<QMAlertWindow> sharedWindow();
    QMAlertWindow();
    // The application's main window when the alert window was made.
    std::shared_ptr<UIWindow> appKeyWindow;

    // Adds the view on top and makes the window key and visible; anything that is not a view
    // is ignored.
    void showView(const std::shared_ptr<Object>& view);
    // Removes the view, then gives the key status back when no overlay is left.
    void dismissView(const std::shared_ptr<Object>& view);
    void dismissAll();
    // Stays key while an overlay is shown; otherwise the main window becomes key again and
    // this window hides.
    void resignKeyWindow() override;
    // A touch on an empty part of the window goes to the topmost overlay.
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;

    static std::shared_ptr<UIApplicationDelegate> appDelegate();
    static std::shared_ptr<UIWindow> keyWindow();

private:
    void initSharedWindow();
};
