// The home tab's following feed: the login prompt, the first page, refreshes and paging with
// their footer states, the rows kept and dropped, adverts placed among the rows (own ones and
// outside ones loaded for their place), the advert list asked again after a refusal, the two
// friend bars, the reloads on login, logout and a published work, and the taps on each row.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ranks/QMConcernAdsTableViewCell.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/foundation/controls/QMCommonFriendEntranceView.h"
#include "src/people/QMFindFriendViewController.h"
#include "src/people/QMNewAddFriendsViewController.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/ranks/api/QMConcernFeedModel.h"
#include "src/ranks/QMHomeConcernListViewController.h"
#include "src/ranks/QMLatestDubbingSystemTableViewCell.h"
#include "src/ranks/QMNewUserDubbingTableViewCell.h"
#include "src/ranks/QMTalentFeedWebViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMWorkScreens.h"
#include "tests/src/home/HomeTestSupport.h"
#include "tests/support/app/ApiTest.h"

namespace {

using Page = QMHomeConcernListViewController;

Json concernWork(int id) {
    return {{"module", "feeds"},
            {"feeds",
             {{"id", std::to_string(id)}, {"uid", std::to_string(500 + id)}, {"nickname", "好友" + std::to_string(id)},
              {"type", "show"}, {"is_talent", id % 3 == 0 ? "2" : "0"}, {"is_vip", id % 2},
              {"create_time", static_cast<long long>(Clock::now()) - 90 * id},
              {"info", {{"show_id", std::to_string(9000 + id)}, {"title", "Work " + std::to_string(id)}, {"supports", 12000 + id},
                        {"comments", id}, {"views", 300 * id}}}}}};
}

Json concernTalent(int id) {
    return {{"module", "feeds"},
            {"feeds",
             {{"id", std::to_string(id)}, {"uid", std::to_string(500 + id)}, {"nickname", "达人" + std::to_string(id)},
              {"type", "talent"}, {"is_talent", "2"}, {"create_time", static_cast<long long>(Clock::now()) - 4000},
              {"info", {{"title", "本周达人"}, {"share_url", "https://talent.example.com/" + std::to_string(id)}}}}}};
}

Json concernWorks(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i) rows.push_back(concernWork(i));
    return rows;
}

Json ownAdvert(long place, const std::string& url = "https://ads.example.com/land") {
    return {{"type", "custom"}, {"place", place}, {"title", "自家广告"}, {"url", url}, {"pic", ""}};
}

std::shared_ptr<QMAdvertisementModel> advertOf(const Json& json) { return QMModelAdapter::modelOfClass<QMAdvertisementModel>(json); }

// Whether the view shows a picture of that width (the one the test server gave).
bool pictureWidthIs(const std::shared_ptr<UIImageView>& view, CGFloat width) { return view->image() && view->image()->size().width == width; }

class ConcernListTest : public ScreenTest {
protected:
    // The page's list, by the identifier the page gives it.
    std::shared_ptr<UITableView> list(const std::shared_ptr<QMHomeConcernListViewController>& page, CallSite where = CallSite::here()) {
        return driver().find(QMConcernListIds::list, page->view(), where);
    }
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
        registerPeopleRoutes();
        api().onEnvelope("advert_lists", 1, "ok", Json::array());
        api().onEnvelope("user_fansrecommentsimplenew", 1, "ok", Json::array());
    }
    std::shared_ptr<Page> open() {
        // As the home tab's third page, whose pages reach up under its see-through bar
        // and keep their own insets.
        auto page = std::make_shared<Page>();
        page->loadViewIfNeeded();
        page->edgesForExtendedLayout = UIRectEdgeAll;
        page->automaticallyAdjustsScrollViewInsets = false;
        pushScreen(page);
        page->parentToLogin = [this] { ++parentLogins; };
        return page;
    }
    // Opens the page once its advert list is in, so the first page's rows take the adverts.
    std::shared_ptr<Page> openAfterAdverts() {
        api().hold("feeds_follow");
        auto page = open();
        EXPECT_TRUE(runUntil([&] { return page->adsArray.has_value(); }));
        api().release("feeds_follow");
        return page;
    }
    void waitForRows(const std::shared_ptr<Page>& page, std::size_t rows) {
        ASSERT_TRUE(runUntil([&] { return list(page)->numberOfRowsInSection(0) == static_cast<NSInteger>(rows); }))
            << list(page)->numberOfRowsInSection(0);
        driver().advance(RefreshComponent::kWatchInterval);
    }
    std::string hint(const std::shared_ptr<Page>& page) {
        auto hud = ProgressHUD::HUDForView(page->view());
        return hud ? hud->detailsLabelText() : std::string();
    }
    int parentLogins = 0;
};

