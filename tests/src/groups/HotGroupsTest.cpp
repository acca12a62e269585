// The weekly hot groups: types and ranking shown once both come, places and the 200 limit, the
// advert row's place, its tap and its absence for the rest of the day it was closed, the taps
// into types, groups, search and the weekly rule, and refused or failed replies.
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMAdInsertTableViewCell.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/QMInsertAdvertView.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/groups/discovery/QMGroupsByTagViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMHotGroupTableViewCell.h"
#include "src/groups/discovery/QMHotGroupTypeTableViewCell.h"
#include "src/groups/discovery/QMHotGroupsViewController.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/groups/discovery/SearchGroupViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"
#include "tests/support/app/MadeAdvertView.h"

#include <atomic>

namespace {
Json hotGroupTypes(int count) {
    const char* names[] = {"学校", "地区", "兴趣", "备考党", "啥都有", "职场", "亲子", "影视"};
    Json types = Json::array();
    for (int i = 0; i < count; ++i)
        types.push_back({{"id", std::to_string(i + 1)}, {"parent_id", "0"}, {"name", names[i % 8]}, {"path_img", ""},
                         {"tag", Json::array({{{"id", std::to_string(100 + i)}, {"name", "标签"}}})}});
    return types;
}

Json hotGroup(long index) {
    return {{"id", std::to_string(7000 + index)},
            {"uid", "1"},
            {"name", "热门小组" + std::to_string(index + 1)},
            {"image", ""},
            {"info", "本周活跃第" + std::to_string(index + 1)},
            {"limit_num", 100},
            {"cur_num", 50},
            {"weekliveness", 9000 - index}};
}
}  // namespace

class HotGroupsTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("1001", false);
        copyAppImages();
        auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(UIColor::colorWithRed(0.2, 0.6, 1, 1), {375, 90}));
        std::string body(bytes->begin(), bytes->end());
        pictures.route("GET", "/ad.png", [body](const LoopbackRequest&, LoopbackResponse& response) {
            response.contentType = "image/png";
            response.body = body;
        });
        ASSERT_TRUE(pictures.start());
        api().onEnvelope(QMGroupEndpoints::groupTags, 1, "", hotGroupTypes(5));
        api().on(QMGroupEndpoints::groupList, [this](const RecordedRequest& request, LoopbackResponse& response) {
            const long start = std::stol(request.param("start"));
            Json page = Json::array();
            for (long i = start; i < std::min<long>(start + 20, total.load()); ++i) page.push_back(hotGroup(i));
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "", page));
        });
        api().onEnvelope("basic_advert", 1, "",
                         {{"id", "9"}, {"pic", pictures.baseURL() + "/ad.png"}, {"url", "https://www.example.com/ad"},
                          {"title", "小组广告"}, {"content", "来看看"}, {"is_share", "1"}, {"share_pic", "https://www.example.com/s.png"}});
    }
    void TearDown() override {
        pictures.stop();
        GroupsTest::TearDown();
    }

    // The advert row's view the list got.
    MadeAdvertView<QMInsertAdvertView> advertPopup{&QMAdsRoutes::hotGroupsAdvert};
    std::shared_ptr<QMHotGroupsViewController> open() {
        auto screen = std::make_shared<QMHotGroupsViewController>();
        pushScreen(screen);
        return screen;
    }
    // Waits until the ranking holds that many rows (the advert row counted).
    bool waitForRows(const std::shared_ptr<QMHotGroupsViewController>& screen, NSInteger rows) {
        return runUntil([&] {
            driver().runUntilIdle();
            return driver().find(QMHotGroupsIds::table, screen)->numberOfRowsInSection(1) == rows && !screen->typesArray.empty();
        });
    }
    NSInteger advertRow(const std::shared_ptr<QMHotGroupsViewController>& screen) {
        for (NSInteger row = 0; row < NSInteger(screen->groupsArray.size()); ++row)
            if (!screen->groupsArray[std::size_t(row)]) return row;
        return -1;
    }
    std::shared_ptr<UITableViewCell> cellAt(const std::shared_ptr<QMHotGroupsViewController>& screen, NSInteger row) {
        return screen->tableViewCellForRowAtIndexPath(*driver().find(QMHotGroupsIds::table, screen), NSIndexPath{1, row});
    }
    void pullDown(const std::shared_ptr<QMHotGroupsViewController>& screen) {
        driver().find(QMHotGroupsIds::refreshHeader, screen)->beginRefreshing();
        driver().advance(1);
    }

    LoopbackHTTPServer pictures;
    std::atomic<long> total{20};
};

