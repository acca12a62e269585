#include "src/foundation/controls/TitleSegmentedControl.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"

#include <algorithm>
#include <numeric>

TitleSegmentedControl::TitleSegmentedControl() : selectionIndicatorColor(UIColor::colorWithRed(52 / 255.0, 181 / 255.0, 229 / 255.0, 1)) {
    setBackgroundColor(UIColor::whiteColor());
}

TitleSegmentedControl::TitleSegmentedControl(CGRect frame) : TitleSegmentedControl() { setFrame(frame); }

TitleSegmentedControl::TitleSegmentedControl(std::vector<std::string> sectionTitles) : TitleSegmentedControl() {
    titles_ = std::move(sectionTitles);
}

TitleSegmentedControl::TitleSegmentedControl(std::vector<std::shared_ptr<UIImage>> sectionImages,
                                             std::vector<std::shared_ptr<UIImage>> sectionSelectedImages)
    : TitleSegmentedControl() {
    images_ = std::move(sectionImages);
    selectedImages_ = std::move(sectionSelectedImages);
}

TitleSegmentedControl::TitleSegmentedControl(std::vector<std::shared_ptr<UIImage>> sectionImages,
                                             std::vector<std::shared_ptr<UIImage>> sectionSelectedImages,
                                             std::vector<std::string> sectionTitles)
    : TitleSegmentedControl() {
    images_ = std::move(sectionImages);
    selectedImages_ = std::move(sectionSelectedImages);
    titles_ = std::move(sectionTitles);
}

void TitleSegmentedControl::setSectionTitles(std::vector<std::string> titles) {
    titles_ = std::move(titles);
    setNeedsDisplay();
}

NSInteger TitleSegmentedControl::numberOfSegments() const {
    return NSInteger(std::max(titles_.size(), images_.size()));
}

void TitleSegmentedControl::setSelectedSegmentIndex(NSInteger index, bool animated) {
    if (animated && shouldAnimateUserSelection) {
        // The indicator slides to its new place; the model state is the end state at once.
        UIView::animateWithDuration(0.15, [this, index] { selected_ = index; noteAnimatableChange(); });
    } else {
        selected_ = index;
    }
    setNeedsDisplay();
}

NSStringAttributes TitleSegmentedControl::attributesForSegment(NSInteger index) const {
    NSStringAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(19);
    attributes.foregroundColor = UIColor::blackColor();
    attributes.merge(titleTextAttributes);
    if (index == selected_) attributes.merge(selectedTitleTextAttributes);
    return attributes;
}

CGSize TitleSegmentedControl::titleSize(NSInteger index) const {
    if (index < 0 || std::size_t(index) >= titles_.size()) return {0, 0};
    return NSStringDrawing::sizeWithAttributes(titles_[std::size_t(index)], attributesForSegment(index));
}

CGRect TitleSegmentedControl::frameForTitle(NSInteger index) const {
    const CGRect segment = frameForSegment(index);
    if (index < 0 || std::size_t(index) >= titles_.size() || segment.size.width <= 0) return CGRectZero;
    NSStringAttributes normal;
    normal.font = UIFont::systemFontOfSize(19);
    normal.merge(titleTextAttributes);
    NSStringAttributes selected = normal;
    selected.merge(selectedTitleTextAttributes);
    const std::string& title = titles_[std::size_t(index)];
    const CGSize a = NSStringDrawing::sizeWithAttributes(title, normal), b = NSStringDrawing::sizeWithAttributes(title, selected);
    const CGSize size{std::max(a.width, b.width), std::max(a.height, b.height)};
    return {{CGRectGetMidX(segment) - size.width / 2, CGRectGetMidY(segment) - size.height / 2}, size};
}

std::vector<CGFloat> TitleSegmentedControl::segmentWidths() const {
    const NSInteger n = numberOfSegments();
    std::vector<CGFloat> widths(std::size_t(std::max<NSInteger>(n, 0)), 0);
    if (n == 0) return widths;
    const CGFloat total = bounds().size.width;
    if (segmentWidthStyle == SegmentedControlSegmentWidthStyle::Fixed) {
        std::fill(widths.begin(), widths.end(), total / CGFloat(n));
        return widths;
    }
    // Text-wide segments, padded, then spread over the width when they do not fill it.
    CGFloat sum = 0;
    for (NSInteger i = 0; i < n; ++i) sum += widths[std::size_t(i)] = titleSize(i).width + 10;
    if (sum < total) {
        const CGFloat extra = (total - sum) / CGFloat(n);
        for (auto& w : widths) w += extra;
    }
    return widths;
}

