// Pop-up activities: the schedule's throttle per host class, the show records that decide a
// re-show, the teacher guide, target words, and the pop-up itself (its record, its ways out and
// what a tap on each type of activity does).
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "src/activities/QMActivitiesScreens.h"
#include "src/activities/QMActivityListViewController.h"
#include "src/activities/api/QMActivityService.h"
#include "src/activities/QMPopActivityViewController.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/routes/QMActivitiesRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/home/QMHomeMainViewController.h"
#include "src/home/QMHomePageViewController.h"
#include "src/app/QMTabBarController.h"
#include "tests/support/ui/Screenshots.h"
#include "tests/src/activities/ActivitiesFixtures.h"
#include "tests/src/activities/PayFixtures.h"
#include "platform/core/Clock.h"
#include "src/foundation/style/QMLocalization.h"

#include <optional>
#include <vector>

namespace {

// A host screen as the home page is one: it keeps a service and saves what its pop-up reports.
class PopHostViewController : public QMCommonViewController, public QMPopActivityViewControllerDelegate {
public:
    std::shared_ptr<QMActivityService> service = std::make_shared<QMActivityService>();
    std::vector<std::shared_ptr<QMActivityLocalModel>> records;
    void popActivityViewControllerClosed(const std::shared_ptr<QMActivityLocalModel>& record) override {
        records.push_back(record);
        service->setIsShowing(false);
        service->saveActivityLocalModel(record);
    }
};
class OtherHostViewController : public PopHostViewController {};

Json activity(long long id, long type, Json extra = Json::object()) {
    Json a = {{"id", id}, {"title", "充值送好礼"}, {"desc", "充30送10"}, {"condition", "30.00"}, {"type", type},
              {"url", "https://larkwell.example.com/act"}, {"status", 2}, {"is_share", "0"}};
    for (const auto& [key, value] : extra.items()) a[key] = value;
    return a;
}

class PopActivityTest : public WithPayAppsFixture {
protected:
    void SetUp() override {
        WithPayAppsFixture::SetUp();
        if (HasFatalFailure()) return;
        logIn("1001");
        copyAppImages();
        registerActivitiesRoutes();   // the pop-up itself and the activity list a target word opens
        activities_test::startAnalytics();
        picture = pictures.serve("/pic/pop.png", UIColor::colorWithRed(0.95, 0.35, 0.3, 1), 262, 354);
    }
    void offer(const Json& a) {
        Json withPicture = a;
        if (!withPicture.contains("pic")) withPicture["pic"] = picture;
        api().onEnvelope("funds_hot_activity", 1, "ok", withPicture);
    }
    // An attempt from `host`; the result block's answer, if it was called.
    std::optional<bool> attempt(const std::shared_ptr<PopHostViewController>& host, long code = 10001, bool expectRequest = true) {
        std::optional<bool> result;
        const auto before = api().count("funds_hot_activity") + api().count("funds_point_pic");
        host->service->popActivityWithController(host, code, [&](bool shown) { result = shown; });
        if (expectRequest) {
            EXPECT_TRUE(runUntil([&] { return api().count("funds_hot_activity") + api().count("funds_point_pic") > before; }));
            // The answer, and the picture's download when one follows, all read.
            waitUntilQuiet();
        }
        driver().runUntilIdle();
        return result;
    }
    std::shared_ptr<QMPopActivityViewController> popup(const std::shared_ptr<UIViewController>& host) {
        for (const auto& child : host->childViewControllers())
            if (auto p = std::dynamic_pointer_cast<QMPopActivityViewController>(child)) return p;
        return nullptr;
    }
    activities_test::PictureServer pictures;
    std::string picture;
};

TEST_F(PopActivityTest, AHostClassAsksOncePerHalfHourAlsoAfterAnAttemptThatShowedNothing) {
    auto host = push<PopHostViewController>();
    offer(activity(0, 2));
    // An id of 0 is no activity: nothing shows and the block is not called.
    EXPECT_FALSE(attempt(host).has_value());
    EXPECT_FALSE(popup(host));
    EXPECT_EQ(api().last("funds_hot_activity").query("position"), "home");
    // The window started anyway: 1799 s later nothing is asked, from any screen of the class.
    advance(1799);
    auto again = std::make_shared<PopHostViewController>();
    EXPECT_FALSE(attempt(again, 10001, false).has_value());
    EXPECT_EQ(api().count("funds_hot_activity"), 1u);
    // Another class has a window of its own.
    auto other = push<OtherHostViewController>();
    offer(activity(7, 2));
    EXPECT_EQ(attempt(other), std::optional<bool>(true));
    EXPECT_TRUE(popup(other));
    EXPECT_TRUE(other->service->isShowing);
    // While one shows, its service asks nothing.
    advance(1800);
    attempt(other, 10001, false);
    EXPECT_EQ(api().count("funds_hot_activity"), 2u);
    // Half an hour after the first attempt the first class asks again.
    offer(activity(8, 2));
    EXPECT_EQ(attempt(host), std::optional<bool>(true));
    EXPECT_NE(QMActivityService::throttleKey(*host), QMActivityService::throttleKey(*other));
    EXPECT_EQ(QMActivityService::throttleKey(*host).substr(QMActivityService::throttleKey(*host).size() - 3), "pop");
    popup(other)->doBack();
    popup(host)->doBack();
    navigation()->popToRootViewControllerAnimated(false);
    driver().runUntilIdle();
}

TEST_F(PopActivityTest, InTestModeTheWindowIsTwentySecondsAndARecordSixty) {
    setInfo("APITestMode", true);
    auto host = push<PopHostViewController>();
    ASSERT_TRUE(host->service->isTest);
    offer(activity(9, 2));
    EXPECT_EQ(attempt(host), std::optional<bool>(true));
    advance(5);
    popup(host)->doBack();
    // 15 s after the attempt: the window is closed.
    advance(10);
    attempt(host, 10001, false);
    EXPECT_EQ(api().count("funds_hot_activity"), 1u);
    // 25 s: asked again, but the record is 20 s old: nothing and no answer.
    advance(10);
    EXPECT_FALSE(attempt(host).has_value());
    EXPECT_FALSE(popup(host));
    // 65 s after it was shown, the next attempt past the window shows it again.
    advance(40);
    EXPECT_EQ(attempt(host), std::optional<bool>(true));
    popup(host)->doBack();
    navigation()->popToRootViewControllerAnimated(false);
    driver().runUntilIdle();
}

TEST_F(PopActivityTest, ShowRecordsDecideTheReShowAndSurviveARestart) {
    struct Case {
        const char* name;
        std::optional<Json> record;   // stored before the attempt
        double age;                   // seconds since its lastShowTime
        bool shown;
    };
    const long long now = static_cast<long long>(Clock::now());
    const Case cases[] = {
        {"no record", std::nullopt, 0, true},
        {"ticked not to show", Json{{"activityId", 5}, {"lastShowTime", now - 10 * 86400}, {"needShow", false}}, 0, false},
        {"shown an hour ago", Json{{"activityId", 5}, {"lastShowTime", now - 3600}, {"needShow", true}}, 0, false},
        {"shown a day ago", Json{{"activityId", 5}, {"lastShowTime", now - 86400}, {"needShow", true}}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->removeObjectForKey(kQMActivityLocalModelsName);
        defaults->removeObjectForKey("PopHostViewControllerpop");
        auto host = std::make_shared<PopHostViewController>();
        defaults->removeObjectForKey(QMActivityService::throttleKey(*host));
        if (c.record) defaults->setObject(Json::array({Json{{"activityId", {{"x", 1}}}}, *c.record}), kQMActivityLocalModelsName);
        pushScreen(host);
        offer(activity(5, 2));
        const auto result = attempt(host);
        EXPECT_EQ(bool(popup(host)), c.shown);
        EXPECT_EQ(result.has_value(), c.shown);
        if (auto shown = popup(host)) shown->doBack();
        navigation()->popToRootViewControllerAnimated(false);
        driver().runUntilIdle();
    }
    // The records written whole, read back by a new service, an unmappable entry skipped.
    auto service = std::make_shared<QMActivityService>();
    auto record = service->getActivityLocalModel(5);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->needShow);
    EXPECT_EQ(record->lastShowTime, static_cast<long long>(Clock::now()));
    const Json stored = NSUserDefaults::standardUserDefaults()->objectForKey(kQMActivityLocalModelsName);
    ASSERT_TRUE(stored.is_array());
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["activityId"], 5);
    EXPECT_TRUE(stored[0].contains("lastShowTime"));
    EXPECT_TRUE(stored[0].contains("needShow"));
}

