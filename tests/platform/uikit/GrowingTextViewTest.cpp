#include "platform/ui/kit/GrowingTextView.h"

#include "platform/core/Utf16.h"
#include "platform/ui/UILabel.h"
#include "tests/platform/uikit/KitTestFixture.h"

namespace {

class GrowthRecorder : public GrowingTextViewDelegate {
public:
    void growingTextViewWillChangeHeight(GrowingTextView& v, CGFloat h) override {
        will.push_back(h);
        heightAtWill.push_back(v.frame().size.height);
    }
    void growingTextViewDidChangeHeight(GrowingTextView&, CGFloat h) override { did.push_back(h); }
    bool growingTextViewShouldChangeTextInRange(GrowingTextView&, NSRange, const std::string& text) override {
        return text != "\n";   // the return key sends instead
    }
    void growingTextViewDidChange(GrowingTextView&) override { ++changes; }
    std::vector<CGFloat> will, heightAtWill, did;
    int changes = 0;
};

class GrowingTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        grow = std::make_shared<GrowingTextView>(CGRect{{10, 600}, {255, 36}});
        rootView()->addSubview(grow);
        grow->animateHeightChange = false;
        grow->setMinNumberOfLines(1);
        grow->setMaxNumberOfLines(4);
        recorder = std::make_shared<GrowthRecorder>();
        grow->delegate = recorder;
        grow->refreshHeight();
    }
    std::shared_ptr<GrowingTextView> grow;
    std::shared_ptr<GrowthRecorder> recorder;
};

}  // namespace

TEST_F(GrowingTest, GrowsLineByLineUpToTheMaximumThenScrolls) {
    CGFloat one = grow->minHeight(), four = grow->maxHeight();
    ASSERT_GT(four, one);
    EXPECT_DOUBLE_EQ(grow->frame().size.height, one);
    auto inner = grow->internalTextView();
    ASSERT_TRUE(inner->becomeFirstResponder());

    inner->insertText("第一行");
    EXPECT_DOUBLE_EQ(grow->frame().size.height, one);
    inner->setSelectedRange({Utf16::length(inner->text()), 0});
    std::string two = grow->text() + "\n第二行";
    grow->setText(two);
    CGFloat twoLines = grow->frame().size.height;
    EXPECT_GT(twoLines, one);
    ASSERT_FALSE(recorder->will.empty());
    EXPECT_DOUBLE_EQ(recorder->will.back(), twoLines);
    EXPECT_DOUBLE_EQ(recorder->heightAtWill.back(), one);   // told before the change
    EXPECT_EQ(recorder->did.back(), twoLines);

    grow->setText("1\n2\n3\n4\n5\n6\n7");
    EXPECT_DOUBLE_EQ(grow->frame().size.height, four);
    EXPECT_TRUE(inner->scrollEnabled());
    EXPECT_EQ(grow->frame().origin.y, 600);   // the owner moves the view; it only resizes

    grow->setText("");
    EXPECT_DOUBLE_EQ(grow->frame().size.height, one);
    EXPECT_FALSE(inner->scrollEnabled());
}

TEST_F(GrowingTest, TheDelegateCanRefuseAChangeAndHearsTheOthers) {
    auto inner = grow->internalTextView();
    ASSERT_TRUE(inner->becomeFirstResponder());
    inner->insertText("hi");
    inner->returnKeyPressed();
    EXPECT_EQ(grow->text(), "hi");
    EXPECT_EQ(recorder->changes, 1);
}

TEST_F(GrowingTest, PlaceholderShowsOnlyWhileEmpty) {
    grow->setPlaceholder("说点什么...");
    auto hint = std::dynamic_pointer_cast<UILabel>(driver().findText("说点什么..."));
    ASSERT_NE(hint, nullptr);
    grow->internalTextView()->becomeFirstResponder();
    grow->internalTextView()->insertText("a");
    EXPECT_TRUE(hint->isHidden());
    grow->internalTextView()->deleteBackward();
    EXPECT_FALSE(hint->isHidden());
}

TEST_F(GrowingTest, PasteHooksOfferAndTakeOverPaste) {
    auto inner = grow->internalTextView();
    inner->becomeFirstResponder();
    bool pictureOnPasteboard = false;
    bool hookTakesIt = false;
    int hookCalls = 0;
    inner->canPasteHook = [&] { return pictureOnPasteboard; };
    inner->pasteHook = [&] { ++hookCalls; return hookTakesIt; };
    bool before = inner->canPerformAction("paste:", nullptr);
    pictureOnPasteboard = true;
    EXPECT_TRUE(inner->canPerformAction("paste:", nullptr));
    pictureOnPasteboard = false;
    EXPECT_EQ(inner->canPerformAction("paste:", nullptr), before);

    hookTakesIt = true;
    inner->paste(std::string("text"));
    EXPECT_EQ(grow->text(), "");
    hookTakesIt = false;
    inner->paste(std::string("text"));
    EXPECT_EQ(grow->text(), "text");
    EXPECT_EQ(hookCalls, 2);
}

TEST_F(GrowingTest, GrowingKeepsTextBeingComposed) {
    auto inner = grow->internalTextView();
    ASSERT_TRUE(inner->becomeFirstResponder());
    inner->insertText("1\n2");
    inner->setMarkedText("ni", {2, 0});
    grow->refreshHeight();
    ASSERT_TRUE(inner->markedTextRange().has_value());
    EXPECT_EQ(grow->text(), "1\n2ni");
    inner->unmarkText();
    EXPECT_EQ(grow->text(), "1\n2ni");
}
