// Help and feedback, the recommended apps and the invite code: what each screen sends, shows
// and opens, reply by reply.
#include "platform/core/Json.h"
#include "platform/device/OtherApps.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/UIWebView.h"
#include "src/app/AppDelegate.h"
#include "src/app/messages/QMMipoChatViewController.h"
#include "src/foundation/controls/QMPlaceholderTextView.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMAppSettings.h"
#include "src/profile/centre/QMTextInviteCodeViewController.h"
#include "src/profile/settings/ModalViewController.h"
#include "src/profile/settings/QMAboutDubbingRecommondViewController.h"
#include "src/profile/settings/QMUserHelpViewController.h"
#include "src/profile/settings/SpringButton.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

class HelpAppsInviteTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        AppDelegate::registerRoutes();   // the feedback button opens the assistant chat
        logIn();
        OtherApps::reset();
        OtherApps::installHook();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    }
    void TearDown() override {
        OtherApps::reset();
        ScreenTest::TearDown();
    }
};

// --- help and feedback ---

TEST_F(HelpAppsInviteTest, TheHelpPageLoadsTheServersAddressAndItsButtonOpensTheAssistant) {
    struct Case {
        long status;
        Json data;
        const char* loads;   // "" loads nothing
    } cases[] = {{1, Json{{"help_url", "https://help.larkwell.example.com/faq"}}, "https://help.larkwell.example.com/faq"},
                 {1, Json{{"other", "x"}}, ""},
                 {0, Json{{"help_url", "https://help.larkwell.example.com/no"}}, ""}};
    for (const auto& c : cases) {
        api().onEnvelope("basic_html5", c.status, "", c.data);
        const auto asked = api().count("basic_html5");
        auto help = std::make_shared<QMUserHelpViewController>();
        help->needClose = true;
        help->needGoBack = true;
        pushScreen(help);
        ASSERT_TRUE(waitForRequest("basic_html5", asked + 1));
        waitUntilQuiet();
        runUntilIdle();
        EXPECT_EQ(api().last("basic_html5").method, "GET");
        if (*c.loads) EXPECT_EQ(help->urlString, c.loads) << c.status;
        else EXPECT_EQ(help->urlString.find("help.larkwell"), std::string::npos) << c.status;
        EXPECT_EQ(driver().find(QMUserHelpIds::feedbackButton, help)->frame().size.height, 44);
        EXPECT_EQ(driver().find(QMCommonWebIds::page, help)->frame().size.height + 44, help->view()->bounds().size.height);
        navigation()->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
    // The feedback button springs on touch-down and opens the assistant's chat on release.
    api().onEnvelope("basic_html5", 1, "", Json::object());
    auto help = std::make_shared<QMUserHelpViewController>();
    pushScreen(help);
    driver().runUntilIdle();
    // A press: the button shrinks at once and is back at full size by the time it is let go.
    ASSERT_TRUE(driver().longPress(driver().find(QMUserHelpIds::feedbackButton, help), 0.005));
    EXPECT_DOUBLE_EQ(driver().find(QMUserHelpIds::feedbackButton, help)->transform().a, SpringButton::kPressedScale);
    driver().advance(0.2);
    EXPECT_DOUBLE_EQ(driver().find(QMUserHelpIds::feedbackButton, help)->transform().a, 1);
    driver().advance(1);
    auto chat = top<QMMipoChatViewController>();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->targetUserID, "-1");
    EXPECT_EQ(chat->targetUserName, QMLocalization::stringForKey("mr_mipo"));
    bool clicked = false;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
        if (e.name == "me_setting" && e.detail.find("opinionfeedback") != std::string::npos) clicked = true;
    EXPECT_TRUE(clicked);
}

