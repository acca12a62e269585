// The chat input bar: its items and states, the heights it reports for the keyboard and the
// panels, the text rules (return sends, one backspace per emoticon name, pasted pictures) and
// the hold-to-talk button's events.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Utf16.h"
#include "platform/device/UIPasteboard.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/im/LCChatToolView.h"
#include "tests/support/ui/ScreenTest.h"

namespace {
// Places the bar as a chat screen does: its visible part at the bottom of the screen.
class ToolDelegate : public LCChatToolViewDelegate {
public:
    std::vector<double> heights;
    std::vector<std::pair<unsigned long, unsigned long>> states;
    std::vector<std::pair<unsigned long, std::shared_ptr<Object>>> actions;
    std::vector<UIControlEvents> events;
    std::optional<bool> allowChanges;
    double screenHeight = 667;

    void toolViewStateChanged(LCChatToolView&, unsigned long state, unsigned long from) override { states.push_back({state, from}); }
    void toolViewVisibleHeightWillChangeTo(LCChatToolView& view, double height) override {
        heights.push_back(height);
        CGRect frame = view.frame();
        frame.origin.y = (view.superview() ? view.superview()->bounds().size.height : screenHeight) - height;
        view.setFrame(frame);
    }
    void toolViewAction(LCChatToolView&, unsigned long action, const std::shared_ptr<Object>& object) override {
        actions.push_back({action, object});
    }
    void toolViewRecorderButtonTouchEventsHandler(LCChatToolView&, LCChatRecorderButton&, UIControlEvents event) override {
        events.push_back(event);
    }
    std::optional<bool> toolViewShouldChangeTextInRange(GrowingTextView&, NSRange, const std::string&) override { return allowChanges; }
};

Json keyboardRect(CGRect r) { return Json::array({r.origin.x, r.origin.y, r.size.width, r.size.height}); }

class ChatToolViewTest : public ScreenWidthTest<ScreenTest> {
protected:
    std::shared_ptr<ToolDelegate> delegate = std::make_shared<ToolDelegate>();

    std::shared_ptr<LCChatToolView> bar(bool showMore = true) {
        delegate->screenHeight = ScreenHarness::screenSizeForWidth(screenWidth()).height;
        auto view = LCChatToolView::create(screenWidth(), delegate, showMore);
        navigation()->topViewController()->view()->addSubview(view);
        view->layoutIfNeeded();   // as the screen's first layout pass: the toolbar puts its items' views in place
        return view;
    }
    // The bar's emoticon keyboard, by its mark.
    std::shared_ptr<LCChatToolEmoticonContentView> emoticons(const std::shared_ptr<LCChatToolView>& view,
                                                             CallSite where = CallSite::here()) {
        return driver().find(LCChatToolIds::emoticons, view, where);
    }
    std::shared_ptr<GrowingInternalTextView> input(const std::shared_ptr<LCChatToolView>& view) {
        return driver().find(LCChatToolIds::textView, view)->internalTextView();
    }
    void postKeyboard(CGRect begin, CGRect end) {
        NSNotificationCenter::defaultCenter().post(UIKeyboardWillChangeFrameNotification, nullptr,
                                                   Json{{UIKeyboardFrameBeginUserInfoKey, keyboardRect(begin)},
                                                        {UIKeyboardFrameEndUserInfoKey, keyboardRect(end)},
                                                        {UIKeyboardAnimationDurationUserInfoKey, 0.25},
                                                        {UIKeyboardAnimationCurveUserInfoKey, 7}});
        advance(0.3);
    }
    std::vector<NSInteger> itemTags(const std::shared_ptr<LCChatToolView>& view) {
        std::vector<NSInteger> tags;
        for (const auto& item : driver().find(LCChatToolIds::toolbar, view)->items()) tags.push_back(item->isSpace() ? -1 : item->tag);
        return tags;
    }
};
}  // namespace

