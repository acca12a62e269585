// The grid tile's check box: it ticks while its host's selection has room, clears when ticked,
// and tells which of the three happened.
#include "platform/ui/UIImageView.h"
#include "src/foundation/controls/CVCell.h"
#include "src/foundation/controls/QMMoreCourseSelectButton.h"
#include "tests/support/ui/ScreenTest.h"

#include <string>
#include <vector>

namespace {

class CVCellTest : public ScreenTest {};

TEST_F(CVCellTest, CheckBoxTicksOnlyWhileTheSelectionHasRoom) {
    auto cell = CVCell::create({10, 100, 187, 120});
    top()->view()->addSubview(cell);
    std::vector<std::string> calls;
    bool room = true;
    cell->selectedTheMovie = [&] { calls.push_back("selected"); };
    cell->deselectedTheMovie = [&] { calls.push_back("deselected"); };
    cell->doNotselectedTheMovie = [&] { calls.push_back("refused"); };
    cell->canSelectTheMovie = [&] { return room; };
    EXPECT_EQ(driver().find(QMCVCellIds::checkBox, cell)->imageRectForContentRect({0, 0, 300, 200}), (CGRect{2, 2, 25, 25}));

    ASSERT_TRUE(driver().tap(driver().find(QMCVCellIds::checkBox, cell)));
    EXPECT_TRUE(driver().find(QMCVCellIds::checkBox, cell)->isSelected());
    room = false;   // the rest of the selection was filled elsewhere
    driver().advance(1);
    ASSERT_TRUE(driver().tap(driver().find(QMCVCellIds::checkBox, cell)));   // a ticked box still clears
    EXPECT_FALSE(driver().find(QMCVCellIds::checkBox, cell)->isSelected());
    driver().advance(1);
    ASSERT_TRUE(driver().tap(driver().find(QMCVCellIds::checkBox, cell)));   // the selection is full
    EXPECT_FALSE(driver().find(QMCVCellIds::checkBox, cell)->isSelected());
    EXPECT_EQ(calls, (std::vector<std::string>{"selected", "deselected", "refused"}));

    cell->canSelectTheMovie = nullptr;   // a plain check box
    driver().advance(1);
    ASSERT_TRUE(driver().tap(driver().find(QMCVCellIds::checkBox, cell)));
    EXPECT_TRUE(driver().find(QMCVCellIds::checkBox, cell)->isSelected());
    EXPECT_EQ(calls.back(), "selected");

    cell->task = false;
    cell->isSelected = true;
    cell->reloadData();
    cell->layoutSubviews();
    EXPECT_TRUE(driver().find(QMCVCellIds::taskMark, cell)->isHidden());   // no task mode, no mark
}

}  // namespace