TEST_F(PopActivityTest, APictureThatCannotBeLoadedAnswersNoAndLeavesNothingShowing) {
    auto host = push<PopHostViewController>();
    offer(activity(11, 2, {{"pic", pictures.missing("/pic/none.png")}}));
    EXPECT_EQ(attempt(host), std::optional<bool>(false));
    EXPECT_FALSE(host->service->isShowing);
    EXPECT_FALSE(popup(host));
    // A refused query answers NO as well.
    advance(1800);
    api().onEnvelope("funds_hot_activity", 0, "没有活动");
    EXPECT_EQ(attempt(host), std::optional<bool>(false));
    navigation()->popToRootViewControllerAnimated(false);
    driver().runUntilIdle();
}

TEST_F(PopActivityTest, WithoutThePopUpScreenAnAttemptAnswersNoAndTheNextOneMayShow) {
    // A build whose activity screens registered no pop-up: the picture loads, nothing shows, the
    // service is not left waiting for a close that never comes, and no show record is written.
    QMRouter::registerRoutes<QMActivitiesRoutes>(std::make_shared<QMActivitiesRoutes>());
    auto host = push<PopHostViewController>();
    offer(activity(12, 2));
    EXPECT_EQ(attempt(host), std::optional<bool>(false));
    EXPECT_FALSE(host->service->isShowing);
    EXPECT_FALSE(popup(host));
    EXPECT_FALSE(host->service->getActivityLocalModel(12));
    registerActivitiesRoutes();
    advance(1800);
    EXPECT_EQ(attempt(host), std::optional<bool>(true));
    EXPECT_TRUE(host->service->isShowing);
    ASSERT_TRUE(popup(host));
    popup(host)->doBack();
    navigation()->popToRootViewControllerAnimated(false);
    driver().runUntilIdle();
}

