// The talent card: the check, each state with its texts and where its button leads, a reply
// without data, the review details with their photos, the help page and the first share's report.
#include "platform/core/Json.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/UIWebView.h"
#include "src/activities/api/QMPersonalAuthSever.h"
#include "src/activities/talent/QMTalentInfoScreens.h"
#include "src/activities/talent/QMTalentSharedInstance.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/net/QMLoginUser.h"
#include "src/publish/QMPublishScreens.h"
#include "src/publish/QMShareView.h"
#include "tests/src/activities/ActivitiesFixtures.h"
#include "tests/support/app/ApiTest.h"

#include <string>

namespace {

using App = VendorAppTestHandle::App;

class TalentShareDelegate : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        return QMCommonShare::handleOpenURL(url);
    }
};

class TalentCardTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerPublishRoutes();   // share buttons open the share panel
        if (HasFatalFailure()) return;
        logIn("1001");
        copyAppImages();
        activities_test::startAnalytics();
    }
    void TearDown() override {
        QMCommonShare::resetForTests();
        VendorAppTestHandle::reset();
        UIApplication::sharedApplication().setDelegate(nullptr);
        ScreenTest::TearDown();
    }
    std::shared_ptr<QMPersonalAuthView> check(const std::shared_ptr<QMCommonViewController>& screen, long status, const Json& data) {
        api().onEnvelope("talent_check", status, "ok", data);
        const auto before = api().count("talent_check");
        QMTalentSharedInstance::sharedInstance()->checkTalentWithViewControll(screen);
        EXPECT_TRUE(waitForRequest("talent_check", before + 1));
        runUntil([&] { return QMTalentSharedInstance::sharedInstance()->popupView() != nullptr; }, 2.0);
        driver().runUntilIdle();
        return std::dynamic_pointer_cast<QMPersonalAuthView>(QMTalentSharedInstance::sharedInstance()->popupView());
    }
    static Json counts(int shows, int lowerShows, int fans, int lowerFans, int follows, int lowerFollows) {
        return {{"talent_status", "0"}, {"shows", std::to_string(shows)}, {"lower_shows", std::to_string(lowerShows)},
                {"user_fans", std::to_string(fans)}, {"lower_fans", std::to_string(lowerFans)},
                {"follows", std::to_string(follows)}, {"lower_follows", std::to_string(lowerFollows)}};
    }
};

TEST_F(TalentCardTest, EachStateShowsItsTextsAndButton) {
    auto screen = push<QMCommonViewController>();
    struct Case {
        Json data;
        const char* title;
        const char* content;   // nullptr: not checked here
        const char* button;
        const char* event;
    };
    const Case cases[] = {
        {counts(12, 10, 80, 100, 5, 5), "认证配音达人", nullptr, "继续加油", nullptr},
        {counts(12, 10, 100, 100, 5, 5), "认证配音达人", nullptr, "我要认证", "me_talent_icon_verify"},
        {Json{{"talent_status", "1"}}, "Mipo正在审核中！", "需要3到5个工作日的审核", "查看", "me_talent_icon_check"},
        {Json{{"talent_status", "2"}, {"talent_share_url", "https://larkwell.example.com/talent"}}, "恭喜您！您已经是配音达人！",
         "成为达人后要持续保持活跃度噢", "分享", "me_talent_icon_share"},
        {Json{{"talent_status", "3"}, {"talent_light_day", "7"}, {"talent_light_sign", "3"}}, "激活配音达人勋章",
         "再坚持连续配音4天，\n即可自动激活配音达人勋章！", "去配音", "me_talent_icon_dubbing"},
    };
    int shot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        activities_test::startAnalytics();
        auto card = check(screen, 1, c.data);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->frame().size.width, 280);
        EXPECT_EQ(card->frame().size.height, 403);
        EXPECT_EQ(card->titleLabel->text(), c.title);
        if (c.content) { EXPECT_EQ(card->conLabel->text(), c.content); }
        EXPECT_EQ(card->authButton->titleForState(UIControlStateNormal), c.button);
        if (c.event) EXPECT_TRUE(activities_test::sentEvent(c.event));
        else EXPECT_FALSE(activities_test::sentEvent("me_talent_icon_verify"));
        screenshot("talent_card_state_" + std::to_string(shot++));
        card->close();
        driver().runUntilIdle();
    }
    // The conditions: finished lines and the red "未完成".
    auto card = check(screen, 1, counts(12, 10, 80, 100, 5, 5));
    ASSERT_TRUE(card);
    const auto text = *card->conLabel->attributedText();
    EXPECT_EQ(text.string(), "配音作品数不低于10......已完成\n粉丝数不低于100.............未完成\n关注数不低于5.............已完成");
    const auto at = text.utf16().find(u"未完成");
    EXPECT_EQ(text.attributesAtIndex(at).foregroundColor, QMStyleSheet::currentStyleSheet()->color_10);
    EXPECT_EQ(text.attributesAtIndex(0).foregroundColor, QMStyleSheet::currentStyleSheet()->color_5);
    // "继续加油" only closes.
    ASSERT_TRUE(driver().tap(card->authButton));
    driver().runUntilIdle();
    EXPECT_FALSE(QMTalentSharedInstance::sharedInstance()->popupView());
    EXPECT_EQ(top(), screen);
    // State 5: the layout file's texts and a button that does nothing.
    card = check(screen, 1, Json{{"talent_status", "5"}});
    ASSERT_TRUE(card);
    EXPECT_EQ(card->titleLabel->text(), "配音达人");
    ASSERT_TRUE(driver().tap(card->authButton));
    EXPECT_TRUE(QMTalentSharedInstance::sharedInstance()->popupView());
    driver().tapAt({10, 620});
    driver().runUntilIdle();
    EXPECT_FALSE(QMTalentSharedInstance::sharedInstance()->popupView());
    expectReleasedAfterPop(screen);
}

