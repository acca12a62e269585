// My purchases against the fake API server: the tab strip and the pager in step, each list's
// pages, empty texts and failures, its rows and where a row leads; and a user's strategy
// lists in their three loading modes.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMAlreadyBuyViewController.h"
#include "src/albums/QMBuyGuideListViewController.h"
#include "src/albums/QMDubbingGuideTableViewCell.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/api/QMGuideService.h"
#include "src/albums/QMMyDubStrategyTableViewCell.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/model/QMStrategyModels.h"
#include "src/albums/QMStrategyViewController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/lessons/QMLessonsScreens.h"
#include "src/lessons/QMMyCourseListViewController.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json bought(int from, int count, long long time) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", std::to_string(500 + i)}, {"album_title", "名师专辑" + std::to_string(i)}, {"pic", ""},
                        {"create_time", std::to_string(time)}, {"is_strate", i % 2 == 0 ? 1 : 0}});
    return rows;
}

class MyPurchasesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerLessonsRoutes();   // the bought lessons page
        copyAppImages();
        logIn();
    }
    long long now() const { return static_cast<long long>(Clock::now()); }
    std::shared_ptr<QMAlreadyBuyViewController> openPurchases(const Json& strategies, const Json& albums = Json::array()) {
        const auto before = api().count("album_my_strate");
        api().onEnvelope("album_my_strate", 1, "ok", strategies);
        api().onEnvelope("album_myAlbumBuy", 1, "ok", albums);
        auto screen = std::make_shared<QMAlreadyBuyViewController>();
        pushScreen(screen);
        EXPECT_TRUE(waitForRequest("album_my_strate", before + 1));
        auto first = page(screen, 0);
        EXPECT_TRUE(runUntil([&] { return first->dataArray.size() == strategies.size(); }));
        driver().runUntilIdle();
        return screen;
    }
    // Taps the middle of a tab of the strip.
    void tapTab(const std::shared_ptr<QMAlreadyBuyViewController>& screen, int index) {
        auto control = driver().find(QMAlreadyBuyIds::tabs, screen)->tabControl;
        const CGRect b = control->bounds();
        const CGFloat w = b.size.width / 3;
        driver().tapAt(control->convertPoint({w * index + w / 2, b.size.height / 2}, nullptr));
        driver().advance(1);
        driver().runUntilIdle();
    }
    std::shared_ptr<QMBuyGuideListViewController> page(const std::shared_ptr<QMAlreadyBuyViewController>& screen, std::size_t index) {
        return std::dynamic_pointer_cast<QMBuyGuideListViewController>(screen->viewControllers[index]);
    }
};

TEST_F(MyPurchasesTest, ServiceAsksTheListOfItsKind) {
    struct Case { bool boughtAlbum; const char* api; };
    for (const auto& c : {Case{false, "album_my_strate"}, Case{true, "album_myAlbumBuy"}}) {
        api().onEnvelope(c.api, 1, "ok", bought(0, 1, 0));
        std::optional<std::size_t> got;
        QMGuideService::queryGuideDataWithBoughtAlbum(c.boughtAlbum, {20, 10},
                                                      [&](const QMReply<QMList<QMBoughtAlbumModel>>& reply) {
                                                          got = reply.rows().size();
                                                      },
                                                      nullptr);
        ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
        EXPECT_EQ(*got, 1u);
        const auto request = api().last(c.api);
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.query("start"), "20");
        EXPECT_EQ(request.query("rows"), "10");
    }
    // The dictionary form asks the explanations' list with the caller's dictionary as it stands.
    api().onEnvelope("album_my_strate", 1, "ok", bought(0, 2, 0));
    std::optional<std::size_t> explained;
    QMGuideService::queryGuideDataWithParameters(Json{{"start", "0"}, {"rows", "10"}, {"extra", "x"}},
                                                 [&](const QMReply<QMList<QMBoughtAlbumModel>>& reply) { explained = reply.rows().size(); },
                                                 nullptr);
    ASSERT_TRUE(runUntil([&] { return explained.has_value(); }));
    EXPECT_EQ(*explained, 2u);
    EXPECT_EQ(api().last("album_my_strate").method, "GET");
    EXPECT_EQ(api().last("album_my_strate").query("extra"), "x");
    EXPECT_EQ(api().last("album_my_strate").query("rows"), "10");

    const Json row = {{"id", 7}, {"album_title", "专辑"}, {"pic", "p"}, {"create_time", 1500000000}, {"is_strate", 1}};
    auto model = std::dynamic_pointer_cast<QMBoughtAlbumModel>(QMModelAdapter::modelOfClass(QMBoughtAlbumModel::table(), row));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->courseId, "7");
    EXPECT_EQ(model->createTime, "1500000000");
    EXPECT_EQ(model->isStrate, 1);
}

