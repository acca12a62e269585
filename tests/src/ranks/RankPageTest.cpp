// The rank screen and its parts against the fake API server: the rank service's parameters,
// the podium's looks, and the rank page's tabs, paging, period, city, location, likes, bar and
// rules page, driven through the screen.
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/CLLocationManager.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIVisualEffectView.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/ranks/QMRankBottomView.h"
#include "src/ranks/api/QMRankEndpoints.h"
#include "src/ranks/api/QMRankListService.h"
#include "src/ranks/QMRankListTableViewCell.h"
#include "src/ranks/api/QMRankModels.h"
#include "src/ranks/QMRankPageViewController.h"
#include "src/ranks/QMRankTableHeaderView.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMWorkScreens.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "tests/src/ranks/RankFixtures.h"
#include "tests/support/Gate.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/app/HeardRoutes.h"

#include <atomic>
#include <mutex>

namespace {

std::string attributedTitle(const UIButton& button) {
    const auto title = button.attributedTitleForState(UIControlStateNormal);
    return title ? title->string() : std::string();
}

class RankPageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
        registerPeopleRoutes();
        copyAppImages();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    }
    void TearDown() override {
        Log::setSink(nullptr);
        ScreenTest::TearDown();
    }
    // A view of the page by its mark; the area and the date button stand in the navigation bar.
    template <class V>
    std::shared_ptr<V> part(const std::shared_ptr<QMRankPageViewController>& page, const UIViewId<V>& id,
                            CallSite where = CallSite::here()) {
        const std::string name = id.name;
        const bool inBar = name == QMRankPageIds::areaLabel.name || name == QMRankPageIds::dateButton.name;
        return driver().find(id, inBar ? std::shared_ptr<UIView>() : page->view(), where);
    }
    std::shared_ptr<UITableView> table(const std::shared_ptr<QMRankPageViewController>& page, CallSite where = CallSite::here()) {
        return part(page, QMRankPageIds::tableView, where);
    }
    std::shared_ptr<QMRankTableHeaderView> rankHeader(const std::shared_ptr<QMRankPageViewController>& page,
                                                      CallSite where = CallSite::here()) {
        return part(page, QMRankPageIds::headerView, where);
    }
    // Replies by rank type (and, for the work ranks, the period): a table of row counts.
    void serve(int popular, int score, int clockIn) {
        api().on("top_shownews_top", [popular, score](const RecordedRequest& request, LoopbackResponse& response) {
            const bool first = request.query("start") == "0";
            const int n = request.query("ranking_type") == "1" ? score : popular;
            const std::string prefix = request.query("ranking_type") == "1" ? "高分" : "人气";
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", rankReplyOf(rankEntries(1, first ? n : 0, prefix))));
        });
        api().on("top_sign_top", [clockIn](const RecordedRequest& request, LoopbackResponse& response) {
            const int n = request.query("start") == "0" ? clockIn : 0;
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", rankReplyOf(rankEntries(1, n, "学霸"))));
        });
    }
    std::shared_ptr<QMRankPageViewController> open(bool noAutoLocate = true) {
        auto page = std::make_shared<QMRankPageViewController>();
        page->setNoAutoLocate(noAutoLocate);
        pushScreen(page);
        return page;
    }
    void waitForTab(const std::shared_ptr<QMRankPageViewController>& page, long tab, std::size_t count) {
        ASSERT_TRUE(runUntil([&] { return page->topInfoOfTab(tab) && page->entriesOfTab(tab).size() == count; }))
            << page->entriesOfTab(tab).size();
        driver().runUntilIdle();
        driver().advance(RefreshComponent::kWatchInterval);
    }
    // A finger on a tab of the podium's strip.
    void tapTab(const std::shared_ptr<QMRankPageViewController>& page, long index) {
        auto control = driver().find(QMRankHeaderIds::tabs, page)->tabControl;
        const CGRect r = control->frameForSegment(index);
        driver().tapAt(control->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
        driver().runUntilIdle();
    }
    std::shared_ptr<QMRankListTableViewCell> row(const std::shared_ptr<QMRankPageViewController>& page, long index) {
        const auto path = NSIndexPath::indexPathForRow(index, 0);
        page->view()->layoutIfNeeded();
        auto rows = table(page);
        if (!rows->cellForRowAtIndexPath(path)) rows->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
        rows->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMRankListTableViewCell>(rows->cellForRowAtIndexPath(path));
    }
    std::vector<std::string> podiumNames(const std::shared_ptr<QMRankPageViewController>& page) {
        std::vector<std::string> names;
        for (const auto& place : driver().findAll(QMRankHeaderIds::place, rankHeader(page)))
            if (!place->isHidden()) names.push_back(driver().find(QMRankHeaderIds::placeName, place)->text());
        return names;
    }
    std::vector<std::string> events() {
        std::vector<std::string> names;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) names.push_back(e.name);
        return names;
    }
};

