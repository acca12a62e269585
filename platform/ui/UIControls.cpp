#include "platform/ui/UIControls.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

namespace {
UIColor tintOr(const UIView& v) { return v.tintColor().value_or(UIColor::colorWithRed(0, 122 / 255.0, 1, 1)); }
}

// ---------------------------------------------------------------- UISwitch

UISwitch::Appearance& UISwitch::appearance() {
    static Appearance a;
    return a;
}

UISwitch::UISwitch() : UIControl(CGRect{{0, 0}, {51, 31}}) { onTintColor = appearance().onTintColor; }
UISwitch::UISwitch(CGRect frame) : UIControl(CGRect{frame.origin, {51, 31}}) { onTintColor = appearance().onTintColor; }

void UISwitch::setOn(bool on, bool) {
    on_ = on;
    setNeedsDisplay();
}

void UISwitch::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    bool inside = !touches.empty() && CGRectContainsPoint(CGRectInset(bounds(), -kTrackingMargin, -kTrackingMargin),
                                                           touches.front()->locationInView(sharedAs<UIView>()));
    if (isEnabled() && inside) {
        on_ = !on_;
        setNeedsDisplay();
        UIControl::touchesEnded(touches, event);
        sendActionsForControlEvents(UIControlEventValueChanged);
        return;
    }
    UIControl::touchesEnded(touches, event);
}

void UISwitch::drawContent(CGContext& ctx) {
    CGRect b = {{0, 0}, {51, 31}};
    ctx.beginPath();
    ctx.addPath(UIBezierPath::bezierPathWithRoundedRect(b, 15.5)->CGPath());
    ctx.setFillColor(on_ ? onTintColor.value_or(UIColor::colorWithRed(0.3, 0.85, 0.39, 1)) : UIColor::colorWithWhite(0.9, 1));
    ctx.fillPath();
    CGFloat x = on_ ? 22 : 2;
    ctx.setFillColor(thumbTintColor.value_or(UIColor::whiteColor()));
    ctx.fillEllipseInRect({{x, 2}, {27, 27}});
}

// ---------------------------------------------------------------- UISlider

UISlider::UISlider() : UIControl(CGRect{{0, 0}, {118, 31}}) {}
UISlider::UISlider(CGRect frame) : UIControl(frame) {}

void UISlider::setValue(float v, bool) {
    value_ = std::clamp(v, minimumValue, std::max(minimumValue, maximumValue));
    setNeedsDisplay();
}

void UISlider::setThumbImage(std::shared_ptr<UIImage> image, UIControlState state) {
    if (image) thumbImages_[state] = std::move(image);
    else thumbImages_.erase(state);
    setNeedsDisplay();
}

std::shared_ptr<UIImage> UISlider::thumbImageForState(UIControlState state) const {
    auto it = thumbImages_.find(state);
    if (it != thumbImages_.end()) return it->second;
    it = thumbImages_.find(UIControlStateNormal);
    return it == thumbImages_.end() ? nullptr : it->second;
}

CGRect UISlider::trackRectForBounds(CGRect b) const { return {{0, (b.size.height - 2) / 2}, {b.size.width, 2}}; }

CGRect UISlider::thumbRectForBounds(CGRect b, CGRect track, float v) const {
    auto img = thumbImageForState(state());
    CGSize s = img ? img->size() : CGSize{28, 28};
    float range = maximumValue - minimumValue;
    CGFloat f = range > 0 ? (v - minimumValue) / range : 0;
    CGFloat x = track.origin.x + f * (track.size.width - s.width);
    return {{x, (b.size.height - s.height) / 2}, s};
}

float UISlider::valueForX(CGFloat x) const {
    CGRect track = trackRectForBounds(bounds());
    auto img = thumbImageForState(state());
    CGFloat w = img ? img->size().width : 28;
    CGFloat travel = std::max<CGFloat>(1, track.size.width - w);
    CGFloat f = std::clamp((x - track.origin.x - w / 2) / travel, 0.0, 1.0);
    return minimumValue + float(f) * (maximumValue - minimumValue);
}

bool UISlider::beginTrackingWithTouch(UITouch& touch, UIEvent*) {
    changedWhileTracking_ = false;
    float v = valueForX(touch.locationInView(sharedAs<UIView>()).x);
    if (v != value_) {
        setValue(v);
        changedWhileTracking_ = true;
        if (continuous) sendActionsForControlEvents(UIControlEventValueChanged);
    }
    return true;
}