TEST_F(TalentCardTest, AReplyWithoutDataShowsTheMessageAndNoCardAndOneWithDataOpensWhateverItsStatus) {
    auto screen = push<QMCommonViewController>();
    api().onEnvelope("talent_check", 0, "请先完善资料");
    QMTalentSharedInstance::sharedInstance()->checkTalentWithViewControll(screen);
    ASSERT_TRUE(waitForRequest("talent_check"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("请先完善资料") != nullptr; }));
    EXPECT_FALSE(QMTalentSharedInstance::sharedInstance()->popupView());
    EXPECT_FALSE(driver().findText("我要认证"));
    advance(3);
    api().onEnvelope("talent_check", 1, "");
    QMTalentSharedInstance::sharedInstance()->checkTalentWithViewControll(screen);
    ASSERT_TRUE(waitForRequest("talent_check", 2));
    ASSERT_TRUE(runUntil([&] { return driver().findText(QMLocalization::stringForKey("HUDLoadFailed")) != nullptr; }));
    EXPECT_FALSE(QMTalentSharedInstance::sharedInstance()->popupView());
    advance(3);
    // A refused reply that carries data opens its state.
    auto card = check(screen, 0, Json{{"talent_status", "1"}});
    ASSERT_TRUE(card);
    EXPECT_EQ(card->titleLabel->text(), "Mipo正在审核中！");
    card->close();
    // A failed request only stops the busy indicator.
    api().fail("talent_check");
    QMTalentSharedInstance::sharedInstance()->checkTalentWithViewControll(screen);
    ASSERT_TRUE(waitForRequest("talent_check", 4));
    driver().runUntilIdle();
    EXPECT_FALSE(QMTalentSharedInstance::sharedInstance()->popupView());
    EXPECT_EQ(api().last("talent_check").query("uid"), "1001");
    expectReleasedAfterPop(screen);
}