TEST(ConcernListAdverts, AdvertsGoToTheirPlacesOnePerTenRows) {
    auto own = [](long place) { return advertOf(ownAdvert(place)); };
    auto outside = [](bool loaded) {
        auto advert = advertOf({{"type", "third_advert"}, {"son_type", "tencent"}});
        if (loaded) advert->thirdPartyAdsObject = advert->thirdPartyModel = std::make_shared<Object>();
        return advert;
    };
    auto unplaced = advertOf({{"type", "custom"}});
    using Placement = std::vector<std::pair<std::size_t, std::size_t>>;
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<QMAdvertisementModel>> adverts;
        std::size_t rows;
        Placement placed;   // (advert, row index)
    };
    const std::vector<Case> cases = {
        {"three from place 3", {own(3), own(0), own(0)}, 25, {{0, 2}, {1, 13}, {2, 24}}},
        {"an unshowable second keeps the third's place", {own(3), outside(false), outside(true)}, 25, {{0, 2}, {2, 23}}},
        {"place 1 is the top", {own(1)}, 5, {{0, 0}}},
        {"place 0 places nothing", {own(0), own(5)}, 25, {}},
        {"a missing place places nothing", {unplaced, own(5)}, 25, {}},
        {"negative place places nothing", {own(-2)}, 25, {}},
        {"past the rows stops the visit", {own(3), own(3)}, 1, {}},
        {"right after the last row", {own(3), own(3)}, 2, {{0, 2}}},
        {"a later advert past the rows", {own(2), own(2), own(2)}, 12, {{0, 1}, {1, 12}}},
        {"no adverts", {}, 10, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Page::advertPlacement(c.adverts, c.rows), c.placed) << c.name;
    EXPECT_TRUE(Page::canShowAdvert(*own(1)));
    EXPECT_FALSE(Page::canShowAdvert(*outside(false)));
    EXPECT_TRUE(Page::canShowAdvert(*outside(true)));
}

TEST_F(ConcernListTest, ALoggedOutViewerSeesTheLoginPromptAndItsTapAsksForTheLogin) {
    auto page = open();
    // The advert request has a two-second time-out on the test clock: it reaches the server
    // before the clock moves on.
    ASSERT_TRUE(waitForRequest("advert_lists", 1));
    advance(1);
    ASSERT_TRUE(shownLoading(page));
    EXPECT_EQ(shownLoading(page)->status, QMLoadingView::kStatusEmpty);
    EXPECT_EQ(shownLoading(page)->title(), "暂时还没有登录哦~");
    EXPECT_EQ(shownLoading(page)->subTitle(), "点击登录");
    EXPECT_TRUE(shownLoading(page)->buttonHidden());
    EXPECT_EQ(api().count("feeds_follow"), 0u);
    EXPECT_EQ(api().last("advert_lists").query("type"), "follow_list");
    ASSERT_TRUE(driver().tapText("暂时还没有登录哦~"));
    EXPECT_EQ(parentLogins, 1);
    // Without the container's callback the page asks the login manager itself.
    page->parentToLogin = nullptr;
    ASSERT_TRUE(driver().tapText("暂时还没有登录哦~"));
    advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
}