bool UISlider::continueTrackingWithTouch(UITouch& touch, UIEvent*) {
    float v = valueForX(touch.locationInView(sharedAs<UIView>()).x);
    if (v != value_) {
        setValue(v);
        changedWhileTracking_ = true;
        if (continuous) sendActionsForControlEvents(UIControlEventValueChanged);
    }
    return true;
}

void UISlider::endTrackingWithTouch(UITouch*, UIEvent*) {
    if (!continuous && changedWhileTracking_) sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISlider::drawContent(CGContext& ctx) {
    CGRect b = bounds();
    CGRect track = trackRectForBounds(b);
    CGRect thumb = thumbRectForBounds(b, track, value_);
    CGFloat split = CGRectGetMidX(thumb);
    ctx.setFillColor(minimumTrackTintColor.value_or(tintOr(*this)));
    ctx.fillRect({track.origin, {split - track.origin.x, track.size.height}});
    ctx.setFillColor(maximumTrackTintColor.value_or(UIColor::colorWithWhite(0.72, 1)));
    ctx.fillRect({{split, track.origin.y}, {CGRectGetMaxX(track) - split, track.size.height}});
    if (auto img = thumbImageForState(state())) img->drawInRect(thumb);
    else {
        ctx.setFillColor(thumbTintColor.value_or(UIColor::whiteColor()));
        ctx.fillEllipseInRect(thumb);
        ctx.setStrokeColor(UIColor::colorWithWhite(0.8, 1));
        ctx.strokeEllipseInRect(CGRectInset(thumb, 0.5, 0.5));
    }
}

// ---------------------------------------------------------------- UISegmentedControl

UISegmentedControl::Appearance& UISegmentedControl::appearance() {
    static Appearance a;
    return a;
}

UISegmentedControl::UISegmentedControl() {
    if (appearance().tintColor) setTintColor(appearance().tintColor);
}

UISegmentedControl::UISegmentedControl(std::vector<std::string> items) : UISegmentedControl() {
    for (auto& t : items) {
        Segment seg;
        seg.title = t;
        segments_.push_back(seg);
    }
    CGSize s = sizeThatFits({0, 0});
    setFrame({{0, 0}, s});
}

void UISegmentedControl::setSelectedSegmentIndex(NSInteger i) {
    if (i < UISegmentedControlNoSegment || i >= numberOfSegments()) return;
    selected_ = i;
    setNeedsLayout();
    setNeedsDisplay();
}

void UISegmentedControl::insertSegmentWithTitle(const std::string& title, NSInteger index, bool) {
    index = std::clamp<NSInteger>(index, 0, numberOfSegments());
    Segment seg;
    seg.title = title;
    segments_.insert(segments_.begin() + index, seg);
    if (selected_ >= index) ++selected_;
    setNeedsLayout();
}

void UISegmentedControl::insertSegmentWithImage(std::shared_ptr<UIImage> image, NSInteger index, bool) {
    index = std::clamp<NSInteger>(index, 0, numberOfSegments());
    Segment s;
    s.image = std::move(image);
    segments_.insert(segments_.begin() + index, s);
    if (selected_ >= index) ++selected_;
    setNeedsLayout();
}

void UISegmentedControl::removeSegmentAtIndex(NSInteger index, bool) {
    if (index < 0 || index >= numberOfSegments()) return;
    if (auto& l = segments_[std::size_t(index)].label) l->removeFromSuperview();
    segments_.erase(segments_.begin() + index);
    if (selected_ == index) selected_ = UISegmentedControlNoSegment;
    else if (selected_ > index) --selected_;
    setNeedsLayout();
}

void UISegmentedControl::removeAllSegments() {
    for (auto& s : segments_) if (s.label) s.label->removeFromSuperview();
    segments_.clear();
    selected_ = UISegmentedControlNoSegment;
}

void UISegmentedControl::setTitle(const std::string& title, NSInteger i) {
    if (i < 0 || i >= numberOfSegments()) return;
    segments_[std::size_t(i)].title = title;
    setNeedsLayout();
}

std::string UISegmentedControl::titleForSegmentAtIndex(NSInteger i) const {
    if (i < 0 || i >= numberOfSegments()) return {};
    return segments_[std::size_t(i)].title;
}

void UISegmentedControl::setImage(std::shared_ptr<UIImage> image, NSInteger i) {
    if (i < 0 || i >= numberOfSegments()) return;
    segments_[std::size_t(i)].image = std::move(image);
}

void UISegmentedControl::setEnabled(bool e, NSInteger i) {
    if (i < 0 || i >= numberOfSegments()) return;
    segments_[std::size_t(i)].enabled = e;
}

bool UISegmentedControl::isEnabledForSegmentAtIndex(NSInteger i) const {
    return i >= 0 && i < numberOfSegments() && segments_[std::size_t(i)].enabled;
}

void UISegmentedControl::setWidth(CGFloat w, NSInteger i) {
    if (i < 0 || i >= numberOfSegments()) return;
    segments_[std::size_t(i)].width = w;
    setNeedsLayout();
}

void UISegmentedControl::setTitleTextAttributes(const NSStringAttributes& a, UIControlState s) {
    titleAttributes_[s] = a;
    setNeedsLayout();
}

CGRect UISegmentedControl::rectForSegment(NSInteger i) const {
    CGRect b = bounds();
    CGFloat fixed = 0;
    int flexible = 0;
    for (auto& s : segments_) {
        if (s.width > 0) fixed += s.width;
        else ++flexible;
    }
    CGFloat each = flexible > 0 ? std::max<CGFloat>(0, b.size.width - fixed) / flexible : 0;
    CGFloat x = 0;
    for (NSInteger k = 0; k < numberOfSegments(); ++k) {
        CGFloat w = segments_[std::size_t(k)].width > 0 ? segments_[std::size_t(k)].width : each;
        if (k == i) return {{x, 0}, {w, b.size.height}};
        x += w;
    }
    return CGRectZero;
}

NSInteger UISegmentedControl::segmentAtX(CGFloat x) const {
    for (NSInteger i = 0; i < numberOfSegments(); ++i) {
        CGRect r = rectForSegment(i);
        if (x >= r.origin.x && x < CGRectGetMaxX(r)) return i;
    }
    return UISegmentedControlNoSegment;
}

std::shared_ptr<UILabel> UISegmentedControl::labelForSegment(NSInteger i) const {
    if (i < 0 || i >= numberOfSegments()) return nullptr;
    return segments_[std::size_t(i)].label;
}

void UISegmentedControl::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    UIControl::touchesEnded(touches, event);
    if (!isEnabled() || touches.empty()) return;
    CGPoint p = touches.front()->locationInView(sharedAs<UIView>());
    if (!CGRectContainsPoint(bounds(), p)) return;
    NSInteger i = segmentAtX(p.x);
    if (i == UISegmentedControlNoSegment || !segments_[std::size_t(i)].enabled) return;
    if (i == selected_ && !momentary) return;
    selected_ = i;
    setNeedsLayout();
    sendActionsForControlEvents(UIControlEventValueChanged);
    if (momentary) selected_ = UISegmentedControlNoSegment;
}

