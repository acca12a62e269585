#pragma once
// A button that springs when pressed: it shrinks to 0.86 over 0.01 s on touch-down and grows
// back over 0.1 s; the touch then goes on as for any button.
#include "platform/ui/UIButton.h"

class SpringButton : public UIButton {
public:
    using UIButton::UIButton;
    static constexpr CGFloat kPressedScale = 0.86;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
};
