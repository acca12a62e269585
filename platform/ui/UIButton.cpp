#include "platform/ui/UIButton.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

UIButton::UIButton() {}
UIButton::UIButton(CGRect frame) : UIControl(frame) {}

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType type) {
    auto b = std::make_shared<UIButton>();
    b->type_ = type;
    if (type != UIButtonType::Custom) {
        // System buttons draw their titles in the tint colour and a 15-point font.
        b->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    }
    return b;
}

template <class V>
const V* UIButton::lookup(const std::map<UIControlState, V>& m, UIControlState s) {
    auto it = m.find(s);
    if (it != m.end()) return &it->second;
    // Highlighted + selected falls back to selected, then to normal, as on the platform.
    if ((s & UIControlStateSelected) && (s & UIControlStateHighlighted)) {
        it = m.find(UIControlStateSelected);
        if (it != m.end()) return &it->second;
    }
    it = m.find(UIControlStateNormal);
    return it != m.end() ? &it->second : nullptr;
}

void UIButton::setTitle(const std::optional<std::string>& title, UIControlState state) {
    if (title) titles_[state] = *title; else titles_.erase(state);
    updateSubviews();
}
std::optional<std::string> UIButton::titleForState(UIControlState state) const {
    auto v = lookup(titles_, state);
    return v ? std::optional<std::string>(*v) : std::nullopt;
}
void UIButton::setTitleColor(const std::optional<UIColor>& color, UIControlState state) {
    if (color) titleColors_[state] = *color; else titleColors_.erase(state);
    updateSubviews();
}
std::optional<UIColor> UIButton::titleColorForState(UIControlState state) const {
    auto v = lookup(titleColors_, state);
    return v ? std::optional<UIColor>(*v) : std::nullopt;
}
void UIButton::setTitleShadowColor(const std::optional<UIColor>& color, UIControlState state) {
    if (color) titleShadowColors_[state] = *color; else titleShadowColors_.erase(state);
}
void UIButton::setImage(std::shared_ptr<UIImage> image, UIControlState state) {
    if (image) images_[state] = std::move(image); else images_.erase(state);
    updateSubviews();
}
std::shared_ptr<UIImage> UIButton::imageForState(UIControlState state) const {
    auto v = lookup(images_, state);
    return v ? *v : nullptr;
}
void UIButton::setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state) {
    if (image) backgroundImages_[state] = std::move(image); else backgroundImages_.erase(state);
    setNeedsDisplay();
}
std::shared_ptr<UIImage> UIButton::backgroundImageForState(UIControlState state) const {
    auto v = lookup(backgroundImages_, state);
    return v ? *v : nullptr;
}
void UIButton::setAttributedTitle(const std::optional<NSAttributedString>& title, UIControlState state) {
    if (title) attributedTitles_[state] = *title; else attributedTitles_.erase(state);
    updateSubviews();
}
std::optional<NSAttributedString> UIButton::attributedTitleForState(UIControlState state) const {
    auto v = lookup(attributedTitles_, state);
    return v ? std::optional<NSAttributedString>(*v) : std::nullopt;
}

std::string UIButton::currentTitle() const {
    if (auto a = currentAttributedTitle()) return a->string();
    return titleForState(state()).value_or("");
}
UIColor UIButton::currentTitleColor() const {
    if (auto c = titleColorForState(state())) return *c;
    if (type_ == UIButtonType::System) {
        UIColor tint = tintColor().value_or(UIColor::blueColor());
        if (!isEnabled()) return UIColor::colorWithWhite(0.56, 1);
        return isHighlighted() ? tint.colorWithAlphaComponent(0.2) : tint;
    }
    return UIColor::whiteColor();
}
std::shared_ptr<UIImage> UIButton::currentImage() const { return imageForState(state()); }
std::shared_ptr<UIImage> UIButton::currentBackgroundImage() const { return backgroundImageForState(state()); }
std::optional<NSAttributedString> UIButton::currentAttributedTitle() const { return attributedTitleForState(state()); }

