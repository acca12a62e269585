// The hot list against the fake API server: paging by the rows received, refresh and its
// states, rows and their taps, follow, the share texts and the send to a group; adverts among
// the rows; inline playback of works and the InMobi video advert with its trackers.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVPlayer.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/home/hot/QMHomeHotADTableViewCells.h"
#include "src/ads/api/QMThirdPartyAdsLoader.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/home/hot/QMHomeHotDubbingTableViewCell.h"
#include "src/home/hot/QMHomeHotDubbingViewController.h"
#include "src/home/api/QMHotDubModel.h"
#include "src/net/QMLoginUser.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/QMPersonHomePageViewModel.h"
#include "src/publish/QMPublishScreens.h"
#include "src/studio/material/QMShareButton.h"
#include "src/publish/QMShareView.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMWorkScreens.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "src/model/QMIMMessageModel.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/ads/InMobiFakeServer.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIWindow.h"
#include "src/media/HotPlayer.h"
#include "src/net/QMAppSettings.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tests/support/TempDir.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/media/MediaFixtures.h"

#include <atomic>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>

namespace {

Json hotWorks(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"module", "shows"},
                        {"shows", {{"id", std::to_string(i)}, {"uid", std::to_string(700 + i)}, {"nickname", "作者" + std::to_string(i)},
                                   {"course_title", "Clip " + std::to_string(i)}, {"views", 9999 + i}, {"supports", 12},
                                   {"comments", 3}, {"share_url", "https://share.example.com/" + std::to_string(i)},
                                   {"pic", "https://pic.example.com/" + std::to_string(i) + ".png"}}}});
    return rows;
}

Json ownAdvert() {
    return {{"module", "adv"},
            {"adv", {{"id", "a1"}, {"title", "广告标题"}, {"sub_title", "广告主"}, {"url", "https://ad.example.com/p"}, {"views", 123456}}}};
}

class HotListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
        registerGroupsRoutes();   // the group share opens the group picker
        registerPeopleRoutes();
        registerPublishRoutes();   // share buttons open the share panel
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    }
    std::shared_ptr<QMHomeHotDubbingViewController> openHot(const Json& firstPage) {
        const auto before = api().count(QMHomeEndpoints::hotShows);
        api().onEnvelope(QMHomeEndpoints::hotShows, 1, "ok", firstPage);
        // As a page of the home tab, whose pages reach up under its see-through bar
        // and keep their own insets.
        auto page = std::make_shared<QMHomeHotDubbingViewController>();
        page->loadViewIfNeeded();
        page->edgesForExtendedLayout = UIRectEdgeAll;
        page->automaticallyAdjustsScrollViewInsets = false;
        pushScreen(page);
        page->setCurrentLevel(2);
        EXPECT_TRUE(waitForRequest("StudyShow_hot_show", before + 1));
        settle(page);
        return page;
    }
    std::shared_ptr<UITableView> hotList(const std::shared_ptr<QMHomeHotDubbingViewController>& page) {
        return driver().find(QMHomeHotDubbingIds::list, page);
    }
    void settle(const std::shared_ptr<QMHomeHotDubbingViewController>& page) {
        EXPECT_TRUE(runUntil([&] { return shownLoadingStatus(page) != QMLoadingView::kStatusLoading; }));
        driver().advance(RefreshComponent::kWatchInterval);
        driver().runUntilIdle();
        hotList(page)->layoutIfNeeded();
    }
    std::shared_ptr<QMHomeHotDubbingTableViewCell> cellAt(const std::shared_ptr<QMHomeHotDubbingViewController>& page, NSInteger row) {
        driver().runUntilIdle();
        hotList(page)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Top, false);
        driver().advance(1);
        // Scrolling near the end may start a load-more; its page reloads the rows.
        EXPECT_TRUE(runUntil([&] { return !page->refreshFooter->isRefreshing(); }));
        driver().runUntilIdle();
        hotList(page)->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMHomeHotDubbingTableViewCell>(
            hotList(page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
            out.push_back(e.name + (e.detail == "{}" ? "" : " " + e.detail));
        return out;
    }
};

