// The emoticon keyboard at each phone width: its grid, pages, tabs that remember their page,
// the chosen text and delete presses handed to its delegate, and its enlarged touch areas.
#include "src/im/LCChatToolEmoticonContentView.h"

#include "platform/ui/UIControls.h"
#include "platform/ui/UIScrollView.h"
#include "src/im/api/ESEmoticonManager.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

class KeyboardListener : public LCChatToolEmoticonContentViewDelegate {
public:
    std::vector<std::string> chosen;
    int deletes = 0;
    void emoticonContentViewDidSelectEmoticon(LCChatToolEmoticonContentView&, const std::string& emoticon) override {
        chosen.push_back(emoticon);
    }
    void emoticonContentViewDeleteBackward(LCChatToolEmoticonContentView&) override { ++deletes; }
};

class EmoticonKeyboardTest : public ScreenWidthTest<ScreenTest> {
protected:
    void SetUp() override {
        ScreenWidthTest<ScreenTest>::SetUp();
        const CGFloat height = window->bounds().size.height;
        keyboard = LCChatToolEmoticonContentView::create({0, height - 216, GetParam(), 216});
        listener = std::make_shared<KeyboardListener>();
        keyboard->delegate = listener;
        window->addSubview(keyboard);
        keyboard->layoutIfNeeded();
    }
    // The slot button of the page shown now.
    std::shared_ptr<UIButton> slot(NSInteger tag) {
        auto pages = driver().find(LCChatToolEmoticonIds::pages, keyboard);
        auto page = pages->itemViewAtIndex(pages->currentItemIndex());
        return page ? std::dynamic_pointer_cast<UIButton>(page->viewWithTag(tag)) : nullptr;
    }
    NSInteger enabledSlots() {
        NSInteger n = 0;
        for (NSInteger i = 0; i < keyboard->numberEmojiOfOnePage; ++i)
            if (auto button = slot(100 + i); button && button->isEnabled()) ++n;
        return n;
    }
    void showPage(NSInteger page) {
        driver().find(LCChatToolEmoticonIds::pages, keyboard)->scrollToItemAtIndex(page, 0);
        driver().runUntilIdle();
    }
    std::shared_ptr<LCChatToolEmoticonContentView> keyboard;
    std::shared_ptr<KeyboardListener> listener;
};

TEST_P(EmoticonKeyboardTest, TheGridHasAColumnPer46PointsAndPagesEndWithTheDeleteKey) {
    struct Expected {
        NSInteger columns, picturePages, lastPageSlots, emojiPages;
    };
    const Expected e = GetParam() == 320 ? Expected{7, 5, 5, 3} : GetParam() == 375 ? Expected{8, 4, 16, 3} : Expected{9, 4, 7, 3};
    ASSERT_EQ(ESEmoticonManager::sharedManager()->QQExpressionPackage()->count(), 85u);
    EXPECT_EQ(keyboard->numberOfColumn, e.columns);
    EXPECT_EQ(keyboard->numberOfOnePage, e.columns * 3);
    EXPECT_EQ(keyboard->numberEmojiOfOnePage, e.columns * 3 - 1);
    EXPECT_EQ(driver().find(LCChatToolEmoticonIds::pages, keyboard)->numberOfItems(), e.picturePages);
    EXPECT_EQ(driver().find(LCChatToolEmoticonIds::pageDots, keyboard)->numberOfPages(), e.picturePages);
    EXPECT_EQ(enabledSlots(), keyboard->numberEmojiOfOnePage);
    auto del = slot(99);
    ASSERT_TRUE(del);
    const NSInteger last = keyboard->numberEmojiOfOnePage;
    EXPECT_EQ(del->frame(), (CGRect{double(last % e.columns) * 44 + 10, double(last / e.columns) * 45 + 20, 32, 32}));
    showPage(e.picturePages - 1);
    EXPECT_EQ(driver().find(LCChatToolEmoticonIds::pageDots, keyboard)->currentPage(), e.picturePages - 1);
    EXPECT_EQ(enabledSlots(), e.lastPageSlots);
    EXPECT_FALSE(slot(100 + e.lastPageSlots)->currentBackgroundImage());

    ASSERT_TRUE(driver().tap(driver().find(LCChatToolEmoticonIds::packageTabs, keyboard)->viewWithTag(101)));
    EXPECT_EQ(driver().find(LCChatToolEmoticonIds::pages, keyboard)->numberOfItems(), e.emojiPages);
    EXPECT_EQ(slot(100)->currentTitle(), ESEmoticonManager::sharedManager()->EmojiPackage()->emojis().front());
    EXPECT_FALSE(driver().find(LCChatToolEmoticonIds::sendButton, keyboard)->isEnabled());
    EXPECT_EQ(driver().find(LCChatToolEmoticonIds::sendButton, keyboard)->frame(), (CGRect{GetParam() - 60, 179, 60, 37}));
}