std::shared_ptr<UILabel> UIButton::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<UILabel>();
        titleLabel_->setFont(UIFont::systemFontOfSize(18));
        titleLabel_->lineBreakMode_ = NSLineBreakMode::ByTruncatingMiddle;
        addSubview(titleLabel_);
        updateSubviews();
    }
    return titleLabel_;
}

std::shared_ptr<UIImageView> UIButton::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<UIImageView>();
        insertSubview(imageView_, 0);
        updateSubviews();
    }
    return imageView_;
}

void UIButton::stateDidChange() {
    updateSubviews();
    UIControl::stateDidChange();
}

void UIButton::updateSubviews() {
    if (titleLabel_) {
        if (auto a = currentAttributedTitle()) {
            titleLabel_->setAttributedText(*a);
        } else {
            titleLabel_->setText(titleForState(state()).value_or(""));
            titleLabel_->setTextColor(currentTitleColor());
        }
        titleLabel_->setHidden(titleLabel_->text().empty());
    } else if (!titles_.empty() || !attributedTitles_.empty()) {
        titleLabel();
        return;
    }
    if (imageView_) {
        imageView_->setImage(currentImage());
        imageView_->setHidden(!currentImage());
        imageView_->setAlpha(!isEnabled() && adjustsImageWhenDisabled && type_ == UIButtonType::Custom ? 1.0 : 1.0);
    } else if (!images_.empty()) {
        imageView();
        return;
    }
    setNeedsLayout();
    setNeedsDisplay();
}

CGSize UIButton::titleSize() const {
    if (!titleLabel_ || titleLabel_->text().empty()) return {0, 0};
    return titleLabel_->sizeThatFits({0, 0});
}

CGSize UIButton::imageSize() const {
    auto img = currentImage();
    return img ? img->size() : CGSizeZero;
}

CGRect UIButton::contentRectForBounds(CGRect b) const { return UIEdgeInsetsInsetRect(b, contentInsets_); }

namespace {
// Places a block of `size` in `content` by the control's alignments.
CGPoint alignIn(CGRect content, CGSize size, UIControlContentHorizontalAlignment h, UIControlContentVerticalAlignment v) {
    CGFloat x = content.origin.x, y = content.origin.y;
    switch (h) {
    case UIControlContentHorizontalAlignment::Center:
    case UIControlContentHorizontalAlignment::Fill: x += (content.size.width - size.width) / 2; break;
    case UIControlContentHorizontalAlignment::Left: break;
    case UIControlContentHorizontalAlignment::Right: x += content.size.width - size.width; break;
    }
    switch (v) {
    case UIControlContentVerticalAlignment::Center:
    case UIControlContentVerticalAlignment::Fill: y += (content.size.height - size.height) / 2; break;
    case UIControlContentVerticalAlignment::Top: break;
    case UIControlContentVerticalAlignment::Bottom: y += content.size.height - size.height; break;
    }
    return {x, y};
}

// How far a rect's edge insets move it: each rect is placed inside the content rect inset by
// its own insets, so a centred rect moves by half the difference of opposite insets, a rect
// aligned to an edge by that edge's inset alone.
CGPoint insetShift(UIEdgeInsets in, UIControlContentHorizontalAlignment h, UIControlContentVerticalAlignment v) {
    CGFloat dx = 0, dy = 0;
    switch (h) {
    case UIControlContentHorizontalAlignment::Center:
    case UIControlContentHorizontalAlignment::Fill: dx = (in.left - in.right) / 2; break;
    case UIControlContentHorizontalAlignment::Left: dx = in.left; break;
    case UIControlContentHorizontalAlignment::Right: dx = -in.right; break;
    }
    switch (v) {
    case UIControlContentVerticalAlignment::Center:
    case UIControlContentVerticalAlignment::Fill: dy = (in.top - in.bottom) / 2; break;
    case UIControlContentVerticalAlignment::Top: dy = in.top; break;
    case UIControlContentVerticalAlignment::Bottom: dy = -in.bottom; break;
    }
    return {dx, dy};
}

// An image larger than the content rect less its own insets is shrunk to fit it, each side on
// its own, as the phone does; a smaller one keeps its size.
CGSize fittedImageSize(CGSize image, CGRect content, UIEdgeInsets in) {
    return {std::min(image.width, std::max<CGFloat>(0, content.size.width - in.left - in.right)),
            std::min(image.height, std::max<CGFloat>(0, content.size.height - in.top - in.bottom))};
}
}  // namespace