TEST_F(PopActivityTest, TheVoiceTeacherPageShowsItsGuideFirstAndActivitiesAfterwards) {
    auto host = push<PopHostViewController>();
    // A guide reply without a picture: silence, and the guide stays due.
    api().onEnvelope("funds_point_pic", 1, "ok", Json::object());
    EXPECT_FALSE(attempt(host, 10002).has_value());
    EXPECT_TRUE(isNull(NSUserDefaults::standardUserDefaults()->objectForKey(kQMTeacherGuideShowed)));
    advance(1800);
    api().onEnvelope("funds_point_pic", 1, "ok", Json{{"pic", picture}});
    EXPECT_EQ(attempt(host, 10002), std::optional<bool>(true));
    auto guide = popup(host);
    ASSERT_TRUE(guide);
    EXPECT_FALSE(guide->bottomView);
    EXPECT_FALSE(host->service->isShowing);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(kQMTeacherGuideShowed), "YES");
    EXPECT_EQ(api().count("funds_hot_activity"), 0u);
    // A tap on the guide closes it without a record.
    ASSERT_TRUE(driver().tap(guide->imageView));
    EXPECT_FALSE(popup(host));
    EXPECT_TRUE(host->records.empty());
    advance(1800);
    offer(activity(12, 2));
    EXPECT_EQ(attempt(host, 10002), std::optional<bool>(true));
    EXPECT_EQ(api().last("funds_hot_activity").query("position"), "teacher");
    EXPECT_EQ(host->service->activityModel->activityType, "Teacher_Adpage");
    popup(host)->doBack();
    // The foreign-teacher page asks for its own position.
    auto foreign = push<OtherHostViewController>();
    offer(activity(13, 2));
    EXPECT_EQ(attempt(foreign, 10003), std::optional<bool>(true));
    EXPECT_EQ(api().last("funds_hot_activity").query("position"), "fortch");
    EXPECT_EQ(foreign->service->activityModel->activityType, "foreignerteacher_adpage");
    popup(foreign)->doBack();
    navigation()->popToRootViewControllerAnimated(false);
    driver().runUntilIdle();
}

