#pragma once
// A row of text (or image) segments with a selection indicator: the segmented control that
// the app's tab rows are styled from. Unlike the platform's segmented control it draws
// titles with separate normal and selected attributes, an indicator stripe or box, and
// segments of fixed or text-wide widths. A user's tap on another segment selects it and
// sends the value-changed event; selecting in code sends nothing.
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UIControl.h"

#include <memory>
#include <string>
#include <vector>

class UIImage;

enum class SegmentedControlSelectionStyle { TextWidthStripe, FullWidthStripe, Box };
enum class SegmentedControlSelectionIndicatorLocation { Up, Down, None };
enum class SegmentedControlSegmentWidthStyle { Fixed, Dynamic };

class TitleSegmentedControl : public UIControl {
public:
    TitleSegmentedControl();
    explicit TitleSegmentedControl(CGRect frame);
    explicit TitleSegmentedControl(std::vector<std::string> sectionTitles);
    TitleSegmentedControl(std::vector<std::shared_ptr<UIImage>> sectionImages,
                          std::vector<std::shared_ptr<UIImage>> sectionSelectedImages);
    TitleSegmentedControl(std::vector<std::shared_ptr<UIImage>> sectionImages,
                          std::vector<std::shared_ptr<UIImage>> sectionSelectedImages,
                          std::vector<std::string> sectionTitles);
    const std::vector<std::string>& sectionTitles() const { return titles_; }
    void setSectionTitles(std::vector<std::string> titles);
    NSInteger numberOfSegments() const;

    SegmentedControlSelectionStyle selectionStyle = SegmentedControlSelectionStyle::TextWidthStripe;
    SegmentedControlSelectionIndicatorLocation selectionIndicatorLocation = SegmentedControlSelectionIndicatorLocation::Up;
    SegmentedControlSegmentWidthStyle segmentWidthStyle = SegmentedControlSegmentWidthStyle::Fixed;
    UIColor selectionIndicatorColor;
    CGFloat selectionIndicatorHeight = 5;
    // Insets of the stripe within its segment (left and right apply to the stripe's ends).
    UIEdgeInsets selectionIndicatorEdgeInsets{};
    CGFloat selectionIndicatorBoxOpacity = 0.2;
    NSStringAttributes titleTextAttributes;
    NSStringAttributes selectedTitleTextAttributes;
    bool shouldAnimateUserSelection = true;

    NSInteger selectedSegmentIndex() const { return selected_; }
    // Selection in code: no value-changed event.
    void setSelectedSegmentIndex(NSInteger index, bool animated = false);

    // Geometry, in the control's bounds.
    CGRect frameForSegment(NSInteger index) const;
    CGRect frameForSelectionIndicator() const;
    NSInteger segmentAtX(CGFloat x) const;
    // Where a segment's title is drawn, centred in its segment, as wide as the wider of its
    // selected and normal looks: a mark put after it clears the title either way.
    CGRect frameForTitle(NSInteger index) const;
    // The attributes a segment's title is drawn with (selected or normal).
    NSStringAttributes attributesForSegment(NSInteger index) const;

    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void drawContent(CGContext& context) override;

private:
    std::vector<CGFloat> segmentWidths() const;
    CGSize titleSize(NSInteger index) const;
    std::vector<std::string> titles_;
    std::vector<std::shared_ptr<UIImage>> images_, selectedImages_;
    NSInteger selected_ = 0;
};