// Image and title sit side by side, the pair aligned in the content rect; each one's edge
// insets then move it as the phone does (see insetShift: half the difference when centred).
CGRect UIButton::imageRectForContentRect(CGRect content) const {
    CGSize is = fittedImageSize(imageSize(), content, imageInsets_), ts = titleSize();
    CGSize pair{is.width + ts.width, std::max(is.height, ts.height)};
    CGPoint o = alignIn(content, pair, contentHorizontalAlignment, contentVerticalAlignment);
    CGFloat y = o.y + (pair.height - is.height) / 2;
    if (contentVerticalAlignment == UIControlContentVerticalAlignment::Top) y = o.y;
    if (contentVerticalAlignment == UIControlContentVerticalAlignment::Bottom) y = o.y + pair.height - is.height;
    CGRect r{{o.x, y}, is};
    const CGPoint shift = insetShift(imageInsets_, contentHorizontalAlignment, contentVerticalAlignment);
    r.origin.x += shift.x;
    r.origin.y += shift.y;
    return r;
}

CGRect UIButton::titleRectForContentRect(CGRect content) const {
    CGSize is = fittedImageSize(imageSize(), content, imageInsets_), ts = titleSize();
    CGFloat avail = std::max<CGFloat>(0, content.size.width - is.width - titleInsets_.left - titleInsets_.right);
    if (ts.width > avail && titleLabel_->numberOfLines() != 1) {
        // A title of several lines wraps within the room beside the image, as high as it needs.
        ts = titleLabel_->sizeThatFits({avail, 0});
        ts.height = std::min(ts.height, std::max<CGFloat>(0, content.size.height - titleInsets_.top - titleInsets_.bottom));
    }
    ts.width = std::min(ts.width, avail);
    CGSize pair{is.width + ts.width, std::max(is.height, ts.height)};
    CGPoint o = alignIn(content, pair, contentHorizontalAlignment, contentVerticalAlignment);
    CGFloat y = o.y + (pair.height - ts.height) / 2;
    if (contentVerticalAlignment == UIControlContentVerticalAlignment::Top) y = o.y;
    if (contentVerticalAlignment == UIControlContentVerticalAlignment::Bottom) y = o.y + pair.height - ts.height;
    CGRect r{{o.x + is.width, y}, ts};
    const CGPoint shift = insetShift(titleInsets_, contentHorizontalAlignment, contentVerticalAlignment);
    r.origin.x += shift.x;
    r.origin.y += shift.y;
    return r;
}

void UIButton::layoutSubviews() {
    UIControl::layoutSubviews();
    CGRect content = contentRectForBounds(bounds());
    if (imageView_) imageView_->setFrame(imageRectForContentRect(content));
    if (titleLabel_) titleLabel_->setFrame(titleRectForContentRect(content));
}

CGSize UIButton::sizeThatFits(CGSize) const {
    CGSize is = imageSize(), ts = titleSize();
    CGSize s{is.width + ts.width + contentInsets_.left + contentInsets_.right,
             std::max(is.height, ts.height) + contentInsets_.top + contentInsets_.bottom};
    if (auto bg = currentBackgroundImage()) {
        s.width = std::max(s.width, bg->size().width);
        s.height = std::max(s.height, bg->size().height);
    }
    if (type_ == UIButtonType::System && ts.height > 0) s.height = std::max<CGFloat>(s.height, 30);
    return {std::ceil(s.width), std::ceil(s.height)};
}

void UIButton::drawContent(CGContext&) {
    if (auto bg = currentBackgroundImage(); bg && !bg->isBlank()) bg->drawInRect(backgroundRectForBounds(bounds()));
}
