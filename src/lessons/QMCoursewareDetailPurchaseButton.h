#pragma once
// The bottom button of a lesson's page: a plain button that never takes the pressed look, so
// pressing it changes nothing on screen until the finger is lifted.
#include "platform/ui/UIButton.h"

class QMCoursewareDetailPurchaseButton : public UIButton {
public:
    using UIButton::UIButton;
    void setHighlighted(bool) override {}
};