TEST_F(PopActivityTest, TargetWordsOpenTheTeachersTabOrTheActivityList) {
    auto tabs = std::make_shared<UITabBarController>();
    auto first = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
    auto second = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
    tabs->setViewControllers({first, second});
    show(tabs);
    int joined = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver(kQMJoinSinInActivitySuccessNotification,
                                                                   [&](const NSNotification&) { ++joined; });
    QMActivityService::activityPushController(first, "teacher");
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(first->viewControllers().size(), 1u);
    QMActivityService::activityPushController(first, "activity");
    driver().runUntilIdle();
    ASSERT_EQ(first->viewControllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMActivityListViewController>(first->viewControllers().back()));
    EXPECT_TRUE(first->viewControllers().back()->hidesBottomBarWhenPushed);
    QMActivityService::activityPushController(first, "somewhere");
    QMActivityService::activityPushController(nullptr, "activity");
    driver().runUntilIdle();
    EXPECT_EQ(first->viewControllers().size(), 2u);
    EXPECT_EQ(joined, 1);
}

TEST_F(PopActivityTest, ThePopUpReportsItsShowTimeAndTickWhicheverWayItCloses) {
    auto host = push<PopHostViewController>();
    offer(activity(21, 4));
    ASSERT_EQ(attempt(host), std::optional<bool>(true));
    const long long shownAt = static_cast<long long>(Clock::now());
    auto pop = popup(host);
    ASSERT_TRUE(pop);
    screenshot("activity_popup_plain_host");
    // Type 4 does nothing but its event.
    ASSERT_TRUE(driver().tap(pop->imageView));
    EXPECT_TRUE(popup(host));
    EXPECT_TRUE(activities_test::sentEvent("Home_Adpage"));
    ASSERT_TRUE(driver().tap(pop->needShowButton));
    EXPECT_EQ(pop->needShowButton->imageForState(UIControlStateNormal)->name(), "common_btn_checkbox_sel");
    advance(100);
    ASSERT_TRUE(driver().tap(pop->closeButton));
    EXPECT_FALSE(popup(host));
    ASSERT_EQ(host->records.size(), 1u);
    EXPECT_EQ(host->records[0]->activityId, 21);
    EXPECT_FALSE(host->records[0]->needShow);
    EXPECT_EQ(host->records[0]->lastShowTime, shownAt);
    EXPECT_FALSE(host->service->isShowing);
    // Ticked, it never pops up again.
    advance(3 * 86400);
    EXPECT_FALSE(attempt(host).has_value());

    // Ticked twice and closed by a tap on the dimmed area: it may show again.
    host->service->saveActivityLocalModel(std::make_shared<QMActivityLocalModel>());
    offer(activity(22, 5));
    advance(1800);
    ASSERT_EQ(attempt(host), std::optional<bool>(true));
    pop = popup(host);
    ASSERT_TRUE(driver().tap(pop->imageView));   // type 5 stays inert too
    EXPECT_TRUE(popup(host));
    ASSERT_TRUE(driver().tap(pop->needShowButton));
    ASSERT_TRUE(driver().tap(pop->needShowButton));
    driver().tapAt({20, 600});
    EXPECT_FALSE(popup(host));
    ASSERT_EQ(host->records.size(), 2u);
    EXPECT_TRUE(host->records[1]->needShow);
    navigation()->popToRootViewControllerAnimated(false);
    driver().runUntilIdle();
}

TEST_F(PopActivityTest, AClaimClosesOnSuccessAndStaysWithTheMessageOtherwise) {
    auto host = push<PopHostViewController>();
    offer(activity(31, 2));
    ASSERT_EQ(attempt(host), std::optional<bool>(true));
    api().onEnvelope("funds_joinActivity", 0, "");
    ASSERT_TRUE(driver().tap(popup(host)->imageView));
    ASSERT_TRUE(waitForRequest("funds_joinActivity"));
    EXPECT_EQ(api().last("funds_joinActivity").form("act_id"), "31");
    ASSERT_TRUE(runUntil([&] { return driver().findText("请求失败,点击重试!") != nullptr; }));
    EXPECT_TRUE(popup(host));
    advance(3);
    api().fail("funds_joinActivity");
    ASSERT_TRUE(driver().tap(popup(host)->imageView));
    ASSERT_TRUE(waitForRequest("funds_joinActivity", 2));
    ASSERT_TRUE(runUntil([&] { return driver().findText(QMLocalization::stringForKey("HUDLoadFailed")) != nullptr; }));
    EXPECT_TRUE(popup(host));
    advance(3);
    api().clearFaults("funds_joinActivity");
    api().onEnvelope("funds_joinActivity", 1, "");
    ASSERT_TRUE(driver().tap(popup(host)->imageView));
    ASSERT_TRUE(waitForRequest("funds_joinActivity", 3));
    ASSERT_TRUE(runUntil([&] { return popup(host) == nullptr; }));
    EXPECT_EQ(host->records.size(), 1u);
    navigation()->popToRootViewControllerAnimated(false);
    driver().runUntilIdle();
}

