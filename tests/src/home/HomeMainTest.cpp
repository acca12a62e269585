// The home tab's container: its pages and tabs, the bar's colours by the home page's offset,
// the city lookup, the launch advert, the invitation notice, the filter guide and the way back
// to home.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/device/CLLocationManager.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/app/AppDelegate.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/home/QMHomeMainViewController.h"
#include "src/home/QMHomePageViewController.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/home/filter/QMHomeFilterViewController.h"
#include "src/home/hot/QMHomeHotDubbingViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/ranks/QMHomeConcernListViewController.h"
#include "src/ranks/QMRanksScreens.h"
#include "src/search/QMNewSearchViewController.h"
#include "src/search/QMSearchScreens.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <filesystem>

namespace {

class HomeMainTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerRanksRoutes();
        registerSearchRoutes();   // the search button opens the search
        AppDelegate::registerRoutes();   // the filter is presented in the app's stack
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->setBool(true, "kFirstInstallHomePageGuideFilterButton");
        defaults->setBool(true, "kFirstInstallHomePageGuideMyAlbum");
        api().onEnvelope(QMWorksEndpoints::version, 0, "none", nullptr);
        api().onEnvelope("activity_invitation", 1, "ok", Json{{"if_remind", 0}});
        api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok",
                         Json{{"current_level", 3},
                              {"list", Json::array({Json{{"id", "5"}, {"module", "course"}, {"title", "热门视频"},
                                                         {"course", Json::array({Json{{"id", "1"}, {"title", "A"}}})}}})}});
        LocationTestHandle::reset();
    }
    void TearDown() override {
        LocationTestHandle::reset();
        ScreenTest::TearDown();
    }
    std::shared_ptr<QMHomeMainViewController> openMain() {
        auto main = push<QMHomeMainViewController>();
        driver().runUntilIdle();
        return main;
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) out.push_back(e.name);
        return out;
    }
    static CGFloat overlayAlpha(const std::shared_ptr<UIViewController>& screen) {
        auto colour = screen->navigationController()->navigationBar()->backgroundOverlayColor;
        CGFloat r = 0, g = 0, b = 0, a = -1;
        if (colour) colour->getRed(&r, &g, &b, &a);
        return a;
    }
};

TEST_F(HomeMainTest, TabsSwitchPagesWithTheirEventsAndTheLevelReachesTheHotList) {
    logIn();
    auto main = openMain();
    ASSERT_TRUE(waitForRequest("home_index"));
    ASSERT_TRUE(runUntil([&] { return main->hotDubbingViewController->currentLevel == 3; }));
    EXPECT_EQ(main->navigationItem()->titleView(), main->tabControlView);
    EXPECT_EQ(main->tabControlView->frame(), (CGRect{75, 0, 375 - 150, 44}));
    EXPECT_EQ(main->tabControlView->tabControl->sectionTitles(), (std::vector<std::string>{"配音", "热门", "关注"}));
    EXPECT_EQ(main->preferredStatusBarStyle(), UIStatusBarStyle::LightContent);
    screenshot("home_tab");

    AnalyticsRecorder::reset();
    MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    for (NSInteger index : {1, 2, 0}) {
        const auto frame = main->tabControlView->tabControl->frameForSegment(index);
        auto control = main->tabControlView->tabControl;
        driver().tapAt(control->convertPoint({frame.origin.x + frame.size.width / 2, frame.size.height / 2}, nullptr));
        driver().advance(1);
        driver().runUntilIdle();
        EXPECT_EQ(main->selectedIndex(), index);
        EXPECT_EQ(main->tabControlView->selectedSegmentIndex(), index);
        if (index == 1) {
            EXPECT_EQ(main->preferredStatusBarStyle(), UIStatusBarStyle::Default);
            EXPECT_DOUBLE_EQ(overlayAlpha(main), 1);
            screenshot("home_tab_hot");
        }
    }
    // The hot page counts each appearance too, and a page that becomes current appears.
    EXPECT_EQ(events(), (std::vector<std::string>{"home_hot_dubbing", "home_hot_dubbing", "home_my_follow", "home_dubbing"}));

    // Search pushes the search screen; the filter button presents the filter screen.
    ASSERT_TRUE(driver().tap(main->searchButton));
    driver().runUntilIdle();
    EXPECT_TRUE(top<QMNewSearchViewController>());
    EXPECT_EQ(events().back(), "home_search");
    navigation()->popToViewController(main, false);
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(main->menuButton));
    driver().runUntilIdle();
    auto presented = std::dynamic_pointer_cast<UINavigationController>(navigation()->presentedViewController());
    ASSERT_TRUE(presented);
    auto filter = std::dynamic_pointer_cast<QMHomeFilterViewController>(presented->viewControllers().front());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->title(), "筛选");
    // A changed setting reloads the home page.
    const auto before = api().count(QMHomeEndpoints::homeIndex);
    filter->delegate.lock()->filterViewControllerDidChangeSetting(*filter);
    ASSERT_TRUE(waitForRequest("home_index", before + 1));
    navigation()->dismissViewControllerAnimated(false);
    driver().runUntilIdle();
    filter.reset();
    presented.reset();
    expectReleasedAfterPop(main);
}

