#pragma once
// A table cell that reveals buttons on its right (delete, pin to top, ...) when swiped to the
// left, and reports a tap on one of them to its delegate by index. A swipe to the right, a
// tap on the cell's content or code hides them again.
#include "platform/ui/UITableView.h"

#include <memory>
#include <string>
#include <vector>

class SwipeableTableViewCell;
class UIButton;
class UISwipeGestureRecognizer;

enum class SwipeableCellState { Center = 0, Left = 1, Right = 2 };

class SwipeableTableViewCellDelegate {
public:
    virtual ~SwipeableTableViewCellDelegate() = default;
    virtual void swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SwipeableTableViewCell& cell, NSInteger index) {
        (void)cell; (void)index;
    }
    // Whether the buttons go away after a tap on one of them (yes unless answered otherwise).
    virtual bool swipeableTableViewCellShouldHideUtilityButtonsOnSwipe(SwipeableTableViewCell& cell) { (void)cell; return true; }
    virtual bool swipeableTableViewCellCanSwipeToState(SwipeableTableViewCell& cell, SwipeableCellState state) {
        (void)cell; (void)state; return true;
    }
    virtual void swipeableTableViewCellScrollingToState(SwipeableTableViewCell& cell, SwipeableCellState state) {
        (void)cell; (void)state;
    }
};

class SwipeableTableViewCell : public UITableViewCell {
public:
    static constexpr double kRevealDuration = 0.2;
    static constexpr CGFloat kMinimumButtonWidth = 60;

    explicit SwipeableTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default, std::string reuseIdentifier = {});

    std::weak_ptr<SwipeableTableViewCellDelegate> delegate;
    const std::vector<std::shared_ptr<UIButton>>& rightUtilityButtons() const { return buttons_; }
    void setRightUtilityButtons(std::vector<std::shared_ptr<UIButton>> buttons);
    // A plain coloured button with a white title, as the utility buttons usually are.
    static void addUtilityButton(std::vector<std::shared_ptr<UIButton>>& buttons, const UIColor& color, const std::string& title);

    void showRightUtilityButtons(bool animated);
    void hideUtilityButtons(bool animated);
    bool isUtilityButtonsHidden() const { return state_ == SwipeableCellState::Center; }
    SwipeableCellState cellState() const { return state_; }
    // Width the buttons take together.
    CGFloat utilityButtonsWidth() const;

    void prepareForReuse() override;
    void layoutSubviews() override;
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void didMoveToSuperview() override;

private:
    void ensureSetUp();
    void swipedLeft();
    void swipedRight();
    void buttonTapped(NSInteger index);
    void moveTo(SwipeableCellState state, bool animated);
    std::vector<std::shared_ptr<UIButton>> buttons_;
    std::shared_ptr<UIView> utilityView_;
    std::shared_ptr<UISwipeGestureRecognizer> left_, right_;
    SwipeableCellState state_ = SwipeableCellState::Center;
};
