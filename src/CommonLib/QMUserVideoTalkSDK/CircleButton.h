#pragma once
// The library's round button with a white ring: clear at rest, half white when pressed, white
// when selected (the icon then turns black). The ring fades when the button is disabled.
#include "platform/ui/UIButton.h"

class CircleButton : public UIButton {
public:
    using UIButton::UIButton;
    // The set-up an interface file would run once the button has its size and icon.
    void awakeFromNib();
    void setEnabled(bool enabled) override;
};
