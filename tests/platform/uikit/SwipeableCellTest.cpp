#include "platform/ui/kit/SwipeableTableViewCell.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "tests/platform/uikit/KitTestFixture.h"

namespace {

class CellRecorder : public SwipeableTableViewCellDelegate {
public:
    void swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SwipeableTableViewCell&, NSInteger index) override {
        taps.push_back(index);
    }
    bool swipeableTableViewCellCanSwipeToState(SwipeableTableViewCell&, SwipeableCellState) override { return canSwipe; }
    bool swipeableTableViewCellShouldHideUtilityButtonsOnSwipe(SwipeableTableViewCell&) override { return hideAfterTap; }
    std::vector<NSInteger> taps;
    bool canSwipe = true, hideAfterTap = true;
};

class SwipeCellTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        cell = std::make_shared<SwipeableTableViewCell>(UITableViewCellStyle::Default, "cell");
        cell->setFrame({{0, 100}, {375, 60}});
        rootView()->addSubview(cell);
        std::vector<std::shared_ptr<UIButton>> buttons;
        SwipeableTableViewCell::addUtilityButton(buttons, UIColor::grayColor(), "置顶");
        SwipeableTableViewCell::addUtilityButton(buttons, UIColor::orangeColor(), "删除");
        cell->setRightUtilityButtons(buttons);
        recorder = std::make_shared<CellRecorder>();
        cell->delegate = recorder;
        window->layoutIfNeeded();
    }
    std::shared_ptr<SwipeableTableViewCell> cell;
    std::shared_ptr<CellRecorder> recorder;
};

}  // namespace

TEST_F(SwipeCellTest, ALeftSwipeRevealsTheButtonsAndATapReportsItsIndex) {
    EXPECT_TRUE(cell->isUtilityButtonsHidden());
    EXPECT_FALSE(driver().tap(cell->rightUtilityButtons()[1]));   // hidden behind the content
    driver().swipe(cell, UISwipeGestureRecognizerDirectionLeft);
    advance(SwipeableTableViewCell::kRevealDuration);
    EXPECT_EQ(cell->cellState(), SwipeableCellState::Right);
    EXPECT_DOUBLE_EQ(cell->contentView()->frame().origin.x, -cell->utilityButtonsWidth());

    ASSERT_TRUE(driver().tap(cell->rightUtilityButtons()[1]));
    EXPECT_EQ(recorder->taps, std::vector<NSInteger>{1});
    advance(SwipeableTableViewCell::kRevealDuration);
    EXPECT_TRUE(cell->isUtilityButtonsHidden());
    EXPECT_DOUBLE_EQ(cell->contentView()->frame().origin.x, 0);
}

TEST_F(SwipeCellTest, RightSwipeOrATapOnTheContentHidesTheButtons) {
    cell->showRightUtilityButtons(false);
    driver().swipe(cell, UISwipeGestureRecognizerDirectionRight);
    EXPECT_TRUE(cell->isUtilityButtonsHidden());

    cell->showRightUtilityButtons(false);
    driver().tapAt({20, 130});
    EXPECT_TRUE(cell->isUtilityButtonsHidden());
    EXPECT_TRUE(recorder->taps.empty());

    recorder->hideAfterTap = false;
    cell->showRightUtilityButtons(false);
    ASSERT_TRUE(driver().tap(cell->rightUtilityButtons()[0]));
    EXPECT_EQ(recorder->taps, std::vector<NSInteger>{0});
    EXPECT_FALSE(cell->isUtilityButtonsHidden());
    cell->prepareForReuse();
    EXPECT_TRUE(cell->isUtilityButtonsHidden());
}

TEST_F(SwipeCellTest, NoButtonsOrARefusingDelegateMeansNoReveal) {
    recorder->canSwipe = false;
    cell->showRightUtilityButtons(false);
    EXPECT_TRUE(cell->isUtilityButtonsHidden());
    recorder->canSwipe = true;
    cell->setRightUtilityButtons({});
    driver().swipe(cell, UISwipeGestureRecognizerDirectionLeft);
    EXPECT_TRUE(cell->isUtilityButtonsHidden());
}