TEST_P(ChatToolViewTest, ItemsAndSizesFollowTheMoreButtonAndTheScreenWidth) {
    const CGFloat width = screenWidth();
    auto withMore = bar(true);
    EXPECT_EQ(withMore->frame().size.height, 260);
    EXPECT_EQ(itemTags(withMore), (std::vector<NSInteger>{-1, 102, -1, 100, -1, 101, 103}));
    EXPECT_EQ(driver().find(LCChatToolIds::textView, withMore)->frame().size.width, width - 120);
    EXPECT_EQ(withMore->barItemRecorderButton->customView->frame().size, (CGSize{width - 116, 34}));
    EXPECT_EQ(withMore->recorderButton()->frame(), (CGRect{7, 0, width - 130, 34}));
    EXPECT_EQ(driver().find(LCChatToolIds::contentView, withMore)->frame(), (CGRect{0, 44, width, 216}));
    // The first showing tells the delegate where to put the bar: the toolbar alone.
    EXPECT_EQ(delegate->heights, (std::vector<double>{44}));

    auto withoutMore = bar(false);
    EXPECT_EQ(itemTags(withoutMore), (std::vector<NSInteger>{-1, 102, -1, 100, -1, 101}));
    EXPECT_EQ(driver().find(LCChatToolIds::textView, withoutMore)->frame().size.width, width - 100);
    EXPECT_EQ(withoutMore->barItemRecorderButton->customView->frame().size.width, width - 72);
    EXPECT_FALSE(withoutMore->barItemMoreAction);

    // The more panel's slots: three with pictures and titles, spaced evenly across the width.
    withMore->moreActionContentView->layoutIfNeeded();
    const double gap = (width - 240) / 5;
    auto slot = withMore->moreActionContentView->viewWithTag(101);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->frame(), (CGRect{gap + (gap + 60), 20, 60, 60}));
    auto label = std::dynamic_pointer_cast<UILabel>(withMore->moreActionContentView->viewWithTag(201));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "照片");
    EXPECT_EQ(label->frame(), (CGRect{gap + (gap + 60) - 7, 85, 75, 24}));
    auto empty = std::dynamic_pointer_cast<UILabel>(withMore->moreActionContentView->viewWithTag(207));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), "");
}

TEST_P(ChatToolViewTest, KeyboardFramesShowAndHideByTheirMovement) {
    auto view = bar();
    const CGFloat h = delegate->screenHeight;
    view->setState(2);   // voice: the keyboard showing brings the text state back
    postKeyboard({0, h - 216, screenWidth(), 216}, {0, h - 216, screenWidth(), 216});   // unchanged frame: shown
    EXPECT_TRUE(view->isKeyboardVisible());
    EXPECT_EQ(view->state(), 0u);
    EXPECT_EQ(view->visibleHeight(), 216 + 44);

    postKeyboard({0, h - 216, screenWidth(), 216}, {0, h - 216 + 44, screenWidth(), 216});   // 44 lower: still up
    EXPECT_TRUE(view->isKeyboardVisible());
    postKeyboard({0, h - 216, screenWidth(), 216}, {0, h - 216 + 45, screenWidth(), 216});   // 45 lower: down
    EXPECT_FALSE(view->isKeyboardVisible());
    EXPECT_EQ(view->visibleHeight(), 44);
}

