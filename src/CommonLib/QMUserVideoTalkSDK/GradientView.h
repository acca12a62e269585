#pragma once
// A view that paints a linear gradient of its colours: type 0 from the bottom (first colour) to
// the top (last colour), type 1 from the left to the right. Other types paint no gradient.
#include "platform/ui/UIView.h"

#include <vector>

class GradientView : public UIView {
public:
    GradientView(std::vector<UIColor> colors, long gradientType);
    void setColors(std::vector<UIColor> colors);
    void drawRect(CGContext& context, CGRect rect) override;
    bool hasCustomDrawing() const override { return true; }
    std::vector<UIColor> colorArray;
    long type = 0;   // 0 vertical, 1 horizontal
};