TEST_F(HotGroupsTest, TheRankingShowsPlacesTypesAndTheAdvertAsTheSixthRow) {
    auto screen = open();
    ASSERT_TRUE(waitForRows(screen, 21));
    EXPECT_EQ(screen->title(), "搜索小组");
    const auto sent = api().last(QMGroupEndpoints::groupList);
    EXPECT_EQ(sent.param("start"), "0");
    EXPECT_EQ(sent.param("rows"), "20");
    EXPECT_EQ(sent.param("uid"), "1001");
    EXPECT_FALSE(sent.param("auth_token").empty());
    EXPECT_EQ(sent.param("tag_id"), "0");
    EXPECT_EQ(sent.param("category_id"), "0");
    EXPECT_EQ(api().last("basic_advert").query("type"), "group_list");

    // Five types: two lines, the second with one type.
    EXPECT_EQ(driver().find(QMHotGroupsIds::table, screen)->rectForRowAtIndexPath({0, 0}).size.height, 210);
    EXPECT_EQ(driver().find(QMHotGroupsIds::table, screen)->rectForRowAtIndexPath({1, 0}).size.height, 90);
    EXPECT_EQ(advertRow(screen), 5);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMAdInsertTableViewCell>(cellAt(screen, 5)));
    EXPECT_TRUE(driver().find(QMTopAdvertViewIds::closeButton, advertPopup.view)->isHidden());
    for (NSInteger row : {0, 1, 2}) {
        auto cell = std::dynamic_pointer_cast<QMHotGroupTableViewCell>(cellAt(screen, row));
        ASSERT_TRUE(cell);
        EXPECT_FALSE(driver().find(QMHotGroupCellIds::orderPicture, cell)->isHidden());
        EXPECT_EQ(driver().find(QMHotGroupCellIds::orderPicture, cell)->image()->name(), "ranklist_ico_top" + std::to_string(row + 1));
        EXPECT_TRUE(driver().find(QMHotGroupCellIds::weekRank, cell)->isHidden());
    }
    // The advert row takes no place: the seventh row shows place 6.
    struct Place { NSInteger row; const char* place; const char* name; };
    for (const auto& p : {Place{3, "4", "热门小组4"}, Place{4, "5", "热门小组5"}, Place{6, "6", "热门小组6"}, Place{20, "20", "热门小组20"}}) {
        auto cell = std::dynamic_pointer_cast<QMHotGroupTableViewCell>(cellAt(screen, p.row));
        ASSERT_TRUE(cell) << p.row;
        EXPECT_TRUE(driver().find(QMHotGroupCellIds::orderPicture, cell)->isHidden());
        EXPECT_EQ(driver().find(QMHotGroupCellIds::weekRank, cell)->text(), p.place);
        EXPECT_EQ(driver().find(QMHotGroupCellIds::title, cell)->text(), p.name);
    }
    driver().advance(0.5);
    screenshot("hot_groups_top");
    driver().find(QMHotGroupsIds::table, screen)->setContentOffset({0, 430});
    driver().advance(0.5);
    screenshot("hot_groups_advert_row");
}