TEST_F(MyPurchasesTest, TheStripAndThePagerFollowEachOther) {
    auto screen = openPurchases(bought(0, 3, 0));
    EXPECT_EQ(screen->title(), "我的购买");
    ASSERT_EQ(screen->viewControllers.size(), 3u);
    EXPECT_FALSE(page(screen, 0)->boughtAlbum);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMMyCourseListViewController>(screen->viewControllers[1]));
    EXPECT_TRUE(page(screen, 2)->boughtAlbum);
    EXPECT_DOUBLE_EQ(driver().find(QMAlreadyBuyIds::tabs, screen)->frame().size.height, 44);
    EXPECT_DOUBLE_EQ(screen->pageViewController->view()->frame().origin.y, 44);

    // Swiping twice to the left reaches the bought albums and selects "已购专辑".
    for (int i = 0; i < 2; ++i) {
        driver().dragScrollView(screen->pageViewController->scrollView(), {-250, 0});
        driver().advance(1);
        driver().runUntilIdle();
    }
    EXPECT_EQ(screen->pageViewController->currentIndex(), 2);
    EXPECT_EQ(driver().find(QMAlreadyBuyIds::tabs, screen)->selectedSegmentIndex(), 2);
    ASSERT_TRUE(waitForRequest("album_myAlbumBuy"));
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(page(screen, 2)) == QMLoadingView::kStatusEmpty; }));
    EXPECT_TRUE(driver().findText("您还没有购买专辑"));
    EXPECT_TRUE(driver().findText("快去购买吧！"));

    tapTab(screen, 0);
    EXPECT_EQ(screen->pageViewController->currentIndex(), 0);
    EXPECT_EQ(driver().find(QMAlreadyBuyIds::tabs, screen)->selectedSegmentIndex(), 0);
    expectReleasedAfterPop(screen);
}

TEST_F(MyPurchasesTest, RowsPagesAndTheirEnd) {
    auto screen = openPurchases(bought(0, 10, now() - 3600));
    auto list = page(screen, 0);
    ASSERT_EQ(list->dataArray.size(), 10u);
    EXPECT_EQ(api().last("album_my_strate").query("start"), "0");
    EXPECT_EQ(api().last("album_my_strate").query("rows"), "10");
    auto rows = driver().find(QMBuyGuideListIds::list, list);
    rows->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<QMDubbingGuideTableViewCell>(rows->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->albumMarke->text(), " 专辑 ");
    EXPECT_EQ(cell->albumTitle->text(), "名师专辑0");
    EXPECT_EQ(cell->buyDate->text().size(), 5u);   // today: "HH:mm"
    EXPECT_FALSE(cell->strateMarkLabel->isHidden());
    auto odd = std::dynamic_pointer_cast<QMDubbingGuideTableViewCell>(rows->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    EXPECT_TRUE(odd->strateMarkLabel->isHidden());
    screenshot("my_purchases");

    // The second page of exactly ten asks from 10; an empty page hides the footer.
    api().onEnvelope("album_my_strate", 1, "ok", Json::array());
    list->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("album_my_strate", 2));
    ASSERT_TRUE(runUntil([&] { return list->refreshFooter->isHidden(); }));
    EXPECT_EQ(api().last("album_my_strate").query("start"), "10");
    EXPECT_EQ(list->dataArray.size(), 10u);

    // A failure and a refusal keep the rows.
    api().fail("album_my_strate", 500);
    list->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络错误") != nullptr; }));
    api().clearFaults("album_my_strate");
    driver().advance(2.1);
    api().onEnvelope("album_my_strate", 0, "请稍后再试", nullptr);
    list->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return driver().findText("请稍后再试") != nullptr; }));
    EXPECT_EQ(list->dataArray.size(), 10u);
    EXPECT_TRUE(list->refreshFooter->isHidden());

    // A refresh with rows shows the footer again.
    driver().advance(2.1);
    api().onEnvelope("album_my_strate", 1, "ok", bought(0, 4, 0));
    list->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return list->dataArray.size() == 4; }));
    EXPECT_FALSE(list->refreshFooter->isHidden());
}