TEST_F(PopActivityTest, WebPagesAndTargetsOpenAndThePopUpLeavesOneAndAHalfSecondsLater) {
    auto host = push<PopHostViewController>();
    offer(activity(41, 3, {{"is_share", "1"}, {"share_pic", picture}}));
    ASSERT_EQ(attempt(host), std::optional<bool>(true));
    ASSERT_TRUE(driver().tap(popup(host)->imageView));
    driver().runUntilIdle();
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->titleStr, "充值送好礼");
    EXPECT_EQ(web->urlString, "https://larkwell.example.com/act");
    EXPECT_TRUE(web->needShare);
    EXPECT_EQ(web->shareTitle, "充值送好礼");
    EXPECT_EQ(web->shareUrl, "https://larkwell.example.com/act");
    EXPECT_EQ(web->shareMessage, "充30送10");
    EXPECT_EQ(web->shareImageUrl, picture);
    EXPECT_TRUE(popup(host));
    // The pushed page is in front: a finger on it does not reach the pop-up.
    auto hit = web->view()->window()->hitTest({187, 400}, nullptr);
    EXPECT_FALSE(hit && hit->isDescendantOfView(popup(host)->view()));
    advance(1.5);
    EXPECT_FALSE(popup(host));
    web.reset();
    navigation()->popToViewController(host, false);
    driver().runUntilIdle();

    // Without sharing, and without a title: "英语Tovimo", no share button.
    advance(1800);
    offer(activity(42, 3, {{"title", ""}}));
    ASSERT_EQ(attempt(host), std::optional<bool>(true));
    ASSERT_TRUE(driver().tap(popup(host)->imageView));
    driver().runUntilIdle();
    ASSERT_TRUE(top<QMCommonWebViewController>());
    EXPECT_EQ(top<QMCommonWebViewController>()->titleStr, "英语Tovimo");
    EXPECT_FALSE(top<QMCommonWebViewController>()->needShare);
    advance(1.5);
    navigation()->popToViewController(host, false);
    driver().runUntilIdle();

    // A target word.
    advance(1800);
    offer(activity(43, 6, {{"url", "activity"}}));
    ASSERT_EQ(attempt(host), std::optional<bool>(true));
    ASSERT_TRUE(driver().tap(popup(host)->imageView));
    driver().runUntilIdle();
    EXPECT_TRUE(top<QMActivityListViewController>());
    advance(1);
    EXPECT_TRUE(popup(host));
    advance(0.5);
    EXPECT_FALSE(popup(host));
    navigation()->popToRootViewControllerAnimated(false);
    driver().runUntilIdle();
}