void UISegmentedControl::layoutSubviews() {
    UIControl::layoutSubviews();
    for (NSInteger i = 0; i < numberOfSegments(); ++i) {
        auto& s = segments_[std::size_t(i)];
        if (!s.label) {
            s.label = std::make_shared<UILabel>();
            s.label->setTextAlignment(NSTextAlignment::Center);
            addSubview(s.label);
        }
        bool sel = i == selected_;
        auto it = titleAttributes_.find(sel ? UIControlStateSelected : UIControlStateNormal);
        if (it == titleAttributes_.end()) it = titleAttributes_.find(UIControlStateNormal);
        UIFontPtr font = UIFont::systemFontOfSize(13);
        UIColor color = sel ? UIColor::whiteColor() : tintOr(*this);
        if (it != titleAttributes_.end()) {
            if (it->second.font) font = *it->second.font;
            if (it->second.foregroundColor) color = *it->second.foregroundColor;
        }
        s.label->setFont(font);
        s.label->setTextColor(color);
        s.label->setText(s.title);
        s.label->setFrame(rectForSegment(i));
    }
}

void UISegmentedControl::drawContent(CGContext& ctx) {
    UIColor tint = tintOr(*this);
    if (selected_ >= 0 && backgrounds_.empty()) {
        ctx.setFillColor(tint);
        ctx.fillRect(rectForSegment(selected_));
    }
    if (backgrounds_.empty()) {
        ctx.beginPath();
        ctx.addPath(UIBezierPath::bezierPathWithRoundedRect(CGRectInset(bounds(), 0.5, 0.5), 4)->CGPath());
        ctx.setStrokeColor(tint);
        ctx.setLineWidth(1);
        ctx.strokePath();
    }
}

CGSize UISegmentedControl::sizeThatFits(CGSize) const {
    CGFloat w = 0;
    for (auto& s : segments_) {
        NSStringAttributes a;
        a.font = UIFont::systemFontOfSize(13);
        w += s.width > 0 ? s.width : std::ceil(NSAttributedString(s.title, a).size().width) + 20;
    }
    return {w, 29};
}

// ---------------------------------------------------------------- UIPageControl

