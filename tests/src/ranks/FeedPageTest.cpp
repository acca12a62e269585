// The feed service and the feed page of each kind: the requests of the three feeds, rows
// prepared with distances, times and counts, paging by the rows held, the empty and failed
// looks, the login asked of a guest, follows that mark every row of the poster, the taps of a
// row and the reload when the login changes.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/device/CLLocationManager.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/controls/QMCommonFriendEntranceView.h"
#include "src/people/QMNewAddFriendsViewController.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/ranks/api/QMConcernFeedModel.h"
#include "src/ranks/QMLatestDubbingContentViewController.h"
#include "src/ranks/QMLatestDubbingSystemTableViewCell.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/ranks/api/QMLatestFeedService.h"
#include "src/ranks/QMNewUserDubbingTableViewCell.h"
#include "src/ranks/QMTalentFeedWebViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMWorkScreens.h"
#include "tests/support/app/AnyReply.h"
#include "tests/src/home/HomeTestSupport.h"
#include "tests/support/app/ApiTest.h"

namespace {

using FeedPage = QMLatestDubbingContentViewController;

Json fpWork(int id, const std::string& uid, double lat = 39.9, double lon = 116.4, Json info = Json::object()) {
    info["show_id"] = std::to_string(500 + id);
    if (!info.contains("title")) info["title"] = "Work " + std::to_string(id);
    return {{"id", std::to_string(id)}, {"uid", uid}, {"nickname", "配音者" + uid}, {"type", "show"},
            {"create_time", static_cast<long long>(Clock::now()) - 90}, {"lat", lat}, {"lon", lon}, {"info", std::move(info)}};
}

Json fpTalent(int id, const std::string& uid, Json info = Json::object()) {
    if (!info.contains("title")) info["title"] = "本周达人 " + std::to_string(id);
    if (!info.contains("share_url")) info["share_url"] = "https://talent.example.com/" + std::to_string(id);
    return {{"id", std::to_string(id)}, {"uid", uid}, {"nickname", "达人" + uid}, {"type", "talent"}, {"is_talent", "2"},
            {"create_time", static_cast<long long>(Clock::now()) - 7200}, {"lat", 39.9}, {"lon", 116.4}, {"info", std::move(info)}};
}

Json fpWorks(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i) rows.push_back(fpWork(i, std::to_string(700 + i)));
    return rows;
}

class FeedPageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
        registerPeopleRoutes();
        LocationTestHandle::reset();
    }
    std::shared_ptr<UITableView> list(const std::shared_ptr<FeedPage>& page) { return driver().find(QMFeedPageIds::list, page); }
    std::shared_ptr<FeedPage> open(unsigned long kind) {
        auto page = std::make_shared<FeedPage>();
        page->setType(kind);
        pushScreen(page);
        return page;
    }
    void waitForRows(const std::shared_ptr<FeedPage>& page, std::size_t rows) {
        ASSERT_TRUE(runUntil([&] { return list(page)->numberOfRowsInSection(0) == static_cast<NSInteger>(rows); }))
            << list(page)->numberOfRowsInSection(0);
        driver().advance(RefreshComponent::kWatchInterval);
    }
    template <class Cell>
    std::shared_ptr<Cell> cellAt(const std::shared_ptr<FeedPage>& page, NSInteger row) {
        auto rows = list(page);
        rows->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Top, false);
        rows->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(rows->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    std::string hint(const std::shared_ptr<FeedPage>& page) {
        auto hud = ProgressHUD::HUDForView(page->view());
        return hud ? hud->detailsLabelText() : std::string();
    }
    bool loadingLooks(const std::shared_ptr<FeedPage>& page, long status, const std::string& title) {
        auto look = shownLoading(page);
        return look && look->status == status && look->title() == title;
    }
};

