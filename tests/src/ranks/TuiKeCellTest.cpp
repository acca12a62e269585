// The older user-rank row: a round avatar whose button runs the row's callback, and the
// orange, round-ended place label.
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/ranks/TuiKeCell.h"
#include "tests/support/app/ApiTest.h"

namespace {

class TuiKeCellTest : public ApiTest {};

TEST_F(TuiKeCellTest, TheAvatarButtonRunsTheCallbackAndTheViewsAreRounded) {
    auto cell = TuiKeCell::create();
    cell->avatarTapButton->sendActionsForControlEvents(UIControlEventTouchUpInside);   // no callback yet
    int taps = 0;
    cell->avatarBlok = [&] { ++taps; };
    cell->avatarTapButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    cell->avatarTapButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(taps, 2);

    EXPECT_EQ(cell->avatarImagV->layer().cornerRadius, cell->avatarImagV->frame().size.width / 2);
    EXPECT_TRUE(cell->avatarImagV->clipsToBounds());
    EXPECT_EQ(cell->topNumLabel->layer().cornerRadius, cell->topNumLabel->frame().size.height / 2);
    EXPECT_EQ(cell->topNumLabel->backgroundColor(), UIColor::colorWithRed(236 / 255.0, 112 / 255.0, 60 / 255.0, 1));
    EXPECT_TRUE(cell->attachData.is_object());
}

}  // namespace
