#pragma once
// The error bar at the top of the call screen: the error text on a button across the bar and a
// close button at its right end. It lives in a window of its own (30 points high, at the
// status-bar level) that the call screen creates, hides and drops.
//
// Least form of its looks: a plain text button and a "×" button; the call screens' own issue
// completes them.
#include "platform/ui/UIViewController.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;

class CallErrorViewController : public UIViewController {
public:
    explicit CallErrorViewController(bool autorotate = false) : autorotate_(autorotate) {}
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void setErrorText(const std::string& text);
    // What the close button does (the call screen's cancelButtonAction).
    std::function<void()> cancelAction;
    std::shared_ptr<UIButton> errorButton, cancelButton;
    bool autorotate() const { return autorotate_; }

private:
    bool autorotate_;
};
