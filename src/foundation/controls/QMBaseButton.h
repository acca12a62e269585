#pragma once
// A button that carries a data object for its action handler.
#include "platform/ui/UIButton.h"

#include <memory>

class QMBaseButton : public UIButton {
public:
    using UIButton::UIButton;
    const char* className() const override { return "QMBaseButton"; }
    std::shared_ptr<Object> data;
};
