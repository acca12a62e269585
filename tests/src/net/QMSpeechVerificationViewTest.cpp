// The voice-code link on its own: refused input, the wallet's code, failures, and what the
// owner hears of the countdown.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/QMSpeechVerificationView.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMSpeechCodeRequests.h"
#include "src/wallet/QMAuthCodeCountdown.h"
#include "src/net/api/QMNetEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <vector>

namespace {

class VoiceOwner : public QMSpeechVerificationViewDelegate {
public:
    std::optional<Json> params = Json{{"mobile", "13812345678"}, {"isreset", 0}, {"type", 1}};
    std::vector<std::string> heard;
    std::vector<long> remain;
    void sVerRemainTime(long seconds) override { remain.push_back(seconds); }
    void sVerStartProgress() override { heard.push_back("start"); }
    void sVerStopProgress(const std::optional<std::string>& m) override { heard.push_back(m ? "stop:" + *m : "stop"); }
    std::optional<Json> sVerParamas() override { return params; }
};

class SpeechVerificationTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        view = std::make_shared<QMSpeechVerificationView>();
        view->setFrame(CGRectMake(155, 200, 220, 35));
        top()->view()->addSubview(view);
        view->delegate = owner;
        view->sendCode = QMSpeechCodeRequests::sendPhoneCode;   // as the phone screens set it up
        view->setAvailable(true);
    }
    void TearDown() override {
        view->clear();
        ScreenTest::TearDown();
    }
    // Taps the link and confirms.
    void ask() {
        ASSERT_TRUE(driver().tap(driver().find(QMSpeechVerificationIds::link, view)));
        ASSERT_TRUE(driver().tapText("确定"));
    }
    std::shared_ptr<VoiceOwner> owner = std::make_shared<VoiceOwner>();
    std::shared_ptr<QMSpeechVerificationView> view;
};

TEST_F(SpeechVerificationTest, RefusedInputIsReportedWithoutAnAlertOrARequest) {
    struct Case {
        long codeType;
        std::optional<Json> params;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {0, Json{{"mobile", "93812345678"}}, {"stop:请填写正确的手机号码!"}},   // 11 digits starting with 9
        {0, Json{{"mobile", "1381234567"}}, {"stop:请填写正确的手机号码!"}},    // ten digits
        {0, Json::object(), {"stop:请填写正确的手机号码!"}},
        {1, Json{{"with_account", ""}}, {"stop:请填写正确的支付宝账号!"}},
        {1, Json::object(), {"stop:请填写正确的支付宝账号!"}},
        {0, std::nullopt, {}},   // no parameters: only the analytics event
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params ? c.params->dump() : "none");
        owner->heard.clear();
        view->codeType = c.codeType;
        owner->params = c.params;
        ASSERT_TRUE(driver().tap(driver().find(QMSpeechVerificationIds::link, view)));
        EXPECT_EQ(owner->heard, c.heard);
        EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
    }
    EXPECT_EQ(api().count(), 0u);

    // An unavailable link takes no tap at all.
    view->setAvailable(false);
    EXPECT_EQ(driver().find(QMSpeechVerificationIds::link, view)->textColor(), QMStyleSheet::currentStyleSheet()->color_7);
    owner->params = Json{{"mobile", "13812345678"}};
    owner->heard.clear();
    driver().tap(driver().find(QMSpeechVerificationIds::link, view));
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
}

TEST_F(SpeechVerificationTest, APhoneCodeCountsDownFrom59To0AndBringsThePromptBack) {
    api().onEnvelope(QMNetEndpoints::mobileCode, 1, "ok");
    ask();
    ASSERT_TRUE(runUntil([&] { return !owner->remain.empty(); }));
    EXPECT_EQ(owner->heard, (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(owner->remain.front(), 59);
    EXPECT_TRUE(driver().find(QMSpeechVerificationIds::prompt, view)->isHidden());
    screenshot("voice_code_counting");

    // setAvailable during the countdown stops it: the link shows at once, the prompt stays
    // hidden until a later countdown runs out.
    driver().advance(10);
    view->setAvailable(true);
    EXPECT_FALSE(driver().find(QMSpeechVerificationIds::link, view)->isHidden());
    EXPECT_TRUE(driver().find(QMSpeechVerificationIds::countdown, view)->isHidden());
    EXPECT_TRUE(driver().find(QMSpeechVerificationIds::prompt, view)->isHidden());
    const auto ticks = owner->remain.size();
    driver().advance(5);
    EXPECT_EQ(owner->remain.size(), ticks);

    owner->remain.clear();
    ask();
    ASSERT_TRUE(waitForRequest("user_mobile_code", 2));
    ASSERT_TRUE(runUntil([&] { return !owner->remain.empty(); }));
    driver().advance(59);
    ASSERT_EQ(owner->remain.size(), 60u);
    EXPECT_EQ(owner->remain.back(), 0);
    EXPECT_FALSE(driver().find(QMSpeechVerificationIds::prompt, view)->isHidden());
    EXPECT_FALSE(driver().find(QMSpeechVerificationIds::link, view)->isHidden());
    EXPECT_EQ(driver().find(QMSpeechVerificationIds::link, view)->textColor(), QMStyleSheet::currentStyleSheet()->color_1);
}

TEST_F(SpeechVerificationTest, TheWalletCodeGoesThroughTheWalletServiceAndFailuresAreReported) {
    QMAuthCodeCountdown::sendWalletCodeThroughWalletService(*view);   // as the wallet's screens set it up
    owner->params = Json{{"with_account", "user@example.com"}};
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string heard;
    };
    const std::vector<Case> cases = {
        {"refused with msg", [&] { api().onEnvelope("voiceTeacher_sendCode", 0, "账号未绑定"); }, "stop:账号未绑定"},
        {"refused without msg", [&] { api().onEnvelope("voiceTeacher_sendCode", 2, ""); }, "stop:系统错误,请重新尝试!"},
        {"transport failure", [&] { api().fail("voiceTeacher_sendCode", 502); }, "stop:网络错误,请重新尝试!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner->heard.clear();
        c.arrange();
        ask();
        ASSERT_TRUE(runUntil([&] { return owner->heard.size() == 2; }));
        EXPECT_EQ(owner->heard[1], c.heard);
        EXPECT_FALSE(driver().find(QMSpeechVerificationIds::link, view)->isHidden());   // back where it was
        api().clearFaults("voiceTeacher_sendCode");
    }
    api().onEnvelope("voiceTeacher_sendCode", 1, "ok");
    owner->heard.clear();
    ask();
    ASSERT_TRUE(runUntil([&] { return owner->heard.size() == 2; }));
    EXPECT_EQ(owner->heard[1], "stop");
    auto sent = api().last("voiceTeacher_sendCode");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.form("with_account"), "user@example.com");
    EXPECT_EQ(sent.form("c_type"), "1");
    EXPECT_TRUE(driver().find(QMSpeechVerificationIds::link, view)->isHidden());
    EXPECT_FALSE(driver().find(QMSpeechVerificationIds::prompt, view)->isHidden());   // the wallet's prompt stays
}

}  // namespace
