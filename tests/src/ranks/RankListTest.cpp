// The rank list page: the podium and the numbered rows, paging, the my-rank bar and likes,
// driven through the screen against the fake API server.
#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/ranks/QMRankBottomView.h"
#include "src/ranks/QMRankListTableViewCell.h"
#include "src/ranks/QMRankListViewController.h"
#include "src/ranks/api/QMRankModels.h"
#include "src/ranks/QMRankTableHeaderView.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMWorkScreens.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/app/HeardRoutes.h"

namespace {

Json rankRows(int from, int count, int likes = 10) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", std::to_string(i)}, {"show_id", std::to_string(1000 + i)}, {"uid", std::to_string(500 + i)},
                        {"nickname", "用户" + std::to_string(i)}, {"course_title", "Frozen " + std::to_string(i)},
                        {"supports", likes}, {"is_support", 0}, {"score", 90 + i % 10}, {"is_vip", i % 2}});
    return rows;
}

Json rankReply(const Json& rows, const Json& standing = {{"ranking", "12"}, {"ranking_value", 345}, {"show_id", 77}, {"tips", "你在本周排第12名"}}) {
    return {{"top_info", standing}, {"lists", rows}};
}

class RankListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
    }
    std::shared_ptr<QMRankListViewController> open(long rankType) {
        auto page = std::make_shared<QMRankListViewController>();
        page->rankType = rankType;
        pushScreen(page);
        return page;
    }
    std::shared_ptr<UITableView> list(const std::shared_ptr<QMRankListViewController>& page) { return driver().find(QMRankListIds::list, page); }
    std::shared_ptr<QMRankTableHeaderView> header(const std::shared_ptr<QMRankListViewController>& page) { return driver().find(QMRankListIds::header, page); }
    std::shared_ptr<QMRankBottomView> bar(const std::shared_ptr<QMRankListViewController>& page) { return driver().find(QMRankListIds::bottomBar, page); }
    void waitForRows(const std::shared_ptr<QMRankListViewController>& page, std::size_t count) {
        ASSERT_TRUE(runUntil([&] { return page->start > 0 && page->items.size() == count; })) << page->items.size();
        driver().advance(RefreshComponent::kWatchInterval);   // the footer follows the content
    }
    std::shared_ptr<QMRankListTableViewCell> row(const std::shared_ptr<QMRankListViewController>& page, long index) {
        const auto path = NSIndexPath::indexPathForRow(index, 0);
        auto rows = list(page);
        if (!rows->cellForRowAtIndexPath(path)) {
            rows->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
        }
        page->view()->layoutIfNeeded();
        rows->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<QMRankListTableViewCell>(rows->cellForRowAtIndexPath(path));
        if (cell) cell->layoutIfNeeded();
        return cell;
    }
};

