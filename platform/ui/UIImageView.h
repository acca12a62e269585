#pragma once
// An image view: an image (or a highlighted one) drawn by the content mode, and frame
// animations stepped by the clock. Image views take no touches unless asked.
//
// With the process-wide press feedback switched on, an image view that takes touches shows
// at alpha 0.3 while a finger rests on it and returns to 1.0 when the finger moves, lifts or
// is cancelled; the touches then travel on as usual. The switch is off by default so the
// platform stays neutral; the application turns it on at start.
#include "platform/ui/UIView.h"

#include <vector>

class UIImage;
class NSTimer;

class UIImageView : public UIView {
public:
    UIImageView();
    explicit UIImageView(CGRect frame);
    explicit UIImageView(std::shared_ptr<UIImage> image);
    ~UIImageView() override;

    const std::shared_ptr<UIImage>& image() const { return image_; }
    virtual void setImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<UIImage> image) { highlightedImage_ = std::move(image); setNeedsDisplay(); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h; setNeedsDisplay(); }

    std::vector<std::shared_ptr<UIImage>> animationImages;
    std::vector<std::shared_ptr<UIImage>> highlightedAnimationImages;
    double animationDuration = 0;     // 0: number of images / 30 s
    NSInteger animationRepeatCount = 0;  // 0: forever
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // Frame index shown now while animating.
    std::size_t currentAnimationFrame() const { return frame_; }

    // The image drawn now (an animation frame, the highlighted image, or the image).
    std::shared_ptr<UIImage> displayedImage() const;
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;
    void drawContent(CGContext& context) override;
    void didMoveToWindow() override;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

    // The process-wide press feedback switch (off until the application turns it on).
    static void setDimsWhilePressed(bool on);
    static bool dimsWhilePressed();
    static constexpr CGFloat kPressedAlpha = 0.3;

private:
    void step();
    std::shared_ptr<UIImage> image_;
    std::shared_ptr<UIImage> highlightedImage_;
    bool highlighted_ = false;
    bool animating_ = false;
    std::size_t frame_ = 0;
    long cycles_ = 0;
    std::shared_ptr<NSTimer> timer_;
};

// Where an image of `imageSize` lands in `bounds` for a content mode.
CGRect UIContentModeRect(UIViewContentMode mode, CGRect bounds, CGSize imageSize);
