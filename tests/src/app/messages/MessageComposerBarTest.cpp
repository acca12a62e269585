// The assistant chat's input bar: modes, the keyboard's lift, the emoticon panel's places and
// keys, and a tap above the bar.
#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextView.h"
#include "src/app/messages/MessageComposerBar.h"
#include "src/app/messages/QMMipoChatViewController.h"
#include "src/works/views/AudioRecordButton.h"
#include "src/app/api/QMAppEndpoints.h"
#include "tests/src/app/messages/MessagesTestSupport.h"
#include "tests/support/ui/ScreenHarness.h"

namespace {
class ComposerBarTest : public MessagesTest {
protected:
    std::shared_ptr<QMMipoChatViewController> openChat() {
        const auto before = api().count(QMAppEndpoints::chatMessages);
        logIn("1001");
        api().on(QMAppEndpoints::chatMessages, FakeApiServer::envelope(1, "", Json::array()));
        auto chat = push<QMMipoChatViewController>();
        EXPECT_TRUE(waitForRequest("messages_msg_system", before + 1));
        driver().advance(0.5);
        EXPECT_TRUE(driver().tapText("问题反馈"));
        driver().advance(0.5);
        return chat;
    }
    CGFloat barTop(const std::shared_ptr<QMMipoChatViewController>& chat) {
        return driver().find(QMMipoChatIds::composer, chat)->convertPoint({0, 0}, nullptr).y;
    }
    std::shared_ptr<UIButton> faceKey(const std::shared_ptr<MessageComposerBar>& bar, int code) {
        return std::dynamic_pointer_cast<UIButton>(driver().find(QMComposerBarIds::facePages, bar)->viewWithTag(code));
    }
};

class ComposerBarWidthTest : public ScreenWidthTest<ComposerBarTest> {};
}  // namespace

TEST_F(ComposerBarTest, ModesToggleBetweenTextVoiceAndThePanel) {
    auto chat = openChat();
    auto bar = driver().find(QMMipoChatIds::composer, chat);
    const CGFloat H = 667;
    EXPECT_EQ(barTop(chat), H - 50);
    ASSERT_TRUE(driver().tap(driver().find(QMComposerBarIds::faceButton, bar)));
    driver().advance(0.5);
    EXPECT_EQ(bar->stadus(), 2);
    EXPECT_FALSE(driver().find(QMComposerBarIds::facePanel, bar)->isHidden());
    EXPECT_EQ(barTop(chat), H - 266);
    screenshot("mipo_chat_emoticon_panel");
    // The emoticon button again: text mode with the keyboard.
    ASSERT_TRUE(driver().tap(driver().find(QMComposerBarIds::faceButton, bar)));
    driver().advance(0.5);
    EXPECT_EQ(bar->stadus(), 0);
    EXPECT_TRUE(driver().find(QMComposerBarIds::text, bar)->isFirstResponder());
    EXPECT_TRUE(driver().find(QMComposerBarIds::facePanel, bar)->isHidden());
    // The voice button while the keyboard is up: keyboard gone, the bar back to its row.
    ASSERT_TRUE(driver().tap(driver().find(QMComposerBarIds::voiceButton, bar)));
    driver().advance(0.5);
    EXPECT_EQ(bar->stadus(), 1);
    EXPECT_FALSE(driver().find(QMComposerBarIds::text, bar)->isFirstResponder());
    EXPECT_FALSE(driver().find(QMComposerBarIds::holdToTalk, bar)->isHidden());
    EXPECT_TRUE(driver().find(QMComposerBarIds::text, bar)->isHidden());
    EXPECT_EQ(barTop(chat), H - 50);
    ASSERT_TRUE(driver().tap(driver().find(QMComposerBarIds::voiceButton, bar)));
    driver().advance(0.5);
    EXPECT_EQ(bar->stadus(), 0);
    EXPECT_FALSE(driver().find(QMComposerBarIds::text, bar)->isHidden());
}

TEST_F(ComposerBarTest, AKeyboardTallerThanThePanelLiftsTheBarFurther) {
    auto chat = openChat();
    auto bar = driver().find(QMMipoChatIds::composer, chat);
    for (CGFloat keyboard : {258.0, 216.0}) {
        SCOPED_TRACE(keyboard);
        driver().find(QMComposerBarIds::text, bar)->becomeFirstResponder();
        driver().showKeyboard(keyboard);
        driver().advance(1);
        EXPECT_EQ(barTop(chat), 667 - (keyboard > 216 ? 308 : 266));
        EXPECT_EQ(bar->currentPositionY, 266);
        driver().dismissKeyboard();
        driver().advance(1);
        EXPECT_EQ(barTop(chat), 667 - 50);
    }
}

