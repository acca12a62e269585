#pragma once
#include <optional>
#include <string>
// The on-screen keyboard: shown when a text input becomes first responder, hidden when the
// last one resigns, and announced through the platform's notifications. userInfo carries
// "UIKeyboardFrameBeginUserInfoKey" and "UIKeyboardFrameEndUserInfoKey" as [x, y, width,
// height] in screen points, "UIKeyboardAnimationDurationUserInfoKey" in seconds and
// "UIKeyboardAnimationCurveUserInfoKey" (7, the keyboard's curve).
#include "platform/core/JsonFwd.h"
#include "platform/graphics/Geometry.h"

#include <string>

inline const std::string UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline const std::string UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline const std::string UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline const std::string UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline const std::string UIKeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
inline const std::string UIKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
inline const std::string UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline const std::string UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline const std::string UIKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline const std::string UIKeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";
inline const std::string UIKeyboardIsLocalUserInfoKey = "UIKeyboardIsLocalUserInfoKey";

inline const std::string UITextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
inline const std::string UITextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
inline const std::string UITextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";
inline const std::string UITextViewTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
inline const std::string UITextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";
inline const std::string UITextViewTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";

// The keyboard the user has chosen (UITextInputMode): its primary language, such as
// "zh-Hans", "en-US" or "emoji" for the system emoji keyboard.
struct UITextInputMode {
    std::string primaryLanguage;
};

class UIKeyboard {
public:
    static constexpr CGFloat kDefaultHeight = 216;
    static constexpr double kAnimationDuration = 0.25;

    static bool isVisible();
    // The keyboard's frame on screen now (off the bottom edge when hidden).
    static CGRect frame();
    // Shows (or moves to a new height) with will/did show and change-frame notifications;
    // the did-notifications come after `duration` on the clock.
    static void show(CGFloat height = kDefaultHeight, double duration = kAnimationDuration);
    static void hide(double duration = kAnimationDuration);
    // While a text input hands first-responder status to another, the keyboard stays up.
    static void beginHandOver();
    static void endHandOver();
    static bool inHandOver();
    static void resetForTests();

    // The current input mode ("zh-Hans" unless a test chose another); none while the
    // keyboard reports no mode.
    static std::optional<UITextInputMode> currentInputMode();
    static void setCurrentInputModeForTests(std::optional<UITextInputMode> mode);

    // Reading the notifications' userInfo.
    static CGRect frameFromUserInfo(const Json& userInfo, const std::string& key);
    static double durationFromUserInfo(const Json& userInfo);
};
