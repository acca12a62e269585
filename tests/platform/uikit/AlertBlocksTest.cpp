#include "platform/ui/kit/AlertBlocks.h"

#include "tests/platform/uikit/KitTestFixture.h"

namespace {
class AlertBlocksTest : public KitTest {};
}  // namespace

TEST_F(AlertBlocksTest, AlertButtonRunsTheBlockWithItsIndexAndTheHelperGoesAway) {
    std::vector<NSInteger> taps;
    auto alert = UIAlertView_Blocks::showWithTitle("提示", "确定要删除吗？", std::string("取消"), {"删除"},
                                                   [&](UIAlertView&, NSInteger index) { taps.push_back(index); });
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(UIAlertView_Blocks::pendingCount(), 1u);
    ASSERT_TRUE(driver().tapText("删除"));
    advance(1);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], alert->firstOtherButtonIndex());
    EXPECT_EQ(alert->buttonTitleAtIndex(taps[0]), "删除");
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(UIAlertView_Blocks::pendingCount(), 0u);
}

TEST_F(AlertBlocksTest, ActionSheetReportsDestructiveOtherAndCancelByIndex) {
    struct Case { std::string tap; std::string expectedTitle; };
    for (const Case& c : {Case{"举报", "举报"}, Case{"拍照", "拍照"}, Case{"取消", "取消"}}) {
        NSInteger tapped = -100;
        auto sheet = UIActionSheet_Blocks::showInView(rootView(), "", std::string("取消"), std::string("举报"),
                                                      {"拍照", "从相册选择"},
                                                      [&](UIActionSheet&, NSInteger index) { tapped = index; });
        ASSERT_TRUE(driver().tapText(c.tap)) << c.tap;
        advance(1);
        EXPECT_EQ(sheet->buttonTitleAtIndex(tapped), c.expectedTitle);
        if (c.tap == "举报") {
            EXPECT_EQ(tapped, sheet->destructiveButtonIndex);
        }
        if (c.tap == "取消") {
            EXPECT_EQ(tapped, sheet->cancelButtonIndex);
        }
        EXPECT_EQ(UIActionSheet_Blocks::pendingCount(), 0u);
    }
}