// ---------------------------------------------------------------------------------------------

TEST_F(RankPageTest, TheServiceSendsPagesOfTenTheClockInRankWithoutPeriodAndPassesTheOthersThrough) {
    api().onEnvelope("top_shownews_top", 1, "ok", rankReplyOf(Json::array()));
    api().onEnvelope("top_sign_top", 1, "ok", rankReplyOf(Json::array()));
    struct Case {
        const char* name;
        std::function<void(QMSuccess<QMRankMainModel>)> call;
        const char* api;
        Json expected;   // every parameter sent besides the common ones; null: absent
    };
    const std::vector<Case> cases = {
        {"page 0, high score, this week, city 27",
         [](QMSuccess<QMRankMainModel> done) { QMRankListService::queryRankListWithStart(0, 20, 27, 2, 1, done, nullptr); }, "top_shownews_top",
         {{"start", "0"}, {"rows", "10"}, {"time_type", "2"}, {"ranking_type", "1"}, {"area_id", "27"}}},
        {"page 1, popularity, today",
         [](QMSuccess<QMRankMainModel> done) { QMRankListService::queryRankListWithStart(1, 10, 0, 1, 0, done, nullptr); }, "top_shownews_top",
         {{"start", "10"}, {"rows", "10"}, {"time_type", "1"}, {"ranking_type", "0"}, {"area_id", "0"}}},
        {"page 3, clock-in: no period, no rank type",
         [](QMSuccess<QMRankMainModel> done) { QMRankListService::queryRankListWithStart(3, 20, 0, 2, 2, done, nullptr); }, "top_sign_top",
         {{"start", "30"}, {"rows", "10"}, {"area_id", "0"}, {"time_type", nullptr}, {"ranking_type", nullptr}}},
        {"user rank by row offset",
         [](QMSuccess<QMRankMainModel> done) { QMRankListService::queryUserRankWithStart(17, 20, 5, done, nullptr); }, "top_sign_top",
         {{"start", "17"}, {"rows", "20"}, {"area_id", "5"}, {"time_type", nullptr}}},
        {"parameters as given",
         [](QMSuccess<QMRankMainModel> done) {
             QMRankListService::queryDataWithParams({{3, 7, 9}, 2, 0}, done, nullptr);
         },
         "top_shownews_top", {{"start", "3"}, {"rows", "7"}, {"time_type", "2"}, {"ranking_type", "0"}, {"area_id", "9"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().clearLog();
        bool mapped = false;
        c.call([&](const QMReply<QMRankMainModel>& reply) { mapped = reply.status == 1 && reply.model; });
        ASSERT_TRUE(runUntil([&] { return mapped; }));
        const auto sent = api().last(c.api);
        for (const auto& [key, value] : c.expected.items()) {
            if (value.is_null()) EXPECT_FALSE(sent.hasQuery(key)) << key;
            else EXPECT_EQ(sent.query(key), value.get<std::string>()) << key;
        }
    }
}

TEST_F(RankPageTest, TheFirstPageFillsThePodiumThenTheRowsAndTheFooterByItsSize) {
    logIn();
    struct Case {
        int entries;
        std::vector<std::string> podium;
        long rows;
        bool footerHidden;
        bool barShown;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {0, {}, 0, true, false, "rank_page_empty"},
        {1, {"人气1"}, 0, true, true, "rank_page_one_place"},
        {3, {"人气1", "人气2", "人气3"}, 0, true, true, nullptr},
        {4, {"人气1", "人气2", "人气3"}, 1, false, true, nullptr},
        {10, {"人气1", "人气2", "人气3"}, 7, false, true, "rank_page_podium_and_rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        serve(c.entries, 0, 0);
        auto page = open();
        waitForTab(page, 0, static_cast<std::size_t>(c.entries));
        EXPECT_EQ(podiumNames(page), c.podium);
        EXPECT_EQ(driver().find(QMRankHeaderIds::empty, rankHeader(page))->isHidden(), c.entries > 0);
        EXPECT_EQ(table(page)->numberOfRowsInSection(0), c.rows);
        if (c.rows > 0) { EXPECT_EQ(driver().find(QMRankRowIds::order, row(page, 0))->text(), "4"); }
        EXPECT_EQ(page->refreshFooter->isHidden(), c.footerHidden);
        if (c.entries == 0) { EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::NoMoreData); }
        EXPECT_EQ(page->bottomViewShown(), c.barShown);
        EXPECT_EQ(part(page, QMRankPageIds::blurView)->isHidden(), !c.barShown);
        EXPECT_EQ(page->popularStart, c.entries > 0 ? 1 : 0);
        const auto sent = api().last("top_shownews_top");
        EXPECT_EQ(sent.query("rows"), "10");
        EXPECT_EQ(sent.query("time_type"), "1");
        EXPECT_EQ(sent.query("area_id"), "0");
        if (c.picture) screenshot(c.picture);
        api().clearLog();
        expectReleasedAfterPop(page);
    }
}

TEST_F(RankPageTest, LoadMoreAsksTheNextPageAndAnEmptyPageLeavesTheFooterInItsNoMoreState) {
    serve(10, 0, 0);
    auto page = open();
    waitForTab(page, 0, 10);
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("top_shownews_top", 2));
    EXPECT_EQ(api().last("top_shownews_top").query("start"), "10");
    EXPECT_EQ(api().last("top_shownews_top").query("rows"), "10");
    ASSERT_TRUE(runUntil([&] { return page->refreshFooter->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_FALSE(page->refreshFooter->isHidden());
    EXPECT_EQ(page->popularArray.size(), 10u);
    EXPECT_EQ(page->popularStart, 1);
}

TEST_F(RankPageTest, SwitchingTabsLoadsAnEmptyTabAfterASecondAndShowsALoadedTabWithoutARequest) {
    logIn();
    serve(6, 5, 4);
    auto page = open();
    waitForTab(page, 0, 6);
    screenshot("rank_page_popular_tab");

    tapTab(page, 1);
    EXPECT_EQ(page->tabType, 1);
    EXPECT_EQ(podiumNames(page), (std::vector<std::string>{"-", "-", "-"}));   // the loading look
    EXPECT_EQ(table(page)->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(page->bottomViewShown());
    EXPECT_TRUE(shownBusyHUD(page));
    screenshot("rank_page_loading_look");
    driver().advance(0.9);
    driver().runUntilIdle();
    EXPECT_EQ(api().count("top_shownews_top"), 1u);
    driver().advance(0.1);
    ASSERT_TRUE(waitForRequest("top_shownews_top", 2));
    EXPECT_EQ(api().last("top_shownews_top").query("ranking_type"), "1");
    waitForTab(page, 1, 5);
    EXPECT_EQ(podiumNames(page), (std::vector<std::string>{"高分1", "高分2", "高分3"}));
    EXPECT_EQ(attributedTitle(*driver().findAll(QMRankHeaderIds::placeValue, rankHeader(page)).at(0)), "91分");
    EXPECT_EQ(driver().find(QMRankRowIds::value, row(page, 0))->text(), "94分");
    EXPECT_TRUE(part(page, QMRankPageIds::dateButton)->isHidden() == false);
    screenshot("rank_page_score_tab");

    tapTab(page, 2);
    driver().advance(1.0);
    ASSERT_TRUE(waitForRequest("top_sign_top", 1));
    waitForTab(page, 2, 4);
    EXPECT_TRUE(part(page, QMRankPageIds::dateButton)->isHidden());
    EXPECT_EQ(attributedTitle(*driver().findAll(QMRankHeaderIds::placeValue, rankHeader(page)).at(0)), "21天");
    EXPECT_EQ(driver().find(QMRankRowIds::value, row(page, 0))->text(), "24天");
    EXPECT_EQ(driver().find(QMRankRowIds::work, row(page, 0))->text(), "");
    screenshot("rank_page_clock_in_tab");

    // Back to loaded tabs: no request; the footer hidden only on the high-score tab.
    tapTab(page, 1);
    EXPECT_TRUE(page->refreshFooter->isHidden());
    tapTab(page, 0);
    driver().advance(2);
    driver().runUntilIdle();
    EXPECT_EQ(api().count("top_shownews_top"), 2u);
    EXPECT_EQ(api().count("top_sign_top"), 1u);
    EXPECT_FALSE(page->refreshFooter->isHidden());
    EXPECT_EQ(podiumNames(page), (std::vector<std::string>{"人气1", "人气2", "人气3"}));
    EXPECT_TRUE(page->bottomViewShown());
    // The same tab again does nothing; the events name each selection.
    tapTab(page, 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"home_rankings_high_scores", "home_rankings_scholars", "home_rankings_high_scores",
                                                  "home_rankings_hot"}));

    // Past 215 pt the pinned strip shows, and a tap there switches both strips.
    table(page)->setContentOffset({0, 300});
    driver().runUntilIdle();
    EXPECT_FALSE(part(page, QMRankPageIds::tabControlView)->isHidden());
    screenshot("rank_page_pinned_strip");
    auto pinned = part(page, QMRankPageIds::tabControlView)->tabControl;
    const CGRect r = pinned->frameForSegment(2);
    driver().tapAt(pinned->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
    driver().runUntilIdle();
    EXPECT_EQ(page->tabType, 2);
    EXPECT_EQ(driver().find(QMRankHeaderIds::tabs, page)->selectedSegmentIndex(), 2);
    table(page)->setContentOffset({0, 100});
    driver().runUntilIdle();
    EXPECT_TRUE(part(page, QMRankPageIds::tabControlView)->isHidden());
}

TEST_F(RankPageTest, AReplyForAnotherTabFillsThatTabWithoutTouchingTheViews) {
    logIn();
    Gate scoreReply;
    api().on("top_shownews_top", [&](const RecordedRequest& request, LoopbackResponse& response) {
        const bool score = request.query("ranking_type") == "1";
        if (score) scoreReply.wait();
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", rankReplyOf(rankEntries(1, score ? 8 : 6, score ? "高分" : "人气"))));
    });
    auto page = open();
    waitForTab(page, 0, 6);
    tapTab(page, 1);
    driver().advance(1.0);
    ASSERT_TRUE(waitForRequest("top_shownews_top", 2));
    // Back before the high-score reply comes (the busy HUD covers the strips meanwhile, so the
    // selection is made as the strip reports it).
    rankHeader(page)->setTabControlViewSelectedIndex(0);
    page->tabControlViewDidChangeSelectedIndex(0, 1);
    scoreReply.open();
    waitForTab(page, 1, 8);
    EXPECT_EQ(page->scoreStart, 1);
    EXPECT_EQ(podiumNames(page), (std::vector<std::string>{"人气1", "人气2", "人气3"}));
    EXPECT_EQ(table(page)->numberOfRowsInSection(0), 3);
    EXPECT_EQ(driver().find(QMRankRowIds::name, row(page, 0))->text(), "人气4");
}

TEST_F(RankPageTest, PeriodAndCityEmptyEveryTabAndALateReplyOfTheOldChoiceIsDropped) {
    logIn();
    std::vector<std::string> logged;
    std::mutex logLock;
    Log::setMinimumLevel(LogLevel::Debug);
    Log::setSink([&](LogLevel, const std::string& line) {
        std::lock_guard<std::mutex> lock(logLock);
        logged.push_back(line);
    });
    auto droppedCount = [&] {
        std::lock_guard<std::mutex> lock(logLock);
        return std::count_if(logged.begin(), logged.end(), [](const std::string& l) { return l.find("dropped") != std::string::npos; });
    };
    Gate oldToday;
    std::atomic<int> todayReplies{0};
    serve(0, 0, 4);   // only the clock-in rank from this table
    api().on("top_shownews_top", [&](const RecordedRequest& request, LoopbackResponse& response) {
        const bool today = request.query("time_type") == "1";
        if (today && request.query("ranking_type") == "0" && todayReplies++ == 1) oldToday.wait();   // the slow one
        const std::string prefix = "P" + request.query("time_type") + "A" + request.query("area_id") + "R" + request.query("ranking_type") + "_";
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", rankReplyOf(rankEntries(1, 5, prefix))));
    });
    auto page = open();
    waitForTab(page, 0, 5);
    tapTab(page, 2);
    driver().advance(1.0);
    waitForTab(page, 2, 4);
    tapTab(page, 0);

    // A pull-down refresh for today that the server answers slowly, then "this week".
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("top_shownews_top", 2));
    ASSERT_TRUE(driver().tap(part(page, QMRankPageIds::dateButton)));
    EXPECT_EQ(part(page, QMRankPageIds::dateButton)->titleForState(UIControlStateNormal), "本周");
    EXPECT_EQ(page->timeType, 2);
    EXPECT_TRUE(page->scoreArray.empty());
    EXPECT_TRUE(page->clockInArray.empty());
    ASSERT_TRUE(runUntil([&] { return !page->popularArray.empty(); }));
    EXPECT_EQ(page->popularArray[0]->nickname, "P2A0R0_1");
    EXPECT_EQ(api().last("top_shownews_top").query("time_type"), "2");
    oldToday.open();
    ASSERT_TRUE(runUntil([&] { return droppedCount() == 1; }));
    driver().runUntilIdle();
    EXPECT_EQ(page->popularArray[0]->nickname, "P2A0R0_1");
    EXPECT_EQ(podiumNames(page)[0], "P2A0R0_1");

    // A city: the label, the area sent, every tab emptied again; the clock-in tab reloads when chosen.
    auto city = std::make_shared<QMLocationModel>();
    city->locationId = "27";
    city->areaName = "杭州";
    page->selectCityAction(city);
    EXPECT_EQ(part(page, QMRankPageIds::areaLabel)->text(), "杭州");
    ASSERT_TRUE(runUntil([&] { return !page->popularArray.empty() && page->popularArray[0]->nickname == "P2A27R0_1"; }));
    const auto clockInBefore = api().count("top_sign_top");
    tapTab(page, 2);
    driver().advance(1.0);
    ASSERT_TRUE(waitForRequest("top_sign_top", clockInBefore + 1));
    EXPECT_EQ(api().last("top_sign_top").query("area_id"), "27");
    const auto sent = events();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "home_rankings_scholars");
    EXPECT_NE(std::find(sent.begin(), sent.end(), "home_rankings_weekly"), sent.end());
    page->selectCityAction(nullptr);   // nothing
    EXPECT_EQ(page->areaID, 27);
    Log::setMinimumLevel(LogLevel::Info);
}

TEST_F(RankPageTest, TheBarShowsOnlyToALoggedInViewerAndItsButtonGoesHomeOnlyWhenUnranked) {
    auto shell = HeardAppRoutes::install();
    // A guest never sees the bar.
    serve(5, 0, 0);
    auto guestPage = open();
    waitForTab(guestPage, 0, 5);
    EXPECT_FALSE(guestPage->bottomViewShown());
    EXPECT_TRUE(part(guestPage, QMRankPageIds::bottomView)->isHidden());
    expectReleasedAfterPop(guestPage);

    logIn();
    struct Case {
        Json standing;
        long tab;
        std::string button;
        long expectedHome;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {{{"ranking", "3"}, {"ranking_value", 120}, {"tips", "你排第3名"}, {"show_id", 77}}, 0, "120", -1, "rank_page_bar_ranked"},
        {{{"ranking", "0"}, {"tips", "你还没有上榜"}}, 0, "去配音", 0, "rank_page_bar_unranked"},
        {{{"ranking", "0"}, {"tips", "今天还没打卡"}}, 2, "去打卡", 0, "rank_page_bar_clock_in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        shell->homePages.clear();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        api().onEnvelope("top_shownews_top", 1, "ok", rankReplyOf(rankEntries(1, 5), c.standing));
        api().onEnvelope("top_sign_top", 1, "ok", rankReplyOf(rankEntries(1, 5), c.standing));
        auto page = open();
        waitForTab(page, 0, 5);
        if (c.tab == 2) {
            tapTab(page, 2);
            driver().advance(1.0);
            waitForTab(page, 2, 5);
        }
        ASSERT_TRUE(page->bottomViewShown());
        EXPECT_EQ(driver().find(QMRankBottomIds::title, part(page, QMRankPageIds::bottomView))->text(), c.standing["tips"].get<std::string>());
        EXPECT_EQ(attributedTitle(*driver().find(QMRankBottomIds::moreButton, part(page, QMRankPageIds::bottomView))), c.button);
        EXPECT_EQ(part(page, QMRankPageIds::blurView)->frame(), part(page, QMRankPageIds::bottomView)->frame());
        screenshot(c.picture);
        page->showMoreViewController();   // the button's action, whether or not it is enabled
        EXPECT_EQ(shell->homePages.empty() ? -1 : shell->homePages.back(), c.expectedHome);
        if (c.expectedHome == 0){ 
            EXPECT_EQ(events().back(), c.tab == 2 ? "home_rankings_scholars_go_daka" : "home_rankings_hot_go_dubbing"); }
        if (c.tab == 0 && c.expectedHome < 0) {
            // The avatar opens the viewer's ranked work, without a title.
            ASSERT_TRUE(driver().tap(driver().find(QMRankBottomIds::avatar, part(page, QMRankPageIds::bottomView))));
            driver().runUntilIdle();
            auto detail = top<QMDubbingCommentViewController>();
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->dubbingID(), 77);
            expectReleasedAfterPop(detail);
        }
        api().clearLog();
        expectReleasedAfterPop(page);
    }
}

TEST_F(RankPageTest, LikesChangeAtOnceNeedALoginNeverGoBelowZeroAndAreUndoneWhenTheyFail) {
    serve(6, 0, 0);
    auto page = open();
    waitForTab(page, 0, 6);
    // A guest's like opens the login screen and sends nothing.
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(driver().tap(i == 0 ? std::shared_ptr<UIView>(driver().findAll(QMRankHeaderIds::placeValue, rankHeader(page)).at(0)) : driver().find(QMRankRowIds::likeButton, row(page, 0))));
        driver().runUntilIdle();
        EXPECT_EQ(loginScreensShown(), i + 1);
        navigation()->popToViewController(page, false);
        driver().runUntilIdle();
    }
    EXPECT_EQ(page->popularArray[0]->supports, 10);
    EXPECT_EQ(page->popularArray[3]->supports, 10);
    EXPECT_EQ(api().count("show_support"), 0u);

    logIn();
    // The podium's first place is accepted, the second refused, row 4 fails in transport.
    api().on("show_support", [](const RecordedRequest& request, LoopbackResponse& response) {
        const std::string show = request.param("show_id");
        if (show == "1002") FakeApiServer::reply(response, FakeApiServer::envelope(0, "too often"));
        else if (show == "1004") response.status = 500;
        else FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok"));
    });
    struct Case {
        const char* name;
        std::function<std::shared_ptr<UIView>()> button;
        std::size_t entry;
        long finalSupports;
    };
    const std::vector<Case> cases = {
        {"first place, accepted", [&] { return driver().findAll(QMRankHeaderIds::placeValue, rankHeader(page)).at(0); }, 0, 11},
        {"second place, refused", [&] { return driver().findAll(QMRankHeaderIds::placeValue, rankHeader(page)).at(1); }, 1, 10},
        {"row 4, failed", [&] { return driver().find(QMRankRowIds::likeButton, row(page, 0)); }, 3, 10},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto entry = page->popularArray[c.entry];
        api().hold("show_support");
        ASSERT_TRUE(driver().tap(c.button()));
        EXPECT_EQ(entry->isSupported, 1);   // at once
        EXPECT_EQ(entry->supports, 11);
        if (c.entry < 3) EXPECT_EQ(attributedTitle(*driver().findAll(QMRankHeaderIds::placeValue, rankHeader(page)).at(c.entry)), "11");
        else EXPECT_EQ(driver().find(QMRankRowIds::value, row(page, 0))->text(), "11");
        ASSERT_TRUE(waitForRequest("show_support", ++sent));
        EXPECT_EQ(api().last("show_support").param("show_id"), std::to_string(1001 + c.entry));
        api().release("show_support");
        if (c.finalSupports == 10) { ASSERT_TRUE(runUntil([&] { return entry->isSupported == 0; })); }
        driver().runUntilIdle();
        EXPECT_EQ(entry->supports, c.finalSupports);
        if (c.entry < 3) EXPECT_EQ(attributedTitle(*driver().findAll(QMRankHeaderIds::placeValue, rankHeader(page)).at(c.entry)), std::to_string(c.finalSupports));
        else EXPECT_EQ(driver().find(QMRankRowIds::value, row(page, 0))->text(), std::to_string(c.finalSupports));
    }
    EXPECT_EQ(driver().findText("too often"), nullptr);

    // Taking back a like from 0 likes stays at 0.
    auto third = page->popularArray[2];
    third->isSupported = 1;
    third->supports = 0;
    rankHeader(page)->refreshValues();
    ASSERT_TRUE(driver().tap(driver().findAll(QMRankHeaderIds::placeValue, rankHeader(page)).at(2)));
    EXPECT_EQ(third->supports, 0);
    EXPECT_EQ(third->isSupported, 0);
    ASSERT_TRUE(waitForRequest("show_support", ++sent));
    EXPECT_EQ(api().last("show_support").param("type"), "0");
}

TEST_F(RankPageTest, TheRulesPageOpensFromTheStoredAddressOrAfterFetchingIt) {
    serve(3, 0, 0);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string url;
        std::string title;
        std::string hint;
    };
    const std::vector<Case> cases = {
        {"fetched", [&] { api().onEnvelope("basic_html5", 1, "ok", Json{{"ranking_url", "https://example.com/rank-rules"}}); },
         "https://example.com/rank-rules", "规则说明", ""},
        {"stored by then", [] {}, "https://example.com/rank-rules", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        auto page = open();
        waitForTab(page, 0, 3);
        const auto before = api().count("basic_html5");
        ASSERT_TRUE(driver().tap(driver().find(QMRankHeaderIds::ruleButton, rankHeader(page))));
        ASSERT_TRUE(runUntil([&] { return top<QMCommonWebViewController>() != nullptr; }));
        auto web = top<QMCommonWebViewController>();
        EXPECT_EQ(web->urlString, c.url);
        EXPECT_EQ(web->titleStr, c.title);
        EXPECT_EQ(api().count("basic_html5"), before + (c.title.empty() ? 0 : 1));
        expectReleasedAfterPop(web);
        expectReleasedAfterPop(page);
    }
}

TEST_F(RankPageTest, TheRulesRequestThatFailsOrIsRefusedShowsAHint) {
    serve(3, 0, 0);
    api().onEnvelope("basic_html5", 0, "规则暂不可用");
    auto page = open();
    waitForTab(page, 0, 3);
    page->showRuleViewController();
    ASSERT_TRUE(runUntil([&] { return driver().findText("规则暂不可用") != nullptr; }));
    EXPECT_EQ(top<QMCommonWebViewController>(), nullptr);
}

TEST_F(RankPageTest, LocatingPicksTheListedCityWithoutShiOrStaysNationwide) {
    api().onEnvelope("basic_area_list", 1, "ok",
                     Json::array({Json{{"id", "12"}, {"area_name", "北京"}}, Json{{"id", "27"}, {"area_name", "杭州"}}}));
    serve(4, 0, 0);
    struct Case {
        const char* locality;
        std::string label;
        std::string area;
    };
    for (const auto& c : std::vector<Case>{{"杭州市", "杭州", "27"}, {"乌鲁木齐市", "全国", "0"}}) {
        SCOPED_TRACE(c.locality);
        placeDeviceIn(c.locality);
        api().clearLog();
        auto page = open(false);
        ASSERT_TRUE(waitForRequest("top_shownews_top"));
        EXPECT_EQ(api().last("top_shownews_top").query("area_id"), c.area);
        waitForTab(page, 0, 4);
        EXPECT_EQ(part(page, QMRankPageIds::areaLabel)->text(), c.label);
        if (c.area != "0") screenshot("rank_page_located_city");
        expectReleasedAfterPop(page);
    }
}

TEST_F(RankPageTest, TappingPodiumAndRowsOpensTheWorkOrOnTheClockInRankThePerson) {
    logIn("1001");
    serve(5, 0, 5);
    auto page = open();
    waitForTab(page, 0, 5);
    ASSERT_TRUE(driver().tap(driver().findAll(QMRankHeaderIds::placeAvatar, rankHeader(page)).at(1)));
    driver().runUntilIdle();
    auto detail = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dubbingID(), 1002);
    EXPECT_EQ(detail->title(), "Frozen 2");
    expectReleasedAfterPop(detail);
    tapTab(page, 2);
    driver().advance(1.0);
    waitForTab(page, 2, 5);
    ASSERT_TRUE(driver().tap(row(page, 0)));
    driver().runUntilIdle();
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "504");
    expectReleasedAfterPop(person);
}