TEST_F(ConcernListTest, FirstPageKeepsFeedRowsAndPagesByTheRowsReceived) {
    logIn();
    // Pictures come from a plain HTTP server of their own, as from the picture hosts.
    FakeApiServer pictures(FakeApiServer::Scheme::HTTP);
    ASSERT_TRUE(pictures.start());
    const auto avatar = HomeTestSupport::servePicture(pictures, "/avatar.png", UIColor::colorWithRed(0.3, 0.6, 0.9, 1), {80, 80});
    const auto cover = HomeTestSupport::servePicture(pictures, "/cover.png", UIColor::colorWithRed(0.95, 0.6, 0.2, 1), {290, 154});
    Json first = concernWorks(1, 7);
    for (auto& row : first) row["feeds"]["avatar"] = avatar, row["feeds"]["info"]["pic"] = cover;
    first.push_back(concernTalent(8));
    first.push_back({{"module", "adv"}, {"adv", {{"id", "1"}, {"title", "服务器广告"}}}});
    first.push_back({{"module", "feeds"}, {"feeds", {{"id", "10"}, {"type", "live"}, {"info", Json::object()}}}});
    api().onEnvelope("feeds_follow", 1, "ok", first);
    Json advert = ownAdvert(2);
    advert["pic"] = HomeTestSupport::servePicture(pictures, "/advert.png", UIColor::colorWithRed(0.3, 0.75, 0.4, 1), {290, 154});
    api().onEnvelope("advert_lists", 1, "ok", Json::array({advert}));
    auto page = openAfterAdverts();
    waitForRows(page, 10);   // 9 kept feed rows and the own advert at index 1
    EXPECT_EQ(api().last("feeds_follow").query("start"), "0");
    EXPECT_EQ(api().last("feeds_follow").query("rows"), "10");
    EXPECT_EQ(page->gotCount, 10);
    EXPECT_EQ(page->dataArray.size(), 9u);
    EXPECT_EQ(page->latestModelID, "1");
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::Idle);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMAdvertisementModel>(page->renderDataArray[1]));
    // Cells and heights by row kind.
    const CGFloat c = (375.0 - 85) * 34 / 64;
    const std::vector<std::pair<std::size_t, CGFloat>> heights = {{0, 115 + c}, {1, 70 + c}, {8, 70 + c}, {9, 115 + c}};
    for (const auto& [row, height] : heights)
        EXPECT_DOUBLE_EQ(*page->tableViewHeightForRowAtIndexPath(*list(page), NSIndexPath::indexPathForRow(NSInteger(row), 0)), height) << row;
    auto work = std::dynamic_pointer_cast<QMNewUserDubbingTableViewCell>(list(page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(work);
    EXPECT_TRUE(driver().find(QMFeedAuthorIds::followButton, work)->isHidden());
    EXPECT_TRUE(driver().find(QMFeedAuthorIds::distance, work)->isHidden());
    EXPECT_EQ(driver().find(QMFeedWorkCellIds::likeCount, work)->text(), "1.20万");
    ASSERT_TRUE(runUntil([&] {
        return pictureWidthIs(driver().find(QMFeedWorkCellIds::cover, work), 290) &&
               pictureWidthIs(driver().find(QMFeedAuthorIds::avatar, work), 80);
    }));
    auto advertCell = std::dynamic_pointer_cast<QMConcernAdsTableViewCell>(list(page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(advertCell);
    EXPECT_EQ(driver().find(QMConcernAdsCellIds::advertiser, advertCell)->text(), "自家广告");
    ASSERT_TRUE(runUntil([&] { return pictureWidthIs(driver().find(QMConcernAdsCellIds::poster, advertCell), 290); }));
    advance(0.5);
    screenshot("following_feed_with_advert");

    // The next page starts after the ten rows received and nine rows end the list.
    api().onEnvelope("feeds_follow", 1, "ok", concernWorks(11, 9));
    page->refreshFooter->beginRefreshing();
    waitForRows(page, 19);
    EXPECT_EQ(api().last("feeds_follow").query("start"), "10");
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::NoMoreData);
    expectReleasedAfterPop(page);
}

TEST_F(ConcernListTest, RepliesEndInAClearStateByMode) {
    logIn();
    struct Case {
        const char* name;
        long mode;
        std::function<void(FakeApiServer&)> reply;
        long state;          // the loading view's state for the first page
        std::string hint;    // the hint of a refresh or next page
    };
    const std::vector<Case> cases = {
        {"empty first page", 0, [](FakeApiServer& a) { a.onEnvelope("feeds_follow", 1, "ok", Json::array()); }, QMLoadingView::kStatusEmpty, ""},
        {"refused first page", 0, [](FakeApiServer& a) { a.onEnvelope("feeds_follow", 0, "稍后再试", Json::array()); }, QMLoadingView::kStatusFailed, ""},
        {"failed first page", 0, [](FakeApiServer& a) { a.fail("feeds_follow", 500); }, QMLoadingView::kStatusFailed, ""},
        {"refused refresh", 1, [](FakeApiServer& a) { a.onEnvelope("feeds_follow", 0, "稍后再试", Json::array()); }, 0, "稍后再试"},
        {"failed next page", 2, [](FakeApiServer& a) { a.fail("feeds_follow", 500); }, 0, "网络异常，请检查网络后重试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().clearFaults("feeds_follow");
        api().onEnvelope("feeds_follow", 1, "ok", concernWorks(1, 10));
        if (c.mode == 0) c.reply(api());
        auto page = open();
        if (c.mode == 0) {
            ASSERT_TRUE(runUntil([&] { return shownLoading(page) && shownLoading(page)->status == c.state; }));
            if (c.state == QMLoadingView::kStatusEmpty) {
                EXPECT_EQ(shownLoading(page)->title(), "关注你的好友，让这里都是你想看的");
                EXPECT_FALSE(shownLoading(page)->buttonHidden());
                EXPECT_EQ(driver().find(QMLoadingViewIds::retryButton, page)->currentTitle(), "发现更多好友");
                ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, page)));
                advance(1);
                auto find = top<QMFindFriendViewController>();
                ASSERT_TRUE(find);
                EXPECT_TRUE(find->hidesBottomBarWhenPushed);
                expectReleasedAfterPop(find);
            }
        } else {
            waitForRows(page, 10);
            c.reply(api());
            if (c.mode == 1) page->refreshHeader->beginRefreshing();
            else page->refreshFooter->beginRefreshing();
            ASSERT_TRUE(runUntil([&] { return hint(page) == c.hint; })) << hint(page);
            EXPECT_EQ(page->dataArray.size(), 10u);   // nothing lost
        }
        advance(3);
        expectReleasedAfterPop(page);
    }
}