TEST_F(HomeMainTest, BarFadesInAndControlsTurnDarkAsTheHomePageScrolls) {
    auto main = openMain();
    ASSERT_TRUE(waitForRequest("home_index"));
    // The page is filled before it is scrolled: a late fill would scroll it again.
    ASSERT_TRUE(runUntil([&] { return main->hotDubbingViewController->currentLevel == 3; }));
    auto css = QMStyleSheet::currentStyleSheet();
    struct OffsetCase {
        CGFloat y, alpha;
        bool white;
    };
    for (const auto& c : std::vector<OffsetCase>{{-30, 0, true}, {40, 0, false}, {72, 0.5, false}, {104, 1, false}, {300, 1, false}}) {
        SCOPED_TRACE(c.y);
        driver().find<UICollectionView>("homePage.collectionView", main->homePageViewController->view())->setContentOffset({0, c.y});
        driver().runUntilIdle();
        EXPECT_DOUBLE_EQ(QMHomeMainViewController::barAlphaForOffset(c.y), c.alpha);
        EXPECT_NEAR(overlayAlpha(main), c.alpha, 1e-6);
        EXPECT_EQ(main->searchButton->imageForState(UIControlStateNormal)->name(), c.white ? "home_icon_searchwhite" : "home_btn_search");
        EXPECT_EQ(main->menuButton->imageForState(UIControlStateNormal)->name(), c.white ? "home_icon_screenwhite" : "home_icon_screen");
        EXPECT_EQ(main->tabControlView->tabControl->selectionIndicatorColor, c.white ? UIColor::whiteColor() : css->color_1);
        EXPECT_EQ(UIApplication::sharedApplication().statusBarStyle(),
                  c.white ? UIStatusBarStyle::LightContent : UIStatusBarStyle::Default);
    }
    screenshot("home_tab_scrolled");
    // Leaving resets the overlay.
    auto other = push<QMNewSearchViewController>();
    EXPECT_FALSE(main->navigationController()->navigationBar()->backgroundOverlayColor);
    expectReleasedAfterPop(other);
    expectReleasedAfterPop(main);
}

TEST_F(HomeMainTest, TheDeviceCityBecomesTheAreaIdWhenItIsListed) {
    LocationTestHandle::setServicesEnabled(true);
    LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusAuthorizedWhenInUse);
    struct CityCase {
        const char* locality;
        std::string expected;
    };
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject("old", "kQMUserLocationCityAreaID");
    for (const auto& c : std::vector<CityCase>{{"杭州市", "330100"}, {"北京市", "110100"}, {"东京", "110100"}}) {
        SCOPED_TRACE(c.locality);
        LocationTestHandle::reset();
        LocationTestHandle::setServicesEnabled(true);
        LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusAuthorizedWhenInUse);
        LocationTestHandle::setLocation(30.27, 120.15);
        CLPlacemark place;
        place.ISOcountryCode = "CN";
        place.locality = c.locality;
        LocationTestHandle::addPlace(30.27, 120.15, place);
        auto main = openMain();
        driver().advance(3);
        driver().runUntilIdle();
        EXPECT_EQ(defaults->stringForKey("kQMUserLocationCityAreaID"), c.expected);
        EXPECT_NEAR(QMLoginManager::sharedManager().latitude(), 30.27, 1e-6);
        expectReleasedAfterPop(main);
    }
    EXPECT_EQ(QMHomeMainViewController::areaIDForCity("上海"), "310100");
    EXPECT_EQ(QMHomeMainViewController::areaIDForCity("上海城区"), std::nullopt);   // a municipality's own entry only
    EXPECT_EQ(QMHomeMainViewController::areaIDForCity("深圳"), "440300");
}

