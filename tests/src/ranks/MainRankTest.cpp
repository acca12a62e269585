// The older rank screen with its three pages, driven through the screen against the fake API
// server: the strip and the buttons in the navigation bar, the located city applied to the
// page shown, pages brought in step with the period and the city only when they differ, the
// period button hidden on the clock-in page, late replies of an older choice dropped, the
// rules page, and the screen embedded in another tab.
#include "platform/core/Json.h"
#include "platform/device/CLLocationManager.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/profile/QMProfileScreens.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/profile/places/QMSwitchLocationViewController.h"
#include "src/ranks/QMMainRankViewController.h"
#include "src/ranks/QMRankListViewController.h"
#include "src/ranks/QMRankTableHeaderView.h"
#include "src/ranks/QMUserRankListViewController.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "tests/src/ranks/RankFixtures.h"
#include "tests/support/Gate.h"
#include "tests/support/app/ApiTest.h"

#include <atomic>

namespace {

class MainRankTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerProfileRoutes();   // the area button opens the city picker
        copyAppImages();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        // No position: the container stays nationwide unless a test places the device.
        LocationTestHandle::reset();
        LocationTestHandle::setServicesEnabled(false);
        api().onEnvelope("basic_area_list", 1, "ok",
                         Json::array({Json{{"id", "12"}, {"area_name", "北京"}}, Json{{"id", "27"}, {"area_name", "杭州"}}}));
        // Entries named after what was asked: "<rank type>P<period>A<area>_<n>".
        api().on("top_shownews_top", [](const RecordedRequest& request, LoopbackResponse& response) {
            const std::string prefix = request.query("ranking_type") + "P" + request.query("time_type") + "A" + request.query("area_id") + "_";
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", rankReplyOf(rankEntries(1, request.query("start") == "0" ? 8 : 0, prefix))));
        });
        api().on("top_sign_top", [](const RecordedRequest& request, LoopbackResponse& response) {
            const std::string prefix = "2A" + request.query("area_id") + "_";
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", rankReplyOf(rankEntries(1, request.query("start") == "0" ? 6 : 0, prefix))));
        });
    }
    void TearDown() override {
        LocationTestHandle::reset();
        ScreenTest::TearDown();
    }
    std::shared_ptr<QMMainRankViewController> open() {
        auto screen = std::make_shared<QMMainRankViewController>();
        pushScreen(screen);
        return screen;
    }
    // The first entry's name on a page once its list has come: what the page asked for.
    static std::string firstName(const QMRankListBaseViewController& page) {
        const auto& podium = page.headerView ? page.headerView->rankItems() : std::vector<QMRankListBaseViewController::Entry>{};
        return podium.empty() ? std::string() : podium[0]->nickname;
    }
    bool waitForFirst(const QMRankListBaseViewController& page, const std::string& name) {
        const bool ok = runUntil([&] { return firstName(page) == name; });
        driver().runUntilIdle();
        driver().advance(RefreshComponent::kWatchInterval);   // the footer follows the content
        return ok;
    }
    // A part of the screen's navigation bar.
    template <class V>
    std::shared_ptr<V> barPart(const UIViewId<V>& id, CallSite where = CallSite::here()) {
        return driver().find(id, navigation()->navigationBar(), where);
    }
    // Whether a view marked `id` shows anywhere on the phone.
    template <class V>
    bool shown(const UIViewId<V>& id) {
        for (const auto& view : driver().findAll(id))
            if (driver().isVisible(view)) return true;
        return false;
    }
    // A finger on a tab of the strip in the navigation bar.
    void tapTab(const std::shared_ptr<QMMainRankViewController>&, long index) {
        auto control = driver().find(QMTabRowIds::control, barPart(QMMainRankIds::tabs));
        const CGRect r = control->frameForSegment(index);
        driver().tapAt(control->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
        driver().runUntilIdle();
    }
    // The first pages asked (a short list's footer may also ask for more by itself).
    std::size_t asked(const std::string& api, const std::string& rankType = {}) {
        std::size_t n = 0;
        for (const auto& r : this->api().requests(api))
            if (r.query("start") == "0" && (rankType.empty() || r.query("ranking_type") == rankType)) ++n;
        return n;
    }
};

