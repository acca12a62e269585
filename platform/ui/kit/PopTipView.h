#pragma once
// A tip bubble with a short text and an arrow pointing at a view (a bar button, an icon).
// It sits below its target with the arrow up when there is room, else above it with the
// arrow down, and stays inside its container. A tap on the bubble closes it; with
// dismissTapAnywhere a tap anywhere in the container does. Instead of a text the bubble can
// wrap a view of the owner's (buttons of a small menu) at that view's size.
#include "platform/core/RunLoop.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>

class UILabel;
class UIFont;
using UIFontPtr = std::shared_ptr<const UIFont>;

enum class PopTipPointDirection { Any, Up, Down };

class PopTipView : public UIView {
public:
    static constexpr CGFloat kArrowHeight = 8;
    static constexpr CGFloat kPadding = 10;
    static constexpr CGFloat kSideMargin = 10;
    static constexpr double kFadeDuration = 0.2;

    explicit PopTipView(std::string message);
    // A bubble around `contentView`, sized to it plus the paddings.
    explicit PopTipView(std::shared_ptr<UIView> contentView);
    ~PopTipView() override;

    std::string message() const { return message_; }
    UIColor bubbleColor = UIColor::colorWithWhite(0.1, 0.9);
    void setTextColor(const UIColor& color);
    void setTextFont(UIFontPtr font);
    CGFloat maxWidth = 240;
    PopTipPointDirection preferredPointDirection = PopTipPointDirection::Any;
    bool dismissTapAnywhere = false;
    // Space between the bubble's edge and its content, left and right / top and bottom.
    CGFloat horizontalPadding = kPadding;
    CGFloat verticalPadding = kPadding;
    // The least distance from the container's edges.
    CGFloat sideMargin = kSideMargin;
    CGFloat cornerRadius = 6;
    CGFloat pointerSize = kArrowHeight;
    std::shared_ptr<UIView> contentView() const { return content_; }
    // Runs when a tap closed the bubble (not when code closed it).
    std::function<void()> dismissedByUserBlock;

    void presentPointingAtView(const std::shared_ptr<UIView>& target, const std::shared_ptr<UIView>& container, bool animated);
    void dismiss(bool animated);
    // Closes the bubble after `seconds` on the clock.
    void autoDismiss(bool animated, double seconds);
    bool isShowing() const { return showing_; }
    // Where the arrow points now: Up (bubble below the target) or Down.
    PopTipPointDirection pointDirection() const { return direction_; }
    // The bubble (without the arrow) in the tip's own coordinates.
    CGRect bubbleRect() const { return bubble_; }
    CGPoint arrowTip() const { return tip_; }

    void drawRect(CGContext& context, CGRect rect) override;
    bool hasCustomDrawing() const override { return true; }
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

private:
    friend class PopTipCatcher;
    void userDismiss();
    std::string message_;
    std::shared_ptr<UILabel> label_;
    std::shared_ptr<UIView> content_;
    std::shared_ptr<UIView> catcher_;
    bool showing_ = false;
    std::uint64_t generation_ = 0;
    RunLoop::TaskId autoTask_ = 0;
    PopTipPointDirection direction_ = PopTipPointDirection::Up;
    CGRect bubble_{};
    CGPoint tip_{};
};
