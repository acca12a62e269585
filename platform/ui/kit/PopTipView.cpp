#include "platform/ui/kit/PopTipView.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

// A see-through view over the whole container that closes the tip on any tap.
class PopTipCatcher : public UIView {
public:
    explicit PopTipCatcher(std::weak_ptr<PopTipView> tip) : tip_(std::move(tip)) {}
    void touchesEnded(const UITouchSet&, UIEvent*) override {
        if (auto tip = tip_.lock()) tip->userDismiss();
    }

private:
    std::weak_ptr<PopTipView> tip_;
};

PopTipView::PopTipView(std::string message) : message_(std::move(message)) {
    setBackgroundColor(UIColor::clearColor());
    opaque = false;
    label_ = std::make_shared<UILabel>();
    label_->setText(message_);
    label_->setNumberOfLines(0);
    label_->setFont(UIFont::systemFontOfSize(14));
    label_->setTextColor(UIColor::whiteColor());
    label_->setTextAlignment(NSTextAlignment::Center);
}

PopTipView::PopTipView(std::shared_ptr<UIView> contentView) : PopTipView(std::string()) { content_ = std::move(contentView); }

PopTipView::~PopTipView() {
    if (autoTask_) RunLoop::main().cancel(autoTask_);
    if (catcher_) catcher_->removeFromSuperview();
}

void PopTipView::setTextColor(const UIColor& color) { label_->setTextColor(color); }
void PopTipView::setTextFont(UIFontPtr font) { label_->setFont(std::move(font)); }

void PopTipView::presentPointingAtView(const std::shared_ptr<UIView>& target, const std::shared_ptr<UIView>& container,
                                       bool animated) {
    if (!target || !container) return;
    ++generation_;
    showing_ = true;
    const std::shared_ptr<UIView> inner = content_ ? content_ : std::static_pointer_cast<UIView>(label_);
    if (inner->superview().get() != this) addSubview(inner);
    const CGFloat arrow = pointerSize;
    const CGFloat margin = sideMargin;
    CGRect c = container->bounds();
    CGRect t = target->convertRect(target->bounds(), container);
    CGFloat widthLimit = std::max<CGFloat>(0, std::min(maxWidth, c.size.width - 2 * margin) - 2 * horizontalPadding);
    CGSize text = content_ ? content_->bounds().size : label_->sizeThatFits({widthLimit, 1e6});
    if (!content_) text.width = std::min(text.width, widthLimit);
    CGSize bubble{text.width + 2 * horizontalPadding, text.height + 2 * verticalPadding};
    CGFloat below = CGRectGetMaxY(c) - CGRectGetMaxY(t), above = CGRectGetMinY(t) - CGRectGetMinY(c);
    bool roomBelow = below >= bubble.height + arrow;
    switch (preferredPointDirection) {
    case PopTipPointDirection::Up: direction_ = PopTipPointDirection::Up; break;
    case PopTipPointDirection::Down: direction_ = PopTipPointDirection::Down; break;
    case PopTipPointDirection::Any:
        direction_ = roomBelow || below >= above ? PopTipPointDirection::Up : PopTipPointDirection::Down;
        break;
    }
    CGFloat tipX = std::clamp<CGFloat>(CGRectGetMidX(t), c.origin.x + margin, CGRectGetMaxX(c) - margin);
    CGFloat x = std::clamp<CGFloat>(tipX - bubble.width / 2, c.origin.x + margin,
                                    std::max(c.origin.x + margin, CGRectGetMaxX(c) - margin - bubble.width));
    CGFloat tipY = direction_ == PopTipPointDirection::Up ? CGRectGetMaxY(t) : CGRectGetMinY(t);
    CGFloat top = direction_ == PopTipPointDirection::Up ? tipY : tipY - arrow - bubble.height;
    setFrame({{x, top}, {bubble.width, bubble.height + arrow}});
    CGFloat bubbleTop = direction_ == PopTipPointDirection::Up ? arrow : 0;
    bubble_ = {{0, bubbleTop}, bubble};
    tip_ = {tipX - x, direction_ == PopTipPointDirection::Up ? 0 : bubble.height + arrow};
    inner->setFrame({{horizontalPadding, bubbleTop + verticalPadding}, text});
    if (dismissTapAnywhere) {
        if (!catcher_) catcher_ = std::make_shared<PopTipCatcher>(sharedAs<PopTipView>());
        catcher_->setFrame(c);
        container->addSubview(catcher_);
    }
    container->addSubview(sharedAs<UIView>());
    setNeedsDisplay();
    if (animated) {
        setAlpha(0);
        UIView::animateWithDuration(kFadeDuration, [this] { setAlpha(1); });
    } else {
        setAlpha(1);
    }
}

void PopTipView::dismiss(bool animated) {
    if (autoTask_) RunLoop::main().cancel(autoTask_);
    autoTask_ = 0;
    if (!showing_) return;
    showing_ = false;
    auto gen = ++generation_;
    if (catcher_) catcher_->removeFromSuperview();
    if (!animated) {
        removeFromSuperview();
        return;
    }
    std::weak_ptr<PopTipView> weak = sharedAs<PopTipView>();
    UIView::animateWithDuration(kFadeDuration, [this] { setAlpha(0); }, [weak, gen](bool) {
        auto self = weak.lock();
        if (self && self->generation_ == gen) self->removeFromSuperview();
    });
}

void PopTipView::autoDismiss(bool animated, double seconds) {
    if (autoTask_) RunLoop::main().cancel(autoTask_);
    std::weak_ptr<PopTipView> weak = sharedAs<PopTipView>();
    autoTask_ = RunLoop::main().postAfter(std::isfinite(seconds) ? std::max(0.0, seconds) : 0, [weak, animated] {
        if (auto self = weak.lock()) {
            self->autoTask_ = 0;
            self->dismiss(animated);
        }
    }, this);
}

void PopTipView::userDismiss() {
    if (!showing_) return;
    auto self = sharedAs<PopTipView>();
    dismiss(true);
    if (dismissedByUserBlock) {
        auto block = dismissedByUserBlock;
        block();
    }
}

void PopTipView::touchesEnded(const UITouchSet&, UIEvent*) { userDismiss(); }

void PopTipView::drawRect(CGContext& c, CGRect) {
    CGPath path;
    path.addRoundedRect(bubble_, cornerRadius, cornerRadius);
    if (direction_ == PopTipPointDirection::Up) {
        path.moveToPoint({tip_.x - pointerSize, pointerSize});
        path.addLineToPoint(tip_);
        path.addLineToPoint({tip_.x + pointerSize, pointerSize});
    } else {
        CGFloat base = CGRectGetMaxY(bubble_);
        path.moveToPoint({tip_.x - pointerSize, base});
        path.addLineToPoint(tip_);
        path.addLineToPoint({tip_.x + pointerSize, base});
    }
    path.closeSubpath();
    c.setFillColor(bubbleColor);
    c.beginPath();
    c.addPath(path);
    c.fillPath();
}
