// The latest feed container and its nationwide and nearby pages: the tabs switch the pages
// (swipes do not), each page loads and pages its feed, the nearby page asks for the place
// first and shows distances, and a follow tap follows the author or asks for the login.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/device/CLLocationManager.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/ranks/QMLatestDubbingContentViewController.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/ranks/QMLatestFeedViewController.h"
#include "src/ranks/QMNewUserDubbingTableViewCell.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json latestWork(int id, double lat = 39.9, double lon = 116.4) {
    return {{"id", std::to_string(id)}, {"uid", std::to_string(700 + id)}, {"nickname", "用户" + std::to_string(id)},
            {"type", "show"}, {"create_time", static_cast<long long>(Clock::now()) - 30}, {"lat", lat}, {"lon", lon},
            {"info", {{"show_id", std::to_string(100 + id)}, {"title", "Latest " + std::to_string(id)}, {"supports", id}}}};
}

Json latestWorks(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i) rows.push_back(latestWork(i));
    return rows;
}

class LatestFeedTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        LocationTestHandle::reset();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    }
    static bool eventSent(const std::string& name) {
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
            if (e.name == name) return true;
        return false;
    }
    // Taps the middle of a tab of the container's title control, as a user does.
    void tapTab(const std::shared_ptr<QMLatestFeedViewController>& screen, NSInteger index) {
        auto tabs = driver().find(QMTabRowIds::control, driver().find(QMLatestFeedIds::tabs, screen->navigationController()->navigationBar()));
        CGRect r = tabs->frameForSegment(index);
        driver().tapAt(tabs->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
        advance(1);
    }
    void waitForRows(const std::shared_ptr<QMLatestDubbingContentViewController>& page, std::size_t rows) {
        ASSERT_TRUE(runUntil([&] { return page->isViewLoaded() && driver().find(QMFeedPageIds::list, page)->numberOfRowsInSection(0) == NSInteger(rows); }));
        driver().advance(RefreshComponent::kWatchInterval);
    }
};

TEST(LatestFeedDistance, DistanceTextsByRange) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "100m内"}, {99.9, "100m内"}, {100, "500m内"}, {499, "500m内"}, {500, "0.50km"}, {12345, "12.35km"}};
    for (const auto& [metres, text] : cases) EXPECT_EQ(QMLatestDubbingContentViewController::distanceText(metres), text) << metres;
}

TEST_F(LatestFeedTest, TheTabsSwitchThePagesAndEachPageLoadsItsFeed) {
    LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusAuthorizedWhenInUse);
    LocationTestHandle::setLocation(39.9, 116.4);
    api().onEnvelope("feeds_lists", 1, "ok", latestWorks(1, 10));
    Json near = Json::array({latestWork(1, 39.9, 116.4), latestWork(2, 39.9031, 116.4), latestWork(3, 39.95, 116.4)});
    api().onEnvelope("feeds_near", 1, "ok", near);
    auto screen = push<QMLatestFeedViewController>();
    screen->setTitle("最新配音");
    waitForRows(screen->countryViewController, 10);
    EXPECT_EQ(screen->mainViewController->currentIndex(), 0);
    EXPECT_EQ(api().last("feeds_lists").query("start"), "0");
    EXPECT_EQ(api().last("feeds_lists").query("rows"), "10");
    EXPECT_FALSE(screen->countryViewController->refreshFooter->isHidden());
    screenshot("latest_feed_country");

    // A swipe does not change the page; the tab does.
    driver().swipe(screen->mainViewController->view(), UISwipeGestureRecognizerDirectionLeft);
    advance(1);
    EXPECT_EQ(screen->mainViewController->currentIndex(), 0);
    tapTab(screen, 1);
    EXPECT_EQ(screen->mainViewController->currentIndex(), 1);
    EXPECT_TRUE(eventSent("home_newdub_nearby"));
    auto nearby = screen->nearbyViewController;
    waitForRows(nearby, 3);
    EXPECT_EQ(api().last("feeds_near").query("lat"), "39.9");
    EXPECT_EQ(api().last("feeds_near").query("lon"), "116.4");
    std::vector<std::string> distances;
    for (const auto& item : nearby->dataArray) distances.push_back(item->distance);
    EXPECT_EQ(distances, (std::vector<std::string>{"100m内", "500m内", "5.56km"}));
    auto cell = std::dynamic_pointer_cast<QMNewUserDubbingTableViewCell>(driver().find(QMFeedPageIds::list, nearby)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(driver().find(QMFeedAuthorIds::distance, cell)->isHidden());
    EXPECT_EQ(driver().find(QMFeedAuthorIds::distance, cell)->text(), "500m内");
    EXPECT_EQ(nearby->refreshFooter->state(), RefreshFooterState::NoMoreData);
    screenshot("latest_feed_nearby");
    tapTab(screen, 0);
    EXPECT_TRUE(eventSent("home_newdub_nation"));
    EXPECT_EQ(screen->mainViewController->currentIndex(), 0);
    EXPECT_EQ(screen->countryViewController->dataArray.size(), 10u);   // kept while the other page showed
    expectReleasedAfterPop(screen);
}