TEST_F(ComposerBarTest, DeleteRemovesWholeEmoticonNamesAndTheSendKeySendsAsTyped) {
    auto chat = openChat();
    auto bar = driver().find(QMMipoChatIds::composer, chat);
    struct Case {
        const char* text;
        const char* left;
    } cases[] = {{"ab[微笑]", "ab"}, {"x]", ""}, {"ab", "a"}, {"", ""}, {"你好", "你"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        driver().find(QMComposerBarIds::text, bar)->setText(c.text);
        bar->deleteButtonTapped();
        EXPECT_EQ(driver().find(QMComposerBarIds::text, bar)->text(), c.left);
    }
    // Emoticon keys append their names; code 1 is the first of page one.
    driver().find(QMComposerBarIds::text, bar)->setText("hi");
    ASSERT_TRUE(driver().tap(driver().find(QMComposerBarIds::faceButton, bar)));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tap(faceKey(bar, 1)));
    EXPECT_EQ(driver().find(QMComposerBarIds::text, bar)->text(), "hi[微笑]");
    std::vector<Json> sent;
    bar->setMessageComposer_SendBlock([&](const Json& message) { sent.push_back(message); });
    driver().find(QMComposerBarIds::text, bar)->setText("");
    bar->sendButtonTapped();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Json{{"type", "text"}, {"url", ""}, {"message", ""}}));
}

TEST_F(ComposerBarTest, ATapAboveTheBarClosesTheKeyboardAndStillReachesTheList) {
    auto chat = openChat();
    auto bar = driver().find(QMMipoChatIds::composer, chat);
    driver().type(driver().find(QMComposerBarIds::text, bar), "x");
    driver().advance(1);
    EXPECT_EQ(barTop(chat), 667 - 266);
    // A drag on the list above the bar: the keyboard goes and the list still takes the touch.
    bool listTouched = false;
    auto watch = std::make_shared<UITapGestureRecognizer>();
    watch->addAction([&] { listTouched = true; });
    driver().find(QMMipoChatIds::messages, chat)->addGestureRecognizer(watch);
    driver().tapAt({200, 200});
    driver().advance(1);
    EXPECT_TRUE(listTouched);
    EXPECT_FALSE(driver().find(QMComposerBarIds::text, bar)->isFirstResponder());
    EXPECT_EQ(barTop(chat), 667 - 50);

    // With the panel open the bar collapses but keeps its mode.
    ASSERT_TRUE(driver().tap(driver().find(QMComposerBarIds::faceButton, bar)));
    driver().advance(0.5);
    driver().tapAt({200, 200});
    driver().advance(1);
    EXPECT_EQ(barTop(chat), 667 - 50);
    EXPECT_EQ(bar->stadus(), 2);
    EXPECT_TRUE(driver().find(QMComposerBarIds::faceButton, bar)->isSelected());
}

TEST_P(ComposerBarWidthTest, EmoticonKeysSitOnFourPagesOfSevenColumns) {
    auto chat = openChat();
    auto bar = driver().find(QMMipoChatIds::composer, chat);
    const CGFloat W = screenWidth();
    const CGFloat F = (W - 320) / 7;
    for (int column = 0; column < 7; ++column) {
        auto key = faceKey(bar, column + 1);
        ASSERT_TRUE(key);
        EXPECT_DOUBLE_EQ(key->frame().origin.x, F + column * (F + 44) + 6);
        EXPECT_EQ(key->frame().origin.y, 8);
    }
    if (W == 320) { EXPECT_EQ(faceKey(bar, 7)->frame().origin.x, 270); }
    EXPECT_DOUBLE_EQ(faceKey(bar, 29)->frame().origin.x, W + F + 6);
    EXPECT_EQ(faceKey(bar, 29)->frame().origin.y, 8);
    EXPECT_DOUBLE_EQ(faceKey(bar, 85)->frame().origin.x, 3 * W + F + 6);
    EXPECT_EQ(faceKey(bar, 28)->frame().origin.y, 8 + 44 * 3);
    EXPECT_EQ(driver().find(QMComposerBarIds::facePages, bar)->contentSize().width, 4 * W);
}

INSTANTIATE_TEST_SUITE_P(Widths, ComposerBarWidthTest, ::testing::Values(320.0, 375.0));