TEST_F(HomeMainTest, TheInvitationNoticeShowsOncePerPendingFlag) {
    logIn("1001");
    api().onEnvelope("activity_invitation", 1, "ok", Json{{"if_remind", 1}});
    auto main = openMain();
    ASSERT_TRUE(runUntil([&] { return main->needShowInvite; }));
    auto defaults = NSUserDefaults::standardUserDefaults();
    EXPECT_TRUE(defaults->boolForKey("1001_invite_success_key"));
    // The reply came after the container appeared: the notice waits for the next appearance.
    EXPECT_FALSE(navigation()->presentedViewController());
    auto other = push<QMNewSearchViewController>();
    expectReleasedAfterPop(other);
    driver().runUntilIdle();
    auto alert = std::dynamic_pointer_cast<UIAlertController>(navigation()->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "你有一个VIP资格未领取，任意配音并发布一篇作品可自动获取！赶紧去配音吧！");
    EXPECT_FALSE(defaults->boolForKey("1001_invite_success_key"));
    screenshot("home_invite_notice");
    ASSERT_TRUE(driver().tapText("知道了"));
    driver().runUntilIdle();
    EXPECT_FALSE(navigation()->presentedViewController());
    // Not again at the next appearance.
    auto again = push<QMNewSearchViewController>();
    expectReleasedAfterPop(again);
    driver().runUntilIdle();
    EXPECT_FALSE(navigation()->presentedViewController());
    expectReleasedAfterPop(main);

    // A pending flag from an earlier run shows the server's text at once, without asking.
    defaults->setObject(1, "1001_invite_success_key");
    defaults->setObject("邀请成功！", "kInviteSuccessMessage");
    const auto asked = api().count("activity_invitation");
    auto next = openMain();
    auto shown = std::dynamic_pointer_cast<UIAlertController>(navigation()->presentedViewController());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "邀请成功！");
    EXPECT_EQ(api().count("activity_invitation"), asked);
    navigation()->dismissViewControllerAnimated(false);
    driver().runUntilIdle();
    shown.reset();
    expectReleasedAfterPop(next);
}

TEST_F(HomeMainTest, TheFilterGuideComesBackUntilTapped) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(false, "kFirstInstallHomePageGuideFilterButton");
    auto main = openMain();
    ASSERT_TRUE(main->filterGuideView);
    EXPECT_EQ(main->filterGuideView->frame(), (CGRect{10, 28, 35, 28}));
    EXPECT_EQ(main->filterGuideImageView->frame(), (CGRect{4, 62, 189, 76}));
    screenshot("home_filter_guide");
    // Leaving removes it without storing anything; it is back at the next appearance.
    auto other = push<QMNewSearchViewController>();
    EXPECT_FALSE(main->filterGuideView);
    EXPECT_FALSE(defaults->boolForKey("kFirstInstallHomePageGuideFilterButton"));
    expectReleasedAfterPop(other);
    driver().runUntilIdle();
    ASSERT_TRUE(main->filterGuideImageView);
    ASSERT_TRUE(driver().tap(main->filterGuideImageView));
    driver().runUntilIdle();
    EXPECT_FALSE(main->filterGuideView);
    EXPECT_TRUE(defaults->boolForKey("kFirstInstallHomePageGuideFilterButton"));
    EXPECT_TRUE(std::dynamic_pointer_cast<UINavigationController>(navigation()->presentedViewController()));
    navigation()->dismissViewControllerAnimated(false);
    driver().runUntilIdle();
    EXPECT_FALSE(main->filterGuideView);
    expectReleasedAfterPop(main);
}

// The filter guide stands over the course page only: on the hot and follow pages it would
// lie over their first rows, so it leaves with the course page (still due) and comes back
// with it.
TEST_F(HomeMainTest, TheFilterGuideShowsOverTheCoursePageOnly) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(false, "kFirstInstallHomePageGuideFilterButton");
    api().onEnvelope(QMHomeEndpoints::hotShows, 1, "ok", Json::array());
    auto main = openMain();
    ASSERT_TRUE(main->filterGuideImageView && main->filterGuideImageView->superview());
    auto tabTapped = [&](NSInteger index) {
        auto control = main->tabControlView->tabControl;
        const auto frame = control->frameForSegment(index);
        driver().tapAt(control->convertPoint({frame.origin.x + frame.size.width / 2, frame.size.height / 2}, nullptr));
    };
    for (NSInteger page : {1, 2}) {
        SCOPED_TRACE(page);
        tabTapped(page);
        driver().advance(1);
        driver().runUntilIdle();
        ASSERT_EQ(main->selectedIndex(), page);
        EXPECT_FALSE(main->filterGuideView);
        tabTapped(0);
        driver().advance(1);
        driver().runUntilIdle();
        ASSERT_TRUE(main->filterGuideImageView && main->filterGuideImageView->superview());
        EXPECT_EQ(main->filterGuideImageView->frame(), (CGRect{4, 62, 189, 76}));
    }
    EXPECT_FALSE(defaults->boolForKey("kFirstInstallHomePageGuideFilterButton"));
    expectReleasedAfterPop(main);
}