TEST_F(RankListTest, TheFirstThreeStandOnThePodiumAndTheRowsAreNumberedFromFourThroughThePages) {
    logIn();
    api().onEnvelope("top_shownews_top", 1, "ok", rankReply(rankRows(1, 25)));
    auto page = open(0);
    waitForRows(page, 22);
    screenshot("rank_list_ranked_bar");
    auto first = api().last("top_shownews_top");
    EXPECT_EQ(first.query("start"), "0");
    EXPECT_EQ(first.query("rows"), "20");
    EXPECT_EQ(first.query("time_type"), "1");
    EXPECT_EQ(first.query("ranking_type"), "0");
    EXPECT_EQ(first.query("area_id"), "0");
    ASSERT_EQ(header(page)->rows().size(), 3u);
    EXPECT_EQ(header(page)->rows()[0]->nickname, "用户1");
    EXPECT_EQ(driver().find(QMRankRowIds::order, row(page, 0))->text(), "4");
    EXPECT_EQ(driver().find(QMRankRowIds::name, row(page, 0))->text(), "用户4");
    EXPECT_EQ(driver().find(QMRankRowIds::order, row(page, 21))->text(), "25");
    EXPECT_FALSE(page->refreshFooter->isHidden());
    EXPECT_TRUE(page->bottomViewShown());

    // A whole later page keeps the list open; a page shorter than the 20 asked for ends it, and
    // the footer says so.
    EXPECT_NE(page->refreshFooter->state(), RefreshFooterState::NoMoreData);
    api().onEnvelope("top_shownews_top", 1, "ok", rankReply(rankRows(26, 20)));
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 42; }));
    EXPECT_EQ(api().last("top_shownews_top").query("start"), "25");
    EXPECT_NE(page->refreshFooter->state(), RefreshFooterState::NoMoreData);
    api().onEnvelope("top_shownews_top", 1, "ok", rankReply(rankRows(46, 5)));
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("top_shownews_top", 3));
    ASSERT_TRUE(runUntil([&] { return page->refreshFooter->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(api().last("top_shownews_top").query("start"), "45");
    EXPECT_EQ(page->items.size(), 47u);
    EXPECT_EQ(page->refreshFooter->titleForState(RefreshFooterState::NoMoreData), "没有更多数据了");

    // A row tap opens the work by its show id, titled with the course.
    ASSERT_TRUE(driver().tap(row(page, 0)));
    driver().runUntilIdle();
    auto detail = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dubbingID(), 1004);
    expectReleasedAfterPop(detail);
    expectReleasedAfterPop(page);
}

TEST_F(RankListTest, TheBarShowsOnlyToALoggedInViewerOfANonEmptyList) {
    struct Case {
        const char* name;
        bool loggedIn;
        int entries;
        bool barShown;
        bool footerHidden;
        bool ended;   // a first page shorter than the 20 asked for is the whole list
    };
    for (const auto& c : std::vector<Case>{{"logged in, three entries", true, 3, true, true, true},
                                           {"logged in, eight entries", true, 8, true, false, true},
                                           {"logged out", false, 25, false, false, false},
                                           {"empty list", true, 0, false, true, true}}) {
        SCOPED_TRACE(c.name);
        if (c.loggedIn) logIn();
        else QMLoginUser::setAuthToken(nullptr);
        api().onEnvelope("top_shownews_top", 1, "ok", rankReply(rankRows(1, c.entries)));
        auto page = open(0);
        ASSERT_TRUE(runUntil([&] { return page->topInfoModel != nullptr; }));
        driver().runUntilIdle();
        EXPECT_EQ(page->bottomViewShown(), c.barShown);
        EXPECT_EQ(bar(page)->isHidden(), !c.barShown);
        EXPECT_EQ(page->refreshFooter->isHidden(), c.footerHidden);
        EXPECT_EQ(page->refreshFooter->state() == RefreshFooterState::NoMoreData, c.ended);
        EXPECT_TRUE(page->items.empty() || c.entries > 3);
        if (c.entries == 0) {
            ASSERT_TRUE(shownLoading(page));
            EXPECT_EQ(shownLoading(page)->status, QMLoadingView::kStatusEmpty);
            EXPECT_EQ(driver().find(QMLoadingViewIds::title, page)->text(), "暂无数据");
        }
        api().clearLog();
        expectReleasedAfterPop(page);
    }
}

TEST_F(RankListTest, AnUnrankedViewerIsInvitedToDubAndTheInvitationGoesHome) {
    logIn();
    api().onEnvelope("top_shownews_top", 1, "ok", rankReply(rankRows(1, 8), {{"ranking", "0"}, {"tips", "你还没有上榜"}}));
    auto shell = HeardAppRoutes::install();
    auto page = open(1);
    waitForRows(page, 5);
    auto& button = *driver().find(QMRankBottomIds::moreButton, bar(page));
    EXPECT_EQ(button.titleForState(UIControlStateNormal), "去配音");
    EXPECT_TRUE(button.isEnabled());
    screenshot("rank_list_unranked_bar");
    ASSERT_TRUE(driver().tap(driver().find(QMRankBottomIds::moreButton, bar(page))));
    EXPECT_EQ(shell->homePages, std::vector<long>{0});
    // The high-score rows show the score with "分" and no like button.
    EXPECT_TRUE(driver().find(QMRankRowIds::likeButton, row(page, 0))->isHidden());
    EXPECT_EQ(driver().find(QMRankRowIds::value, row(page, 0))->text(), "94分");
}

TEST_F(RankListTest, ALikeShowsAtOnceAndReturnsWhenTheServerFailsOrRefusesIt) {
    logIn();
    api().on("top_shownews_top", [](const RecordedRequest& request, LoopbackResponse& response) {
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", rankReply(rankRows(1, request.query("start") == "0" ? 25 : 0))));
    });
    auto page = open(0);
    waitForRows(page, 22);
    // Whatever the footer loads by itself has come back before the taps.
    driver().advance(0.5);
    ASSERT_TRUE(runUntil([&] { return !page->refreshFooter->isRefreshing(); }));
    driver().runUntilIdle();

    // Row 0's like is refused, row 1's fails in transport, row 2's is accepted.
    api().on("show_support", [](const RecordedRequest& request, LoopbackResponse& response) {
        const std::string show = request.param("show_id");
        if (show == "1004") FakeApiServer::reply(response, FakeApiServer::envelope(0, "too often"));
        else if (show == "1005") response.status = 500;
        else FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok"));
    });
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> models;
    for (long i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto cell = row(page, i);
        auto model = cell->model;
        models.push_back(model);
        api().hold("show_support");   // the reply waits until the tap's effect is seen
        ASSERT_TRUE(driver().tap(driver().find(QMRankRowIds::likeButton, cell)));
        EXPECT_EQ(model->isSupported, 1);   // at once
        EXPECT_EQ(model->supports, 11);
        EXPECT_EQ(driver().find(QMRankRowIds::value, cell)->text(), "11");
        ASSERT_TRUE(waitForRequest("show_support", i + 1));
        api().release("show_support");
        const auto sent = api().last("show_support");
        EXPECT_EQ(sent.param("show_id"), std::to_string(1004 + i));
        EXPECT_EQ(sent.param("show_uid"), std::to_string(504 + i));
        EXPECT_EQ(sent.param("type"), "1");
        if (i < 2) { ASSERT_TRUE(runUntil([&] { return model->isSupported == 0; })); }   // back, silently
    }
    driver().runUntilIdle();
    EXPECT_EQ(models[0]->supports, 10);
    EXPECT_EQ(models[1]->supports, 10);
    EXPECT_EQ(models[2]->supports, 11);
    EXPECT_EQ(driver().find(QMRankRowIds::value, row(page, 0))->text(), "10");
    EXPECT_EQ(driver().find(QMRankRowIds::value, row(page, 2))->text(), "11");
    EXPECT_EQ(driver().findText("too often"), nullptr);

    // Withdrawing a like from 0 likes stays at 0.
    QMHomeShowRecommendModel zero;
    zero.isSupported = 1;
    EXPECT_EQ(QMRankListTableViewCell::toggleLike(zero), 0);
    EXPECT_EQ(zero.supports, 0);
}

TEST_F(RankListTest, ALikeTapWhileLoggedOutOpensTheLoginAndChangesNothing) {
    api().onEnvelope("top_shownews_top", 1, "ok", rankReply(rankRows(1, 6)));
    auto page = open(0);
    waitForRows(page, 3);
    auto cell = row(page, 0);
    ASSERT_TRUE(driver().tap(driver().find(QMRankRowIds::likeButton, cell)));
    driver().runUntilIdle();
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(cell->model->supports, 10);
    EXPECT_EQ(api().count("show_support"), 0u);
}

TEST_F(RankListTest, AFailedFirstLoadShowsTheFailedStateAndATapAsksAgain) {
    api().fail("top_shownews_top", 500);
    auto page = open(0);
    ASSERT_TRUE(runUntil([&] { return shownLoading(page) && shownLoading(page)->status == QMLoadingView::kStatusFailed; }));
    api().clearFaults("top_shownews_top");
    api().onEnvelope("top_shownews_top", 7, "维护中");
    // A tap on the overlay (away from its button) asks again.
    driver().tapAt(shownLoading(page)->convertPoint({20, 20}, nullptr));
    ASSERT_TRUE(runUntil([&] { return shownLoading(page) && shownLoading(page)->status == QMLoadingView::kStatusFailed && api().count("top_shownews_top") == 2; }));
    driver().runUntilIdle();
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, page)->text(), "维护中");
}