TEST_F(MainRankTest, TheBarHoldsTheStripAndBothButtonsAndTheFirstPageLoadsNationwideForToday) {
    logIn();
    auto screen = open();
    ASSERT_TRUE(waitForFirst(*screen->popularRankVC, "0P1A0_1"));
    EXPECT_EQ(screen->title(), "排行榜");
    EXPECT_EQ(screen->navigationItem()->titleView(), barPart(QMMainRankIds::tabs));
    EXPECT_EQ(driver().find(QMTabRowIds::control, barPart(QMMainRankIds::tabs))->sectionTitles(), (std::vector<std::string>{"人气", "高分", "打卡"}));
    EXPECT_EQ(barPart(QMMainRankIds::tabs)->frame().size.width, screen->view()->bounds().size.width - 140);
    EXPECT_TRUE(shown(QMMainRankIds::tabs));
    EXPECT_TRUE(shown(QMMainRankIds::dateButton));
    EXPECT_TRUE(shown(QMMainRankIds::areaButton));
    EXPECT_EQ(barPart(QMMainRankIds::dateButton)->titleForState(UIControlStateNormal), "今日");
    EXPECT_EQ(barPart(QMMainRankIds::areaButton)->titleForState(UIControlStateNormal), "全国");
    EXPECT_EQ(barPart(QMMainRankIds::areaButton)->layoutDirection(), QMDirectionButton::TitleLeftOfImage);
    // Only the page shown has asked, once.
    EXPECT_EQ(asked("top_shownews_top"), 1u);
    EXPECT_EQ(api().count("top_sign_top"), 0u);
    const auto sent = api().last("top_shownews_top");
    EXPECT_EQ(sent.query("ranking_type"), "0");
    EXPECT_EQ(sent.query("time_type"), "1");
    EXPECT_EQ(sent.query("area_id"), "0");
    EXPECT_EQ(sent.query("rows"), "20");
    const auto pages = AnalyticsRecorder::entries("MobClick", "pageBegin");
    EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [](const auto& e) { return e.name == "TwelvePage"; }));
    screenshot("rank_container");
    expectReleasedAfterPop(screen);
    const auto ended = AnalyticsRecorder::entries("MobClick", "pageEnd");
    EXPECT_TRUE(std::any_of(ended.begin(), ended.end(), [](const auto& e) { return e.name == "TwelvePage"; }));
}

TEST_F(MainRankTest, ALocatedCityIsAppliedToThePageShownOnlyWhenTheListHasIt) {
    struct Case {
        const char* locality;
        std::string name;     // the located name without "市"
        std::string button;
        std::string first;   // the page's list in the end
        std::size_t requests;
    };
    for (const auto& c : std::vector<Case>{{"杭州市", "杭州", "杭州", "0P1A27_1", 2}, {"乌鲁木齐市", "乌鲁木齐", "全国", "0P1A0_1", 1}}) {
        SCOPED_TRACE(c.locality);
        placeDeviceIn(c.locality);
        api().clearLog();
        auto screen = open();
        ASSERT_TRUE(waitForRequest("basic_area_list"));
        ASSERT_TRUE(waitForFirst(*screen->popularRankVC, c.first));
        driver().advance(1);
        driver().runUntilIdle();
        EXPECT_EQ(screen->currentCityName, c.name);
        EXPECT_EQ(barPart(QMMainRankIds::areaButton)->titleForState(UIControlStateNormal), c.button);
        EXPECT_EQ(asked("top_shownews_top"), c.requests);
        // The other pages are not touched until they are shown.
        EXPECT_FALSE(screen->scoreRankVC->isViewLoaded());
        EXPECT_EQ(screen->scoreRankVC->areaID, 0);
        if (c.requests == 2) screenshot("rank_container_located_city");
        expectReleasedAfterPop(screen);
    }
}