TEST_P(ChatToolViewTest, TheEmoticonItemLetsTheKeyboardGoDownThenOpensThePanel) {
    auto view = bar();
    ASSERT_TRUE(driver().find(LCChatToolIds::textView, view)->becomeFirstResponder());
    advance(0.3);
    EXPECT_EQ(view->visibleHeight(), 216 + 44);
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::emoticonButton, view)));
    advance(0.3);
    EXPECT_FALSE(UIKeyboard::isVisible());
    EXPECT_EQ(view->state(), 1u);
    EXPECT_EQ(view->visibleHeight(), 260);
    EXPECT_EQ(itemTags(view)[5], 101);
    EXPECT_EQ(driver().find(LCChatToolIds::toolbar, view)->items()[5], view->barItemEmoticonKeyboard);

    // The more item lays its panel over the emoticon keyboard; the emoticon item takes it off.
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::moreButton, view)));
    EXPECT_EQ(view->state(), 3u);
    EXPECT_EQ(driver().find(LCChatToolIds::moreActions, view)->superview(), driver().find(LCChatToolIds::contentView, view));
    for (NSInteger tag : {100, 101, 102, 103}) ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::moreActions, view)->viewWithTag(tag)));
    ASSERT_EQ(delegate->actions.size(), 3u);
    EXPECT_EQ(delegate->actions[0].first, 3u);
    EXPECT_EQ(delegate->actions[1].first, 2u);
    EXPECT_EQ(delegate->actions[2].first, 5u);
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::emoticonButton, view)));
    EXPECT_TRUE(driver().findAll(LCChatToolIds::moreActions, view).empty());

    // Resigning an open panel goes back to text with the toolbar alone.
    EXPECT_TRUE(view->resign());
    advance(0.3);
    EXPECT_EQ(view->state(), 0u);
    EXPECT_EQ(view->visibleHeight(), 44);
    EXPECT_FALSE(view->resign());
    EXPECT_EQ(delegate->states.back(), (std::pair<unsigned long, unsigned long>{0, 1}));
}

TEST_P(ChatToolViewTest, VoiceTakesTheToolbarBackTo44AndTextBringsTheGrownHeightBack) {
    auto view = bar();
    auto field = input(view);
    driver().type(field, "第一行");
    const double oneLine = view->toolbarHeight();
    EXPECT_EQ(oneLine, 44);
    field->setSelectedRange({Utf16::length(field->text()), 0});
    driver().type(field, "很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长的第二行");
    advance(0.3);
    const double grown = view->toolbarHeight();
    EXPECT_GT(grown, oneLine);
    EXPECT_EQ(view->toolbarHeightForInputTextState, grown);
    EXPECT_EQ(view->frame().size.height, grown + 216);
    EXPECT_EQ(driver().find(LCChatToolIds::contentView, view)->frame().origin.y, grown);

    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::voiceButton, view)));
    EXPECT_EQ(view->state(), 2u);
    EXPECT_EQ(view->toolbarHeight(), 44);
    EXPECT_EQ(driver().find(LCChatToolIds::toolbar, view)->items()[3], view->barItemRecorderButton);
    EXPECT_TRUE(driver().findText("按住 说话"));
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::voiceKeyboardButton, view)));
    EXPECT_EQ(view->state(), 0u);
    EXPECT_EQ(view->toolbarHeight(), grown);
    EXPECT_TRUE(driver().find(LCChatToolIds::textView, view)->isEditing());
}

TEST_P(ChatToolViewTest, ReturnSendsWithoutANewlineAndTheFieldKeepsItsText) {
    auto view = bar();
    auto field = input(view);
    EXPECT_EQ(field->returnKeyType, UIReturnKeyType::Send);
    EXPECT_TRUE(field->enablesReturnKeyAutomatically);
    EXPECT_FALSE(emoticons(view)->sendButton->isEnabled());
    driver().type(field, " hi ");
    EXPECT_TRUE(emoticons(view)->sendButton->isEnabled());
    driver().pressReturn(field);
    EXPECT_EQ(field->text(), " hi ");
    ASSERT_EQ(delegate->actions.size(), 1u);
    EXPECT_EQ(delegate->actions[0].first, 0u);
    EXPECT_FALSE(delegate->actions[0].second);

    // The delegate may refuse a change.
    delegate->allowChanges = false;
    EXPECT_EQ(driver().type(field, "x"), 0u);
    EXPECT_EQ(field->text(), " hi ");
}

