#pragma once
// A view that makes its content view glint: while shimmering is on and the view is in a window,
// a soft light band sweeps across the content from left to right at a speed in points per
// second, waits a pause, and sweeps again; the band is as wide as a fraction of the view and
// as bright as an opacity. The sweep runs on the clock; it stops when shimmering is turned off
// or the view leaves its window.
#include "platform/ui/UIView.h"

#include <memory>

class NSTimer;

class ShimmeringView : public UIView {
public:
    static constexpr double kFrameInterval = 1.0 / 60;

    ShimmeringView();
    explicit ShimmeringView(CGRect frame);
    ~ShimmeringView() override;

    // The view that glints (placed to fill this view).
    std::shared_ptr<UIView> contentView() const { return content_; }
    void setContentView(std::shared_ptr<UIView> content);

    bool isShimmering() const { return shimmering_; }
    void setShimmering(bool shimmering);
    CGFloat shimmeringSpeed = 230;            // points per second
    double shimmeringPauseDuration = 0.4;     // seconds between sweeps
    CGFloat shimmeringHighlightLength = 0.33; // the band's width as a fraction of the view's
    CGFloat shimmeringOpacity = 0.5;          // the band's brightness

    // Where the band's left edge is now (x in this view); hidden while paused or stopped.
    std::shared_ptr<UIView> highlightView() const { return highlight_; }

    void layoutSubviews() override;
    void didMoveToWindow() override;

private:
    void build();
    void updateTimer();
    void step();
    std::shared_ptr<UIView> content_, highlight_;
    std::shared_ptr<NSTimer> timer_;
    bool shimmering_ = false;
    double pauseLeft_ = 0;
};
