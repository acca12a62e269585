#pragma once
// Small controls: switch, slider, segmented control, page control, progress view and
// activity indicator. Each sends its value-changed event on user changes only (setting
// the value in code sends nothing), as on the platform.
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UIControl.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class UIImage;
class UILabel;

class UISwitch : public UIControl {
public:
    UISwitch();
    explicit UISwitch(CGRect frame);
    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    std::optional<UIColor> onTintColor;
    std::optional<UIColor> thumbTintColor;
    // Values every switch made afterwards starts with (the appearance proxy).
    struct Appearance {
        std::optional<UIColor> onTintColor;
    };
    static Appearance& appearance();
    CGSize sizeThatFits(CGSize) const override { return {51, 31}; }
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void drawContent(CGContext& context) override;

private:
    bool on_ = false;
};

class UISlider : public UIControl {
public:
    UISlider();
    explicit UISlider(CGRect frame);
    float value() const { return value_; }
    void setValue(float value, bool animated = false);
    float minimumValue = 0;
    float maximumValue = 1;
    bool continuous = true;
    std::optional<UIColor> minimumTrackTintColor;
    std::optional<UIColor> maximumTrackTintColor;
    std::optional<UIColor> thumbTintColor;
    void setThumbImage(std::shared_ptr<UIImage> image, UIControlState state);
    std::shared_ptr<UIImage> thumbImageForState(UIControlState state) const;
    void setMinimumTrackImage(std::shared_ptr<UIImage> image, UIControlState state) { (void)state; minimumTrackImage_ = std::move(image); }
    void setMaximumTrackImage(std::shared_ptr<UIImage> image, UIControlState state) { (void)state; maximumTrackImage_ = std::move(image); }
    CGRect trackRectForBounds(CGRect bounds) const;
    CGRect thumbRectForBounds(CGRect bounds, CGRect trackRect, float value) const;
    // The value under an x position in the view (thumb centre travel).
    float valueForX(CGFloat x) const;

    bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    CGSize sizeThatFits(CGSize size) const override { return {size.width > 0 ? size.width : 118, 31}; }
    void drawContent(CGContext& context) override;

private:
    float value_ = 0;
    std::map<UIControlState, std::shared_ptr<UIImage>> thumbImages_;
    std::shared_ptr<UIImage> minimumTrackImage_, maximumTrackImage_;
    bool changedWhileTracking_ = false;
};

inline constexpr NSInteger UISegmentedControlNoSegment = -1;

class UISegmentedControl : public UIControl {
public:
    UISegmentedControl();
    explicit UISegmentedControl(std::vector<std::string> items);
    // Values every segmented control made afterwards starts with (the appearance proxy).
    struct Appearance {
        std::optional<UIColor> tintColor;   // the border, the selected segment and the other titles
    };
    static Appearance& appearance();

    NSInteger numberOfSegments() const { return NSInteger(segments_.size()); }
    NSInteger selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(NSInteger index);
    bool momentary = false;
    void insertSegmentWithTitle(const std::string& title, NSInteger index, bool animated = false);
    void insertSegmentWithImage(std::shared_ptr<UIImage> image, NSInteger index, bool animated = false);
    void removeSegmentAtIndex(NSInteger index, bool animated = false);
    void removeAllSegments();
    void setTitle(const std::string& title, NSInteger segment);
    std::string titleForSegmentAtIndex(NSInteger segment) const;
    void setImage(std::shared_ptr<UIImage> image, NSInteger segment);
    using UIControl::setEnabled;   // the whole control, beside one segment
    void setEnabled(bool enabled, NSInteger segment);
    bool isEnabledForSegmentAtIndex(NSInteger segment) const;
    void setWidth(CGFloat width, NSInteger segment);
    void setTitleTextAttributes(const NSStringAttributes& attributes, UIControlState state);
    void setDividerImage(std::shared_ptr<UIImage> image) { divider_ = std::move(image); }
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state) { backgrounds_[state] = std::move(image); }
    // The segment under an x position (NoSegment outside).
    NSInteger segmentAtX(CGFloat x) const;
    CGRect rectForSegment(NSInteger segment) const;
    // The label showing each segment's title (laid out in layoutSubviews).
    std::shared_ptr<UILabel> labelForSegment(NSInteger segment) const;

    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void layoutSubviews() override;
    void drawContent(CGContext& context) override;
    CGSize sizeThatFits(CGSize size) const override;

private:
    struct Segment {
        std::string title;
        std::shared_ptr<UIImage> image;
        bool enabled = true;
        CGFloat width = 0;
        std::shared_ptr<UILabel> label;
    };
    std::vector<Segment> segments_;
    NSInteger selected_ = UISegmentedControlNoSegment;
    std::map<UIControlState, NSStringAttributes> titleAttributes_;
    std::map<UIControlState, std::shared_ptr<UIImage>> backgrounds_;
    std::shared_ptr<UIImage> divider_;
};

class UIPageControl : public UIControl {
public:
    UIPageControl() = default;
    explicit UIPageControl(CGRect frame) : UIControl(frame) {}
    NSInteger numberOfPages() const { return pages_; }
    void setNumberOfPages(NSInteger n);
    NSInteger currentPage() const { return current_; }
    void setCurrentPage(NSInteger page);
    bool hidesForSinglePage = false;
    std::optional<UIColor> pageIndicatorTintColor;
    std::optional<UIColor> currentPageIndicatorTintColor;
    CGSize sizeForNumberOfPages(NSInteger pages) const { return {CGFloat(pages) * 16, 37}; }
    // A tap on the right of the current dot moves forward one page, on the left back one.
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void drawContent(CGContext& context) override;

private:
    NSInteger pages_ = 0, current_ = 0;
};

enum class UIProgressViewStyle { Default, Bar };

class UIProgressView : public UIView {
public:
    explicit UIProgressView(UIProgressViewStyle style = UIProgressViewStyle::Default);
    float progress() const { return progress_; }
    void setProgress(float progress, bool animated = false);
    UIProgressViewStyle progressViewStyle;
    std::optional<UIColor> progressTintColor;
    std::optional<UIColor> trackTintColor;
    std::shared_ptr<UIImage> progressImage, trackImage;
    CGSize sizeThatFits(CGSize size) const override { return {size.width, 2}; }
    void drawContent(CGContext& context) override;

private:
    float progress_ = 0;
};

enum class UIActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class UIActivityIndicatorView : public UIView {
public:
    explicit UIActivityIndicatorView(UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::White);
    UIActivityIndicatorViewStyle activityIndicatorViewStyle;
    std::optional<UIColor> color;
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool h);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    CGSize sizeThatFits(CGSize) const override;
    void drawContent(CGContext& context) override;

private:
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};
