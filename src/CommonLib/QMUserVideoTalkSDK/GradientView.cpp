#include "src/CommonLib/QMUserVideoTalkSDK/GradientView.h"

#include "platform/graphics/CGContext.h"

GradientView::GradientView(std::vector<UIColor> colors, long gradientType) : colorArray(std::move(colors)), type(gradientType) {}

void GradientView::setColors(std::vector<UIColor> colors) {
    colorArray = std::move(colors);
    setNeedsDisplay();
}

void GradientView::drawRect(CGContext& context, CGRect rect) {
    if (!colorArray.empty() && (type == 0 || type == 1)) {
        // Drawn upside down, so the first colour of a vertical gradient lies at the bottom.
        context.saveGState();
        context.scaleCTM(1, -1);
        context.translateCTM(0, -rect.size.height);
        CGGradient gradient{colorArray, {}};
        const CGPoint end = type == 0 ? CGPoint{0, bounds().size.height} : CGPoint{bounds().size.width, 0};
        context.drawLinearGradient(gradient, CGPoint{0, 0}, end,
                                   kCGGradientDrawsBeforeStartLocation | kCGGradientDrawsAfterEndLocation);
        context.restoreGState();
    }
    UIView::drawRect(context, rect);
}
