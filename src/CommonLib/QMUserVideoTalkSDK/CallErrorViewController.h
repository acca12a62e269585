#pragma once
// The error bar at the top of the call screen: a full-width blue bar with the text and a "✕"
// button at its right end. It lives in a window of its own (at the status-bar level) that the
// call screen creates, hides and drops; the bar grows with a text of several lines.
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;

struct CallErrorIds {
    static constexpr UIViewId<UIButton> errorButton{"callError"};
    static constexpr UIViewId<UIButton> closeButton{"callErrorClose"};
};

class CallErrorViewController : public UIViewController {
public:
    explicit CallErrorViewController(bool autorotate = false) : shouldAutorotate_(autorotate) {}
    void viewDidLoad() override;
    bool prefersStatusBarHidden() const override { return true; }
    // Made on first use.
    std::shared_ptr<UIButton> errorButton();
    std::shared_ptr<UIButton> cancelButton();
    void setErrorText(const std::string& text);
    // What the close button does (the call screen's cancelButtonAction).
    std::function<void()> cancelAction;
    bool storedAutorotate() const { return shouldAutorotate_; }

private:
    bool shouldAutorotate_;
    std::shared_ptr<UIButton> errorButton_, cancelButton_;
};