CGRect TitleSegmentedControl::frameForSegment(NSInteger index) const {
    const auto widths = segmentWidths();
    if (index < 0 || std::size_t(index) >= widths.size()) return CGRectZero;
    const CGFloat x = std::accumulate(widths.begin(), widths.begin() + index, CGFloat(0));
    return {x, 0, widths[std::size_t(index)], bounds().size.height};
}

NSInteger TitleSegmentedControl::segmentAtX(CGFloat x) const {
    const auto widths = segmentWidths();
    CGFloat left = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (x >= left && x < left + widths[i]) return NSInteger(i);
        left += widths[i];
    }
    return -1;
}

CGRect TitleSegmentedControl::frameForSelectionIndicator() const {
    CGRect segment = frameForSegment(selected_);
    if (segment.size.width <= 0) return CGRectZero;
    CGFloat x = segment.origin.x, w = segment.size.width;
    if (selectionStyle == SegmentedControlSelectionStyle::TextWidthStripe) {
        const CGFloat textWidth = titleSize(selected_).width;
        x += (w - textWidth) / 2;
        w = textWidth;
    }
    if (selectionStyle == SegmentedControlSelectionStyle::Box) return segment;
    x += selectionIndicatorEdgeInsets.left;
    w -= selectionIndicatorEdgeInsets.left + selectionIndicatorEdgeInsets.right;
    CGFloat y = 0;
    if (selectionIndicatorLocation == SegmentedControlSelectionIndicatorLocation::Down)
        y = bounds().size.height - selectionIndicatorHeight + selectionIndicatorEdgeInsets.bottom;
    else
        y = selectionIndicatorEdgeInsets.top;
    return {x, y, std::max<CGFloat>(w, 0), selectionIndicatorHeight};
}

void TitleSegmentedControl::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    const bool inside = isTracking() && isTouchInside();
    std::shared_ptr<UITouch> touch = touches.empty() ? nullptr : touches.front();
    UIControl::touchesEnded(touches, event);
    if (!inside || !touch || !isEnabled()) return;
    auto me = self<UIView>();
    const CGPoint p = touch->locationInView(me);
    if (!CGRectContainsPoint(bounds(), p)) return;
    const NSInteger segment = segmentAtX(p.x);
    if (segment < 0 || segment == selected_) return;
    setSelectedSegmentIndex(segment, shouldAnimateUserSelection);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void TitleSegmentedControl::drawContent(CGContext& context) {
    const NSInteger n = numberOfSegments();
    for (NSInteger i = 0; i < n; ++i) {
        const CGRect segment = frameForSegment(i);
        const auto& images = i == selected_ && std::size_t(i) < selectedImages_.size() ? selectedImages_ : images_;
        if (std::size_t(i) < images.size() && images[std::size_t(i)]) {
            const auto& image = images[std::size_t(i)];
            const CGSize s = image->size();
            const CGRect r{segment.origin.x + (segment.size.width - s.width) / 2, (segment.size.height - s.height) / 2, s.width, s.height};
            image->drawInRect(r);
        }
        if (std::size_t(i) < titles_.size()) {
            const auto attributes = attributesForSegment(i);
            const CGSize s = NSStringDrawing::sizeWithAttributes(titles_[std::size_t(i)], attributes);
            const CGPoint origin{segment.origin.x + (segment.size.width - s.width) / 2, (segment.size.height - s.height) / 2};
            // The renderer has made `context` current, as it does for labels.
            NSStringDrawing::drawAtPoint(titles_[std::size_t(i)], origin, attributes);
        }
    }
    if (selected_ < 0 || selected_ >= n) return;
    if (selectionStyle == SegmentedControlSelectionStyle::Box && selectionIndicatorBoxOpacity > 0) {
        context.setFillColor(selectionIndicatorColor.colorWithAlphaComponent(selectionIndicatorBoxOpacity));
        context.fillRect(frameForSegment(selected_));
    }
    if (selectionIndicatorLocation != SegmentedControlSelectionIndicatorLocation::None &&
        selectionStyle != SegmentedControlSelectionStyle::Box) {
        context.setFillColor(selectionIndicatorColor);
        context.fillRect(frameForSelectionIndicator());
    }
}