TEST_P(ChatToolViewTest, BackspaceRemovesAWholeEmoticonNameButNotWhileComposing) {
    auto view = bar();
    auto field = input(view);
    driver().type(field, "好");
    view->emoticonContentViewDidSelectEmoticon(*emoticons(view), "[微笑]");
    EXPECT_EQ(field->text(), "好[微笑]");
    EXPECT_TRUE(emoticons(view)->sendButton->isEnabled());
    driver().deleteBackward(field);
    EXPECT_EQ(field->text(), "好");
    EXPECT_EQ(field->selectedRange(), (NSRange{1, 0}));

    // A stray "]" after an earlier name goes alone.
    view->replaceStringInTextView("[大笑]a]");
    driver().deleteBackward(field);
    EXPECT_EQ(field->text(), "好[大笑]a");
    // The emoticon keyboard's delete key works the same way.
    field->setSelectedRange({4, 0});   // right after "[大笑"... not a name end: one character
    view->emoticonContentViewDeleteBackward(*emoticons(view));
    EXPECT_EQ(field->text(), "好[大]a");

    // Choosing an emoticon over a selection replaces it and puts the caret after the name.
    field->setText("abcdef");
    field->setSelectedRange({1, 3});
    view->emoticonContentViewDidSelectEmoticon(*emoticons(view), "[流泪]");
    EXPECT_EQ(field->text(), "a[流泪]ef");
    EXPECT_EQ(field->selectedRange(), (NSRange{5, 0}));
    driver().deleteBackward(field);
    EXPECT_EQ(field->text(), "aef");

    // An input method composing "ni" deletes its own letters one by one.
    field->setText("[微笑]");
    field->setSelectedRange({4, 0});
    ASSERT_TRUE(driver().setMarkedTextInFocused("n"));
    ASSERT_TRUE(field->markedTextRange());
    driver().deleteBackward(field);
    EXPECT_EQ(field->text(), "[微笑]");
}

TEST_P(ChatToolViewTest, TheEmoticonKeyboardTypesNamesAndDeletesThemWhole) {
    auto view = bar();
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::emoticonButton, view)));
    advance(0.3);
    auto page = emoticons(view)->swipeView->itemViewAtIndex(0);
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tap(page->viewWithTag(100)));
    ASSERT_TRUE(driver().tap(page->viewWithTag(101)));
    EXPECT_EQ(driver().find(LCChatToolIds::textView, view)->text(), "[微笑][大笑]");
    EXPECT_TRUE(emoticons(view)->sendButton->isEnabled());
    ASSERT_TRUE(driver().tap(page->viewWithTag(99)));
    EXPECT_EQ(driver().find(LCChatToolIds::textView, view)->text(), "[微笑]");
    ASSERT_TRUE(driver().tap(emoticons(view)->sendButton));
    ASSERT_EQ(delegate->actions.size(), 1u);
    EXPECT_EQ(delegate->actions[0].first, 0u);
    ASSERT_TRUE(driver().tap(page->viewWithTag(99)));
    EXPECT_EQ(driver().find(LCChatToolIds::textView, view)->text(), "");
    EXPECT_FALSE(emoticons(view)->sendButton->isEnabled());
}

TEST_P(ChatToolViewTest, APastedPictureGoesToTheDelegateAndInsertsNoText) {
    auto view = bar();
    auto field = input(view);
    ASSERT_TRUE(driver().find(LCChatToolIds::textView, view)->becomeFirstResponder());
    auto board = UIPasteboard::generalPasteboard();
    auto picture = UIImage_Color::imageWithColor(UIColor::redColor(), {30, 20});
    board->setImage(picture);
    EXPECT_TRUE(field->canPerformAction("paste:", nullptr));
    field->paste(std::nullopt);
    runUntil([&] { return !delegate->actions.empty(); });
    ASSERT_EQ(delegate->actions.size(), 1u);
    EXPECT_EQ(delegate->actions[0].first, 1u);
    EXPECT_EQ(delegate->actions[0].second, picture);
    EXPECT_EQ(field->text(), "");

    // Text on the pasteboard is pasted as text.
    board->setString("你好");
    EXPECT_FALSE(view->pasteboardImageTypes().empty());
    field->paste(board->string());
    EXPECT_EQ(field->text(), "你好");
    runUntilIdle();
    EXPECT_EQ(delegate->actions.size(), 1u);
}