TEST_F(HotGroupsTest, TheAdvertRowGoesLastAmongFewerThanSevenRows) {
    struct Case { long groups; NSInteger advertRow; };
    for (const auto& c : {Case{0, 0}, Case{5, 5}, Case{6, 6}, Case{7, 5}}) {
        total = c.groups;
        auto screen = open();
        ASSERT_TRUE(runUntil([&] { return advertRow(screen) >= 0; })) << c.groups;
        EXPECT_EQ(advertRow(screen), c.advertRow) << c.groups;
        EXPECT_EQ(screen->groupCount(), std::size_t(c.groups));
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(HotGroupsTest, LoadingStopsAtTwoHundredGroups) {
    total = 260;
    auto screen = open();
    ASSERT_TRUE(waitForRows(screen, 21));
    for (std::size_t held = 40; held <= 200; held += 20) {
        driver().find(QMHotGroupsIds::loadMoreFooter, screen)->beginRefreshing();
        ASSERT_TRUE(runUntil([&] { return screen->groupCount() == held; })) << held;
        driver().runUntilIdle();
    }
    EXPECT_EQ(api().last(QMGroupEndpoints::groupList).param("start"), "180");
    EXPECT_FALSE(driver().find(QMHotGroupsIds::loadMoreFooter, screen)->isHidden());
    const auto asked = api().count(QMGroupEndpoints::groupList);
    driver().find(QMHotGroupsIds::loadMoreFooter, screen)->beginRefreshing();
    driver().advance(1);
    EXPECT_EQ(api().count(QMGroupEndpoints::groupList), asked);
    EXPECT_TRUE(driver().find(QMHotGroupsIds::loadMoreFooter, screen)->isHidden());
    EXPECT_FALSE(driver().find(QMHotGroupsIds::loadMoreFooter, screen)->isRefreshing());
    EXPECT_EQ(driver().find(QMHotGroupsIds::table, screen)->numberOfRowsInSection(1), 201);
    // Row 200 holds the 199th group and shows place 199; the last row place 200.
    auto last = std::dynamic_pointer_cast<QMHotGroupTableViewCell>(cellAt(screen, 200));
    ASSERT_TRUE(last);
    EXPECT_EQ(driver().find(QMHotGroupCellIds::weekRank, last)->text(), "200");

    // A pull-down starts again from the first page and shows the footer again.
    pullDown(screen);
    ASSERT_TRUE(waitForRows(screen, 21));
    EXPECT_FALSE(driver().find(QMHotGroupsIds::loadMoreFooter, screen)->isHidden());
}

TEST_F(HotGroupsTest, AShortPageEndsTheList) {
    struct Case { long total; bool ended; };
    for (const auto& c : {Case{19, true}, Case{40, false}}) {
        total = c.total;
        auto screen = open();
        ASSERT_TRUE(runUntil([&] { return screen->groupCount() == std::size_t(std::min<long>(c.total, 20)); })) << c.total;
        driver().runUntilIdle();
        EXPECT_EQ(driver().find(QMHotGroupsIds::loadMoreFooter, screen)->state() == RefreshFooterState::NoMoreData, c.ended) << c.total;
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(HotGroupsTest, AClosedAdvertStaysAwayForTheRestOfThatDay) {
    auto screen = open();
    ASSERT_TRUE(waitForRows(screen, 21));
    EXPECT_EQ(api().count("basic_advert"), 1u);
    // The advert's close control.
    advertPopup.view->closeTapped();
    driver().advance(1);
    EXPECT_EQ(advertRow(screen), -1);
    EXPECT_EQ(driver().find(QMHotGroupsIds::table, screen)->numberOfRowsInSection(1), 20);
    const Json stored = NSUserDefaults::standardUserDefaults()->objectForKey("1");
    ASSERT_TRUE(stored.is_number());
    EXPECT_NEAR(stored.get<double>(), Clock::now(), 2);

    // Later that day a pull-down brings the groups without the advert.
    pullDown(screen);
    ASSERT_TRUE(waitForRows(screen, 20));
    driver().advance(1);
    EXPECT_EQ(api().count("basic_advert"), 1u);
    EXPECT_EQ(advertRow(screen), -1);

    // Closed in the last second of yesterday: today asks again (and the server has a new
    // advert: the closed one itself stays away for a whole day).
    api().onEnvelope("basic_advert", 1, "", {{"id", "11"}, {"pic", pictures.baseURL() + "/ad.png"}, {"url", "https://www.example.com/ad2"}});
    const Date today = Calendar::current().startOfDay(Clock::now());
    NSUserDefaults::standardUserDefaults()->setObject(Json(today - 1), "1");
    pullDown(screen);
    ASSERT_TRUE(waitForRows(screen, 21));
    EXPECT_EQ(api().count("basic_advert"), 2u);
    EXPECT_EQ(advertRow(screen), 5);
    // Closed at the very start of today: not yet.
    NSUserDefaults::standardUserDefaults()->setObject(Json(today), "1");
    pullDown(screen);
    // The pull-down drops the advert row with the old groups.
    ASSERT_TRUE(waitForRows(screen, 20));
    driver().advance(1);
    EXPECT_EQ(api().count("basic_advert"), 2u);
}

TEST_F(HotGroupsTest, TheAdvertRowOpensItsPage) {
    auto screen = open();
    ASSERT_TRUE(waitForRows(screen, 21));
    driver().find(QMHotGroupsIds::table, screen)->scrollToRowAtIndexPath({1, 5}, UITableViewScrollPosition::Middle, false);
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(advertPopup.view));
    driver().advance(1);
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->titleStr, "小组广告");
    EXPECT_EQ(web->urlString, "https://www.example.com/ad");
    EXPECT_TRUE(web->needShare);
    EXPECT_EQ(web->shareTitle, "小组广告");
    EXPECT_EQ(web->shareMessage, "来看看");
    EXPECT_EQ(web->shareImageUrl, "https://www.example.com/s.png");
    EXPECT_TRUE(web->hidesBottomBarWhenPushed);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    // Choosing the row itself (the picture covers it, so only the list can) records the
    // advert's event as well.
    driver().find(QMHotGroupsIds::table, screen)->selectRowAtIndexPath(NSIndexPath{1, 5}, false, UITableViewScrollPosition::None);
    screen->tableViewDidSelectRowAtIndexPath(*driver().find(QMHotGroupsIds::table, screen), {1, 5});
    driver().advance(1);
    EXPECT_FALSE(driver().find(QMHotGroupsIds::table, screen)->indexPathForSelectedRow());
    bool logged = false;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) logged = logged || e.name == "group_adbanner";
    EXPECT_TRUE(logged);
    ASSERT_TRUE(top<QMCommonWebViewController>());
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    // An advert without a web address opens no page.
    api().onEnvelope("basic_advert", 1, "", {{"id", "10"}, {"pic", pictures.baseURL() + "/ad.png"}, {"url", "activity"}, {"title", "活动"}});
    pullDown(screen);
    ASSERT_TRUE(waitForRows(screen, 21));
    ASSERT_TRUE(runUntil([&] {   // the new advert's title in the row
        auto title = driver().find(QMTopAdvertViewIds::title, advertPopup.view);
        return title && title->text() == "活动";
    }));
    screen->tableViewDidSelectRowAtIndexPath(*driver().find(QMHotGroupsIds::table, screen), {1, 5});
    driver().advance(1);
    EXPECT_EQ(top<QMHotGroupsViewController>(), screen);
}

TEST_F(HotGroupsTest, TapsOpenTypesGroupsSearchAndTheWeeklyRule) {
    auto screen = open();
    ASSERT_TRUE(waitForRows(screen, 21));
    ASSERT_TRUE(driver().tapText("兴趣"));
    driver().advance(1);
    auto byTag = top<QMGroupsByTagViewController>();
    ASSERT_TRUE(byTag);
    EXPECT_EQ(byTag->model->name, "兴趣");
    EXPECT_TRUE(byTag->hidesBottomBarWhenPushed);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    ASSERT_TRUE(driver().tapText("热门小组2"));
    driver().advance(1);
    auto profile = top<QMGroupJoinApplyViewController>();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->model->identifier, "7001");
    EXPECT_TRUE(profile->hidesBottomBarWhenPushed);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    EXPECT_FALSE(driver().find(QMHotGroupsIds::table, screen)->indexPathForSelectedRow());

    ASSERT_TRUE(driver().tap(driver().find(QMHotGroupsIds::searchButton, screen)));
    driver().advance(1);
    auto search = top<SearchGroupViewController>();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->title(), "搜索小组");
    EXPECT_TRUE(search->hidesBottomBarWhenPushed);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    EXPECT_FALSE(screen->searchBarShouldBeginEditing());
    driver().advance(1);
    EXPECT_TRUE(top<SearchGroupViewController>());
    EXPECT_EQ(AnalyticsRecorder::entries("MobClick", "event").back().name, "group_findgroup_parameter");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    const std::shared_ptr<const UIView> typesHeader = driver().find(QMHotGroupsIds::typesHeader, screen);
    ASSERT_TRUE(driver().tap(driver().find([&](const UIView& v) {
        return dynamic_cast<const UIButton*>(&v) && v.isDescendantOfView(typesHeader);
    })));
    const auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title, "");
    EXPECT_EQ(alerts[0]->message, "每周一00:00周活跃度清零；榜单只显示Tovimo本周活跃度最高的前200个小组.");
    ASSERT_TRUE(driver().tapText("确定"));
}