TEST_F(HotListTest, PagesByTheRowsReceivedAndRefreshReplacesThem) {
    Json first = hotWorks(1, 9);
    first.insert(first.begin() + 2, ownAdvert());
    auto page = openHot(first);
    EXPECT_EQ(page->renderDataArray.size(), 10u);
    auto firstRequest = api().last(QMHomeEndpoints::hotShows);
    EXPECT_EQ(firstRequest.query("start"), "0");
    EXPECT_EQ(firstRequest.query("rows"), "10");
    screenshot("hot_list");

    // A short page keeps load-more; an empty one ends it.
    api().onEnvelope(QMHomeEndpoints::hotShows, 1, "ok", hotWorks(20, 3));
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->renderDataArray.size() == 13; }));
    EXPECT_EQ(api().last(QMHomeEndpoints::hotShows).query("start"), "10");
    EXPECT_EQ(api().last(QMHomeEndpoints::hotShows).query("level"), "2");
    settle(page);
    EXPECT_NE(page->refreshFooter->state(), RefreshFooterState::NoMoreData);
    api().onEnvelope(QMHomeEndpoints::hotShows, 1, "ok", Json::array());
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->refreshFooter->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(api().last(QMHomeEndpoints::hotShows).query("start"), "13");

    // The container's refresh starts again at 0 and replaces the rows.
    api().onEnvelope(QMHomeEndpoints::hotShows, 1, "ok", hotWorks(40, 2));
    page->refrehData();
    ASSERT_TRUE(runUntil([&] { return page->renderDataArray.size() == 2; }));
    EXPECT_EQ(api().last(QMHomeEndpoints::hotShows).query("start"), "0");
    EXPECT_EQ(page->gotCount, 2);
    settle(page);
    EXPECT_NE(page->refreshFooter->state(), RefreshFooterState::NoMoreData);

    // An empty refresh shows the empty state over the rows; a refused one a HUD with the words.
    api().onEnvelope(QMHomeEndpoints::hotShows, 1, "ok", Json::array());
    page->refrehData();
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(page) == QMLoadingView::kStatusEmpty; }));
    EXPECT_TRUE(driver().findText("暂时还没有更多"));
    EXPECT_EQ(page->renderDataArray.size(), 2u);
    api().onEnvelope(QMHomeEndpoints::hotShows, 0, "稍后再试", nullptr);
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return driver().findText("稍后再试") != nullptr; }));
    api().fail(QMHomeEndpoints::hotShows, 500);
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return !page->refreshFooter->isRefreshing(); }));
    driver().runUntilIdle();
    expectReleasedAfterPop(page);
}

TEST_F(HotListTest, AFailedOrRefusedFirstLoadShowsTheFailedStateAndRetriesFromZero) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        if (refused) api().onEnvelope(QMHomeEndpoints::hotShows, 0, "no", nullptr);
        else api().fail(QMHomeEndpoints::hotShows, 500);
        auto page = push<QMHomeHotDubbingViewController>();
        ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(page) == QMLoadingView::kStatusFailed; }));
        api().clearFaults(QMHomeEndpoints::hotShows);
        api().onEnvelope(QMHomeEndpoints::hotShows, 1, "ok", hotWorks(1, 10));
        ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, page)));
        ASSERT_TRUE(runUntil([&] { return page->renderDataArray.size() == 10; }));
        EXPECT_EQ(api().last(QMHomeEndpoints::hotShows).query("start"), "0");
        settle(page);
        expectReleasedAfterPop(page);
    }
}

TEST_F(HotListTest, RowsShowTheirWorkOrAdvertAndOpenTheirPages) {
    EXPECT_EQ(QMHomeHotDubbingTableViewCell::showString(9999), "9999");
    EXPECT_EQ(QMHomeHotDubbingTableViewCell::showString(10000), "1.00万");
    EXPECT_EQ(QMHomeHotDubbingTableViewCell::showString(123456), "12.35万");
    Json first = hotWorks(1, 2);
    first[0]["shows"]["dav"] = "认证";
    first[0]["shows"]["is_talent"] = 2;
    first[1]["shows"]["is_following"] = 1;
    first.push_back(ownAdvert());
    auto page = openHot(first);
    auto work = cellAt(page, 0);
    ASSERT_TRUE(work);
    EXPECT_EQ(work->videoViews->text(), "1.00万");
    // Each count has its icon just before it, on the same line.
    auto iconBefore = [](const std::shared_ptr<UILabel>& count) -> std::string {
        const CGRect c = count->frame();
        for (const auto& view : count->superview()->subviews()) {
            auto icon = std::dynamic_pointer_cast<UIImageView>(view);
            if (!icon || icon->isHidden() || !icon->image()) continue;
            const CGRect f = icon->frame();
            const CGFloat gap = c.origin.x - (f.origin.x + f.size.width);
            if (gap >= 0 && gap <= 8 && std::abs(CGRectGetMidY(f) - CGRectGetMidY(c)) <= 2) return icon->image()->name();
        }
        return {};
    };
    EXPECT_EQ(iconBefore(work->videoViews), "hot_icon_play");
    EXPECT_EQ(iconBefore(work->videoSupport), "hot_icon_like");
    EXPECT_EQ(iconBefore(work->videoComment), "hot_icon_comment");
    EXPECT_EQ(work->authImage->image()->name(), "my_icon_authenticate_mid");
    EXPECT_FALSE(work->concernButton->isHidden());
    EXPECT_TRUE(work->concernButton->isEnabled());
    EXPECT_TRUE(cellAt(page, 1)->concernButton->isHidden());
    auto advert = cellAt(page, 2);
    ASSERT_TRUE(advert);
    EXPECT_TRUE(advert->praiseAndCommentView->isHidden());
    EXPECT_TRUE(advert->concernButton->isHidden());
    EXPECT_TRUE(advert->vipLabel->isHidden());
    EXPECT_FALSE(advert->expandButton->isHidden());
    EXPECT_EQ(advert->videoViews->text(), "12.35万");
    ASSERT_TRUE(driver().tap(advert->expandButton));
    EXPECT_FALSE(advert->dismissView->isHidden());
    ASSERT_TRUE(driver().tap(advert->firstSelectionLabel));
    EXPECT_TRUE(advert->dismissView->isHidden());

    // A work row opens the work; an advert row its page; the author strip the author's page.
    ASSERT_TRUE(driver().tap(cellAt(page, 0)->videoTitle));
    driver().runUntilIdle();
    auto detail = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dubbingID(), 1);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed);
    expectReleasedAfterPop(detail);
    ASSERT_TRUE(driver().tap(cellAt(page, 2)->videoTitle));
    driver().runUntilIdle();
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, "https://ad.example.com/p");
    expectReleasedAfterPop(web);
    driver().advance(1);
    ASSERT_TRUE(driver().tap(cellAt(page, 0)->headImage));
    driver().runUntilIdle();
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "701");
    expectReleasedAfterPop(person);
    const auto sent = events();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "home_hot_dubbing_details"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "home_hot_dubbing_avatar"), sent.end());
    expectReleasedAfterPop(page);
}