TEST_F(PopActivityTest, ARechargeOfferPaysItsExactAmountAndSaysHowThePaymentEnded) {
    auto host = push<PopHostViewController>();
    // An amount a single-precision reading would change (1234567.875 rounds to .88).
    offer(activity(51, 1, {{"condition", "1234567.89"}}));
    ASSERT_EQ(attempt(host), std::optional<bool>(true));
    api().onEnvelope("funds_deposit", 0, "");
    ASSERT_TRUE(driver().tap(popup(host)->imageView));
    ASSERT_TRUE(waitForRequest("funds_deposit"));
    EXPECT_EQ(api().last("funds_deposit").form("amount"), "1234567.89");
    EXPECT_EQ(api().last("funds_deposit").form("act_id"), "51");
    ASSERT_TRUE(runUntil([&] { return driver().findText("加载失败，请重试!") != nullptr; }));
    advance(3);

    struct Case {
        long code;
        const char* hint;
        bool closes;
    };
    api().onEnvelope("funds_deposit", 1, "ok", alipayOrder());
    for (const auto& c : {Case{6001, "支付取消!", false}, Case{4000, "支付失败,请重新尝试!", false},
                          Case{6002, "支付失败,请重新尝试!", false}, Case{9000, "支付成功!", true}}) {
        SCOPED_TRACE(c.code);
        VendorAppTestHandle::answerNext(VendorAppTestHandle::App::Alipay, Json{{"resultStatus", std::to_string(c.code)}});
        ASSERT_TRUE(driver().tap(popup(host)->imageView));
        ASSERT_TRUE(waitFor([&] { return driver().findText(c.hint) != nullptr; }));
        advance(0.5);
        EXPECT_EQ(popup(host) == nullptr, c.closes);
        advance(3);
    }
    navigation()->popToRootViewControllerAnimated(false);
    driver().runUntilIdle();
}

TEST_F(PopActivityTest, TheHomePageShowsItsActivityOverItself) {
    api().onEnvelope("show_getVersion", 0, "none", nullptr);
    NSUserDefaults::standardUserDefaults()->setBool(true, "kFirstInstallHomePageGuideMyAlbum");
    offer(activity(61, 2));
    auto home = push<QMHomePageViewController>();
    ASSERT_TRUE(waitForRequest("funds_hot_activity"));
    ASSERT_TRUE(runUntil([&] { return popup(home) != nullptr; }));
    EXPECT_EQ(api().last("funds_hot_activity").query("position"), "home");
    driver().runUntilIdle();
    screenshot("activity_popup_over_home");
    ASSERT_TRUE(driver().tap(popup(home)->closeButton));
    EXPECT_FALSE(home->activityService->isShowing);
    ASSERT_TRUE(home->activityService->getActivityLocalModel(61));
    navigation()->popToRootViewControllerAnimated(false);
    driver().runUntilIdle();
}

// In the app the home page lies under the home tab's clear navigation bar and above the tab bar:
// the pop-up covers the bar too, so its close button, which reaches up into the bar, takes a
// finger there, and a tap on the dimmed bar closes the pop-up as any dimmed place does.
TEST_F(PopActivityTest, OnTheHomeTabThePopUpCoversTheNavigationBarAndItsCloseButtonAnswers) {
    api().onEnvelope("show_getVersion", 0, "none", nullptr);
    api().onEnvelope("activity_invitation", 1, "ok", Json{{"if_remind", 0}});
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, "kFirstInstallHomePageGuideMyAlbum");
    defaults->setBool(true, "kFirstInstallHomePageGuideFilterButton");
    auto tabs = std::make_shared<UITabBarController>();
    auto main = std::make_shared<QMHomeMainViewController>();
    auto stack = std::make_shared<UINavigationController>(main);
    tabs->setViewControllers({stack});
    for (const char* way : {"close button", "dimmed bar"}) {
        SCOPED_TRACE(way);
        offer(activity(std::string(way) == "close button" ? 71 : 72, 4));
        if (std::string(way) == "close button") show(tabs);
        else {
            advance(1800);
            stack->pushViewController(std::make_shared<QMCommonViewController>(), false);
            driver().runUntilIdle();
            stack->popViewControllerAnimated(false);
        }
        auto home = main->homePageViewController;
        ASSERT_TRUE(runUntil([&] { return popup(home) != nullptr; }));
        driver().runUntilIdle();
        auto pop = popup(home);
        const CGRect close = pop->closeButton->convertRect(pop->closeButton->bounds(), nullptr);
        const CGRect bar = stack->navigationBar()->convertRect(stack->navigationBar()->bounds(), nullptr);
        // The layout puts the button's top above the bar's bottom edge.
        ASSERT_LT(close.origin.y, CGRectGetMaxY(bar));
        if (std::string(way) == "close button") {
            // A screen pushed over the home tab meanwhile (a notification's page) is not covered.
            auto pushed = std::make_shared<QMCommonViewController>();
            stack->pushViewController(pushed, false);
            driver().runUntilIdle();
            auto hit = pushed->view()->window()->hitTest({187, 300}, nullptr);
            EXPECT_TRUE(hit && hit->isDescendantOfView(pushed->view()));
            stack->popViewControllerAnimated(false);
            driver().runUntilIdle();
            EXPECT_FALSE(pop->view()->isHidden());
            screenshot("activity_popup_over_home_tab");
            ASSERT_TRUE(driver().tap(pop->closeButton));
        } else {
            driver().tapAt({20, CGRectGetMaxY(bar) - 10});
        }
        EXPECT_FALSE(popup(home));
        EXPECT_FALSE(pop->view()->superview());
        EXPECT_FALSE(home->activityService->isShowing);
        EXPECT_TRUE(home->activityService->getActivityLocalModel(std::string(way) == "close button" ? 71 : 72));
    }
}