TEST_F(HotGroupsTest, FailedTypesLeaveTheRowsEmptyUntilAPullDownAsksAgain) {
    api().fail(QMGroupEndpoints::groupTags, 500);
    auto screen = open();
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    ASSERT_TRUE(runUntil([&] { return screen->groupCount() == 20; }));
    driver().runUntilIdle();
    EXPECT_TRUE(screen->typesArray.empty());
    EXPECT_FALSE(std::dynamic_pointer_cast<QMHotGroupTableViewCell>(cellAt(screen, 0)));
    EXPECT_FALSE(driver().findText("热门小组1"));
    driver().advance(3);

    api().clearFaults(QMGroupEndpoints::groupTags);
    pullDown(screen);
    ASSERT_TRUE(waitForRows(screen, 21));
    EXPECT_EQ(api().count(QMGroupEndpoints::groupTags), 2u);
    EXPECT_TRUE(driver().findText("热门小组1"));

    // With the types held, a pull-down asks only for the groups.
    pullDown(screen);
    ASSERT_TRUE(waitForRows(screen, 21));
    EXPECT_EQ(api().count(QMGroupEndpoints::groupTags), 2u);
}

TEST_F(HotGroupsTest, RefusedAndFailedGroupPagesSayWhyAndKeepTheList) {
    auto screen = open();
    ASSERT_TRUE(waitForRows(screen, 21));
    driver().advance(3);
    api().onEnvelope(QMGroupEndpoints::groupList, 0, "排行榜维护中");
    driver().find(QMHotGroupsIds::loadMoreFooter, screen)->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return driver().findText("排行榜维护中") != nullptr; }));
    EXPECT_EQ(screen->groupCount(), 20u);
    EXPECT_FALSE(driver().find(QMHotGroupsIds::loadMoreFooter, screen)->isRefreshing());
    driver().advance(3);
    api().fail(QMGroupEndpoints::groupList, 500);
    pullDown(screen);
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(screen->groupCount(), 20u);
    EXPECT_FALSE(driver().find(QMHotGroupsIds::refreshHeader, screen)->isRefreshing());
}

TEST_F(HotGroupsTest, TheTypeGridIsAsHighAsItsLines) {
    struct Case { int types; CGFloat height; };
    for (const auto& c : {Case{1, 110}, Case{4, 110}, Case{5, 210}, Case{8, 210}}) {
        api().onEnvelope(QMGroupEndpoints::groupTags, 1, "", hotGroupTypes(c.types));
        auto screen = open();
        ASSERT_TRUE(waitForRows(screen, 21)) << c.types;
        EXPECT_EQ(driver().find(QMHotGroupsIds::table, screen)->rectForRowAtIndexPath({0, 0}).size.height, c.height) << c.types;
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(screen);
    }
}