TEST_F(MyPurchasesTest, RowsOpenTheStrategyOrTheAlbumAndTheListReloadsOnReturn) {
    auto screen = openPurchases(bought(0, 2, 0), bought(4, 2, 0));
    ASSERT_TRUE(driver().tapText("名师专辑1"));
    driver().advance(1);
    driver().runUntilIdle();
    EXPECT_TRUE(top<QMDubbingStrategyViewController>());
    const auto before = api().count("album_my_strate");
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    ASSERT_TRUE(waitForRequest("album_my_strate", before + 1));
    EXPECT_EQ(api().last("album_my_strate").query("start"), "0");

    tapTab(screen, 2);
    ASSERT_TRUE(waitForRequest("album_myAlbumBuy"));
    ASSERT_TRUE(runUntil([&] { return page(screen, 2)->dataArray.size() == 2; }));
    driver().runUntilIdle();
    page(screen, 2)->tableView->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<QMDubbingGuideTableViewCell>(
        page(screen, 2)->tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->albumMarke->text(), " 付费专辑 ");
    api().onEnvelope("album_detail", 1, "ok", Json{{"id", "505"}, {"album_title", "名师专辑5"}});
    api().onEnvelope("album_course_list", 1, "ok", Json::array());
    ASSERT_TRUE(driver().tap(page(screen, 2)->tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0))));
    driver().advance(1);
    driver().runUntilIdle();
    auto album = top<QMSpecialViewController>();
    ASSERT_TRUE(album);
    EXPECT_EQ(album->album_id(), "505");
}

// --- a user's strategies ---

Json strategies(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"album_id", 70 + i}, {"strate_title", "连读攻略" + std::to_string(i)}, {"strate_desc", "跟名师学连读"},
                        {"strate_view", 1024 + i}, {"strate_pic", ""}, {"create_time", 1500000000}});
    return rows;
}

