#pragma once
// A tap recogniser that carries a parameter (the tapped row's model, say) to its handler.
#include "platform/ui/UIGestureRecognizer.h"

#include <memory>

class FLUITapGestureRecognizer : public UITapGestureRecognizer {
public:
    using UITapGestureRecognizer::UITapGestureRecognizer;
    ~FLUITapGestureRecognizer() override;
    std::shared_ptr<Object> tapParameter;
    float rate = 0;
    NSInteger tag = 0;
};