TEST_F(HelpAppsInviteTest, TheFeedbackFormCutsAt120AndCountsOnlyStatusOneAsDelivered) {
    auto form = push<ModalViewController>();
    auto text = driver().find(QMVideoRequestIds::text, form);
    auto send = driver().find(QMVideoRequestIds::sendButton, navigation()->navigationBar());
    EXPECT_EQ(form->title(), "视频推荐");
    EXPECT_FALSE(send->isEnabled());
    EXPECT_EQ(driver().find(QMVideoRequestIds::urlButton, form)->titleForState(UIControlStateNormal), QMAppSettings::text("videoPlatformHost"));
    screenshot("feedback_form");
    driver().tap(text);
    driver().type(text, std::string(125, 'a'));
    driver().runUntilIdle();
    EXPECT_EQ(text->text(), std::string(120, 'a'));
    EXPECT_TRUE(driver().findText("已超过最大支持字数"));
    EXPECT_TRUE(send->isEnabled());
    // Return closes the keyboard and adds nothing.
    text->becomeFirstResponder();
    driver().pressReturn(text);
    driver().runUntilIdle();
    EXPECT_EQ(text->text(), std::string(120, 'a'));
    EXPECT_FALSE(text->isFirstResponder());
    driver().advance(2.5);

    int told = 0;
    form->showSuccess = [&told] { ++told; };
    struct Case {
        long status;   // -1: the request fails
        const char* msg;
        const char* shown;
        bool delivered;
    } cases[] = {{0, "内容不合适", "内容不合适", false}, {2, "", nullptr, false}, {-1, "", nullptr, false}, {1, "ok", nullptr, true}};
    text->setText("冰雪奇缘3");
    for (const auto& c : cases) {
        if (c.status < 0) api().fail(QMProfileEndpoints::feedback);
        else api().onEnvelope(QMProfileEndpoints::feedback, c.status, c.msg, nullptr);
        const auto asked = api().count(QMProfileEndpoints::feedback);
        ASSERT_TRUE(driver().tap(send));
        ASSERT_TRUE(waitForRequest("public_feedback", asked + 1));
        waitUntilQuiet();
        driver().advance(1);
        EXPECT_EQ(api().last(QMProfileEndpoints::feedback).param("content"), "冰雪奇缘3");
        EXPECT_EQ(top() != form, c.delivered) << c.status;
        EXPECT_EQ(told, c.delivered ? 1 : 0) << c.status;
        if (!c.delivered) {
            EXPECT_EQ(text->text(), "冰雪奇缘3");
            EXPECT_TRUE(driver().findText(c.shown ? c.shown : QMLocalization::stringForKey("HUDLoadFailed"))) << c.status;
        }
        api().clearFaults(QMProfileEndpoints::feedback);
        driver().advance(2.5);
    }
}

TEST_F(HelpAppsInviteTest, TheFeedbackFormsLinkOpensTheVideoPlatform) {
    auto form = push<ModalViewController>();
    ASSERT_TRUE(driver().tap(driver().find(QMVideoRequestIds::urlButton, form)));
    driver().advance(1);
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->titleStr, "英语Tovimo");
    EXPECT_EQ(web->urlString, QMAppSettings::text("videoPlatformURL"));
    // "取消" leaves without sending.
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    ASSERT_TRUE(driver().tap(driver().find(QMVideoRequestIds::cancelButton, navigation()->navigationBar())));
    driver().advance(1);
    EXPECT_NE(top(), form);
    EXPECT_EQ(api().count(QMProfileEndpoints::feedback), 0u);
}

// --- recommended apps ---

TEST_F(HelpAppsInviteTest, RecommendedAppsOpenBySchemeOrDownloadPage) {
    EXPECT_EQ(QMAboutDubbingRecommondViewController::schemeAddress("tovimoword"), "tovimoword://");
    EXPECT_EQ(QMAboutDubbingRecommondViewController::schemeAddress("tovimoword://open"), "tovimoword://open");
    OtherApps::install("tovimoword");
    api().onEnvelope("advert_lists", 1, "ok",
                     Json::array({Json{{"title", "单词"}, {"sub_title", "背单词"}, {"scheme_url", "tovimoword"}, {"url", "https://dl.example.com/word"}},
                                  Json{{"title", "听力"}, {"sub_title", "练听力"}, {"scheme_url", "tovimolisten://"},
                                       {"url", "https://dl.example.com/listen"}},
                                  Json{{"title", "口语"}, {"sub_title", "练口语"}, {"scheme_url", ""}, {"url", "https://dl.example.com/talk"}}}));
    auto screen = push<QMAboutDubbingRecommondViewController>();
    ASSERT_TRUE(runUntil([&] { return screen->items.size() == 3; }));
    EXPECT_EQ(api().last("advert_lists").query("type"), "tools");
    EXPECT_EQ(screen->title(), "Tovimo家族");
    driver().runUntilIdle();
    screenshot("recommended_apps");
    for (const char* name : {"单词", "听力", "口语"}) {
        ASSERT_TRUE(driver().tapText(name));
        driver().runUntilIdle();
    }
    const auto opened = OtherApps::openedURLs();
    // Each scheme is tried first; the download page opens when the scheme cannot be opened.
    EXPECT_EQ(opened, (std::vector<std::string>{"tovimoword://", "tovimolisten://", "https://dl.example.com/listen", "://",
                                                "https://dl.example.com/talk"}));
}