TEST_F(TalentCardTest, ButtonsLeadToTheFormTheReviewWithItsPhotosAndTheHelpPage) {
    activities_test::PictureServer pictures;
    const auto a = pictures.serve("/id/a.png", UIColor::colorWithRed(0.8, 0.3, 0.3, 1));
    const auto b = pictures.serve("/id/b.png", UIColor::colorWithRed(0.3, 0.7, 0.3, 1));
    const auto c = pictures.serve("/id/c.png", UIColor::colorWithRed(0.3, 0.3, 0.8, 1));
    const auto d = pictures.serve("/id/d.png", UIColor::colorWithRed(0.9, 0.8, 0.2, 1));
    auto screen = push<QMCommonViewController>();
    auto card = check(screen, 1, counts(1, 1, 1, 1, 1, 1));
    ASSERT_TRUE(driver().tap(card->authButton));
    driver().runUntilIdle();
    auto form = top<QMCommitMyAuthDataViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "我要认证");
    EXPECT_TRUE(form->hidesBottomBarWhenPushed);
    EXPECT_FALSE(QMTalentSharedInstance::sharedInstance()->popupView());
    form.reset();
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();

    // Two photos fill views 1 and 2; view 3 opens the viewer at the first photo.
    api().onEnvelope("talent_apply_review", 1, "ok", Json{{"realname", "张三"}, {"mobile", "13800000000"}, {"photos", a + "," + b}});
    card = check(screen, 1, Json{{"talent_status", "1"}});
    ASSERT_TRUE(driver().tap(card->authButton));
    ASSERT_TRUE(waitForRequest("talent_apply_review"));
    auto review = top<QMCheckTalentInfoViewController>();
    ASSERT_TRUE(review);
    ASSERT_TRUE(runUntil([&] { return review->infoModel != nullptr; }));
    auto table = review->childTableViewController;
    ASSERT_TRUE(runUntil([&] { return table->userImageView2.lock()->image() && table->userImageView2.lock()->image()->name().empty(); }));
    driver().runUntilIdle();
    EXPECT_EQ(table->realName.lock()->text(), "2，真实姓名：张三");
    EXPECT_EQ(table->phoneNumber.lock()->text(), "4，联系电话：13800000000");
    EXPECT_EQ(table->userImageView3.lock()->image()->name(), "authentication_img_upload");
    screenshot("talent_review_two_photos");
    ASSERT_TRUE(driver().tap(table->userImageView3.lock()));
    driver().runUntilIdle();
    auto viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->photosArray.size(), 2u);
    viewer.reset();
    navigation()->popToViewController(review, false);
    driver().runUntilIdle();
    // Four photos: three shown, the viewer pages through all four.
    review->updateTalenInfo(QMModelAdapter::modelOfClass<QMTalentInfoModel>(Json{{"photos", a + "," + b + "," + c + "," + d}}));
    ASSERT_TRUE(driver().tap(table->userImageView2.lock()));
    driver().runUntilIdle();
    viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->photosArray.size(), 4u);
    viewer.reset();
    navigation()->popToViewController(review, false);
    driver().runUntilIdle();
    // The help page from its question mark.
    api().onEnvelope("basic_html5", 1, "ok", Json{{"talent_help_url", "https://larkwell.example.com/talent/help"}});
    auto help = review->navigationItem()->rightBarButtonItems().back()->customView;
    ASSERT_TRUE(driver().tap(help));
    ASSERT_TRUE(waitForRequest("basic_html5"));
    auto about = top<QMTalentAboutViewController>();
    ASSERT_TRUE(about);
    ASSERT_TRUE(runUntil([&] { return !about->loadUrl.empty(); }));
    EXPECT_EQ(about->title(), "配音达人");
    EXPECT_EQ(about->loadUrl, "https://larkwell.example.com/talent/help");
    about.reset();
    table.reset();
    review.reset();
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();
    expectReleasedAfterPop(screen);
}

TEST_F(TalentCardTest, TheFirstShareIsReportedAndLaterSharesAreNot) {
    auto delegate = std::make_shared<TalentShareDelegate>();
    UIApplication::sharedApplication().setDelegate(delegate);
    QMCommonShare::resetForTests();
    QMCommonShare::sharedInstance()->setAppkey("wx0123456789abcdef", 1);
    VendorAppTestHandle::install(App::WeChat);
    QMLoginUser::setNickname(Json("小明"));
    api().onEnvelope("talent_report_share", 1, "ok");
    auto screen = push<QMCommonViewController>();
    auto card = check(screen, 1, Json{{"talent_status", "2"}, {"talent_share_url", "https://larkwell.example.com/talent"}});
    ASSERT_TRUE(card);
    ASSERT_TRUE(driver().tap(card->authButton));
    driver().advance(0.5);
    ASSERT_TRUE(std::dynamic_pointer_cast<QMShareViewWithRemake>(card->shareView));
    screenshot("talent_card_share_first");
    ASSERT_TRUE(driver().tapText("微信好友"));
    driver().advance(0.2);
    auto sent = VendorAppTestHandle::requests(App::WeChat);
    ASSERT_FALSE(sent.empty());
    const Json wechat = Json::parse(sent.back().payload);
    EXPECT_EQ(wechat["title"], "#英语Tovimo最新达人诞生了！#");
    EXPECT_EQ(wechat["description"], "小明的配音受众多粉丝喜爱，荣获配音达人称号！");
    ASSERT_TRUE(waitForRequest("talent_report_share"));
    // The position goes with the report when it has arrived, and is left out when not.
    const auto report = api().last("talent_report_share");
    EXPECT_EQ(report.hasParam("lon"), !card->longitude.empty());
    EXPECT_EQ(report.hasParam("lat"), !card->latitude.empty());
    if (!card->longitude.empty()) { EXPECT_EQ(report.param("lon"), card->longitude); }
    EXPECT_EQ(api().last("talent_report_share").method, "POST");
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey(kFirstInstall_Share_Talent));
    driver().advance(3);
    // Later: the plain sheet and no report.
    ASSERT_TRUE(driver().tap(card->authButton));
    driver().advance(0.5);
    ASSERT_TRUE(card->shareView);
    EXPECT_FALSE(std::dynamic_pointer_cast<QMShareViewWithRemake>(card->shareView));
    ASSERT_TRUE(driver().tapText("微信好友"));
    driver().advance(2);
    EXPECT_EQ(api().count("talent_report_share"), 1u);
    card->close();
    driver().advance(3);
    expectReleasedAfterPop(screen);
}

}  // namespace