TEST_P(ChatToolViewTest, HoldingToTalkDisablesTheOtherItemsUntilRelease) {
    auto view = bar();
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::voiceButton, view)));
    auto button = driver().find(LCChatToolIds::recorderButton, view);
    auto keyboardItem = std::dynamic_pointer_cast<UIControl>(driver().find(LCChatToolIds::voiceKeyboardButton, view));
    auto emoticonItem = std::dynamic_pointer_cast<UIControl>(driver().find(LCChatToolIds::emoticonButton, view));
    auto moreItem = std::dynamic_pointer_cast<UIControl>(driver().find(LCChatToolIds::moreButton, view));

    auto touch = driver().beginTouch(button->convertPoint(CGPoint{20, 17}, nullptr), 1);
    driver().send({touch});
    EXPECT_FALSE(keyboardItem->isEnabled());
    EXPECT_FALSE(emoticonItem->isEnabled());
    EXPECT_FALSE(moreItem->isEnabled());
    EXPECT_FALSE(view->barItemEmoticon->enabled);
    EXPECT_EQ(button->currentTitle(), "松开 结束");
    driver().endTouch(touch);
    driver().send({touch});
    EXPECT_TRUE(keyboardItem->isEnabled());
    EXPECT_TRUE(emoticonItem->isEnabled());
    EXPECT_TRUE(moreItem->isEnabled());
    // A release inside also reports a drag back in, before the release itself.
    ASSERT_GE(delegate->events.size(), 3u);
    EXPECT_EQ(delegate->events.front(), UIControlEventTouchDown);
    EXPECT_EQ(delegate->events[delegate->events.size() - 2], UIControlEventTouchDragEnter);
    EXPECT_EQ(delegate->events.back(), UIControlEventTouchUpInside);

    // Sliding far off and releasing there: drag-exit, then touch-up-outside, items back.
    delegate->events.clear();
    const CGPoint start = button->convertPoint(CGPoint{20, 17}, nullptr);
    driver().dragAlong({start, {start.x, start.y - 150}, {start.x, start.y - 160}});
    EXPECT_NE(std::find(delegate->events.begin(), delegate->events.end(), UIControlEventTouchDragExit), delegate->events.end());
    EXPECT_EQ(delegate->events.back(), UIControlEventTouchUpOutside);
    EXPECT_TRUE(emoticonItem->isEnabled());
}

TEST_P(ChatToolViewTest, TheFourStatesAsShown) {
    auto view = bar();
    driver().type(input(view), "今天的配音作业[微笑]");
    view->resign();
    advance(0.3);
    screenshot("chat-toolbar-text-" + std::to_string(int(screenWidth())));
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::emoticonButton, view)));
    advance(0.3);
    screenshot("chat-toolbar-emoticon-" + std::to_string(int(screenWidth())));
    ASSERT_TRUE(driver().tap(emoticons(view)->tabView->viewWithTag(101)));
    EXPECT_EQ(emoticons(view)->tabViewSelectedIndex(), 1);
    screenshot("chat-toolbar-emoji-" + std::to_string(int(screenWidth())));
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::voiceButton, view)));
    advance(0.3);
    screenshot("chat-toolbar-voice-" + std::to_string(int(screenWidth())));
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::moreButton, view)));
    advance(0.3);
    EXPECT_EQ(view->visibleHeight(), 260);
    screenshot("chat-toolbar-more-" + std::to_string(int(screenWidth())));
}

INSTANTIATE_TEST_SUITE_P(Widths, ChatToolViewTest, kScreenWidths);