TEST_F(LatestFeedTest, PagingStartsAtTheRowsHeldAndAShortPageEndsTheList) {
    api().onEnvelope("feeds_lists", 1, "ok", latestWorks(1, 10));
    auto screen = push<QMLatestFeedViewController>();
    auto page = screen->countryViewController;
    waitForRows(page, 10);
    api().onEnvelope("feeds_lists", 1, "ok", latestWorks(11, 4));
    page->refreshFooter->beginRefreshing();
    waitForRows(page, 14);
    EXPECT_EQ(api().last("feeds_lists").query("start"), "10");
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::NoMoreData);
    // A refused refresh keeps the rows.
    api().onEnvelope("feeds_lists", 0, "忙", Json::array());
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("feeds_lists", 3));
    ASSERT_TRUE(runUntil([&] { return !page->refreshHeader->isRefreshing(); }));
    EXPECT_EQ(page->dataArray.size(), 14u);
    expectReleasedAfterPop(screen);
}

TEST_F(LatestFeedTest, TheNearbyPageWithoutAPlaceShowsItsFailedState) {
    LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusDenied);
    api().onEnvelope("feeds_lists", 1, "ok", latestWorks(1, 2));
    auto screen = push<QMLatestFeedViewController>();
    tapTab(screen, 1);
    auto nearby = screen->nearbyViewController;
    ASSERT_TRUE(runUntil([&] { return nearby->isViewLoaded() && !driver().findAll(QMLoadingViewIds::loading, nearby->view()).empty(); }));
    auto look = driver().find(QMLoadingViewIds::loading, nearby);
    ASSERT_TRUE(runUntil([&] { return look->status == QMLoadingView::kStatusFailed; }));
    EXPECT_FALSE(look->isHidden());
    EXPECT_EQ(look->title(), "请去设置打开位置权限");
    EXPECT_EQ(api().count("feeds_near"), 0u);
    expectReleasedAfterPop(screen);
}

TEST_F(LatestFeedTest, AFollowTapFollowsTheAuthorOrAsksForTheLogin) {
    api().onEnvelope("feeds_lists", 1, "ok", latestWorks(1, 2));
    auto screen = push<QMLatestFeedViewController>();
    auto page = screen->countryViewController;
    waitForRows(page, 2);
    auto list = driver().find(QMFeedPageIds::list, page);
    auto cell = std::dynamic_pointer_cast<QMNewUserDubbingTableViewCell>(list->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    ASSERT_FALSE(driver().find(QMFeedAuthorIds::followButton, cell)->isHidden());
    ASSERT_TRUE(driver().tap(driver().find(QMFeedAuthorIds::followButton, cell)));
    advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(api().count("fans_add"), 0u);
    navigation()->popToViewController(screen, false);
    advance(1);

    logIn("701");   // the first work is the viewer's own: no button on it
    api().onEnvelope("fans_add", 1, "ok");
    list->reloadData();
    list->layoutIfNeeded();
    cell = std::dynamic_pointer_cast<QMNewUserDubbingTableViewCell>(list->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    EXPECT_TRUE(driver().find(QMFeedAuthorIds::followButton, cell)->isHidden());
    cell = std::dynamic_pointer_cast<QMNewUserDubbingTableViewCell>(list->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(driver().find(QMFeedAuthorIds::followButton, cell)));
    ASSERT_TRUE(waitForRequest("fans_add", 1));
    EXPECT_EQ(api().last("fans_add").param("fans_uid"), "702");
    ASSERT_TRUE(runUntil([&] { return page->dataArray[1]->isFollowing; }));
    list->layoutIfNeeded();
    cell = std::dynamic_pointer_cast<QMNewUserDubbingTableViewCell>(list->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    EXPECT_EQ(driver().find(QMFeedAuthorIds::followButton, cell)->currentTitle(), "已关注");
    expectReleasedAfterPop(screen);
}

}  // namespace
