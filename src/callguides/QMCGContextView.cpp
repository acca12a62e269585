#include "src/callguides/QMCGContextView.h"

#include "platform/graphics/CGContext.h"

#include <cmath>

QMCGContextView::QMCGContextView(CGRect frame) : UIView(frame) { setBackgroundColor(UIColor::clearColor()); }

void QMCGContextView::drawRectInWay(CGRect rect, unsigned drawType) {
    contextRect = rect;
    contextType = drawType;
}

void QMCGContextView::drawRect(CGContext& c, CGRect) {
    const CGRect r = contextRect, b = bounds();
    auto addBounds = [&] {
        c.moveToPoint(0, 0);
        c.addLineToPoint(0, b.size.height);
        c.addLineToPoint(b.size.width, b.size.height);
        c.addLineToPoint(b.size.width, 0);
        c.closePath();
    };
    c.setFillColor(UIColor::colorWithWhite(0, 0.8));
    if (contextType == 1) {
        c.beginPath();
        c.moveToPoint(r.origin.x, r.origin.y);
        c.addLineToPoint(r.origin.x, r.origin.y + r.size.height);
        c.addLineToPoint(r.origin.x + r.size.width, r.origin.y + r.size.height);
        c.addLineToPoint(r.origin.x + r.size.width, r.origin.y);
        c.closePath();
        addBounds();
        c.eoFillPath();
    } else if (contextType == 0) {
        c.beginPath();
        c.addArc(r.origin.x, r.origin.y, r.size.width, 0, 2 * M_PI, 0);
        c.closePath();
        addBounds();
        c.eoFillPath();
        if (guideType == 6) {
            c.beginPath();
            c.addArc(r.origin.x, r.origin.y, r.size.width, 0, 2 * M_PI, 0);
            c.setStrokeColor(UIColor::whiteColor());
            c.setLineWidth(1);
            c.strokePath();
        }
    }
}