TEST_F(HotListTest, FollowNeedsALoginAndDisablesTheButtonOnSuccess) {
    auto page = openHot(hotWorks(1, 3));
    auto cell = cellAt(page, 0);
    ASSERT_TRUE(driver().tap(cell->concernButton));
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(api().count("fans_add"), 0u);
    navigation()->popToViewController(page, false);
    driver().runUntilIdle();

    logIn();
    api().onEnvelope("fans_add", 1, "ok", nullptr);
    cell = cellAt(page, 0);
    driver().advance(1);
    ASSERT_TRUE(driver().tap(cell->concernButton));
    ASSERT_TRUE(runUntil([&] { return !cell->concernButton->isEnabled(); }));
    EXPECT_EQ(api().last("fans_add").param("fans_uid"), "701");
    EXPECT_EQ(page->dataArray[0]->showModel->isFollowing.value_or(0), 1);
    expectReleasedAfterPop(page);
}

// A followed author's other works in the list are followed too: their rows no longer offer
// "+关注", on screen at once and when filled again; another author's row still does.
TEST_F(HotListTest, AFollowReachesTheAuthorsOtherRows) {
    Json rows = hotWorks(1, 3);
    rows[2]["shows"]["uid"] = "701";   // the third work is the first one's author's too
    auto page = openHot(rows);
    logIn();
    api().onEnvelope("fans_add", 1, "ok", nullptr);
    driver().advance(1);
    auto first = cellAt(page, 0);
    ASSERT_TRUE(driver().tap(first->concernButton));
    ASSERT_TRUE(runUntil([&] { return !first->concernButton->isEnabled(); }));
    EXPECT_EQ(page->dataArray[2]->showModel->isFollowing.value_or(0), 1);
    EXPECT_EQ(page->dataArray[1]->showModel->isFollowing.value_or(0), 0);
    page->tableView->reloadData();
    page->tableView->layoutIfNeeded();
    auto third = cellAt(page, 2);
    auto second = cellAt(page, 1);
    ASSERT_TRUE(third && second);
    EXPECT_TRUE(third->concernButton->isHidden());
    EXPECT_FALSE(second->concernButton->isHidden());
    EXPECT_EQ(api().count("fans_add"), 1u);
}

// A follow made on the author's own page reaches the hot list's rows of that author when the
// user comes back (no reload), an unfollow there brings "+关注" back, and a refused follow
// changes nothing.
TEST_F(HotListTest, AFollowMadeOnThePersonPageReachesTheListsRows) {
    Json rows = hotWorks(1, 3);
    rows[2]["shows"]["uid"] = "701";
    auto page = openHot(rows);
    logIn();
    api().onEnvelope("member_index", 1, "ok",
                     Json{{"uid", "701"}, {"nickname", "作者1"}, {"fans", 3}, {"follows", 1}, {"shows", 2}, {"is_following", 0}});
    api().onEnvelope(QMWorksEndpoints::personTopWorks, 1, "ok", Json::array());
    api().onEnvelope(QMWorksEndpoints::personWorks, 1, "ok", Json::array());
    auto visit = [&](const std::function<void(const std::shared_ptr<QMPersonHomePageViewController>&)>& act) {
        auto person = QMPersonHomePageViewController::create("701");
        ASSERT_TRUE(person);
        pushScreen(person);
        ASSERT_TRUE(runUntil([&] { return person->viewModel->personModel() != nullptr; }));
        act(person);
        navigation()->popViewControllerAnimated(false);
        driver().runUntilIdle();
    };
    auto attention = [&](const std::shared_ptr<QMPersonHomePageViewController>& person) {
        return driver().find(QMPersonHomeIds::attentionButton, person);
    };
    auto offered = [&](NSInteger row) {
        auto cell = cellAt(page, row);
        return cell && !cell->concernButton->isHidden() && cell->concernButton->isEnabled();
    };
    ASSERT_TRUE(offered(0) && offered(1) && offered(2));

    api().onEnvelope("fans_add", 0, "对方拒绝被关注", Json::object());
    visit([&](const auto& person) {
        attention(person)->sendActionsForControlEvents(UIControlEventTouchDown);
        ASSERT_TRUE(waitForRequest("fans_add"));
        driver().runUntilIdle();
    });
    EXPECT_TRUE(offered(0) && offered(2));

    api().onEnvelope("fans_add", 1, "ok", Json::object());
    visit([&](const auto& person) {
        attention(person)->sendActionsForControlEvents(UIControlEventTouchDown);
        ASSERT_TRUE(runUntil([&] { return attention(person)->currentTitle() == "已关注"; }));
    });
    EXPECT_FALSE(offered(0));
    EXPECT_FALSE(offered(2));
    EXPECT_TRUE(offered(1));
    EXPECT_EQ(page->dataArray[0]->showModel->isFollowing.value_or(0), 1);
    EXPECT_EQ(page->dataArray[2]->showModel->isFollowing.value_or(0), 1);

    api().onEnvelope("member_index", 1, "ok",
                     Json{{"uid", "701"}, {"nickname", "作者1"}, {"fans", 4}, {"follows", 1}, {"shows", 2}, {"is_following", 1}});
    api().onEnvelope("fans_delete", 1, "ok", Json::object());
    visit([&](const auto& person) {
        ASSERT_TRUE(runUntil([&] { return attention(person)->currentTitle() == "已关注"; }));
        attention(person)->sendActionsForControlEvents(UIControlEventTouchDown);
        driver().runUntilIdle();
        ASSERT_TRUE(driver().tapText("取消关注"));
        ASSERT_TRUE(runUntil([&] { return attention(person)->currentTitle() == "关　注"; }));
    });
    EXPECT_TRUE(offered(0) && offered(1) && offered(2));
    screenshot("hot_list_after_unfollow_elsewhere");
}

