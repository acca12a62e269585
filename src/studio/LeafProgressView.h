#pragma once
// The progress bar shown while a dubbing is composed: a green band fills a bar over two base
// images, a percentage label sits on it, a fan turns beside it, and a leaf flies along a wavy
// path across the bar each time the percentage has grown by 5 more points.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class NSTimer;
class UIBezierPath;
class UIImage;
class UIImageView;
class UILabel;

// One leaf: flies from right to left along its path in 3.5 s once it is made.
class BGMovingComponent : public UIView {
public:
    static std::shared_ptr<BGMovingComponent> create(CGRect frame);
    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<UIBezierPath> path;
    // The jitter of the path (-6 to 6); random unless a test fixes it.
    static std::shared_ptr<UIBezierPath> flightPath(CGRect frame, int jitter);
};

struct QMLeafProgressIds {
    // "42% ".
    static constexpr UIViewId<UILabel> percent{"leafProgress.uilabel"};
    // The band that grows with the progress.
    static constexpr UIViewId<UIView> band{"leafProgress.oneView"};
    static constexpr UIViewId<UIImageView> base{"leafProgress.bg1ImgView"};
};

class LeafProgressView : public UIView {
public:
    static std::shared_ptr<LeafProgressView> create();
    ~LeafProgressView() override;

    std::shared_ptr<UIImage> bg1Img, bg2Img, rotImg;
    std::shared_ptr<UIImageView> bg1ImgView, bg2ImgView, rotImgView;
    double angle = 0;
    std::shared_ptr<UILabel> uilabel;
    std::shared_ptr<UIView> oneView;
    float progress = 0;
    long oldIntProgress = 0;
    std::shared_ptr<NSTimer> triggerTimer;

    void setProgress(float progress);
    // Leaving its superview stops and drops the fan timer, so the view can be released.
    void willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) override;
    static std::shared_ptr<UIView> roundCornersOnView(const std::shared_ptr<UIView>& view, bool topLeft, bool topRight,
                                                      bool bottomLeft, bool bottomRight, double radius);
    // The leaves made so far.
    long leafCount() const;

private:
    void fanStep();
};