TEST_F(MainRankTest, SwitchingPagesReloadsOnlyAPageWhosePeriodOrCityDiffers) {
    logIn();
    auto screen = open();
    ASSERT_TRUE(waitForFirst(*screen->popularRankVC, "0P1A0_1"));

    // A city picked on the popularity page reloads that page alone.
    ASSERT_TRUE(driver().tap(barPart(QMMainRankIds::areaButton)));
    driver().runUntilIdle();
    auto picker = top<QMSwitchLocationViewController>();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(runUntil([&] { return picker->allForItems.size() == 2; }));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tapText("杭州"));
    ASSERT_TRUE(runUntil([&] { return top<QMMainRankViewController>() == screen; }));
    driver().advance(1);
    ASSERT_TRUE(waitForFirst(*screen->popularRankVC, "0P1A27_1"));
    EXPECT_EQ(barPart(QMMainRankIds::areaButton)->titleForState(UIControlStateNormal), "杭州");
    EXPECT_EQ(asked("top_shownews_top", "0"), 2u);

    // The high-score page, shown for the first time, asks once, with the city.
    tapTab(screen, 1);
    EXPECT_EQ(screen->currentIndex(), 1);
    ASSERT_TRUE(waitForFirst(*screen->scoreRankVC, "1P1A27_1"));
    EXPECT_EQ(asked("top_shownews_top", "1"), 1u);

    // This week on the high-score page: that page reloads at once with its loading look...
    api().hold("top_shownews_top");
    ASSERT_TRUE(driver().tap(barPart(QMMainRankIds::dateButton)));
    EXPECT_EQ(barPart(QMMainRankIds::dateButton)->titleForState(UIControlStateNormal), "本周");
    EXPECT_FALSE(driver().find(QMLoadingViewIds::loading, screen->scoreRankVC)->isHidden());
    api().release("top_shownews_top");
    ASSERT_TRUE(waitForFirst(*screen->scoreRankVC, "1P2A27_1"));
    EXPECT_EQ(asked("top_shownews_top", "1"), 2u);
    screenshot("rank_container_this_week");
    // ...the popularity page when it is shown again, once; back on the high-score page nothing.
    EXPECT_EQ(screen->popularRankVC->timeType, 1);
    tapTab(screen, 0);
    ASSERT_TRUE(waitForFirst(*screen->popularRankVC, "0P2A27_1"));
    EXPECT_EQ(asked("top_shownews_top", "0"), 3u);
    tapTab(screen, 1);
    tapTab(screen, 0);
    driver().advance(2);
    driver().runUntilIdle();
    EXPECT_EQ(asked("top_shownews_top"), 5u);

    // The clock-in page hides the period button and asks with the city but never a period.
    tapTab(screen, 2);
    EXPECT_TRUE(barPart(QMMainRankIds::dateButton)->isHidden());
    ASSERT_TRUE(waitForFirst(*screen->userClockInRankVC, "2A27_1"));
    EXPECT_EQ(asked("top_sign_top"), 1u);
    for (const auto& sent : api().requests("top_sign_top")) {
        EXPECT_FALSE(sent.hasQuery("time_type"));
        EXPECT_EQ(sent.query("area_id"), "27");
    }
    EXPECT_EQ(screen->userClockInRankVC->timeType, 1);
    screenshot("rank_container_clock_in");

    // Nationwide picked on the clock-in page: it reloads; the work pages follow when shown.
    auto nationwide = std::make_shared<QMLocationModel>();
    nationwide->locationId = "0";
    nationwide->areaName = "全国";
    screen->selectCityAction(nationwide);
    ASSERT_TRUE(waitForFirst(*screen->userClockInRankVC, "2A0_1"));
    EXPECT_EQ(asked("top_sign_top"), 2u);
    EXPECT_EQ(asked("top_shownews_top"), 5u);
    tapTab(screen, 1);
    EXPECT_FALSE(barPart(QMMainRankIds::dateButton)->isHidden());
    ASSERT_TRUE(waitForFirst(*screen->scoreRankVC, "1P2A0_1"));
    // Nil changes nothing.
    screen->selectCityAction(nullptr);
    EXPECT_EQ(screen->cityModel, nationwide);
    driver().runUntilIdle();
    EXPECT_EQ(asked("top_shownews_top"), 6u);
}

TEST_F(MainRankTest, AReplyForThePeriodLeftBehindIsDropped) {
    Gate slow;
    std::atomic<int> today{0};
    api().on("top_shownews_top", [&](const RecordedRequest& request, LoopbackResponse& response) {
        if (request.query("time_type") == "1" && today++ == 1) slow.wait();   // the refresh for today
        const std::string prefix = "P" + request.query("time_type") + "_";
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", rankReplyOf(rankEntries(1, 6, prefix))));
    });
    auto screen = open();
    auto& page = *screen->popularRankVC;
    ASSERT_TRUE(waitForFirst(page, "P1_1"));
    page.queryData();   // today, answered slowly
    ASSERT_TRUE(waitForRequest("top_shownews_top", 2));
    ASSERT_TRUE(driver().tap(barPart(QMMainRankIds::dateButton)));
    ASSERT_TRUE(waitForFirst(page, "P2_1"));
    slow.open();
    ASSERT_TRUE(runUntil([&] { return api().waiting("top_shownews_top") == 0 && today == 2; }));
    driver().advance(0.5);
    driver().runUntilIdle();
    EXPECT_EQ(firstName(page), "P2_1");
    EXPECT_EQ(page.items[0]->nickname, "P2_4");
    for (const auto& look : driver().findAll(QMLoadingViewIds::loading, page.view())) EXPECT_TRUE(look->isHidden());
}

