#pragma once
// A button that carries a data object for its action handler.
#include "platform/ui/UIButton.h"

#include <memory>

class QMBaseButton : public UIButton {
public:
    using UIButton::UIButton;
    std::shared_ptr<Object> data;
};