// The bar by rank type and standing.
class RankBottomViewTest : public ScreenTest {};

TEST_F(RankBottomViewTest, TheButtonShowsTheValueOrAnInvitationByRankTypeAndPlace) {
    struct Case {
        long rankType;
        Json standing;   // null: no standing
        std::string title;
        bool enabled;
        CGFloat trailing;
    };
    const std::vector<Case> cases = {
        {0, {{"ranking", "3"}, {"ranking_value", 120}}, "120", false, 0},
        {0, {{"ranking", ""}}, "去配音", true, 10},
        {1, {{"ranking", "0"}}, "去配音", true, 10},
        {1, {{"ranking", "2"}, {"ranking_value", 95}}, "95分", false, 0},
        {2, {{"ranking", "5"}, {"ranking_value", 30}}, "30天", false, 0},
        {2, {{"ranking", "-1"}}, "去打卡", true, 10},
        {2, nullptr, "去配音", true, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standing.dump() + " type " + std::to_string(c.rankType));
        auto bar = QMRankBottomView::create();
        bar->rankType = c.rankType;
        // A ranked standing first, so that the enabled state is seen to change.
        bar->updateBottomInfo(QMModelAdapter::modelOfClass<QMRankTopInfoModel>(Json{{"ranking", "1"}, {"ranking_value", 1}}));
        bar->updateBottomInfo(c.standing.is_null() ? nullptr : QMModelAdapter::modelOfClass<QMRankTopInfoModel>(c.standing));
        auto more = driver().find(QMRankBottomIds::moreButton, bar);
        const auto attributed = more->attributedTitleForState(UIControlStateNormal);
        EXPECT_EQ(attributed ? attributed->string() : std::string(), c.title);
        EXPECT_EQ(more->isEnabled(), c.enabled);
        EXPECT_EQ(bar->moreButtonTrailingOffset, c.trailing);
    }
    auto bar = QMRankBottomView::create();
    std::vector<std::optional<std::string>> taps;
    bar->touchUserIconBlock = [&](const std::optional<std::string>& id) { taps.push_back(id); };
    bar->onUserIcon();
    bar->updateBottomInfo(QMModelAdapter::modelOfClass<QMRankTopInfoModel>(Json{{"ranking", "1"}, {"show_id", 88}}));
    bar->onUserIcon();
    bar->rankType = 2;
    bar->onUserIcon();
    EXPECT_EQ(taps, (std::vector<std::optional<std::string>>{std::nullopt, "88"}));
}

}  // namespace