void UIPageControl::setNumberOfPages(NSInteger n) {
    pages_ = std::max<NSInteger>(0, n);
    current_ = std::clamp<NSInteger>(current_, 0, std::max<NSInteger>(0, pages_ - 1));
    setHidden(hidesForSinglePage && pages_ <= 1);
    setNeedsDisplay();
}

void UIPageControl::setCurrentPage(NSInteger p) {
    current_ = std::clamp<NSInteger>(p, 0, std::max<NSInteger>(0, pages_ - 1));
    setNeedsDisplay();
}

void UIPageControl::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    UIControl::touchesEnded(touches, event);
    if (!isEnabled() || touches.empty() || pages_ == 0) return;
    CGPoint p = touches.front()->locationInView(sharedAs<UIView>());
    CGFloat dotsWidth = CGFloat(pages_) * 16;
    CGFloat x0 = (bounds().size.width - dotsWidth) / 2;
    CGFloat currentX = x0 + CGFloat(current_) * 16 + 8;
    NSInteger next = p.x > currentX ? current_ + 1 : current_ - 1;
    if (next < 0 || next >= pages_) return;
    current_ = next;
    setNeedsDisplay();
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void UIPageControl::drawContent(CGContext& ctx) {
    CGFloat x0 = (bounds().size.width - CGFloat(pages_) * 16) / 2, y = bounds().size.height / 2;
    for (NSInteger i = 0; i < pages_; ++i) {
        ctx.setFillColor(i == current_ ? currentPageIndicatorTintColor.value_or(UIColor::whiteColor())
                                       : pageIndicatorTintColor.value_or(UIColor::colorWithWhite(1, 0.2)));
        ctx.fillEllipseInRect({{x0 + CGFloat(i) * 16 + 4.5, y - 3.5}, {7, 7}});
    }
}

// ---------------------------------------------------------------- UIProgressView

UIProgressView::UIProgressView(UIProgressViewStyle style) : UIView(CGRect{{0, 0}, {100, 2}}), progressViewStyle(style) {
    userInteractionEnabled = false;
}

void UIProgressView::setProgress(float p, bool) {
    progress_ = std::clamp(p, 0.0f, 1.0f);
    setNeedsDisplay();
}

void UIProgressView::drawContent(CGContext& ctx) {
    CGRect b = bounds();
    if (trackImage && !trackImage->isBlank()) trackImage->drawInRect(b);
    else {
        ctx.setFillColor(trackTintColor.value_or(UIColor::colorWithWhite(0.72, 1)));
        ctx.fillRect(b);
    }
    CGRect done{b.origin, {b.size.width * progress_, b.size.height}};
    if (progressImage && !progressImage->isBlank()) progressImage->drawInRect(done);
    else {
        ctx.setFillColor(progressTintColor.value_or(tintOr(*this)));
        ctx.fillRect(done);
    }
}

// ---------------------------------------------------------------- UIActivityIndicatorView

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(CGRect{{0, 0}, style == UIActivityIndicatorViewStyle::WhiteLarge ? CGSize{37, 37} : CGSize{20, 20}}),
      activityIndicatorViewStyle(style) {
    userInteractionEnabled = false;
    setHidden(true);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool h) {
    hidesWhenStopped_ = h;
    if (!animating_) setHidden(h);
}

void UIActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
    setNeedsDisplay();
}

void UIActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
    setNeedsDisplay();
}

CGSize UIActivityIndicatorView::sizeThatFits(CGSize) const {
    return activityIndicatorViewStyle == UIActivityIndicatorViewStyle::WhiteLarge ? CGSize{37, 37} : CGSize{20, 20};
}

void UIActivityIndicatorView::drawContent(CGContext& ctx) {
    UIColor c = color.value_or(activityIndicatorViewStyle == UIActivityIndicatorViewStyle::Gray ? UIColor::grayColor() : UIColor::whiteColor());
    CGRect b = bounds();
    CGPoint centre{CGRectGetMidX(b), CGRectGetMidY(b)};
    CGFloat r = std::min(b.size.width, b.size.height) / 2;
    ctx.setLineWidth(std::max<CGFloat>(2, r / 5));
    ctx.setLineCap(CGLineCap::Round);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        ctx.setStrokeColor(c.colorWithAlphaComponent(0.25 + 0.75 * i / 11.0));
        ctx.beginPath();
        ctx.moveToPoint(centre.x + std::cos(a) * r * 0.5, centre.y + std::sin(a) * r * 0.5);
        ctx.addLineToPoint(centre.x + std::cos(a) * r * 0.95, centre.y + std::sin(a) * r * 0.95);
        ctx.strokePath();
    }
}
