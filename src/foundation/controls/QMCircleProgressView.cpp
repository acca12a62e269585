#include "src/foundation/controls/QMCircleProgressView.h"

#include "platform/graphics/CGContext.h"
#include "platform/ui/CALayer.h"

#include <cmath>

QMCircleProgressView::QMCircleProgressView() : QMCircleProgressView(CGRect{0, 0, 37, 37}) {}

QMCircleProgressView::QMCircleProgressView(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::clearColor());
    opaque = false;
}

void QMCircleProgressView::setProgress(float progress) {
    progress_ = progress;
    setNeedsDisplay();
}

QMCircleProgressView::Arc QMCircleProgressView::arc() const {
    // The view is square: its width stands for both sides, so the ring touches the edges.
    const CGFloat w = bounds().size.width;
    return {{w / 2, w / 2}, (w - progressRingWidth) / 2, CGFloat(-M_PI / 2), CGFloat(progress_ * 2 * M_PI - M_PI / 2)};
}

void QMCircleProgressView::drawRect(CGContext& context, CGRect) {
    const Arc a = arc();
    context.setStrokeColor(progressTintColor_);
    context.setLineWidth(progressRingWidth);
    context.beginPath();
    // Growing angles run clockwise on the screen.
    context.addArc(a.center.x, a.center.y, a.radius, a.startAngle, a.endAngle, 0);
    context.strokePath();
}

void QMCircleProgressView::drawProgress() {
    if (!progressLayer) return;
    const Arc a = arc();
    auto path = std::make_shared<UIBezierPath>();
    path->addArcWithCenter(a.center, a.radius, a.startAngle, a.endAngle, true);
    progressLayer->path = path;
    progressLayer->lineWidth = progressRingWidth;
    progressLayer->lineCap = "butt";
}