// Over the course page the filter guide's callout stands under the filter button at every
// width and covers no text: not the banner's title, the entrances or the bar's titles.
class FilterGuideWidthTest : public ScreenWidthTest<HomeMainTest> {};
INSTANTIATE_TEST_SUITE_P(Widths, FilterGuideWidthTest, kScreenWidths);

TEST_P(FilterGuideWidthTest, TheCalloutCoversNoTextOfTheCoursePage) {
    NSUserDefaults::standardUserDefaults()->setBool(false, "kFirstInstallHomePageGuideFilterButton");
    Json course = Json{{"id", "1"}, {"title", "A Rainy Morning"}, {"sub_title", "日常英语"}};
    api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok",
                     Json{{"current_level", 3},
                          {"list", Json::array({Json{{"id", "1"}, {"module", "slider"}, {"title", ""},
                                                     {"slider", Json::array({Json{{"id", 31}, {"type", "album"}, {"title", "美剧台词精选"}}})}},
                                                Json{{"id", "2"}, {"module", "channel"}, {"title", ""},
                                                     {"channel", Json::array({Json{{"module", "vip_index"}, {"title", "会员专区"}},
                                                                              Json{{"module", "sign"}, {"title", "每日打卡"}}})}},
                                                Json{{"id", "5"}, {"module", "course"}, {"title", "热门课程"},
                                                     {"course", Json::array({course, course})}}})}});
    auto main = openMain();
    ASSERT_TRUE(runUntil([&] { return driver().findText("美剧台词精选") != nullptr; }));
    driver().runUntilIdle();
    ASSERT_TRUE(main->filterGuideImageView && main->filterGuideImageView->superview());
    EXPECT_EQ(main->filterGuideImageView->frame(), (CGRect{4, 62, 189, 76}));
    EXPECT_EQ(driver().textsCoveredBy(main->filterGuideImageView), std::vector<std::string>{});
    EXPECT_EQ(driver().textsCoveredBy(main->filterGuideView), std::vector<std::string>{});
    screenshot("home_filter_guide_" + std::to_string(static_cast<int>(GetParam())));
    expectReleasedAfterPop(main);
}

TEST_F(HomeMainTest, BackToHomeShowsAndReloadsThePage) {
    auto main = openMain();
    ASSERT_TRUE(waitForRequest("home_index"));
    const auto feeds = api().count("feeds_follow");
    main->changedFromIndex(2);
    driver().runUntilIdle();
    EXPECT_EQ(main->selectedIndex(), 2);
    EXPECT_EQ(main->tabControlView->selectedSegmentIndex(), 2);
    ASSERT_TRUE(waitForRequest("feeds_follow", feeds + 1));
    EXPECT_EQ(api().last("feeds_follow").query("start"), "0");
    const auto before = api().count(QMHomeEndpoints::homeIndex);
    main->changedFromIndex(0);
    driver().runUntilIdle();
    EXPECT_EQ(main->selectedIndex(), 0);
    ASSERT_TRUE(waitForRequest("home_index", before + 1));
    const auto hot = api().count(QMHomeEndpoints::hotShows);
    main->changedFromIndex(1);
    driver().runUntilIdle();
    ASSERT_TRUE(waitForRequest("StudyShow_hot_show", hot + 1));
    EXPECT_EQ(api().last(QMHomeEndpoints::hotShows).query("start"), "0");
    expectReleasedAfterPop(main);
}

TEST_F(HomeMainTest, ALaunchAdvertOpensItsPage) {
    auto main = openMain();
    NSNotificationCenter::defaultCenter().post("Notice_Tag_LaunchingAdsPressed", nullptr,
                                               Json{{"title", "开屏"}, {"html", "<p>hello</p>"}});
    driver().runUntilIdle();
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->titleStr, "开屏");
    EXPECT_EQ(web->htmlString, "<p>hello</p>");
    EXPECT_FALSE(web->needShare);
    expectReleasedAfterPop(web);
    NSNotificationCenter::defaultCenter().post("Notice_Tag_LaunchingAdsPressed", nullptr,
                                               Json{{"title", "开屏"}, {"url_string", "https://ad.example.com/l"}, {"need_share", true},
                                                    {"share_content", "分享"}, {"share_img", "https://pic.example.com/s.png"}});
    driver().runUntilIdle();
    web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, "https://ad.example.com/l");
    EXPECT_TRUE(web->needShare);
    EXPECT_EQ(web->shareMessage, "分享");
    expectReleasedAfterPop(web);
    expectReleasedAfterPop(main);
}

}  // namespace