TEST_F(FeedPageTest, TheServiceSendsEachFeedsWindowAndPlaceAsGiven) {
    struct Case {
        std::function<void(AnyReply, QMFailure)> call;
        std::string api;
        std::vector<std::pair<std::string, std::string>> sent;
    };
    const std::vector<Case> cases = {
        {[](auto s, auto f) { QMLatestFeedService::getConcernFeedsWithStartIndex(0, 10, s, f); }, "feeds_follow", {{"start", "0"}, {"rows", "10"}}},
        {[](auto s, auto f) { QMLatestFeedService::getNearbyFeedsWithLongitude(116.4, 39.9, 20, 10, s, f); }, "feeds_near",
         {{"lon", "116.4"}, {"lat", "39.9"}, {"start", "20"}, {"rows", "10"}}},
        {[](auto s, auto f) { QMLatestFeedService::getNearbyFeedsWithLongitude(0, 0, 0, 10, s, f); }, "feeds_near",
         {{"lon", "0"}, {"lat", "0"}, {"start", "0"}, {"rows", "10"}}},
        {[](auto s, auto f) { QMLatestFeedService::getCountryFeedsWithStartIndex(10, 10, s, f); }, "feeds_lists", {{"start", "10"}, {"rows", "10"}}},
    };
    api().onEnvelope("feeds_follow", 1, "ok", Json::array({{{"module", "feeds"}, {"feeds", fpWork(1, "701")}}}));
    api().onEnvelope("feeds_near", 1, "ok", fpWorks(1, 1));
    api().onEnvelope("feeds_lists", 1, "ok", fpWorks(1, 1));
    for (const auto& c : cases) {
        const auto before = api().count(c.api);
        std::shared_ptr<Object> first;
        bool answered = false;
        AnyReply reply;
        reply.receivedModels = [&](const QMNetReply& r, const std::vector<std::shared_ptr<QMBaseModel>>& rows) {
            answered = r.status == 1;
            if (c.api == "feeds_follow") first = std::dynamic_pointer_cast<QMConcernFeedModel>(rows.at(0));
            else first = std::dynamic_pointer_cast<QMLatestFeedModel>(rows.at(0));
        };
        c.call(reply, nullptr);
        ASSERT_TRUE(runUntil([&] { return answered; })) << c.api;
        ASSERT_EQ(api().count(c.api), before + 1);
        const auto request = api().last(c.api);
        EXPECT_EQ(request.method, "GET");
        for (const auto& [key, value] : c.sent) EXPECT_EQ(request.query(key), value) << c.api << " " << key;
        EXPECT_TRUE(first) << c.api;
    }
}

TEST(FeedPageTexts, RowHeightsCountsAndDistances) {
    EXPECT_DOUBLE_EQ(FeedPage::talentRowHeight(375), 238);
    EXPECT_DOUBLE_EQ(FeedPage::workRowHeight(375), 269.0625);
    const std::vector<std::pair<long long, std::string>> counts = {
        {0, "0"}, {9999, "9999"}, {10000, "1.00万"}, {12345, "1.23万"}, {123456, "12.35万"}};
    for (const auto& [count, text] : counts) EXPECT_EQ(FeedPage::makeCountStringWithCount(count), text) << count;
    const std::vector<std::pair<double, std::string>> distances = {
        {99.9, "100m内"}, {100, "500m内"}, {499.9, "500m内"}, {500, "0.50km"}, {1234, "1.23km"}};
    for (const auto& [metres, text] : distances) EXPECT_EQ(FeedPage::distanceText(metres), text) << metres;
}

