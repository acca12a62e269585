#pragma once
// The get-verification-code button of the phone screens: at rest it reads "获取验证码"; once
// a code was sent (touchesBegan) it counts 59 down to 1 once a second as "(%d)重新获取",
// disabled, and is back at rest after 59 s. The delegate hears every tick and the end.
#include "platform/ui/UIButton.h"

#include <memory>
#include <optional>

class NSTimer;
class QMStyleSheet;
class UILabel;

// Both operations are optional: a delegate that does not answer (nullopt) is not called.
class CountdoenButtonDelegate {
public:
    virtual ~CountdoenButtonDelegate() = default;
    // Answers whether it took the tick.
    virtual std::optional<bool> cdBtnUpdateTime(int seconds) { (void)seconds; return std::nullopt; }
    virtual std::optional<bool> updateDone() { return std::nullopt; }
};

class CountdownButton : public UIButton {
public:
    explicit CountdownButton(CGRect frame);
    ~CountdownButton() override;

    using UIButton::touchesBegan;
    // Starts the countdown: 60, and the first tick at once.
    void touchesBegan();
    // One tick.
    void updateLabel();
    // Stops the countdown and returns to rest.
    void resetTheState();

    std::shared_ptr<UILabel> timelabel() const { return timelabel_; }
    int timecount() const { return timecount_; }
    std::weak_ptr<CountdoenButtonDelegate> delegate;

private:
    int timecount_ = 60;
    std::shared_ptr<QMStyleSheet> css_;
    std::shared_ptr<UILabel> timelabel_;
    std::shared_ptr<NSTimer> timer_;
};