struct ShareTextCase {
    bool own;
    long index;
    std::string title, desc;
};

TEST_F(HotListTest, ShareTextsFollowTheChannelAndWhoseWorkItIs) {
    logIn("701");
    QMLoginUser::setNickname(Json("我自己"));
    auto work = QMModelAdapter::modelOfClass<QMHomeShowRecommendModel>(hotWorks(1, 1)[0]["shows"]);
    const std::vector<ShareTextCase> cases = {
        {true, 0, "我自己的配音作品《Clip 1》", "通过「英语Tovimo」录制"},
        {true, 3, "我自己的配音作品《Clip 1》", "通过「英语Tovimo」录制"},
        {true, 1, "#为电影配音学英语#", "我分享了我自己的配音作品《Clip 1》,快来看看吧"},
        {false, 2, "#为电影配音学英语#", "我分享了作者1的配音作品《Clip 1》,快来看看吧"},
        {false, 4, "#为电影配音学英语#", "我分享了作者1的配音作品《Clip 1》,快来看看吧"},
        {false, 0, "作者1的配音作品《Clip 1》", "通过「英语Tovimo」录制"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        work->uid = c.own ? "701" : "702";
        const auto [title, desc] = QMHomeHotDubbingViewController::shareTexts(*work, c.index);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(desc, c.desc);
    }
}

TEST_F(HotListTest, TheSharePanelOffersTheGroupAndTheGroupSendReportsItsOutcome) {
    logIn("900");
    auto page = openHot(hotWorks(1, 2));
    auto cell = cellAt(page, 1);
    ASSERT_TRUE(driver().tap(cell->tapView));
    driver().advance(1);
    auto panel = driver().find(QMShareViewIds::panel);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->itemCount, 6);
    screenshot("hot_list_share_panel");
    ASSERT_TRUE(driver().tapText("小组"));
    driver().advance(1);
    driver().runUntilIdle();
    auto picker = top<QMMyGroupsSelectViewController>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(page->shareModel->identifier, "2");
    auto group = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "g1"}, {"name", "配音小组"}, {"image", "https://pic.example.com/g.png"}});
    picker->chooseGroup(group);
    driver().runUntilIdle();
    // Without an IM connection the send fails, and the hint says so.
    ASSERT_TRUE(runUntil([&] { return driver().findText("分享失败，请稍后再试") != nullptr; }));
    EXPECT_FALSE(driver().findText("分享成功"));
    const auto sent = events();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "home_hot_dubbing_share"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), R"(user_interface_share {"D":"sharetogroup"})"), sent.end());
    picker.reset();
    driver().advance(3);
    expectReleasedAfterPop(page);
}

struct GroupPayloadCase {
    bool own;
    std::string dataName;
};

