#pragma once
// The hairline the code-built material bars draw along their bottom edge: from x = 15 to the
// right edge, grey 192/191/192, rounded caps and joins.
#include "platform/graphics/CGContext.h"

inline void drawMaterialBottomLine(CGContext& context, CGSize size) {
    context.setStrokeColor(UIColor::colorWithRed(192 / 255.0, 191 / 255.0, 192 / 255.0, 1));
    context.setLineWidth(1);
    context.setLineCap(CGLineCap::Round);
    context.setLineJoin(CGLineJoin::Round);
    context.moveToPoint(15, size.height - 0.5);
    context.addLineToPoint(size.width, size.height - 0.5);
    context.strokePath();
}
