// A text chat with a sample teacher through the launched app, as a learner has it: the teachers
// tab, a teacher's page and a call to her; the call screen's message button opens the chat over
// the call, where a line is typed into the input bar and sent with a tap, the learner's bubble
// shows, and the teacher's answer arrives over the call kit's connection to the demo server.
// After the call her conversation is on the messages tab (私信, 外教消息), and a second line sent
// there is answered too. Drawn at 375 and 320 points.
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "tests/tools/demo-server/DemoAppFixture.h"

#include "platform/device/DeviceInfo.h"
#include "platform/media/AVAudioSession.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/teacherchat/BVInputTextView.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "src/teacherchat/BVTextChatViewController.h"
#include "src/teachers/calls/BVVideoTalkLogicHandler.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"

namespace {

class DemoTeacherChatTest : public DemoAppFixture, public ::testing::WithParamInterface<CGFloat> {
protected:
    CGFloat screenWidth() const override { return GetParam(); }
    void SetUp() override {
        DemoAppFixture::SetUp();
        if (HasFatalFailure()) return;
        // The teacher answers a moment after a message (the demo server's own time).
        server_->setTeacherTimes(0.05, 0.2);
        AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Granted);
        DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusAuthorized);
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    }
    std::string name(const std::string& what) const { return what + "_" + std::to_string(int(GetParam())); }

    // A line typed into the chat's input bar and sent with a tap on its send button; the
    // learner's bubble shows it.
    void send(const std::shared_ptr<BVTextChatDetailManager>& chat, const std::string& line) {
        auto input = chat->inputTextView;
        ASSERT_TRUE(driver().isVisible(input->chatTextView));
        ASSERT_TRUE(driver().isVisible(input->sendButton));
        EXPECT_FALSE(input->sendButton->isEnabled()) << "nothing typed, nothing to send";
        ASSERT_EQ(driver().type(input->chatTextView, line), line.size());
        EXPECT_TRUE(input->sendButton->isEnabled());
        ASSERT_TRUE(driver().tap(input->sendButton));
        EXPECT_EQ(input->chatTextView->text(), "") << "the input bar is emptied after the send";
        ASSERT_TRUE(waitForText(line)) << "the learner's message did not show";
    }
    // The teacher's answer shows in a bubble of her own, on the left of the learner's.
    // `rows`: the conversation's rows once she has answered.
    void expectAnswer(const std::shared_ptr<BVTextChatDetailManager>& chat, const std::string& words, std::size_t rows) {
        auto answer = waitForTextContaining(words);
        ASSERT_TRUE(answer) << "the teacher's answer did not show";
        EXPECT_NE(UIDriver::textOf(*answer).find("free trial"), std::string::npos) << UIDriver::textOf(*answer);
        driver().dismissKeyboard();
        settleScreen();
        const auto& messages = chat->messages();
        ASSERT_EQ(messages.size(), rows);
        EXPECT_TRUE(messages[rows - 2].isMy);
        EXPECT_FALSE(messages[rows - 1].isMy);
        auto mine = waitForText(messages[rows - 2].content);
        ASSERT_TRUE(mine);
        const CGRect mineFrame = mine->convertRect(mine->bounds(), nullptr);
        const CGRect answerFrame = answer->convertRect(answer->bounds(), nullptr);
        EXPECT_LT(answerFrame.origin.x, 100);
        EXPECT_GT(CGRectGetMaxX(mineFrame), screenWidth() - 100);
        EXPECT_LE(CGRectGetMaxX(mineFrame), screenWidth());
        EXPECT_LE(CGRectGetMaxX(answerFrame), screenWidth());
    }
};

}  // namespace

