#pragma once
// An avatar or small picture inside a thin translucent ring: a circle (the default), a square
// with rounded corners or a plain square. The picture sits in an inner view inset by the ring.
#include "platform/ui/UIImageView.h"

#include <memory>
#include <vector>

class CALayer;
class NSLayoutConstraint;

class QMIconImageView : public UIImageView {
public:
    enum : long { Square = 0, RoundedSquare = 1, Circle = 2 };
    static std::shared_ptr<QMIconImageView> create(CGRect frame, long iconStyle = Circle);
    explicit QMIconImageView(CGRect frame);
    long iconStyle() const { return iconStyle_; }
    void setIconStyle(long style);
    long borderWidth() const { return borderWidth_; }
    void setBorderWidth(long width);
    const UIColor& borderColor() const { return borderColor_; }
    // Taken by the ring at the next style pass (every layout runs one).
    void setBorderColor(const UIColor& color) { borderColor_ = color; }
    bool shouldTransitionAnimation = false;
    std::shared_ptr<UIImageView> contentImageView() const { return contentImageView_; }
    void setContentImageView(const std::shared_ptr<UIImageView>& view);
    std::shared_ptr<CALayer> borderLayer() const { return borderLayer_; }
    void setBorderLayer(const std::shared_ptr<CALayer>& layer);
    // The picture shows in the inner view; the outer view keeps none of its own.
    void setImage(std::shared_ptr<UIImage> image) override;
    std::shared_ptr<UIImage> currentImage() const;
    // A new icon view with the same frame, shape, ring, flags, tag and picture.
    std::shared_ptr<QMIconImageView> copy() const;

    void setFrame(CGRect frame) override;
    void layoutSubviews() override;

private:
    void setup();
    void pinContent();
    long iconStyle_ = Circle;
    long borderWidth_ = 3;
    UIColor borderColor_ = UIColor::colorWithWhite(1, 0.15);
    std::shared_ptr<UIImageView> contentImageView_;
    std::shared_ptr<CALayer> borderLayer_;
    std::vector<std::shared_ptr<NSLayoutConstraint>> pins_;
};