TEST_F(MyPurchasesTest, AUsersStrategiesInTheirThreeModes) {
    // The reply forms and what each mode makes of them.
    struct Case {
        const char* name;
        long mode;
        long status;
        Json data;
        bool failTransport;
        std::size_t rows;        // rows held afterwards
        const char* shown;       // text on screen afterwards ("" none)
        long loadingStatus;      // loading view state, 0 when hidden
        bool noMore;
    };
    const std::vector<Case> cases = {
        {"first, a list", 0, 1, strategies(0, 10), false, 10, "", 0, false},
        {"first, no list", 0, 1, nullptr, false, 0, "暂无课程", QMLoadingView::kStatusEmpty, false},
        {"first, refused", 0, 0, nullptr, false, 0, "攻略维护中", QMLoadingView::kStatusFailed, false},
        {"first, failed", 0, 1, nullptr, true, 0, "网络异常", QMLoadingView::kStatusFailed, false},
        {"refresh, a short list", 1, 1, strategies(0, 3), false, 3, "", 0, true},
        {"refresh, no list", 1, 1, nullptr, false, 10, "暂无课程", QMLoadingView::kStatusEmpty, false},
        {"refresh, refused", 1, 0, nullptr, false, 10, "攻略维护中", 0, false},
        {"more, a short list", 2, 1, strategies(10, 2), false, 12, "", 0, true},
        {"more, a full list", 2, 1, strategies(10, 10), false, 20, "", 0, false},
        {"more, no list", 2, 1, nullptr, false, 10, "", 0, true},
        {"more, failed", 2, 1, nullptr, true, 10, "网络异常", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* route = c.mode == 1 ? "album_memberStrate" : "album_strateAuthor";
        const unsigned long type = c.mode == 1 ? 1 : 7;   // any type but 1 lists made strategies
        api().clearFaults(route);
        api().onEnvelope(route, 1, "ok", strategies(0, 10));
        if (c.mode == 0) {
            if (c.failTransport) api().fail(route, 500);
            else api().onEnvelope(route, c.status, "攻略维护中", c.data);
        }
        auto list = std::make_shared<QMStrategyViewController>();
        list->type = type;
        list->userID = "2002";
        const auto sent = api().count(route);
        pushScreen(list);
        ASSERT_TRUE(waitForRequest(route, sent + 1));
        ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(list) != QMLoadingView::kStatusLoading; }));
        if (c.mode != 0) {
            ASSERT_TRUE(runUntil([&] { return list->datas.size() == 10; }));
            if (c.failTransport) api().fail(route, 500);
            else api().onEnvelope(route, c.status, "攻略维护中", c.data);
            list->queryData(c.mode);
            ASSERT_TRUE(waitForRequest(route, sent + 2));
            EXPECT_EQ(api().last(route).query("start"), c.mode == 2 ? "10" : "0");
        }
        ASSERT_TRUE(runUntil([&] {
            return list->datas.size() == c.rows && (c.loadingStatus == 0 || shownLoadingStatus(list) == c.loadingStatus) &&
                   (!*c.shown || driver().findText(c.shown) != nullptr);
        }));
        EXPECT_EQ(api().last(route).query("member_id"), "2002");
        EXPECT_EQ(api().last(route).query("rows"), "10");
        if (c.loadingStatus == 0) { EXPECT_TRUE(!shownLoading(list) || shownLoadingStatus(list) == QMLoadingView::kStatusLoading); }
        EXPECT_EQ(list->refreshFooter->state() == RefreshFooterState::NoMoreData, c.noMore);
        driver().advance(2.1);
        expectReleasedAfterPop(list);
    }
}

TEST_F(MyPurchasesTest, AStrategyRowShowsItsCountAndOpensItsAlbumsStrategy) {
    api().onEnvelope("album_memberStrate", 1, "ok", strategies(0, 2));
    auto list = std::make_shared<QMStrategyViewController>();
    list->type = 1;
    list->userID = "2002";
    list->setTitle("小明购买的攻略");
    pushScreen(list);
    ASSERT_TRUE(runUntil([&] { return list->datas.size() == 2; }));
    driver().runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<QMUserBoughtStrategyModel>(list->datas[0]));
    EXPECT_EQ(std::dynamic_pointer_cast<QMUserBoughtStrategyModel>(list->datas[0])->buyTime, 1500000000);
    auto rows = driver().find(QMStrategyIds::list, list);
    rows->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<QMMyDubStrategyTableViewCell>(rows->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel->text(), "连读攻略1");
    EXPECT_EQ(cell->descLabel->text(), "跟名师学连读");
    EXPECT_EQ(cell->countLabel->text(), "1025");
    EXPECT_FALSE(driver().findTextContaining("1500000000"));
    screenshot("user_strategies");
    ASSERT_TRUE(driver().tap(cell));
    driver().advance(1);
    driver().runUntilIdle();
    EXPECT_TRUE(top<QMDubbingStrategyViewController>());
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    EXPECT_FALSE(rows->indexPathForSelectedRow());
    EXPECT_EQ(api().count("album_memberStrate"), 1u);   // no reload on return
}

TEST_F(MyPurchasesTest, AJoinedLessonsReplyMapsItsCountAndLessons) {
    const Json reply = {{"lesson_num", 12}, {"lists", {{{"id", "3"}, {"lesson_id", "30"}, {"title", "口语课"}}}}};
    auto model = std::dynamic_pointer_cast<QMPersonCourseDataModel>(QMModelAdapter::modelOfClass(QMPersonCourseDataModel::table(), reply));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->num, 12);
    ASSERT_EQ(model->lists.size(), 1u);
    EXPECT_EQ(model->lists[0]->courseTitle, "口语课");
}

}  // namespace