TEST_F(HotListTest, AWorkSentToAGroupCarriesItsPayloadIntoTheGroupChat) {
    logIn("900");
    QMLoginUser::setNickname(Json("小明"));
    QMLoginUser::setAvatar(Json("http://127.0.0.1/avatar-900.png"));
    RCIMServer::shared().registerUser("im-900", "900");
    RCIMServer::shared().setGroupMembers("g1", {"900", "901"});
    auto connected = std::make_shared<std::atomic<bool>>(false);
    auto client = RCIMClient::sharedRCIMClient();
    client->initWithAppKey("test-im-app-key");
    client->connectWithToken("im-900", [connected](const std::string&) { *connected = true; }, nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return connected->load(); }));

    Json rows = hotWorks(1, 2);
    rows[0]["shows"]["uid"] = "900";   // the viewer's own work
    auto page = openHot(rows);
    auto group = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "g1"}, {"name", "配音小组"}, {"image", "https://pic.example.com/g.png"}});
    const std::vector<GroupPayloadCase> cases = {
        {true, "我分享了我配音的作品,求点评 !"},
        {false, "我分享了作者2配音的《Clip 2》,向大神致敬 !"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.dataName);
        ASSERT_TRUE(driver().tap(cellAt(page, static_cast<NSInteger>(i))->tapView));
        driver().advance(1);
        ASSERT_TRUE(page->shareView);
        ASSERT_TRUE(driver().tapText("小组"));
        driver().advance(1);
        driver().runUntilIdle();
        auto picker = top<QMMyGroupsSelectViewController>();
        ASSERT_TRUE(picker);
        picker->chooseGroup(group);
        picker.reset();
        ASSERT_TRUE(runUntil([&] { return client->getLatestMessages(ConversationType_GROUP, "g1", 10).size() == i + 1; }));
        ASSERT_TRUE(runUntil([&] { return driver().findText("分享成功") != nullptr; }));
        auto stored = client->getLatestMessages(ConversationType_GROUP, "g1", 1);
        ASSERT_EQ(stored.size(), 1u);
        const auto sent = QMIMMessageModel::initWithRCMessage(*stored.front());
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(sent->type, 3);
        EXPECT_EQ(sent->dataId, n);
        EXPECT_EQ(sent->dataUrl, "https://pic.example.com/" + n + ".png");
        EXPECT_EQ(sent->dataName, c.dataName);
        EXPECT_EQ(sent->content, "作者" + n + "的配音作品《Clip " + n + "》");
        EXPECT_EQ(sent->senderUserId, "900");
        EXPECT_EQ(sent->senderUserName, "小明");
        EXPECT_EQ(sent->senderAvadar, "http://127.0.0.1/avatar-900.png");
        EXPECT_EQ(sent->receiveUserId, "g1");
        EXPECT_EQ(sent->receiveUserName, "配音小组");
        EXPECT_EQ(sent->receiveAvadar, "https://pic.example.com/g.png");
        driver().advance(3);
        navigation()->popToViewController(page, false);
        driver().runUntilIdle();
    }
    expectReleasedAfterPop(page);
    client->logout();
}

}  // namespace

namespace {

std::vector<std::shared_ptr<QMHotDubModel>> hotModels(int count) {
    std::vector<std::shared_ptr<QMHotDubModel>> out;
    for (const auto& row : hotWorks(1, count)) out.push_back(QMModelAdapter::modelOfClass<QMHotDubModel>(row));
    return out;
}

std::shared_ptr<QMAdvertisementModel> listAdvert(long place, bool ready, const std::string& type = "third_advert") {
    auto advert = QMModelAdapter::modelOfClass<QMAdvertisementModel>(Json{{"type", type}, {"son_type", "tencent"}, {"place", place}});
    if (ready) advert->thirdPartyAdsObject = std::make_shared<Object>();
    return advert;
}

std::vector<long> advertRows(const std::vector<std::shared_ptr<Object>>& rows) {
    std::vector<long> out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (std::dynamic_pointer_cast<QMAdvertisementModel>(rows[i])) out.push_back(static_cast<long>(i));
    return out;
}

struct MergeCase {
    const char* name;
    int works;
    long place;
    std::vector<bool> ready;
    std::vector<long> rows;
};

TEST(HotListAdvertMerge, ReadyAdvertsStandAfterEveryTenthWorkFromTheFirstPlace) {
    const std::vector<MergeCase> cases = {
        {"three ready", 25, 3, {true, true, true}, {2, 13, 24}},
        {"the first failed", 25, 3, {false, true, true}, {12, 23}},
        {"place 0", 25, 0, {true, true, true}, {}},
        {"too few works end the walk", 11, 3, {true, true, true}, {2}},
        {"exactly enough works: at the end", 12, 3, {true, true, true}, {2, 13}},
        {"no adverts", 5, 3, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<QMAdvertisementModel>> adverts;
        for (bool r : c.ready) adverts.push_back(listAdvert(c.place, r));
        const auto rows = QMHomeHotDubbingViewController::mergedRows(hotModels(c.works), adverts);
        EXPECT_EQ(advertRows(rows), c.rows);
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(c.works) + c.rows.size());
    }
    // An own video advert is ready without loading; any other kind never shows.
    std::vector<std::shared_ptr<QMAdvertisementModel>> kinds = {listAdvert(1, false, "video"), listAdvert(1, true, "custom")};
    kinds[1]->thirdPartyAdsObject.reset();
    EXPECT_EQ(advertRows(QMHomeHotDubbingViewController::mergedRows(hotModels(20), kinds)), (std::vector<long>{0}));
}

TEST_F(HotListTest, AdvertContentsLoadPageByPageAndALateListLoadsThePagesHeld) {
    AdNetworkTestHandle::reset();
    const std::string placement = QMThirdPartyAdsLoader::placementId("hot_show", 2);
    auto loads = [&] {
        std::size_t n = 0;
        for (const auto& r : AdNetworkTestHandle::reports()) n += r.kind == "load" && r.network == "gdt" && r.placement == placement;
        return n;
    };
    Json adverts = Json::array();
    for (int i = 0; i < 3; ++i) adverts.push_back({{"id", 50 + i}, {"type", "third_advert"}, {"son_type", "tencent"}, {"place", 3}});
    api().onEnvelope("advert_lists", 1, "ok", adverts);
    auto page = openHot(hotWorks(1, 10));
    ASSERT_TRUE(runUntil([&] { return loads() == 1; }));
    driver().advance(1);
    driver().runUntilIdle();
    ASSERT_TRUE(runUntil([&] { return advertRows(page->renderDataArray) == std::vector<long>{2}; }));
    hotList(page)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0), UITableViewScrollPosition::Top, false);
    hotList(page)->layoutIfNeeded();
    EXPECT_TRUE(std::dynamic_pointer_cast<QMHomeHotADImageTableViewCell>(
        hotList(page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0))));
    screenshot("hot_list_with_advert");

    // Load-more keeps the list and loads only the new page's advert.
    const auto listRequests = api().count("advert_lists");
    api().onEnvelope(QMHomeEndpoints::hotShows, 1, "ok", hotWorks(11, 10));
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return loads() == 2; }));
    driver().advance(1);
    driver().runUntilIdle();
    EXPECT_EQ(api().count("advert_lists"), listRequests);
    ASSERT_TRUE(runUntil([&] { return advertRows(page->renderDataArray) == (std::vector<long>{2, 13}); }));
    expectReleasedAfterPop(page);

    // A page of 15 rows before the list: the list loads adverts 0 and 1 when it comes.
    AdNetworkTestHandle::reset();
    api().hold("advert_lists");
    auto late = openHot(hotWorks(1, 15));
    EXPECT_TRUE(late->needQueryAdsDetailAfterGotAds);
    EXPECT_EQ(loads(), 0u);
    api().release("advert_lists");
    ASSERT_TRUE(runUntil([&] { return loads() == 2; }));
    EXPECT_FALSE(late->needQueryAdsDetailAfterGotAds);
    driver().advance(1);
    driver().runUntilIdle();
    expectReleasedAfterPop(late);
}

}  // namespace

