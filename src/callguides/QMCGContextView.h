#pragma once
// The dim layer of a first-use guide: 80 % black over everything but a hole (a circle or a
// rectangle) cut by the even-odd rule; a white ring around a circle hole for the guide to the
// card's close button.
#include "platform/ui/UIView.h"

class QMCGContextView : public UIView {
public:
    explicit QMCGContextView(CGRect frame);
    // Stores the hole (for a circle: x, y the centre and width the radius); no redraw asked.
    void drawRectInWay(CGRect rect, unsigned drawType);
    void drawRect(CGContext& context, CGRect rect) override;
    bool hasCustomDrawing() const override { return true; }

    unsigned contextType = 0;   // 0 circle, 1 rectangle, other: nothing drawn
    CGRect contextRect{};
    long guideType = 0;
};
