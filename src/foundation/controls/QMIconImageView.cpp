#include "src/foundation/controls/QMIconImageView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"

std::shared_ptr<QMIconImageView> QMIconImageView::create(CGRect frame, long iconStyle) {
    auto view = std::make_shared<QMIconImageView>(frame);
    view->setup();
    view->setIconStyle(iconStyle);
    return view;
}

QMIconImageView::QMIconImageView(CGRect frame) : UIImageView(frame) {}

void QMIconImageView::setup() {
    layer().setMasksToBounds(true);
    setBackgroundColor(UIColor::clearColor());
    iconStyle_ = Circle;
    borderWidth_ = 3;
    borderColor_ = UIColor::colorWithWhite(1, 0.15);
    auto ring = std::make_shared<CALayer>();
    ring->setMasksToBounds(true);
    ring->borderColor = UIColor::colorWithWhite(1, 0.15);
    ring->borderWidth = CGFloat(borderWidth_);
    ring->setFrame(bounds());
    setBorderLayer(ring);
    if (!contentImageView_) {
        auto inner = std::make_shared<UIImageView>(bounds());
        inner->setClipsToBounds(true);
        inner->setBackgroundColor(UIColor::clearColor());
        inner->layer().borderWidth = 0;
        inner->contentMode = UIViewContentMode::ScaleAspectFill;
        setContentImageView(inner);
    }
    setClipsToBounds(true);
}

void QMIconImageView::setContentImageView(const std::shared_ptr<UIImageView>& view) {
    if (view == contentImageView_) return;
    contentImageView_ = view;
    addSubview(view);
    pinContent();
}

void QMIconImageView::pinContent() {
    if (!contentImageView_) return;
    auto me = self<UIView>();
    std::shared_ptr<UIView> inner = contentImageView_;
    inner->translatesAutoresizingMaskIntoConstraints = false;
    NSLayoutConstraint::deactivateConstraints(pins_);
    const CGFloat w = CGFloat(borderWidth_);
    pins_ = {leadingAnchor(inner).constraintEqualToAnchor(leadingAnchor(me), w),
             trailingAnchor(inner).constraintEqualToAnchor(trailingAnchor(me), -w),
             topAnchor(inner).constraintEqualToAnchor(topAnchor(me), w),
             bottomAnchor(inner).constraintEqualToAnchor(bottomAnchor(me), -w)};
    NSLayoutConstraint::activateConstraints(pins_);
    setNeedsLayout();
}

void QMIconImageView::setBorderLayer(const std::shared_ptr<CALayer>& ring) {
    if (ring == borderLayer_) return;
    borderLayer_ = ring;
    layer().insertSublayer(ring, 0);
}

void QMIconImageView::setBorderWidth(long width) {
    borderWidth_ = width;
    if (borderLayer_) borderLayer_->borderWidth = CGFloat(width);
    pinContent();
}

void QMIconImageView::setIconStyle(long style) {
    iconStyle_ = style;
    if (borderLayer_) borderLayer_->borderColor = borderColor_;
    if (style == Circle) {
        layer().cornerRadius = bounds().size.width / 2;
        if (borderLayer_) borderLayer_->setFrame(bounds());
        if (contentImageView_) contentImageView_->layer().cornerRadius = contentImageView_->bounds().size.width / 2;
        if (borderLayer_) borderLayer_->cornerRadius = borderLayer_->frame().size.width / 2;
    } else if (style == RoundedSquare) {
        layer().cornerRadius = 4;
        if (contentImageView_) contentImageView_->layer().cornerRadius = 4;
    } else if (style == Square) {
        layer().cornerRadius = 0;
    }
    setNeedsDisplay();
}

void QMIconImageView::setImage(std::shared_ptr<UIImage> image) {
    UIImageView::setImage(nullptr);
    if (contentImageView_) contentImageView_->setImage(std::move(image));
    if (shouldTransitionAnimation) {
        auto fade = std::make_shared<CATransition>();
        fade->type = kCATransitionFade;
        fade->duration = 0.7;
        fade->timingFunction = kCAMediaTimingFunctionEaseInEaseOut;
        layer().addAnimation(fade);
    }
}

std::shared_ptr<UIImage> QMIconImageView::currentImage() const { return contentImageView_ ? contentImageView_->image() : nullptr; }

std::shared_ptr<QMIconImageView> QMIconImageView::copy() const {
    auto other = create(frame(), iconStyle_);
    other->layer().setMasksToBounds(layer().masksToBounds());
    other->layer().cornerRadius = layer().cornerRadius;
    other->setBorderWidth(borderWidth_);
    other->setBorderColor(borderColor_);
    other->setIconStyle(iconStyle_);
    other->shouldTransitionAnimation = shouldTransitionAnimation;
    other->tag = tag;
    other->setImage(currentImage());
    return other;
}

void QMIconImageView::setFrame(CGRect f) {
    UIImageView::setFrame(f);
    if (contentImageView_) setIconStyle(iconStyle_);
}

void QMIconImageView::layoutSubviews() {
    UIImageView::layoutSubviews();
    // Shape and ring follow every size change.
    setIconStyle(iconStyle_);
}