namespace {

// The hot list playing clips made by the test, served on loopback with ranges; the InMobi
// network's side (its VAST endpoint and trackers) on loopback too.
class HotListPlaybackTest : public HotListTest {
protected:
    void SetUp() override {
        HotListTest::SetUp();
        registerPublishRoutes();   // share buttons open the share panel
        ASSERT_TRUE(media.start());
        inmobi = std::make_unique<InMobiFakeServer>();
        QMAppSettings::setValueForTests("inmobiAdsHost", inmobi->url());
        clipURL = serveClip("work.mp4", 20);
        advertClipURL = serveClip("advert.mp4", 4);
    }
    void TearDown() override {
        inmobi.reset();
        media.stop();
        HotListTest::TearDown();
    }
    std::string serveClip(const std::string& name, double seconds) {
        const std::string path = dir.file(name);
        media_fixtures::VideoParams params;
        params.seconds = seconds;
        params.width = 64;
        params.height = 48;
        params.fps = 10;
        params.audio.seconds = seconds;
        media_fixtures::writeVideo(path, params);
        std::ifstream in(path, std::ios::binary);
        auto bytes = std::make_shared<std::string>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        media.route("GET", "/" + name, [bytes](const LoopbackRequest&, LoopbackResponse& response) {
            response.contentType = "video/mp4";
            response.contentLength = bytes->size();
            response.provider = [bytes](std::uint64_t offset, std::size_t max, std::string& out) {
                if (offset < bytes->size()) out.append(*bytes, offset, std::min<std::size_t>(max, bytes->size() - offset));
                return true;
            };
        });
        return media.baseURL() + "/" + name;
    }
    Json worksWithClip(int count) {
        Json rows = hotWorks(1, count);
        for (auto& row : rows) row["shows"]["video"] = clipURL;
        return rows;
    }
    // Waits until the player shows the clip playing.
    void waitPlaying(const std::shared_ptr<QMHomeHotDubbingViewController>& page) {
        ASSERT_TRUE(runUntil([&] { return page->htPlayer && page->htPlayer->playerStatus == 3 && page->htPlayer->alpha() == 1; }, 30));
    }
    // The InMobi playback trackers hit so far (impressions and clicks left out).
    std::vector<std::string> playbackHits() const {
        static const std::set<std::string> kPlayback = {"start", "firstQuartile", "midpoint", "thirdQuartile", "complete", "pause", "resume"};
        std::vector<std::string> out;
        for (const auto& hit : inmobi->trackerHits())
            if (kPlayback.count(hit)) out.push_back(hit);
        return out;
    }
    // A tap on the picture shows the player's controls when they are hidden.
    // A tap on the picture, away from the controls, as a person shows them; the single tap
    // waits out a second tap first.
    void tapPicture(const std::shared_ptr<HotPlayer>& player) {
        const CGRect shown = player->convertRect(player->bounds(), nullptr);
        driver().tapAt({CGRectGetMidX(shown), shown.origin.y + shown.size.height / 3});
        driver().advance(0.8);
    }
    void showControls(const std::shared_ptr<HotPlayer>& player) {
        if (player->backView->alpha() == 0) tapPicture(player);
        driver().advance(0.4);
        EXPECT_EQ(player->backView->alpha(), 1);
    }
    void scrollTo(const std::shared_ptr<QMHomeHotDubbingViewController>& page, CGFloat y) {
        hotList(page)->setContentOffset({0, y});
        driver().advance(0.5);
        driver().runUntilIdle();
        hotList(page)->layoutIfNeeded();
    }
    TempDir dir;
    LoopbackHTTPServer media;
    std::unique_ptr<InMobiFakeServer> inmobi;
    std::string clipURL, advertClipURL;
};

TEST_F(HotListPlaybackTest, AWorkPlaysInItsRowFollowsItAsASmallWindowGoesFullScreenAndStops) {
    auto page = openHot(worksWithClip(6));
    EXPECT_TRUE(page->prefersStatusBarHidden());
    auto cell = cellAt(page, 0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(cell->backView));
    ASSERT_TRUE(page->htPlayer);
    EXPECT_EQ(top(), page);   // the picture plays; it does not open the work
    EXPECT_EQ(page->htPlayer->superview(), cell->backView);
    EXPECT_TRUE(cell->videoPlayImage->isHidden());
    EXPECT_EQ(page->animationView->superview(), cell->videoImage);
    EXPECT_TRUE(page->animationView->layer().animationForKey("rotationAnimation"));
    waitPlaying(page);
    driver().advance(1.1);
    EXPECT_EQ(cell->videoPlayImage->image()->name(), "hot_icon_play_big");   // stopped spinning 1 s after the start
    screenshot("hot_list_playing_in_row");

    // The same row again while it plays changes nothing.
    const auto item = page->htPlayer->currentItem;
    ASSERT_TRUE(driver().tap(cell->backView));
    EXPECT_EQ(page->htPlayer->currentItem, item);

    // Taps on the playing picture are the player's, not the row's: one shows or hides its
    // controls, and its pause button pauses and plays the video.
    {
        driver().advance(1);
        auto player = page->htPlayer;
        const CGFloat before = player->backView->alpha();
        tapPicture(player);
        EXPECT_NE(player->backView->alpha(), before);
        EXPECT_EQ(player->currentItem, item);
        EXPECT_EQ(top(), page);
        showControls(player);
        ASSERT_TRUE(driver().isVisible(player->playOrPauseBtn));
        ASSERT_TRUE(driver().tap(player->playOrPauseBtn));
        EXPECT_EQ(player->playerStatus, 4);
        EXPECT_EQ(player->player->rate(), 0);
        ASSERT_TRUE(driver().tap(player->playOrPauseBtn));
        EXPECT_EQ(player->playerStatus, 3);
        EXPECT_EQ(player->player->rate(), 1);
        EXPECT_EQ(top(), page);
    }

    // Out of sight above, the video floats in the window; back in sight, it returns to its row.
    auto window = UIApplication::sharedApplication().keyWindow();
    scrollTo(page, 3 * QMHomeHotDubbingTableViewCell::rowHeight(375));
    EXPECT_TRUE(page->isSmallScreen);
    EXPECT_EQ(page->htPlayer->superview(), window);
    EXPECT_EQ(page->htPlayer->screenType, 1);
    screenshot("hot_list_small_window");
    scrollTo(page, 0);
    driver().advance(1);
    EXPECT_FALSE(page->isSmallScreen);
    auto back = cellAt(page, 0);
    EXPECT_EQ(page->htPlayer->superview(), back->backView);
    EXPECT_EQ(page->htPlayer->screenType, 3);

    // Full screen by the player's button, and back into the row.
    auto& app = UIApplication::sharedApplication();
    showControls(page->htPlayer);
    ASSERT_TRUE(driver().tap(page->htPlayer->fullScreenBtn));
    driver().advance(0.5);
    EXPECT_EQ(page->htPlayer->screenType, 0);
    EXPECT_TRUE(app.isStatusBarHidden());
    EXPECT_EQ(page->htPlayer->superview(), window);
    showControls(page->htPlayer);
    ASSERT_TRUE(driver().tap(page->htPlayer->fullScreenBtn));
    driver().advance(0.5);
    EXPECT_FALSE(app.isStatusBarHidden());
    EXPECT_EQ(page->htPlayer->screenType, 3);
    EXPECT_EQ(page->htPlayer->superview(), back->backView);
    const auto sent = events();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "home_hot_dubbing_full screen"), 2);

    // Going to the background stops the video and shows the play mark again.
    app.setApplicationState(UIApplicationState::Background);
    driver().advance(0.5);
    EXPECT_FALSE(page->htPlayer);
    EXPECT_FALSE(back->videoPlayImage->isHidden());
    EXPECT_EQ(back->videoPlayImage->image()->name(), "hot_icon_play_big");
    EXPECT_FALSE(page->animationView->superview());
    app.setApplicationState(UIApplicationState::Active);

    // Leaving the page stops it too.
    ASSERT_TRUE(driver().tap(cellAt(page, 1)->backView));
    waitPlaying(page);
    ASSERT_TRUE(driver().tap(cellAt(page, 1)->videoTitle));
    driver().advance(0.5);
    EXPECT_FALSE(page->htPlayer);
    ASSERT_TRUE(top<QMDubbingCommentViewController>());
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();

    // A page left while its video floats takes the floating player away with it.
    ASSERT_TRUE(driver().tap(cellAt(page, 0)->backView));
    waitPlaying(page);
    scrollTo(page, 3 * QMHomeHotDubbingTableViewCell::rowHeight(375));
    ASSERT_TRUE(page->isSmallScreen);
    std::weak_ptr<HotPlayer> floating = page->htPlayer;
    expectReleasedAfterPop(page);
    driver().advance(1);
    driver().runUntilIdle();
    for (const auto& sub : window->subviews()) EXPECT_FALSE(std::dynamic_pointer_cast<HotPlayer>(sub));
    EXPECT_TRUE(floating.expired());
}