TEST_F(FeedPageTest, TheNearbyFeedSendsThePlaceLongitudeFirstAndShowsDistances) {
    copyAppImages();
    FakeApiServer pictures(FakeApiServer::Scheme::HTTP);
    ASSERT_TRUE(pictures.start());
    const auto avatar = HomeTestSupport::servePicture(pictures, "/avatar.png", UIColor::colorWithRed(0.3, 0.6, 0.9, 1), {80, 80});
    const auto cover = HomeTestSupport::servePicture(pictures, "/cover.png", UIColor::colorWithRed(0.95, 0.6, 0.2, 1), {290, 154});
    const auto banner = HomeTestSupport::servePicture(pictures, "/talent.png", UIColor::colorWithRed(0.55, 0.4, 0.85, 1), {290, 150});
    LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusAuthorizedWhenInUse);
    LocationTestHandle::setLocation(39.9, 116.4);
    logIn("702");
    Json rows = Json::array({fpTalent(1, "701", {{"pic", banner}}),
                             fpWork(2, "702", 39.9031, 116.4, {{"pic", cover}, {"supports", 12345}, {"comments", 9999}, {"views", 123456}}),
                             fpWork(3, "703", 39.95, 116.4, {{"pic", cover}, {"supports", 3}})});
    for (auto& row : rows) row["avatar"] = avatar;
    rows[0]["dav"] = "";
    rows[2]["is_vip"] = 1;
    api().onEnvelope("feeds_near", 1, "ok", rows);
    auto page = open(FeedPage::kNearby);
    waitForRows(page, 3);
    const auto sent = api().last("feeds_near");
    EXPECT_EQ(sent.query("lon"), "116.4");
    EXPECT_EQ(sent.query("lat"), "39.9");
    EXPECT_EQ(sent.query("start"), "0");
    EXPECT_EQ(sent.query("rows"), "10");
    std::vector<std::string> distances;
    for (const auto& row : page->dataArray) distances.push_back(row->distance);
    EXPECT_EQ(distances, (std::vector<std::string>{"100m内", "500m内", "5.56km"}));
    EXPECT_TRUE(driver().findAll(QMFeedPageIds::friendBar, page->view()).empty());
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::NoMoreData);

    auto talent = cellAt<QMLatestDubbingSystemTableViewCell>(page, 0);
    ASSERT_TRUE(talent);
    EXPECT_EQ(talent->frame().size.height, 238);
    EXPECT_EQ(driver().find(QMFeedAuthorIds::distance, talent)->text(), "100m内");
    EXPECT_EQ(driver().find(QMFeedAuthorIds::time, talent)->text(), "2小时前");
    EXPECT_EQ(driver().find(QMFeedAuthorIds::followButton, talent)->currentTitle(), "关注");
    auto own = cellAt<QMNewUserDubbingTableViewCell>(page, 1);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->frame().size.height, 269.0625);
    EXPECT_TRUE(driver().find(QMFeedAuthorIds::followButton, own)->isHidden());   // the viewer's own work
    EXPECT_EQ(driver().find(QMFeedWorkCellIds::likeCount, own)->text(), "1.23万");
    EXPECT_EQ(driver().find(QMFeedWorkCellIds::commentCount, own)->text(), "9999");
    EXPECT_EQ(driver().find(QMFeedWorkCellIds::playCount, own)->text(), "12.35万");
    EXPECT_EQ(driver().find(QMFeedAuthorIds::time, own)->text(), "1分钟前");
    list(page)->setContentOffset({0, 0});
    list(page)->layoutIfNeeded();
    ASSERT_TRUE(runUntil([&] {
        auto shownBanner = driver().find(QMFeedTalentCellIds::picture, talent)->image();
        auto shownCover = driver().find(QMFeedWorkCellIds::cover, own)->image();
        auto shownAvatar = driver().find(QMFeedAuthorIds::avatar, own)->image();
        return shownBanner && shownBanner->size().width == 290 && shownCover && shownCover->size().width == 290 && shownAvatar &&
               shownAvatar->size().width == 80;
    }));
    advance(0.5);
    screenshot("feed_page_nearby");

    // Pull-down reuses the place held; a login change asks for the place again.
    LocationTestHandle::setLocation(31.2, 121.5);
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("feeds_near", 2));
    EXPECT_EQ(api().last("feeds_near").query("lat"), "39.9");
    waitForRows(page, 3);
    NSNotificationCenter::defaultCenter().post("QMUserLoginDidChangeNotification");
    ASSERT_TRUE(waitForRequest("feeds_near", 3));
    EXPECT_EQ(api().last("feeds_near").query("lat"), "31.2");
    EXPECT_EQ(api().last("feeds_near").query("lon"), "121.5");
    waitForRows(page, 3);
    EXPECT_NE(page->dataArray[0]->distance, "100m内");   // measured from the new place

    // Without a place the page asks for none of the feed and says where to allow it.
    LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusDenied);
    NSNotificationCenter::defaultCenter().post("QMUserLoginDidChangeNotification");
    ASSERT_TRUE(runUntil([&] { return loadingLooks(page, QMLoadingView::kStatusFailed, "请去设置打开位置权限"); }));
    EXPECT_EQ(api().count("feeds_near"), 3u);
    expectReleasedAfterPop(page);
}

