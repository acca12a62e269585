#include "platform/ui/kit/SwipeableTableViewCell.h"

#include "platform/graphics/UIFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

SwipeableTableViewCell::SwipeableTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    utilityView_ = std::make_shared<UIView>();
    utilityView_->setHidden(true);
}

void SwipeableTableViewCell::ensureSetUp() {
    if (left_) return;
    left_ = std::make_shared<UISwipeGestureRecognizer>(TargetAction::make(sharedAs<SwipeableTableViewCell>(), &SwipeableTableViewCell::swipedLeft));
    left_->direction = UISwipeGestureRecognizerDirectionLeft;
    right_ = std::make_shared<UISwipeGestureRecognizer>(TargetAction::make(sharedAs<SwipeableTableViewCell>(), &SwipeableTableViewCell::swipedRight));
    right_->direction = UISwipeGestureRecognizerDirectionRight;
    addGestureRecognizer(left_);
    addGestureRecognizer(right_);
    // The buttons lie behind the content, which slides away to show them.
    insertSubview(utilityView_, 0);
}

void SwipeableTableViewCell::didMoveToSuperview() {
    UITableViewCell::didMoveToSuperview();
    ensureSetUp();
}

void SwipeableTableViewCell::addUtilityButton(std::vector<std::shared_ptr<UIButton>>& buttons, const UIColor& color,
                                              const std::string& title) {
    auto b = std::make_shared<UIButton>();
    b->setBackgroundColor(color);
    b->setTitle(title);
    b->setTitleColor(UIColor::whiteColor());
    buttons.push_back(b);
}

void SwipeableTableViewCell::setRightUtilityButtons(std::vector<std::shared_ptr<UIButton>> buttons) {
    ensureSetUp();
    for (auto& b : buttons_) b->removeFromSuperview();
    buttons_ = std::move(buttons);
    std::weak_ptr<SwipeableTableViewCell> weak = sharedAs<SwipeableTableViewCell>();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto& b = buttons_[i];
        b->removeTarget(nullptr);
        b->addAction([weak, i] {
            if (auto self = weak.lock()) self->buttonTapped(static_cast<NSInteger>(i));
        }, UIControlEventTouchUpInside);
        utilityView_->addSubview(b);
    }
    if (buttons_.empty()) moveTo(SwipeableCellState::Center, false);
    setNeedsLayout();
    layoutSubviews();
}

CGFloat SwipeableTableViewCell::utilityButtonsWidth() const {
    CGFloat total = 0;
    for (auto& b : buttons_) total += std::max(kMinimumButtonWidth, std::ceil(b->sizeThatFits({0, 0}).width) + 30);
    return total;
}

void SwipeableTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    CGRect b = bounds();
    CGFloat width = utilityButtonsWidth();
    utilityView_->setFrame({{b.size.width - width, 0}, {width, b.size.height}});
    CGFloat x = 0;
    for (auto& button : buttons_) {
        CGFloat w = std::max(kMinimumButtonWidth, std::ceil(button->sizeThatFits({0, 0}).width) + 30);
        button->setFrame({{x, 0}, {w, b.size.height}});
        x += w;
    }
    auto content = contentView();
    CGRect f = content->frame();
    // Editing keeps the indent the table cell gives its content.
    f.origin.x = (state_ == SwipeableCellState::Right ? -width : 0) + (isEditing() ? 38 : 0);
    content->setFrame(f);
}

void SwipeableTableViewCell::moveTo(SwipeableCellState state, bool animated) {
    if (state == state_) return;
    if (auto d = delegate.lock()) d->swipeableTableViewCellScrollingToState(*this, state);
    state_ = state;
    if (state == SwipeableCellState::Right) utilityView_->setHidden(false);
    auto content = contentView();
    CGFloat x = state == SwipeableCellState::Right ? -utilityButtonsWidth() : 0;
    auto slide = [content, x] {
        CGRect f = content->frame();
        f.origin.x = x;
        content->setFrame(f);
    };
    std::weak_ptr<SwipeableTableViewCell> weak = sharedAs<SwipeableTableViewCell>();
    auto finished = [weak](bool) {
        auto self = weak.lock();
        if (self && self->state_ == SwipeableCellState::Center) self->utilityView_->setHidden(true);
    };
    if (animated) {
        UIView::animateWithDuration(kRevealDuration, slide, finished);
    } else {
        slide();
        finished(true);
    }
}

void SwipeableTableViewCell::showRightUtilityButtons(bool animated) {
    ensureSetUp();
    if (buttons_.empty()) return;
    if (auto d = delegate.lock(); d && !d->swipeableTableViewCellCanSwipeToState(*this, SwipeableCellState::Right)) return;
    moveTo(SwipeableCellState::Right, animated);
}

void SwipeableTableViewCell::hideUtilityButtons(bool animated) { moveTo(SwipeableCellState::Center, animated); }

void SwipeableTableViewCell::swipedLeft() { showRightUtilityButtons(true); }
void SwipeableTableViewCell::swipedRight() { hideUtilityButtons(true); }

void SwipeableTableViewCell::buttonTapped(NSInteger index) {
    auto self = sharedAs<SwipeableTableViewCell>();
    auto d = delegate.lock();
    if (d) d->swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(*this, index);
    if (!d || d->swipeableTableViewCellShouldHideUtilityButtonsOnSwipe(*this)) hideUtilityButtons(true);
}

void SwipeableTableViewCell::prepareForReuse() {
    UITableViewCell::prepareForReuse();
    hideUtilityButtons(false);
}

std::shared_ptr<UIView> SwipeableTableViewCell::hitTest(CGPoint point, UIEvent* event) {
    auto hit = UITableViewCell::hitTest(point, event);
    // While the buttons show, a touch on the content only closes them.
    if (state_ != SwipeableCellState::Center && hit && !hit->isDescendantOfView(utilityView_)) return sharedAs<UIView>();
    return hit;
}

void SwipeableTableViewCell::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (state_ != SwipeableCellState::Center) {
        hideUtilityButtons(true);
        return;
    }
    UITableViewCell::touchesEnded(touches, event);
}
