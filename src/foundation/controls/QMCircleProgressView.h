#pragma once
// A progress arc growing clockwise from the top of a circle; the unreached part stays empty.
#include "platform/ui/UIView.h"

#include <memory>

class CAShapeLayer;

class QMCircleProgressView : public UIView {
public:
    QMCircleProgressView();
    explicit QMCircleProgressView(CGRect frame);
    float progress() const { return progress_; }
    void setProgress(float progress);
    const UIColor& progressTintColor() const { return progressTintColor_; }
    void setProgressTintColor(const UIColor& c) { progressTintColor_ = c; setNeedsDisplay(); }
    const UIColor& backgroundTintColor() const { return backgroundTintColor_; }
    void setBackgroundTintColor(const UIColor& c) { backgroundTintColor_ = c; setNeedsDisplay(); }
    bool annular() const { return annular_; }
    void setAnnular(bool a) { annular_ = a; setNeedsDisplay(); }
    float progressRingWidth = 2;
    // Supplied by a caller that wants the arc as a layer; the view makes none itself.
    std::shared_ptr<CAShapeLayer> progressLayer;

    // The arc as a path: centre, radius and the angles it spans (for drawing and for the layer).
    struct Arc {
        CGPoint center;
        CGFloat radius, startAngle, endAngle;
    };
    Arc arc() const;
    void drawProgress();
    bool hasCustomDrawing() const override { return true; }
    void drawRect(CGContext& context, CGRect rect) override;

private:
    float progress_ = 0;
    UIColor progressTintColor_ = UIColor::whiteColor();
    UIColor backgroundTintColor_ = UIColor::colorWithWhite(1, 0.1);
    bool annular_ = false;
};