TEST_F(FeedPageTest, TheFollowingFeedListsItsItemsUnderTheFriendBarOnlyForALoggedInViewer) {
    Json rows = Json::array();
    for (int i = 1; i <= 9; ++i) rows.push_back({{"module", "feeds"}, {"feeds", i == 2 ? fpTalent(i, "702") : fpWork(i, std::to_string(700 + i))}});
    rows.insert(rows.begin() + 3, Json{{"module", "adv"}, {"adv", {{"id", "9"}, {"title", "广告"}}}});
    api().onEnvelope("feeds_follow", 1, "ok", rows);
    copyAppImages();
    auto page = open(FeedPage::kFollowing);
    advance(1);
    // A guest: the login prompt, nothing asked; its tap asks for the login.
    ASSERT_TRUE(loadingLooks(page, QMLoadingView::kStatusEmpty, "暂时还没有登录哦~"));
    EXPECT_EQ(shownLoading(page)->subTitle(), "点击登录");
    EXPECT_EQ(api().count("feeds_follow"), 0u);
    ASSERT_TRUE(driver().tapText("暂时还没有登录哦~"));
    advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
    navigation()->popToViewController(page, false);
    advance(1);

    logIn("750");
    NSNotificationCenter::defaultCenter().post("QMUserLoginDidChangeNotification");
    waitForRows(page, 9);   // the advert row is left out
    EXPECT_EQ(api().last("feeds_follow").query("start"), "0");
    EXPECT_EQ(api().last("feeds_follow").query("rows"), "10");
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::Idle);   // ten rows came
    ASSERT_TRUE(driver().find(QMFeedPageIds::friendBar, page));
    EXPECT_EQ(driver().find(QMFeedPageIds::friendBar, page)->frame(), (CGRect{0, 0, 375, 45}));
    EXPECT_EQ(driver().find(QMFriendEntranceIds::title, page)->text(), "您有好友加入，快去关注吧！");
    EXPECT_EQ(list(page)->frame().origin.y, 45);
    auto talent = cellAt<QMLatestDubbingSystemTableViewCell>(page, 1);
    ASSERT_TRUE(talent);
    EXPECT_TRUE(driver().find(QMFeedAuthorIds::followButton, talent)->isHidden());
    EXPECT_TRUE(driver().find(QMFeedAuthorIds::distance, talent)->isHidden());
    auto work = cellAt<QMNewUserDubbingTableViewCell>(page, 0);
    ASSERT_TRUE(work);
    EXPECT_TRUE(driver().find(QMFeedAuthorIds::followButton, work)->isHidden());
    list(page)->setContentOffset({0, 0});
    screenshot("feed_page_following");

    // Load-more starts at the rows held.
    api().onEnvelope("feeds_follow", 1, "ok", Json::array({{{"module", "feeds"}, {"feeds", fpWork(20, "720")}}}));
    page->refreshFooter->beginRefreshing();
    waitForRows(page, 10);
    EXPECT_EQ(api().last("feeds_follow").query("start"), "9");
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::NoMoreData);

    ASSERT_TRUE(driver().tap(driver().find(QMFriendEntranceIds::content, page)));
    advance(1);
    auto friends = top<QMNewAddFriendsViewController>();
    ASSERT_TRUE(friends);
    EXPECT_TRUE(friends->hidesBottomBarWhenPushed);
    navigation()->popToViewController(page, false);
    advance(1);
    expectReleasedAfterPop(page);
}