TEST_F(HotListPlaybackTest, AnAdvertVideoStartedAsTheListArrivesSpinsOverItsPlayMark) {
    InMobiFakeServer::Ad ad;
    ad.mediaFiles = {InMobiFakeServer::MediaFile{480, 360, 500, "video/mp4", advertClipURL}};
    inmobi->setAd(QMThirdPartyAdsLoader::placementId("hot_show", 5), ad);
    api().onEnvelope("advert_lists", 1, "ok", Json::array({{{"id", 60}, {"type", "third_advert"}, {"son_type", "inmobi"}, {"place", 2}}}));
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    auto page = openHot(worksWithClip(10));
    ASSERT_TRUE(runUntil([&] { return advertRows(page->renderDataArray) == std::vector<long>{1}; }));
    driver().advance(1);
    driver().runUntilIdle();
    ASSERT_TRUE(runUntil([&] { return page->htPlayer && page->lastRow == 1; }));
    auto advert = std::dynamic_pointer_cast<QMHomeHotADVideoTableViewCell>(
        hotList(page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(advert);
    advert->layoutIfNeeded();
    ASSERT_TRUE(page->animationView);
    const CGPoint spinner = page->animationView->convertPoint({page->animationView->bounds().size.width / 2, page->animationView->bounds().size.height / 2}, nullptr);
    const CGRect picture = advert->backView->convertRect(advert->backView->bounds(), nullptr);
    EXPECT_NEAR(spinner.x, CGRectGetMidX(picture), 0.5);
    EXPECT_NEAR(spinner.y, CGRectGetMidY(picture), 0.5);
}

TEST_F(HotListPlaybackTest, TheInmobiAdvertStartsByItselfOnWifiOnlyAndReportsEachStageOnce) {
    InMobiFakeServer::Ad ad;
    ad.mediaFiles = {InMobiFakeServer::MediaFile{480, 360, 500, "video/mp4", advertClipURL}};
    inmobi->setAd(QMThirdPartyAdsLoader::placementId("hot_show", 5), ad);
    api().onEnvelope("advert_lists", 1, "ok", Json::array({{{"id", 60}, {"type", "third_advert"}, {"son_type", "inmobi"}, {"place", 2}}}));
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWWAN);
    auto page = openHot(worksWithClip(10));
    ASSERT_TRUE(runUntil([&] { return advertRows(page->renderDataArray) == std::vector<long>{1}; }));
    driver().advance(1);
    driver().runUntilIdle();
    scrollTo(page, 20);
    EXPECT_FALSE(page->htPlayer);   // not on a mobile network
    EXPECT_TRUE(playbackHits().empty());

    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    scrollTo(page, 0);
    ASSERT_TRUE(page->htPlayer);
    EXPECT_EQ(page->lastRow, 1);
    ASSERT_TRUE(runUntil([&] { return !playbackHits().empty(); }));
    EXPECT_EQ(playbackHits().front(), "start");
    waitPlaying(page);
    screenshot("hot_list_inmobi_playing");

    // A work played on the same player sends nothing to the advert's trackers.
    auto player = page->htPlayer;
    ASSERT_TRUE(driver().tap(cellAt(page, 0)->backView));
    // Every report of the advert has reached the network: start and the stages passed, the
    // last one maybe while the finger was down (its request may still be on its way).
    ASSERT_TRUE(waitUntilQuiet());
    auto hits = playbackHits();
    EXPECT_EQ(hits.size(), 1 + static_cast<std::size_t>(page->videoAdUploadTrackProgress));
    EXPECT_EQ(page->htPlayer, player);
    waitPlaying(page);
    for (int i = 0; i < 50 && page->htPlayer; ++i) driver().advance(0.5);
    EXPECT_FALSE(page->htPlayer);   // the end took it down
    ASSERT_TRUE(waitUntilQuiet());
    EXPECT_EQ(playbackHits(), hits);

    // Played through with a pause: start, the quarters and complete once each, pause and resume.
    auto advertCell = std::dynamic_pointer_cast<QMHomeHotADVideoTableViewCell>(
        hotList(page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(advertCell);
    ASSERT_TRUE(driver().tap(advertCell->backView));
    waitPlaying(page);
    while (page->htPlayer && page->videoAdUploadTrackProgress < 1) driver().advance(0.1);
    ASSERT_TRUE(page->htPlayer);
    page->htPlayer->PlayOrPause(page->htPlayer->playOrPauseBtn);
    driver().advance(1);
    page->htPlayer->PlayOrPause(page->htPlayer->playOrPauseBtn);
    for (int i = 0; i < 40 && page->htPlayer; ++i) driver().advance(0.1);
    for (const auto* hit : {"start", "firstQuartile", "pause", "resume", "midpoint", "thirdQuartile", "complete"}) hits.push_back(hit);
    ASSERT_TRUE(runUntil([&] { return playbackHits().size() >= hits.size(); }));
    ASSERT_TRUE(waitUntilQuiet());
    // Each GET goes out on its own connection, so the server may log neighbours in either order.
    auto got = playbackHits();
    std::sort(got.begin(), got.end());
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(got, hits);
    expectReleasedAfterPop(page);
}

}  // namespace
