#pragma once
// Buttons with the app's preset looks. Each factory sets the title and attaches the action to
// touch-up-inside.
#include "platform/ui/UIButton.h"

#include <memory>
#include <string>

class QMUIButton : public UIButton {
public:
    using UIButton::UIButton;
    // A value the action handler can read from the button.
    std::shared_ptr<Object> tapParameter;

    // The look of buttons laid out in interface files: blue with white text, radius 5.
    void setup();

    static std::shared_ptr<QMUIButton> moreTimeButton(CGRect frame, const std::string& title, TargetAction action);
    static std::shared_ptr<QMUIButton> aLiOrangeButton(CGRect frame, const std::string& title, TargetAction action);
    static std::shared_ptr<QMUIButton> pairButton(CGRect frame, const std::string& title, TargetAction action);
    static std::shared_ptr<QMUIButton> signInButton(CGRect frame, const std::string& title, TargetAction action);
    static std::shared_ptr<QMUIButton> depositButton(CGRect frame, const std::string& title, TargetAction action);
    static std::shared_ptr<QMUIButton> forgotButton(CGRect frame, const std::string& title, TargetAction action);
    static std::shared_ptr<QMUIButton> newUpdateButton(CGRect frame, const std::string& title, TargetAction action);
    // The red unread-count badge: the title only when it reads as a number above 0.
    static std::shared_ptr<QMUIButton> newMessageButton(CGRect frame, const std::string& title, TargetAction action);
    static std::shared_ptr<QMUIButton> rightButtonItem(const std::string& title, TargetAction action);
    static std::shared_ptr<QMUIButton> leftButtonItem(const std::string& title, TargetAction action);
    static std::shared_ptr<QMUIButton> bottomLeftButton(CGRect frame, const std::string& title, TargetAction action);
    static std::shared_ptr<QMUIButton> bottomRightButton(CGRect frame, const std::string& title, TargetAction action);
    static std::shared_ptr<QMUIButton> button(CGRect frame, double fontSize, const std::string& title, const UIColor& titleColor,
                                              TargetAction action);
    static std::shared_ptr<QMUIButton> imageButton(CGRect frame, const std::string& imageName, TargetAction action);
    static std::shared_ptr<QMUIButton> guideButton(CGRect frame, const std::string& title, TargetAction action);
};
