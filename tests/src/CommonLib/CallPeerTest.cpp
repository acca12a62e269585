#include "platform/graphics/NSAttributedString.h"
#include "platform/media/AVAudioSession.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVCommonCreate.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallErrorViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallIncoming.h"
#include "src/CommonLib/api/Settings.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/CommonLib/QMUserVideoTalkSDK/GradientView.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"

namespace {

// The call's peer in the teacher chat, chat messages over the call, the way back from the
// chat, the skin colour, the page view, and the small helpers beside the call screen.
class CallPeerTest : public CallTest {
protected:
    void SetUp() override {
        CallTest::SetUp();
        BVChatCache::setCurrentAppUserID("1001");   // the teacher chat's store of the signed-in user
    }
    ZUINT talking() {
        const ZUINT sess = dial();
        talk(sess);
        return sess;
    }
    static std::optional<BVChatWindowModel> conversation(const std::string& uid) {
        for (const auto& w : BVChatCache::chatWindows())
            if (w.userID == uid) return w;
        return std::nullopt;
    }
    static void peerWrites(const std::string& from, const std::string& text) {
        MtcTestPeer::sendText(from, text, R"({"nickname":"Ms Wu","avatar_name":"t.png","msg_type":1})");
    }
};

TEST_F(CallPeerTest, TheCallersAndTheDialledTeachersAreKeptAsConversations) {
    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Active);
    const ZUINT in = ringIn("bv_88_3", true);
    advance(0.6);   // the screen came in and rings
    auto caller = conversation("88");
    ASSERT_TRUE(caller);
    EXPECT_EQ(caller->userUCID, "3");
    EXPECT_EQ(caller->targetIDPrefix, "bv");
    EXPECT_EQ(caller->userName, screen()->peerDisPlayName);
    EXPECT_EQ(caller->noReadCount, 0);
    screen()->declineAction();
    advance(4);
    (void)in;

    // A dial with the teacher's picture records the picture too, with that teacher: the last
    // caller's conversation keeps its own (none).
    auto model = plainCall();
    model->targetPicUrl = "http://127.0.0.1/t/77.png";
    facade().call(std::string("77"), std::string("Lin"), std::string("Mr Li"), model);
    advance(0.6);
    auto dialled = conversation("77");
    ASSERT_TRUE(dialled);
    EXPECT_EQ(dialled->userName, "Mr Li");
    EXPECT_EQ(dialled->headPicPath, "http://127.0.0.1/t/77.png");
    EXPECT_EQ(conversation("88")->headPicPath, "");
    // A later dial without a picture records no earlier one.
    screen()->declineAction();
    advance(4);
    facade().call(std::string("55"), std::string("Lin"), std::string("Ms Zhao"), plainCall());
    advance(0.6);
    EXPECT_EQ(screen()->peerHeadPicUrl, "");
}

TEST_F(CallPeerTest, AChatMessageFromThePeerShowsOverTheTalkingCall) {
    const ZUINT sess = talking();
    EXPECT_TRUE(driver().find(CallingIds::message, screen())->isHidden());
    peerWrites("bv_88_3", "see page 3");
    ASSERT_TRUE(runUntil([&] { return !driver().find(CallingIds::message, screen())->isHidden(); }));
    EXPECT_EQ(driver().find(CallingIds::message, screen())->text(), "see page 3");
    EXPECT_EQ(screen()->messageNum, 1);
    // With the controls hidden the message sits 30 points above the bottom.
    EXPECT_EQ(driver().find(CallingIds::message, screen())->frame().origin.y + driver().find(CallingIds::message, screen())->frame().size.height, 667 - 30);
    screenshot("call_screen_chat_message");

    // Another teacher's message, or one while the chat screen is open, leaves the overlay.
    peerWrites("bv_99_4", "not for this call");
    advance(0.2);
    EXPECT_EQ(driver().find(CallingIds::message, screen())->text(), "see page 3");
    BVChatCache::setCurrentTextChatTargetUserID(std::string("88"));
    peerWrites("bv_88_3", "while the chat is open");
    advance(0.2);
    EXPECT_EQ(driver().find(CallingIds::message, screen())->text(), "see page 3");

    // Back from the chat: the overlay is opaque again and the count is read anew.
    BVChatCache::setCurrentTextChatTargetUserID(std::nullopt);
    driver().find(CallingIds::message, screen())->setAlpha(0);
    NSNotificationCenter::defaultCenter().post("kTextChatIntoVideoNotification");
    EXPECT_EQ(driver().find(CallingIds::message, screen())->alpha(), 1);
    EXPECT_EQ(screen()->messageNum, BVChatCache::getNoReadCountWithUserID("88"));
    // With both cameras off the controls come back.
    screen()->hideCallView();
    screen()->bothCameraOff = true;
    NSNotificationCenter::defaultCenter().post("kTextChatIntoVideoNotification");
    EXPECT_FALSE(screen()->getCallViewHidden());
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
}

