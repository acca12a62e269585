#include "platform/ui/kit/RingProgressView.h"

#include "platform/graphics/CGContext.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>
#include <string>

RingProgressView::RingProgressView(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::clearColor());
    opaque = false;
    numberLabel_ = std::make_shared<UILabel>();
    numberLabel_->setTextAlignment(NSTextAlignment::Center);
    numberLabel_->setText("0");
    addSubview(numberLabel_);
}

void RingProgressView::setTotalSteps(unsigned long total) {
    total_ = total;
    completed_ = std::min(completed_, total_);
    setNeedsDisplay();
}

void RingProgressView::setCompletedSteps(unsigned long completed) {
    completed_ = std::min(completed, total_);
    numberLabel_->setText(std::to_string(completed_));
    setNeedsDisplay();
}

bool RingProgressView::numberLabelHidden() const { return numberLabel_->isHidden(); }
void RingProgressView::setNumberLabelHidden(bool hidden) { numberLabel_->setHidden(hidden); }

void RingProgressView::layoutSubviews() {
    UIView::layoutSubviews();
    numberLabel_->setFrame(bounds());
}

void RingProgressView::drawRect(CGContext& context, CGRect) {
    const CGSize size = bounds().size;
    const CGFloat side = std::min(size.width, size.height);
    const CGPoint centre{size.width / 2, size.height / 2};
    const CGFloat radius = (side - thickness) / 2;
    if (radius <= 0) return;
    if (centerColor.alpha() > 0) {
        context.setFillColor(centerColor);
        context.fillEllipseInRect({centre.x - radius, centre.y - radius, radius * 2, radius * 2});
    }
    context.setLineWidth(thickness);
    const CGFloat top = CGFloat(-M_PI / 2);
    const CGFloat sweep = CGFloat(2 * M_PI * fraction()) * (clockwise ? 1 : -1);
    if (showsEmptyTrack || completed_ > 0) {
        context.setStrokeColor(trackColor);
        context.beginPath();
        context.addArc(centre.x, centre.y, radius, 0, CGFloat(2 * M_PI), 0);
        context.strokePath();
    }
    if (completed_ > 0) {
        context.setStrokeColor(completedColor);
        context.beginPath();
        context.addArc(centre.x, centre.y, radius, top, top + sweep, clockwise ? 0 : 1);
        context.strokePath();
    }
    if (sliceDividerThickness > 0 && total_ > 1) {
        context.setStrokeColor(sliceDividerColor);
        context.setLineWidth(sliceDividerThickness);
        for (unsigned long i = 0; i < total_; ++i) {
            const CGFloat a = top + CGFloat(2 * M_PI * double(i) / double(total_));
            context.beginPath();
            context.moveToPoint(centre.x + (radius - thickness / 2) * std::cos(a), centre.y + (radius - thickness / 2) * std::sin(a));
            context.addLineToPoint(centre.x + (radius + thickness / 2) * std::cos(a), centre.y + (radius + thickness / 2) * std::sin(a));
            context.strokePath();
        }
    }
}