TEST_F(ConcernListTest, APageOfServerAdvertsOnlyAddsNoRowButMovesTheStart) {
    logIn();
    api().onEnvelope("feeds_follow", 1, "ok", concernWorks(1, 10));
    auto page = open();
    waitForRows(page, 10);
    Json adverts = Json::array();
    for (int i = 0; i < 10; ++i) adverts.push_back({{"module", "adv"}, {"adv", {{"id", std::to_string(i)}}}});
    api().onEnvelope("feeds_follow", 1, "ok", adverts);
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->gotCount == 20; }));
    api().onEnvelope("feeds_follow", 1, "ok", concernWorks(11, 3));
    page->refreshFooter->beginRefreshing();
    waitForRows(page, 13);
    EXPECT_EQ(api().last("feeds_follow").query("start"), "20");
    expectReleasedAfterPop(page);
}

TEST_F(ConcernListTest, ARefusedAdvertListComesAgainAndItsOutsideAdvertLoadsForTheRowsHeld) {
    logIn();
    AdNetworkTestHandle::reset();
    api().onEnvelope("advert_lists", 0, "busy", nullptr);
    api().onEnvelope("feeds_follow", 1, "ok", concernWorks(1, 5));
    auto page = open();
    waitForRows(page, 5);
    ASSERT_TRUE(waitForRequest("advert_lists", 1));
    runUntilIdle();
    EXPECT_TRUE(page->needQueryAdsDetailAfterGotAds);
    // The list asked again comes after a page of 5 rows: advert 0 is loaded (one block of ten).
    AdNetworkTestHandle::fillNext(AdNetworkTestHandle::Network::GDT, "4020716248631521", {Json{{"adId", "g1"}, {"title", "外部广告"}}});
    api().onEnvelope("advert_lists", 1, "ok",
                     Json::array({{{"type", "third_advert"}, {"son_type", "Tencent"}, {"place", 3}},
                                  {{"type", "third_advert"}, {"son_type", "tencent"}}}));
    advance(2.1);
    ASSERT_TRUE(waitForRequest("advert_lists", 2));
    ASSERT_TRUE(runUntil([&] { return !page->needQueryAdsDetailAfterGotAds; }));
    ASSERT_EQ(page->adsLoaderArray.size(), 2u);
    EXPECT_TRUE(page->adsLoaderArray[0]);
    EXPECT_FALSE(page->adsLoaderArray[1]);
    advance(0.5);
    waitForRows(page, 6);
    auto advert = std::dynamic_pointer_cast<QMAdvertisementModel>(page->renderDataArray[2]);
    ASSERT_TRUE(advert);
    EXPECT_TRUE(advert->thirdPartyAdsObject);
    // Its tap reports the click to the network and records the event.
    list(page)->layoutIfNeeded();
    ASSERT_TRUE(tapTableRow(list(page), NSIndexPath::indexPathForRow(2, 0)));
    bool clicked = false;
    for (const auto& r : AdNetworkTestHandle::reports()) clicked = clicked || (r.network == "gdt" && r.kind == "click");
    EXPECT_TRUE(clicked);
    // Once adverts are held a failure asks for nothing more.
    expectReleasedAfterPop(page);
}