TEST_F(MainRankTest, TheRulesPageOpensFromTheStoredAddressOrAfterFetchingItAndFailuresShowAHint) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string url;     // empty: no page
        std::string title;
        std::string hint;
    };
    const std::vector<Case> cases = {
        {"refused", [&] { api().onEnvelope("basic_html5", 0, "规则暂不可用"); }, "", "", "规则暂不可用"},
        {"failed", [&] { api().fail("basic_html5", 500); }, "", "", QMLocalization::stringForKey("HUDLoadFailed")},
        {"fetched", [&] { api().clearFaults("basic_html5"); api().onEnvelope("basic_html5", 1, "ok", Json{{"ranking_url", "https://example.com/rules"}}); },
         "https://example.com/rules", "规则说明", ""},
        {"stored by then", [] {}, "https://example.com/rules", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        auto screen = open();
        ASSERT_TRUE(waitForFirst(*screen->popularRankVC, "0P1A0_1"));
        const auto before = api().count("basic_html5");
        ASSERT_TRUE(driver().tap(screen->popularRankVC->headerView->ruleButton));
        if (!c.url.empty()) {
            ASSERT_TRUE(runUntil([&] { return top<QMCommonWebViewController>() != nullptr; }));
            auto web = top<QMCommonWebViewController>();
            EXPECT_EQ(web->urlString, c.url);
            EXPECT_EQ(web->titleStr, c.title);
            EXPECT_TRUE(web->hidesBottomBarWhenPushed);
            EXPECT_EQ(api().count("basic_html5"), before + (c.title.empty() ? 0 : 1));
            expectReleasedAfterPop(web);
        } else {
            ASSERT_TRUE(waitForRequest("basic_html5", before + 1));
            ASSERT_TRUE(runUntil([&] { return driver().findText(c.hint) != nullptr; }));
            driver().advance(3);
            driver().runUntilIdle();
            EXPECT_EQ(top<QMMainRankViewController>(), screen);
        }
        expectReleasedAfterPop(screen);
    }
}

TEST_F(MainRankTest, InsideAnotherTabThePagesWorkWithoutTheStripAndButtons) {
    logIn();
    auto host = std::make_shared<QMCommonViewController>();
    host->setTitle("排行榜");
    pushScreen(host);
    auto screen = std::make_shared<QMMainRankViewController>();
    host->addChildViewController(screen);
    screen->view()->setFrame(host->view()->bounds());
    host->view()->addSubview(screen->view());
    screen->didMoveToParentViewController(host);
    driver().runUntilIdle();
    ASSERT_TRUE(waitForFirst(*screen->popularRankVC, "0P1A0_1"));
    EXPECT_FALSE(shown(QMMainRankIds::tabs));
    EXPECT_FALSE(shown(QMMainRankIds::dateButton));
    EXPECT_FALSE(shown(QMMainRankIds::areaButton));
    EXPECT_NE(driver().findText("排行榜"), nullptr);
    // The pages still switch by code and load.
    screen->pageViewController->setCurrentIndex(2);
    ASSERT_TRUE(waitForFirst(*screen->userClockInRankVC, "2A0_1"));
    screenshot("rank_container_embedded");
}

TEST_F(MainRankTest, TheTabBarShowsAgainUnlessTheScreenWasPushedWithoutIt) {
    auto root = std::make_shared<QMCommonViewController>();
    auto stack = UINavigationController::create(root);
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({stack});
    show(tabs);
    driver().runUntilIdle();
    // Pushed from the home page: the tab bar stays away.
    auto pushed = std::make_shared<QMMainRankViewController>();
    pushed->hidesBottomBarWhenPushed = true;
    stack->pushViewController(pushed, false);
    ASSERT_TRUE(waitForFirst(*pushed->popularRankVC, "0P1A0_1"));
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    stack->popViewControllerAnimated(false);
    driver().runUntilIdle();
    // Pushed over a screen that had hidden the bar by itself: the bar comes back.
    tabs->tabBar()->setHidden(true);
    auto shown = std::make_shared<QMMainRankViewController>();
    stack->pushViewController(shown, false);
    ASSERT_TRUE(waitForFirst(*shown->popularRankVC, "0P1A0_1"));
    EXPECT_FALSE(tabs->tabBar()->isHidden());
}

}  // namespace