TEST_F(FeedPageTest, RepliesEndInTheirStatesByLoadType) {
    logIn("1");
    api().onEnvelope("feeds_lists", 1, "ok", fpWorks(1, 10));
    auto page = open(FeedPage::kCountry);
    waitForRows(page, 10);
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::Idle);
    api().onEnvelope("feeds_lists", 1, "ok", fpWorks(11, 10));
    page->refreshFooter->beginRefreshing();
    waitForRows(page, 20);
    EXPECT_EQ(api().last("feeds_lists").query("start"), "10");
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::Idle);

    struct Case {
        const char* what;
        std::function<void()> reply;
        bool more;                  // load-more, else pull-down
        std::size_t rows;           // rows held afterwards
        std::string hint;           // "" none
        long look;                  // loading view status, 0 hidden
        RefreshFooterState footer;
    };
    const std::vector<Case> cases = {
        {"load-more of 9", [&] { api().onEnvelope("feeds_lists", 1, "ok", fpWorks(21, 9)); }, true, 29, "", 0, RefreshFooterState::NoMoreData},
        {"refused pull-down", [&] { api().onEnvelope("feeds_lists", 0, "服务器忙", Json::array()); }, false, 29, "服务器忙", 0,
         RefreshFooterState::NoMoreData},
        {"failed pull-down", [&] { api().drop("feeds_lists"); }, false, 29, QMLocalization::stringForKey("network_error"), 0,
         RefreshFooterState::NoMoreData},
        {"pull-down of 10", [&] { api().clearFaults("feeds_lists"); api().onEnvelope("feeds_lists", 1, "ok", fpWorks(40, 10)); }, false, 10, "",
         0, RefreshFooterState::Idle},
        {"empty load-more", [&] { api().onEnvelope("feeds_lists", 1, "ok", Json::array()); }, true, 10, "", 0, RefreshFooterState::NoMoreData},
        {"empty pull-down", [&] { api().onEnvelope("feeds_lists", 1, "ok", nullptr); }, false, 10, "", QMLoadingView::kStatusEmpty,
         RefreshFooterState::NoMoreData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.reply();
        const auto before = api().count("feeds_lists");
        if (c.more) page->refreshFooter->beginRefreshing();
        else page->refreshHeader->beginRefreshing();
        ASSERT_TRUE(waitForRequest("feeds_lists", before + 1));
        ASSERT_TRUE(runUntil([&] { return !page->refreshHeader->isRefreshing() && !page->refreshFooter->isRefreshing(); }));
        advance(0.1);
        EXPECT_EQ(page->dataArray.size(), c.rows);
        EXPECT_EQ(hint(page), c.hint);
        if (c.look) {
            ASSERT_TRUE(shownLoading(page));
            EXPECT_EQ(shownLoading(page)->status, c.look);
        } else {
            EXPECT_FALSE(shownLoading(page));
        }
        EXPECT_EQ(page->refreshFooter->state(), c.footer);
        advance(3);   // the hint goes
    }
    ASSERT_TRUE(shownLoading(page));
    EXPECT_EQ(shownLoading(page)->title(), "暂时还没有动态哦~");
    EXPECT_EQ(shownLoading(page)->subTitle(), "点击刷新");
    EXPECT_EQ(api().last("feeds_lists").query("start"), "0");
    // A logged-in viewer's tap on the empty look reloads.
    api().onEnvelope("feeds_lists", 1, "ok", fpWorks(1, 3));
    ASSERT_TRUE(driver().tapText("暂时还没有动态哦~"));
    waitForRows(page, 3);
    EXPECT_FALSE(shownLoading(page));
    expectReleasedAfterPop(page);
}

TEST_F(FeedPageTest, AFailedFirstLoadShowsTheFailedLookAndAGuestsTapsAskForTheLogin) {
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "dropped");
        api().clearFaults("feeds_lists");
        if (refused) api().onEnvelope("feeds_lists", 0, "维护中", Json::array());
        else api().drop("feeds_lists");
        auto page = open(FeedPage::kCountry);
        ASSERT_TRUE(runUntil([&] { return shownLoading(page) && shownLoading(page)->status == QMLoadingView::kStatusFailed; }));
        EXPECT_EQ(hint(page), "");
        const auto asked = api().count("feeds_lists");
        const auto logins = loginScreensShown();
        ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::title, page)));
        advance(1);
        EXPECT_EQ(loginScreensShown(), logins + 1);
        EXPECT_EQ(api().count("feeds_lists"), asked);
        navigation()->popToViewController(page, false);
        advance(1);
        expectReleasedAfterPop(page);
    }
    // A guest sees follow buttons on every row; a tap on one asks the host for the login.
    api().clearFaults("feeds_lists");
    api().onEnvelope("feeds_lists", 1, "ok", fpWorks(1, 2));
    auto page = std::make_shared<FeedPage>();
    int hostLogins = 0;
    page->setParentToLogin([&] { ++hostLogins; });
    pushScreen(page);
    waitForRows(page, 2);
    auto cell = cellAt<QMNewUserDubbingTableViewCell>(page, 1);
    ASSERT_TRUE(cell);
    ASSERT_FALSE(driver().find(QMFeedAuthorIds::followButton, cell)->isHidden());
    ASSERT_TRUE(driver().tap(driver().find(QMFeedAuthorIds::followButton, cell)));
    EXPECT_EQ(hostLogins, 1);
    EXPECT_EQ(api().count("fans_add"), 0u);
    expectReleasedAfterPop(page);
}

