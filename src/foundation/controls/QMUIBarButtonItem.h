#pragma once
// Navigation-bar items with the app's preset looks.
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"

#include <functional>

#include <memory>
#include <string>

class QMUIBarButtonItem : public UIBarButtonItem {
public:
    using UIBarButtonItem::UIBarButtonItem;
    // An image view loading the picture at the address, sized to what it holds at creation.
    static std::shared_ptr<QMUIBarButtonItem> imageWithImageUrl(const std::string& url, TargetAction action);
    // The named image, tinted white.
    static std::shared_ptr<QMUIBarButtonItem> imageWithName(const std::string& name, TargetAction action);
    // The title, tinted #3484e0.
    static std::shared_ptr<QMUIBarButtonItem> customViewWithTitle(const std::string& title, TargetAction action);
    // "naviBack" at x -10; the frame argument of the design is not used.
    static std::shared_ptr<QMUIBarButtonItem> backButtonItem(TargetAction action);
    // An orange rounded system button.
    static std::shared_ptr<QMUIBarButtonItem> customOrangeButtonWithTitle(const std::string& title, TargetAction action);
};

// A button whose touch-up-inside runs a block with the button.
class ARButtonBlock : public UIButton {
public:
    using UIButton::UIButton;
    void setTouchUpInsideBlock(std::function<void(const std::shared_ptr<ARButtonBlock>&)> block);

private:
    std::function<void(const std::shared_ptr<ARButtonBlock>&)> block_;
    bool registered_ = false;
};
