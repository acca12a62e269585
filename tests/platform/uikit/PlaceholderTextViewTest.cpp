#include "platform/ui/kit/PlaceholderTextView.h"

#include "platform/ui/UILabel.h"
#include "tests/platform/uikit/KitTestFixture.h"

namespace {
class PlaceholderTest : public KitTest {};
}  // namespace

TEST_F(PlaceholderTest, HintShowsWhileEmptyWhateverChangesTheText) {
    auto view = std::make_shared<PlaceholderTextView>(CGRect{{10, 100}, {300, 120}});
    rootView()->addSubview(view);
    view->setPlaceholder("请输入任务要求");
    window->layoutIfNeeded();
    EXPECT_TRUE(view->isShowingPlaceholder());
    EXPECT_NE(driver().findText("请输入任务要求"), nullptr);

    ASSERT_TRUE(view->becomeFirstResponder());
    view->insertText("好");   // typed: the change notice hides the hint
    EXPECT_FALSE(view->isShowingPlaceholder());
    view->deleteBackward();
    EXPECT_TRUE(view->isShowingPlaceholder());

    view->setTextAndUpdate("已有内容");
    EXPECT_FALSE(view->isShowingPlaceholder());
    view->setTextAndUpdate("");
    EXPECT_TRUE(view->isShowingPlaceholder());

    // Another text view's typing does not touch this one's hint.
    view->setTextAndUpdate("x");
    auto other = std::make_shared<UITextView>(CGRect{{0, 300}, {100, 40}});
    rootView()->addSubview(other);
    other->becomeFirstResponder();
    other->insertText("y");
    EXPECT_FALSE(view->isShowingPlaceholder());
}