TEST_F(CallPeerTest, TheBackgroundTakesTheSkinColourAndTheScreenIsCountedAsAPage) {
    AnalyticsRecorder::reset();
    MobClick::startWithAppkey("analytics-test-key", MobClick::REALTIME, "");
    const ZUINT sess = talking();
    auto& gradient = *screen()->gradientView;
    const UIColor skin = Settings::skinColor();
    ASSERT_EQ(gradient.colorArray.size(), 2u);
    EXPECT_EQ(gradient.colorArray[1], skin);
    EXPECT_EQ(gradient.colorArray[0], Settings::colorWithBrightnessValue(skin, 0.6));
    gradient.colorArray.clear();
    MtcTestPeer::sendInfo(sess, "Video Off");   // a bar to paint
    ASSERT_TRUE(runUntil([] { return screen()->errorLineVisible(); }));
    NSNotificationCenter::defaultCenter().post(SettingsSkinColorChangedNotification);
    EXPECT_EQ(gradient.colorArray.size(), 2u);
    EXPECT_EQ(driver().find(CallErrorIds::errorButton, screen()->callErrorViewController)->backgroundColor(), skin);
    bool pageBegun = false;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "pageBegin")) pageBegun = pageBegun || e.name == "CallingViewController";
    EXPECT_TRUE(pageBegun);
}

TEST_F(CallPeerTest, TextsAreMeasuredAndTheCallScreensPlainLabelsMade) {
    const auto font = UIFont::systemFontOfSize(14);
    const CGRect one = BVCommonCreate::getRectWithText("Hi", font, 300);
    const CGRect many = BVCommonCreate::getRectWithText(std::string(200, 'w'), font, 100);
    EXPECT_GT(one.size.height, 0);
    EXPECT_LE(many.size.width, 100);
    EXPECT_GT(many.size.height, 3 * one.size.height);
    EXPECT_LE(many.size.height, 1000);

    auto label = std::make_shared<UILabel>();
    const CGSize size = BVCommonCreate::getRectWithtext("Unit 1: greetings", 17, label);
    ASSERT_TRUE(label->attributedText());
    const auto style = label->attributedText()->attributesAtIndex(0).paragraphStyle;
    ASSERT_TRUE(style);
    EXPECT_EQ(style->headIndent, 15);
    EXPECT_EQ(style->firstLineHeadIndent, 15);
    EXPECT_EQ(style->tailIndent, -15);
    EXPECT_EQ(style->paragraphSpacingBefore, 15);
    EXPECT_EQ(style->alignment, NSTextAlignment::Left);
    EXPECT_GT(size.width, 0);

    auto big = BVCommonCreate::createBigLabel();
    auto small = BVCommonCreate::createSmallLabel();
    EXPECT_EQ(big->font()->pointSize(), 14);
    EXPECT_EQ(small->font()->pointSize(), 17);
    EXPECT_EQ(big->numberOfLines(), 0);
    EXPECT_EQ(small->textAlignment(), NSTextAlignment::Center);
}

TEST_F(CallPeerTest, TheRegularCallOfferDialsOnlyFromItsButtonAndTheRingKeepsTheSessionAlive) {
    auto& app = UIApplication::sharedApplication();
    app.setOpenURLHandler([](const std::string&) { return true; }, [](const std::string&) { return true; });
    auto offer = std::make_shared<MtcCallCheckNetDelegate>();
    offer->phone = "010 5555";
    auto alert = std::make_shared<UIAlertView>("", "No network for the call", offer, std::string("Cancel"),
                                               std::vector<std::string>{"Regular Call"});
    alert->show();
    ASSERT_TRUE(driver().tapText("Cancel"));
    EXPECT_TRUE(app.openedURLs().empty());
    alert->show();
    ASSERT_TRUE(driver().tapText("Regular Call"));
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"tel:010%205555"}));

    auto ring = MtcRing::create();
    auto session = AVAudioSession::sharedInstance();
    session->injectInterruption(AVAudioSessionInterruptionType::Began);
    EXPECT_FALSE(session->isActive());
    session->injectInterruption(AVAudioSessionInterruptionType::Ended);
    EXPECT_TRUE(session->isActive());
}

}  // namespace