TEST_P(EmoticonKeyboardTest, TappedSlotsHandTheirTextAndTheDeleteKeyDeletes) {
    const auto package = ESEmoticonManager::sharedManager()->QQExpressionPackage();
    ASSERT_TRUE(driver().tap(slot(100)));
    showPage(1);
    ASSERT_TRUE(driver().tap(slot(102)));
    ASSERT_TRUE(driver().tap(slot(99)));
    const std::size_t second = std::size_t(keyboard->numberEmojiOfOnePage + 2);
    EXPECT_EQ(listener->chosen, (std::vector<std::string>{package->emoticons()[0]->name, package->emoticons()[second]->name}));
    EXPECT_EQ(listener->deletes, 1);

    ASSERT_TRUE(driver().tap(driver().find(LCChatToolEmoticonIds::packageTabs, keyboard)->viewWithTag(101)));
    ASSERT_TRUE(driver().tap(slot(101)));
    EXPECT_EQ(listener->chosen.back(), ESEmoticonManager::sharedManager()->EmojiPackage()->emojis()[1]);

    // A disabled slot of the last page hands nothing.
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolEmoticonIds::packageTabs, keyboard)->viewWithTag(100)));
    showPage(driver().find(LCChatToolEmoticonIds::pages, keyboard)->numberOfItems() - 1);
    keyboard->emoticonButtonHandler(100 + keyboard->numberEmojiOfOnePage - 1);
    EXPECT_EQ(listener->chosen.size(), 3u);
}

TEST_P(EmoticonKeyboardTest, EachTabComesBackOnThePageItWasLeftOn) {
    showPage(2);
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolEmoticonIds::packageTabs, keyboard)->viewWithTag(101)));
    EXPECT_EQ(keyboard->tabViewSelectedIndex(), 1);
    EXPECT_EQ(driver().find(LCChatToolEmoticonIds::pages, keyboard)->currentItemIndex(), 0);
    EXPECT_EQ(*driver().find(LCChatToolEmoticonIds::packageTabs, keyboard)->viewWithTag(101)->backgroundColor(), UIColor::colorWithRed(200 / 255.0, 200 / 255.0, 200 / 255.0, 1));
    showPage(1);
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolEmoticonIds::packageTabs, keyboard)->viewWithTag(100)));
    EXPECT_EQ(driver().find(LCChatToolEmoticonIds::pages, keyboard)->currentItemIndex(), 2);
    EXPECT_EQ(driver().find(LCChatToolEmoticonIds::pageDots, keyboard)->currentPage(), 2);
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolEmoticonIds::packageTabs, keyboard)->viewWithTag(101)));
    EXPECT_EQ(driver().find(LCChatToolEmoticonIds::pages, keyboard)->currentItemIndex(), 1);
    // The dots move the pages too.
    driver().find(LCChatToolEmoticonIds::pageDots, keyboard)->setCurrentPage(2);
    driver().find(LCChatToolEmoticonIds::pageDots, keyboard)->sendActionsForControlEvents(UIControlEventValueChanged);
    driver().advance(0.2);
    EXPECT_EQ(driver().find(LCChatToolEmoticonIds::pages, keyboard)->currentItemIndex(), 2);
}

TEST_P(EmoticonKeyboardTest, TheDeleteKeyAnswersTouchesBelowAndRightOfItsPicture) {
    auto del = slot(99);
    const CGPoint origin = del->convertPoint({0, 0}, nullptr);
    driver().tapAt({origin.x + 32 + 8, origin.y + 32 + 8});
    EXPECT_EQ(listener->deletes, 1);
    driver().tapAt({origin.x + 32 + 12, origin.y + 16});   // beyond the enlarged area
    EXPECT_EQ(listener->deletes, 1);
    auto first = slot(100);
    const CGPoint o = first->convertPoint({0, 0}, nullptr);
    driver().tapAt({o.x - 4, o.y - 4});
    EXPECT_EQ(listener->chosen.size(), 1u);
}

TEST_P(EmoticonKeyboardTest, BothTabsLookRight) {
    if (GetParam() == 414) return;
    screenshot("emoticon-keyboard-pictures-" + std::to_string(int(GetParam())));
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolEmoticonIds::packageTabs, keyboard)->viewWithTag(101)));
    screenshot("emoticon-keyboard-emoji-" + std::to_string(int(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Widths, EmoticonKeyboardTest, kScreenWidths);
}  // namespace
