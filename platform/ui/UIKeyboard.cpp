#include "platform/ui/UIKeyboard.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIWindow.h"

namespace {
struct KeyboardState {
    bool visible = false;
    CGFloat height = UIKeyboard::kDefaultHeight;
    int handOver = 0;
    RunLoop::TaskId pending = 0;
    std::optional<UITextInputMode> inputMode = UITextInputMode{"zh-Hans"};
};
KeyboardState& keyboardState() {
    static auto* s = new KeyboardState;   // never destroyed (used from destructors at exit)
    return *s;
}
Json rectJson(CGRect r) { return Json::array({r.origin.x, r.origin.y, r.size.width, r.size.height}); }
CGRect frameFor(bool visible, CGFloat height) {
    CGRect screen = UIScreen::mainScreen()->bounds();
    return {{0, visible ? screen.size.height - height : screen.size.height}, {screen.size.width, height}};
}
void announce(const std::string& will, const std::string& did, CGRect begin, CGRect end, double duration) {
    Json info = Json::object();
    info[UIKeyboardFrameBeginUserInfoKey] = rectJson(begin);
    info[UIKeyboardFrameEndUserInfoKey] = rectJson(end);
    info[UIKeyboardAnimationDurationUserInfoKey] = duration;
    info[UIKeyboardAnimationCurveUserInfoKey] = 7;
    info[UIKeyboardIsLocalUserInfoKey] = true;
    auto& nc = NSNotificationCenter::defaultCenter();
    nc.post(UIKeyboardWillChangeFrameNotification, nullptr, info);
    nc.post(will, nullptr, info);
    auto& s = keyboardState();
    if (s.pending) RunLoop::main().cancel(s.pending);
    s.pending = RunLoop::main().postAfter(duration, [did, info] {
        keyboardState().pending = 0;
        auto& c = NSNotificationCenter::defaultCenter();
        c.post(UIKeyboardDidChangeFrameNotification, nullptr, info);
        c.post(did, nullptr, info);
    });
}
}  // namespace

bool UIKeyboard::isVisible() { return keyboardState().visible; }
CGRect UIKeyboard::frame() { return frameFor(keyboardState().visible, keyboardState().height); }

void UIKeyboard::show(CGFloat height, double duration) {
    auto& s = keyboardState();
    CGRect begin = frame();
    s.visible = true;
    s.height = height;
    announce(UIKeyboardWillShowNotification, UIKeyboardDidShowNotification, begin, frame(), duration);
}

void UIKeyboard::hide(double duration) {
    auto& s = keyboardState();
    if (!s.visible) return;
    CGRect begin = frame();
    s.visible = false;
    announce(UIKeyboardWillHideNotification, UIKeyboardDidHideNotification, begin, frame(), duration);
}

void UIKeyboard::beginHandOver() { ++keyboardState().handOver; }
void UIKeyboard::endHandOver() { if (keyboardState().handOver > 0) --keyboardState().handOver; }
bool UIKeyboard::inHandOver() { return keyboardState().handOver > 0; }
void UIKeyboard::resetForTests() { keyboardState() = KeyboardState{}; }

std::optional<UITextInputMode> UIKeyboard::currentInputMode() { return keyboardState().inputMode; }

void UIKeyboard::setCurrentInputModeForTests(std::optional<UITextInputMode> mode) { keyboardState().inputMode = std::move(mode); }

CGRect UIKeyboard::frameFromUserInfo(const Json& info, const std::string& key) {
    if (!info.is_object() || !info.contains(key)) return CGRectZero;
    const Json& a = info[key];
    if (!a.is_array() || a.size() != 4) return CGRectZero;
    return {{a[0].get<double>(), a[1].get<double>()}, {a[2].get<double>(), a[3].get<double>()}};
}

double UIKeyboard::durationFromUserInfo(const Json& info) {
    if (!info.is_object() || !info.contains(UIKeyboardAnimationDurationUserInfoKey)) return 0;
    return info[UIKeyboardAnimationDurationUserInfoKey].get<double>();
}