TEST_F(ConcernListTest, ARefusedAdvertListIsAskedAgainAtMostThreeTimes) {
    api().onEnvelope("advert_lists", 0, "busy", nullptr);
    auto page = open();
    for (std::size_t asked = 1; asked <= 4; ++asked) {
        ASSERT_TRUE(waitForRequest("advert_lists", asked));
        runUntilIdle();
        advance(2.1);
    }
    advance(10);
    runUntilIdle();
    EXPECT_EQ(api().count("advert_lists"), 4u);
    expectReleasedAfterPop(page);
}

// On a 320-point screen the new-friends bar's words stop short of its three avatars: none
// covers a character, and the whole sentence shows.
TEST_F(ConcernListTest, TheNewFriendsBarKeepsItsWordsClearOfItsAvatarsOnANarrowScreen) {
    setScreenWidth(320);
    logIn();
    api().onEnvelope("user_fansrecommentsimplenew", 1, "ok",
                     Json::array({{{"uid", 1}, {"avatar", api().url("/a1.png")}}, {{"uid", 2}, {"avatar", api().url("/a2.png")}},
                                  {{"uid", 3}, {"avatar", api().url("/a3.png")}}}));
    api().onEnvelope("feeds_follow", 1, "ok", concernWorks(1, 10));
    auto page = open();
    waitForRows(page, 10);
    ASSERT_TRUE(runUntil([&] { return page->topFriendContentShow; }));
    auto bar = driver().find(QMConcernListIds::friendBar, page);
    bar->layoutIfNeeded();
    const auto& title = *driver().find(QMFriendEntranceIds::title, bar);
    EXPECT_EQ(title.text(), "您有好友加入，快去关注吧！");
    EXPECT_FALSE(title.textIsCut());
    const CGRect words = title.convertRect(title.drawnTextRect(), nullptr);
    int avatars = 0;
    for (const auto& icon : driver().findAll(QMFriendEntranceIds::avatar, bar)) {
        if (icon->isHidden()) continue;
        ++avatars;
        EXPECT_FALSE(CGRectIntersectsRect(words, icon->convertRect(icon->bounds(), nullptr))) << avatars;
    }
    EXPECT_EQ(avatars, 3);
    EXPECT_LE(CGRectGetMaxX(words), 320);
    screenshot("following_feed_new_friends_bar_320");
}