// Over the app's tab bar the pop-up dims everything as an alert does: the tab bar with the
// free-call bubble over it, and the filter guide the home tab puts in the window; a finger on the
// dimmed tab bar closes it. Back from a pushed screen, which puts the guide in the window again,
// the pop-up is in front of it once more.
TEST_F(PopActivityTest, OverTheTabBarThePopUpDimsTheFreeCallBubbleAndTheWindowsGuides) {
    logIn("1001");
    api().onEnvelope("show_getVersion", 0, "none", nullptr);
    api().onEnvelope("activity_invitation", 1, "ok", Json{{"if_remind", 0}});
    api().onEnvelope("free_chat_ten_minutes", 1, "ok", Json{{"is_attend", 0}});
    NSUserDefaults::standardUserDefaults()->setBool(true, "kFirstInstallHomePageGuideMyAlbum");
    offer(activity(81, 4));
    api().hold("funds_hot_activity");
    auto tabs = std::make_shared<QMTabBarController>();
    auto main = std::make_shared<QMHomeMainViewController>();
    auto stack = std::make_shared<UINavigationController>(main);
    tabs->loadViewIfNeeded();
    tabs->setViewControllers({stack, std::make_shared<UINavigationController>(std::make_shared<QMCommonViewController>())});
    show(tabs);
    ASSERT_TRUE(runUntil([&] { return tabs->freeCallAdImageViewIsShow() && main->filterGuideImageView; }));
    driver().runUntilIdle();
    auto bubble = tabs->freeCallAdImageview.lock();
    auto centreOf = [](const std::shared_ptr<UIView>& view, CGFloat dx, CGFloat dy) {
        const CGRect r = view->convertRect(view->bounds(), nullptr);
        return CGPoint{r.origin.x + dx, r.origin.y + dy};
    };
    const std::vector<std::pair<const char*, CGPoint>> places = {
        {"the bubble", centreOf(bubble, 20, 4)},
        {"the filter guide", centreOf(main->filterGuideImageView, 20, 30)},
        {"the tab bar", centreOf(tabs->tabBar(), 300, 40)},
    };
    auto bare = snapshot();
    auto expectDimmed = [&](const char* when) {
        auto covered = snapshot();
        for (const auto& [name, at] : places) {
            const std::uint32_t before = Screenshots::rgbAt(bare, at.x, at.y), after = Screenshots::rgbAt(covered, at.x, at.y);
            for (int shift : {16, 8, 0}) {
                const int half = int((before >> shift) & 0xFF) / 2, now = int((after >> shift) & 0xFF);
                EXPECT_NEAR(now, half, 3) << when << ": " << name;
            }
        }
    };
    api().release("funds_hot_activity");
    auto home = main->homePageViewController;
    ASSERT_TRUE(runUntil([&] { return popup(home) != nullptr; }));
    driver().runUntilIdle();
    expectDimmed("shown");
    screenshot("activity_popup_over_tab_bar");

    stack->pushViewController(std::make_shared<QMCommonViewController>(), false);
    driver().runUntilIdle();
    EXPECT_TRUE(popup(home)->view()->isHidden());
    stack->popViewControllerAnimated(false);
    driver().runUntilIdle();
    ASSERT_TRUE(main->filterGuideImageView);
    expectDimmed("back from a pushed screen");

    driver().tapAt(places.back().second);
    driver().runUntilIdle();
    EXPECT_FALSE(popup(home));
    EXPECT_EQ(tabs->selectedIndex(), 0u);
}

}  // namespace