TEST_P(DemoTeacherChatTest, ALearnerWritesToASampleTeacherDuringACallAndAgainFromHerMessages) {
    ASSERT_NO_FATAL_FAILURE(launchApp());
    ASSERT_NO_FATAL_FAILURE(logInThroughProfile(1));   // Lucy, 12.50 in her wallet

    // The teachers tab, Emma Wilson's page and its call button.
    ASSERT_TRUE(tapTab("排行榜") || tapTab("学习"));
    ASSERT_NO_FATAL_FAILURE(closePopUps());
    ASSERT_TRUE(tapOn("Emma Wilson"));
    auto page = waitForScreen<BVForeignTeacherInfoViewController>();
    ASSERT_TRUE(page) << "the teacher's page did not open";
    ASSERT_TRUE(runUntil([&] { return page->chatButton && page->teacherDetailDataModel; }, 30));
    ASSERT_TRUE(driver().tap(page->chatButton));
    settleScreen();
    // Four minutes are bought with the wallet: the page asks first, and the learner goes on.
    ASSERT_TRUE(tapOn("继续通话"));
    std::shared_ptr<CallingViewController> call;
    ASSERT_TRUE(runUntil(
        [&] {
            advance(0.2);
            return (call = CallingViewControllerCurrent()) && call->sessState == 7;
        },
        60))
        << "the call was not answered";
    settleScreen();

    // A tap on her video brings the call's buttons; its message button opens the chat over the call.
    driver().tapAt({screenWidth() / 2, 150});
    settleScreen();
    auto messageButton = driver().find([](const UIView& v) { return v.accessibilityIdentifier == "callMessageButton"; });
    ASSERT_TRUE(messageButton && driver().isVisible(messageButton));
    ASSERT_TRUE(driver().tap(messageButton));
    std::shared_ptr<BVTextChatDetailManager> overCall;
    ASSERT_TRUE(runUntil(
        [&] {
            advance(0.2);
            overCall = page->videoTalkLogicHandler
                           ? std::dynamic_pointer_cast<BVTextChatDetailManager>(page->videoTalkLogicHandler->textChatVCInVideoTalkMode)
                           : nullptr;
            return overCall && overCall->inputTextView && overCall->chatListModel();
        },
        30));
    settleScreen();
    const std::string first = "Hello Emma, can you hear me?";
    ASSERT_NO_FATAL_FAILURE(send(overCall, first));
    ASSERT_NO_FATAL_FAILURE(expectAnswer(overCall, "nice to meet you", 2));
    picture(name("demo_teacher_chat_over_call"));

    // The chat closed, the call hung up with its red button.
    ASSERT_TRUE(driver().tap(overCall->closeButton));
    settleScreen();
    driver().tapAt({screenWidth() / 2, 150});
    settleScreen();
    auto hangUp = driver().find([](const UIView& v) { return v.accessibilityIdentifier == "callDecline"; });
    ASSERT_TRUE(hangUp && driver().isVisible(hangUp));
    ASSERT_TRUE(driver().tap(hangUp));
    call.reset();
    // A call this short ends without a bill: the learner is back on her page.
    ASSERT_TRUE(runUntil(
        [&] {
            advance(0.5);
            return !CallingViewControllerCurrent() && !page->presentedViewController() && top<BVForeignTeacherInfoViewController>() == page;
        },
        60));
    settleScreen();

    // The messages tab, its private letters and the teachers' page of them: her conversation.
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(tapTab("消息"));
    ASSERT_TRUE(tapOn("私信"));
    ASSERT_TRUE(tapSegment("外教消息"));
    ASSERT_TRUE(tapOn("Emma Wilson"));
    auto chat = waitForScreen<BVTextChatViewController>();
    ASSERT_TRUE(chat) << "her conversation did not open";
    EXPECT_EQ(chat->title(), "Emma Wilson");
    auto manager = chat->textChatDetailManager();
    ASSERT_TRUE(manager && manager->inputTextView);
    // The conversation over the call is kept, with the call's own row after it.
    const std::size_t before = manager->messages().size();
    ASSERT_EQ(before, 3u);
    EXPECT_EQ(manager->messages()[1].content.substr(0, 5), "Hi! I");
    EXPECT_EQ(manager->messages()[2].messageType, 3);
    const std::string second = "Great, thank you! See you soon.";
    ASSERT_NO_FATAL_FAILURE(send(manager, second));
    ASSERT_NO_FATAL_FAILURE(expectAnswer(manager, "Thanks for your message", before + 2));
    picture(name("demo_teacher_chat"));
}

INSTANTIATE_TEST_SUITE_P(Widths, DemoTeacherChatTest, ::testing::Values(CGFloat(375), CGFloat(320)));
