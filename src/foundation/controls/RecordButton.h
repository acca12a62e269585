#pragma once
// Buttons that flash a round green glow when a finger comes down on them.
#include "platform/ui/UIButton.h"

class RecordButton : public UIButton {
public:
    using UIButton::UIButton;
    long stadus() const { return stadus_; }
    // 0 idle and 1 recording round the button; other values are only kept.
    void setStadus(long stadus);
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;

private:
    long stadus_ = 0;
};

class RapidResponseButton : public UIButton {
public:
    using UIButton::UIButton;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
};

// The flash both buttons share.
void flashTouchDown(UIButton& button);