// The podium on its own, in a plain screen, with a logged-in viewer.
TEST_F(RankPageTest, ThePodiumShowsThreeOfFiveWithValuesByRankTypeAndLikesOnlyOnThePopularityRank) {
    logIn();
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> entries;
    for (const auto& entry : rankEntries(1, 5)) entries.push_back(QMModelAdapter::modelOfClass<QMHomeShowRecommendModel>(entry));
    entries[0]->isVIP = 0;
    entries[1]->isVIP = 2;
    auto host = std::make_shared<UIViewController>();
    pushScreen(host);
    auto header = QMRankTableHeaderView::create();
    header->setFrame({0, 0, 375, 260});
    host->view()->addSubview(header);
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> taps;
    std::vector<long> likes;
    header->touchUserIconBlock = [&](const auto& entry) { taps.push_back(entry); };
    header->touchUserSupportBlock = [&](const auto&, long state) { likes.push_back(state); };
    struct Case {
        long rankType;
        std::string firstValue;
        bool likeIcon;
        std::size_t likesAfterTap;
        const char* picture;
    };
    for (const auto& c : std::vector<Case>{{0, "10", true, 1, "rank_podium_popular"}, {1, "91分", false, 1, nullptr}, {2, "21天", false, 1, "rank_podium_clock_in"}}) {
        SCOPED_TRACE(c.rankType);
        header->setRankType(c.rankType);
        header->updateHeaderInfo(entries);
        driver().runUntilIdle();
        EXPECT_EQ(header->rankItems().size(), 5u);
        EXPECT_FALSE(driver().findAll(QMRankHeaderIds::place, header).at(2)->isHidden());
        EXPECT_EQ(driver().findAll(QMRankHeaderIds::placeName, header).at(2)->text(), "用户3");
        EXPECT_EQ(attributedTitle(*driver().findAll(QMRankHeaderIds::placeValue, header).at(0)), c.firstValue);
        EXPECT_EQ(driver().findAll(QMRankHeaderIds::placeValue, header).at(2)->imageForState(UIControlStateNormal) != nullptr, c.likeIcon);
        EXPECT_TRUE(driver().findAll(QMRankHeaderIds::placeVip, header).at(0)->isHidden());
        EXPECT_EQ(driver().findAll(QMRankHeaderIds::placeName, header).at(0)->textColor(), QMStyleSheet::currentStyleSheet()->color_3);
        EXPECT_FALSE(driver().findAll(QMRankHeaderIds::placeVip, header).at(1)->isHidden());
        EXPECT_EQ(driver().findAll(QMRankHeaderIds::placeName, header).at(1)->textColor(), QMStyleSheet::currentStyleSheet()->color_10);
        ASSERT_TRUE(driver().tap(driver().findAll(QMRankHeaderIds::placeValue, header).at(1)));
        EXPECT_EQ(likes.size(), c.likesAfterTap);   // only the popularity rank's tap is a like
        if (c.picture) screenshot(c.picture);
    }
    EXPECT_EQ(entries[1]->isSupported, 1);
    EXPECT_EQ(entries[1]->supports, 11);
    ASSERT_TRUE(driver().tap(driver().findAll(QMRankHeaderIds::placeAvatar, header).at(0)));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], entries[0]);
    // The loading look keeps the entries but shows placeholders.
    header->setIsLoading(true);
    EXPECT_EQ(driver().findAll(QMRankHeaderIds::placeName, header).at(0)->text(), "-");
    EXPECT_EQ(attributedTitle(*driver().findAll(QMRankHeaderIds::placeValue, header).at(0)), "");
    EXPECT_EQ(driver().findAll(QMRankHeaderIds::placeValue, header).at(0)->imageForState(UIControlStateNormal), nullptr);
    EXPECT_EQ(header->rankItems().size(), 5u);
    // Two entries: the third place hidden; then none: the empty look, and in the loading look an
    // avatar tap passes no entry.
    header->updateHeaderInfo({entries[0], entries[1]});
    EXPECT_TRUE(driver().findAll(QMRankHeaderIds::place, header).at(2)->isHidden());
    header->updateHeaderInfo({});
    EXPECT_FALSE(driver().find(QMRankHeaderIds::empty, header)->isHidden());
    screenshot("rank_podium_empty");
    header->setIsLoading(true);
    EXPECT_TRUE(driver().find(QMRankHeaderIds::empty, header)->isHidden());
    ASSERT_TRUE(driver().tap(driver().findAll(QMRankHeaderIds::placeAvatar, header).at(2)));
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[1], nullptr);
}