TEST_F(ConcernListTest, TheFriendBarsShowByTheirRulesAndOpenTheirScreens) {
    logIn();
    api().onEnvelope("user_fansrecommentsimplenew", 1, "ok",
                     Json::array({{{"uid", 1}, {"avatar", api().url("/a1.png")}}, {{"uid", 2}, {"avatar", ""}},
                                  {{"uid", 3}, {"avatar", api().url("/a3.png")}}}));
    api().onEnvelope("feeds_follow", 1, "ok", concernWorks(1, 10));
    auto page = open();
    waitForRows(page, 10);
    ASSERT_TRUE(runUntil([&] { return page->topFriendContentShow; }));
    EXPECT_DOUBLE_EQ(driver().find(QMConcernListIds::friendBar, page)->frame().size.height, 45);
    EXPECT_DOUBLE_EQ(list(page)->frame().origin.y, 109);
    int avatars = 0;
    for (const auto& icon : driver().findAll(QMFriendEntranceIds::avatar, driver().find(QMConcernListIds::friendBar, page))) avatars += icon->isHidden() ? 0 : 1;
    EXPECT_EQ(avatars, 2);   // the empty avatar is skipped
    screenshot("following_feed_new_friends_bar");
    // With the new-friends bar up a pull-down that brings nothing new shows no second bar.
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("feeds_follow", 2));
    waitForRows(page, 10);
    EXPECT_FALSE(page->topAddMoreFriendShow);

    ASSERT_TRUE(driver().tapText("您有好友加入，快去关注吧！"));
    advance(1);
    EXPECT_TRUE(waitForRequest("user_fansrecommentsimplenew", 2));
    EXPECT_EQ(api().requests("user_fansrecommentsimplenew").back().query("type"), "2");
    auto newFriends = top<QMNewAddFriendsViewController>();
    ASSERT_TRUE(newFriends);
    EXPECT_TRUE(newFriends->hidesBottomBarWhenPushed);
    EXPECT_FALSE(page->topFriendContentShow);
    api().onEnvelope("user_fansrecommentsimplenew", 1, "ok", Json::array());
    expectReleasedAfterPop(newFriends);
    ASSERT_TRUE(runUntil([&] { return api().count("user_fansrecommentsimplenew") >= 3; }));
    runUntilIdle();

    // A pull-down whose newest item is the one seen before shows the more-friends bar; a newer
    // item hides it.
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->topAddMoreFriendShow; }));
    EXPECT_DOUBLE_EQ(driver().find(QMConcernListIds::moreFriendsBar, page)->frame().size.height, 45);
    EXPECT_DOUBLE_EQ(list(page)->frame().origin.y, 109);
    api().onEnvelope("feeds_follow", 1, "ok", concernWorks(0, 10));
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return !page->topAddMoreFriendShow; }));
    EXPECT_EQ(page->latestModelID, "0");
    EXPECT_DOUBLE_EQ(list(page)->frame().origin.y, 64);
    // The more-friends bar opens the find-friends screen and hides.
    api().onEnvelope("feeds_follow", 1, "ok", concernWorks(0, 10));
    page->refrehData();
    ASSERT_TRUE(runUntil([&] { return page->topAddMoreFriendShow; }));
    ASSERT_TRUE(driver().tapText("关注更多好友，查看更多动态"));
    advance(1);
    auto find = top<QMFindFriendViewController>();
    ASSERT_TRUE(find);
    EXPECT_FALSE(page->topAddMoreFriendShow);
    expectReleasedAfterPop(find);
    expectReleasedAfterPop(page);
}

TEST_F(ConcernListTest, LoginLogoutAndAPublishedWorkReloadTheFeed) {
    api().onEnvelope("feeds_follow", 1, "ok", concernWorks(1, 10));
    auto page = open();
    advance(1);
    EXPECT_EQ(api().count("feeds_follow"), 0u);
    logIn();
    NSNotificationCenter::defaultCenter().post("QMUserLoginDidChangeNotification");
    waitForRows(page, 10);
    EXPECT_EQ(api().last("feeds_follow").query("start"), "0");
    NSNotificationCenter::defaultCenter().post("QMUserDubbingDidUploadSuccessNotification");
    ASSERT_TRUE(waitForRequest("feeds_follow", 2));
    waitForRows(page, 10);
    // A refresh from the home container asks for the first page again (start 0).
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("feeds_follow", 3));
    page->refrehData();
    ASSERT_TRUE(waitForRequest("feeds_follow", 4));
    EXPECT_EQ(api().last("feeds_follow").query("start"), "0");
    waitForRows(page, 10);
    // A logout drops the former user's rows and shows the login prompt.
    QMLoginManager::sharedManager().logout();
    NSNotificationCenter::defaultCenter().post("QMUserLoginoutDidChangeNotification");
    waitForRows(page, 0);
    ASSERT_TRUE(shownLoading(page));
    EXPECT_EQ(shownLoading(page)->title(), "暂时还没有登录哦~");
    expectReleasedAfterPop(page);
}