TEST_F(FeedPageTest, AFollowMarksEveryRowOfThePosterAndARefusedOneChangesNothing) {
    logIn("1");
    Json rows = Json::array({fpWork(1, "702"), fpWork(2, "703"), fpTalent(3, "702"), fpWork(4, "702")});
    api().onEnvelope("feeds_lists", 1, "ok", rows);
    api().onEnvelope("fans_add", 1, "ok");
    auto page = open(FeedPage::kCountry);
    waitForRows(page, 4);
    auto cell = cellAt<QMNewUserDubbingTableViewCell>(page, 0);
    ASSERT_TRUE(driver().tap(driver().find(QMFeedAuthorIds::followButton, cell)));
    ASSERT_TRUE(waitForRequest("fans_add", 1));
    EXPECT_EQ(api().last("fans_add").param("fans_uid"), "702");
    ASSERT_TRUE(runUntil([&] { return page->dataArray[3]->isFollowing; }));
    EXPECT_EQ(hint(page), "关注成功");
    std::vector<bool> following;
    for (const auto& row : page->dataArray) following.push_back(row->isFollowing);
    EXPECT_EQ(following, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(driver().find(QMFeedAuthorIds::followButton, cellAt<QMLatestDubbingSystemTableViewCell>(page, 2))->currentTitle(), "已关注");
    advance(3);   // the hint goes
    cell = cellAt<QMNewUserDubbingTableViewCell>(page, 0);
    EXPECT_EQ(driver().find(QMFeedAuthorIds::followButton, cell)->currentTitle(), "已关注");
    ASSERT_TRUE(driver().tap(driver().find(QMFeedAuthorIds::followButton, cell)));   // a followed poster's button asks nothing
    advance(1);
    EXPECT_EQ(api().count("fans_add"), 1u);

    api().onEnvelope("fans_add", 0, "关注失败");
    cell = cellAt<QMNewUserDubbingTableViewCell>(page, 1);
    ASSERT_TRUE(driver().tap(driver().find(QMFeedAuthorIds::followButton, cell)));
    ASSERT_TRUE(waitForRequest("fans_add", 2));
    advance(1);
    EXPECT_FALSE(page->dataArray[1]->isFollowing);
    EXPECT_EQ(hint(page), "");
    EXPECT_EQ(driver().find(QMFeedAuthorIds::followButton, cellAt<QMNewUserDubbingTableViewCell>(page, 1))->currentTitle(), "关注");
    expectReleasedAfterPop(page);
}

TEST_F(FeedPageTest, RowTapsOpenTheWorkThePosterAndTheTalentPage) {
    logIn("702");
    api().onEnvelope("feeds_lists", 1, "ok", Json::array({fpWork(1, "701"), fpWork(2, "702"), fpTalent(3, "703")}));
    auto page = open(FeedPage::kCountry);
    waitForRows(page, 3);
    EXPECT_FALSE(list(page)->allowsSelection);
    auto cell = cellAt<QMNewUserDubbingTableViewCell>(page, 0);
    ASSERT_TRUE(driver().tap(driver().find(QMFeedWorkCellIds::cover, cell)));
    advance(1);
    auto work = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(work);
    EXPECT_EQ(work->dubbingID(), 501);
    EXPECT_TRUE(work->hidesBottomBarWhenPushed);
    navigation()->popToViewController(page, false);
    advance(1);
    ASSERT_TRUE(driver().tap(driver().find(QMFeedAuthorIds::avatar, cellAt<QMNewUserDubbingTableViewCell>(page, 0))));
    advance(1);
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_TRUE(person->hidesBottomBarWhenPushed);
    navigation()->popToViewController(page, false);
    advance(1);
    // The viewer's own poster area opens nothing.
    ASSERT_TRUE(driver().tap(driver().find(QMFeedAuthorIds::name, cellAt<QMNewUserDubbingTableViewCell>(page, 1))));
    advance(1);
    EXPECT_EQ(top<FeedPage>(), page);
    ASSERT_TRUE(driver().tap(driver().find(QMFeedTalentCellIds::picture, cellAt<QMLatestDubbingSystemTableViewCell>(page, 2))));
    advance(1);
    auto talentPage = top<QMTalentFeedWebViewController>();
    ASSERT_TRUE(talentPage);
    EXPECT_EQ(talentPage->URL, "https://talent.example.com/3");
    page->dismissViewControllerAnimated(false);
    advance(1);
    expectReleasedAfterPop(page);
}

}  // namespace