// On the narrowest phone a short list ends under the my-rank bar: scrolled to its end, the last
// row and the load-more footer rest above the bar, and what lies under the bar shows blurred.
TEST_F(RankPageTest, OnANarrowPhoneTheListScrollsClearOfTheBar) {
    logIn();
    setScreenWidth(320);
    serve(6, 0, 0);
    auto page = open();
    waitForTab(page, 0, 6);
    auto list = table(page);
    auto bar = part(page, QMRankPageIds::bottomView);
    ASSERT_TRUE(page->bottomViewShown());
    ASSERT_FALSE(page->refreshFooter->isHidden());
    const CGFloat barTop = bar->convertRect(bar->bounds(), nullptr).origin.y;
    EXPECT_EQ(bar->bounds().size.height, 60);
    screenshot("rank_page_short_list_320");
    // The list's end comes into view at the bottom inset's end.
    const auto inset = list->contentInset();
    EXPECT_GE(inset.bottom, 60 + RefreshFooter::kHeight);
    const CGFloat end = std::max<CGFloat>(-inset.top, list->contentSize().height + inset.bottom - list->bounds().size.height);
    list->setContentOffset({0, end});
    driver().runUntilIdle();
    page->view()->layoutIfNeeded();
    auto last = row(page, 2);
    ASSERT_TRUE(last);
    EXPECT_LE(CGRectGetMaxY(last->convertRect(last->bounds(), nullptr)), barTop);
    EXPECT_LE(CGRectGetMaxY(page->refreshFooter->convertRect(page->refreshFooter->bounds(), nullptr)), barTop + 0.5);
    screenshot("rank_page_short_list_end_320");
}

}  // namespace