TEST_F(ConcernListTest, RowTapsOpenTheWorkTheAuthorTheTalentPageAndTheAdvert) {
    logIn("1001");
    Json rows = concernWorks(1, 2);
    rows.push_back(concernTalent(3));
    api().onEnvelope("feeds_follow", 1, "ok", rows);
    api().onEnvelope("advert_lists", 1, "ok", Json::array({ownAdvert(4), ownAdvert(0, "")}));
    auto page = openAfterAdverts();
    waitForRows(page, 4);
    list(page)->layoutIfNeeded();
    auto work = std::dynamic_pointer_cast<QMNewUserDubbingTableViewCell>(list(page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(work);
    ASSERT_TRUE(driver().tap(driver().find(QMFeedWorkCellIds::cover, work)));
    advance(1);
    auto detail = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dubbingID(), 9001);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed);
    expectReleasedAfterPop(detail);
    ASSERT_TRUE(driver().tap(driver().find(QMFeedAuthorIds::avatar, work)));
    advance(1);
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "501");
    expectReleasedAfterPop(person);

    list(page)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0), UITableViewScrollPosition::Top, false);
    list(page)->layoutIfNeeded();
    auto talent = std::dynamic_pointer_cast<QMLatestDubbingSystemTableViewCell>(list(page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
    ASSERT_TRUE(talent);
    ASSERT_TRUE(driver().tap(driver().find(QMFeedTalentCellIds::picture, talent)));
    advance(1);
    auto web = std::dynamic_pointer_cast<QMTalentFeedWebViewController>(navigation()->presentedViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->URL, "https://talent.example.com/3");
    web->dismissViewControllerAnimated(false);
    web.reset();
    advance(1);

    // The own advert with an address opens it; feed rows do nothing on selection.
    ASSERT_TRUE(tapTableRow(list(page), NSIndexPath::indexPathForRow(3, 0)));
    advance(1);
    auto landing = top<QMCommonWebViewController>();
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->urlString, "https://ads.example.com/land");
    expectReleasedAfterPop(landing);
    const auto depth = navigation()->viewControllers().size();
    page->tableViewDidSelectRowAtIndexPath(*list(page), NSIndexPath::indexPathForRow(0, 0));
    advance(1);
    EXPECT_EQ(navigation()->viewControllers().size(), depth);
    expectReleasedAfterPop(page);
}

}  // namespace

// The feed is empty until the viewer follows someone; the empty page covers the list, so its
// pull-down cannot reach it. Following people from the page's "发现更多好友" and coming back
// shows their works.
TEST_F(ConcernListTest, AnEmptyFeedShowsTheWorksOfThoseFollowedOnComingBackToIt) {
    logIn();
    api().onEnvelope("feeds_follow", 1, "ok", Json::array());
    auto page = open();
    ASSERT_TRUE(waitForRequest("feeds_follow", 1));
    advance(1);
    ASSERT_TRUE(shownLoading(page));
    ASSERT_EQ(shownLoading(page)->status, QMLoadingView::kStatusEmpty);
    EXPECT_EQ(shownLoading(page)->title(), "关注你的好友，让这里都是你想看的");
    screenshot("concern_list_empty");

    ASSERT_TRUE(driver().tapText("发现更多好友"));
    advance(0.5);
    ASSERT_TRUE(top<QMFindFriendViewController>());
    // Followed there: the server's feed now holds their works.
    api().onEnvelope("feeds_follow", 1, "ok", concernWorks(1, 3));
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitForRequest("feeds_follow", 2));
    EXPECT_EQ(api().last("feeds_follow").query("start"), "0");
    waitForRows(page, 3);
    EXPECT_FALSE(shownLoading(page));

    // A feed with rows is not asked again on every showing: its pull-down is at hand.
    navigation()->pushViewController(std::make_shared<UIViewController>(), false);
    navigation()->popViewControllerAnimated(false);
    advance(1);
    EXPECT_EQ(api().count("feeds_follow"), 2u);
    expectReleasedAfterPop(page);
}