TEST_F(HelpAppsInviteTest, AnEmptyListIsEmptyAndARefusedOrFailedOneFailed) {
    struct Case {
        long status;   // -1: the request fails
        long expected;
    } cases[] = {{1, QMLoadingView::kStatusEmpty}, {0, QMLoadingView::kStatusFailed}, {-1, QMLoadingView::kStatusFailed}};
    for (const auto& c : cases) {
        if (c.status < 0) api().fail("advert_lists");
        else api().onEnvelope("advert_lists", c.status, "暂无", Json::array());
        auto screen = push<QMAboutDubbingRecommondViewController>();
        ASSERT_TRUE(runUntil([&] { return shownLoading(screen) && shownLoading(screen)->status == c.expected; })) << c.status;
        EXPECT_TRUE(screen->items.empty());
        api().clearFaults("advert_lists");
        navigation()->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
}

// --- invite code ---

TEST_F(HelpAppsInviteTest, AnInviteCodeIsCheckedForLengthTrimmedAndSent) {
    api().onEnvelope(QMProfileEndpoints::inviteInfo, 1, "ok", Json{{"code", ""}});
    auto screen = push<QMTextInviteCodeViewController>();
    ASSERT_TRUE(waitForRequest("member_invite_info"));
    waitUntilQuiet();
    EXPECT_TRUE(driver().find(QMInviteCodeIds::codeField, screen)->isEnabled());
    EXPECT_FALSE(driver().find(QMInviteCodeIds::confirmButton, navigation()->navigationBar())->isEnabled());
    screenshot("invite_code");
    struct Case {
        const char* typed;
        const char* sent;   // nullptr: the length hint, nothing sent
        long status;
        const char* shown;
        bool leaves;
    } cases[] = {{"   ", nullptr, 1, "请填写6位数字邀请码", false},   {"12345", nullptr, 1, "请填写6位数字邀请码", false},
                 {" 123456\n", "123456", 0, "邀请码不存在", false}, {"abcdefg", "abcdefg", 2, "发送失败", false},
                 {"654321", "654321", -1, "发送失败", false},        {"654321", "654321", 1, "发送成功", true}};
    for (const auto& c : cases) {
        if (c.status < 0) api().fail(QMProfileEndpoints::invite);
        else api().onEnvelope(QMProfileEndpoints::invite, c.status, c.status == 0 ? "邀请码不存在" : "", nullptr);
        const auto asked = api().count(QMProfileEndpoints::invite);
        driver().find(QMInviteCodeIds::codeField, screen)->becomeFirstResponder();
        driver().find(QMInviteCodeIds::codeField, screen)->setText("");
        driver().type(driver().find(QMInviteCodeIds::codeField, screen), c.typed);
        driver().runUntilIdle();
        EXPECT_EQ(driver().find(QMInviteCodeIds::confirmButton, navigation()->navigationBar())->isEnabled(), std::string(c.typed).find_first_not_of(" \n") != std::string::npos) << c.typed;
        driver().pressReturn(driver().find(QMInviteCodeIds::codeField, screen));
        driver().runUntilIdle();
        if (c.sent) {
            ASSERT_TRUE(waitForRequest("member_invite", asked + 1));
            EXPECT_EQ(api().last(QMProfileEndpoints::invite).method, "POST");
            EXPECT_EQ(api().last(QMProfileEndpoints::invite).param("code"), c.sent);
            waitUntilQuiet();
            runUntilIdle();
        } else {
            EXPECT_EQ(api().count(QMProfileEndpoints::invite), asked);
        }
        EXPECT_TRUE(driver().findText(c.shown)) << c.typed;
        driver().advance(0.5);
        EXPECT_EQ(top() != screen, c.leaves) << c.typed;
        api().clearFaults(QMProfileEndpoints::invite);
        driver().advance(2.5);
    }
}

TEST_F(HelpAppsInviteTest, ARecordedReferrerIsShownLocked) {
    api().onEnvelope(QMProfileEndpoints::inviteInfo, 1, "ok", Json{{"code", "888888"}});
    auto screen = push<QMTextInviteCodeViewController>();
    ASSERT_TRUE(runUntil([&] { return driver().find(QMInviteCodeIds::codeField, screen)->text() == "888888"; }));
    EXPECT_FALSE(driver().find(QMInviteCodeIds::codeField, screen)->isEnabled());
    EXPECT_TRUE(driver().find(QMInviteCodeIds::confirmButton, navigation()->navigationBar())->isHidden());
    // A refused query shows its message and leaves the screen editable.
    navigation()->popToRootViewControllerAnimated(false);
    runUntilIdle();
    api().onEnvelope(QMProfileEndpoints::inviteInfo, 0, "请稍后", nullptr);
    screen = push<QMTextInviteCodeViewController>();
    ASSERT_TRUE(runUntil([&] { return bool(driver().findText("请稍后")); }));
    EXPECT_TRUE(driver().find(QMInviteCodeIds::codeField, screen)->isEnabled());
}

}  // namespace
