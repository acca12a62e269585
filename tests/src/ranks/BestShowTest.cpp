// The best works page: tiles two to a row, paging by ten, the pull-down that keeps what it
// shows, the failed state and the taps on a tile and its author.
#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/home/QMHomeScreens.h"
#include "src/home/modules/QMHomeBestShowCollectionViewCell.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/ranks/QMBestShowViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMWorkScreens.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json bestWorks(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", std::to_string(i)}, {"uid", std::to_string(300 + i)}, {"nickname", "作者" + std::to_string(i)},
                        {"course_title", "Best " + std::to_string(i)}, {"supports", 100 + i}});
    return rows;
}

class BestShowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
        registerPeopleRoutes();
        registerHomeRoutes();   // the best-work tiles
    }
    void waitForTiles(const std::shared_ptr<QMBestShowViewController>& page, std::size_t count) {
        ASSERT_TRUE(runUntil([&] { return page->items.size() == count; })) << page->items.size();
        driver().advance(RefreshComponent::kWatchInterval);
    }
};

TEST_F(BestShowTest, TilesAreHalfTheScreenWideAndPageByTen) {
    const CGSize tile = QMBestShowViewController::tileSize(375);
    EXPECT_EQ(tile.width, 182);
    EXPECT_DOUBLE_EQ(tile.height, 151.6875);

    api().onEnvelope("show_best_how", 1, "ok", bestWorks(1, 10));
    api().onEnvelope("basic_html5", 1, "ok", {{"bestshow_url", "https://example.com/best"}});
    auto page = push<QMBestShowViewController>();
    waitForTiles(page, 10);
    EXPECT_EQ(api().last("show_best_how").query("start"), "0");
    EXPECT_EQ(api().last("show_best_how").query("rows"), "10");
    EXPECT_FALSE(page->refreshFooter->isHidden());
    screenshot("best_works");

    // A later page of 3 ends the list.
    api().onEnvelope("show_best_how", 1, "ok", bestWorks(11, 3));
    page->refreshFooter->beginRefreshing();
    waitForTiles(page, 13);
    EXPECT_EQ(api().last("show_best_how").query("start"), "10");
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::NoMoreData);

    // A pull-down answered with nothing keeps the tiles.
    api().onEnvelope("show_best_how", 1, "ok", Json::array());
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("show_best_how", 3));
    ASSERT_TRUE(runUntil([&] { return !page->refreshHeader->isRefreshing(); }));
    EXPECT_EQ(api().last("show_best_how").query("start"), "0");
    EXPECT_EQ(page->items.size(), 13u);

    // A tile opens the work from the best works page; its author strip the author's page.
    auto tiles = driver().find(QMBestShowIds::tiles, page);
    tiles->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<QMHomeBestShowCollectionViewCell>(
        tiles->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0)));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(cell->iconImageView));
    driver().runUntilIdle();
    auto detail = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dubbingID(), 2);
    EXPECT_EQ(detail->fromPage, 2);
    expectReleasedAfterPop(detail);
    ASSERT_TRUE(driver().tap(cell->touchAvatarMaskView));
    driver().runUntilIdle();
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "302");
    expectReleasedAfterPop(person);
    expectReleasedAfterPop(page);
}

TEST_F(BestShowTest, AFirstPageOfNineHidesTheFooterAndAFailedLoadCanBeRetried) {
    api().fail("show_best_how", 500);
    auto page = push<QMBestShowViewController>();
    ASSERT_TRUE(runUntil([&] { return shownLoading(page) && shownLoading(page)->status == QMLoadingView::kStatusFailed; }));
    api().clearFaults("show_best_how");
    api().onEnvelope("show_best_how", 1, "ok", bestWorks(1, 9));
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, page)));
    waitForTiles(page, 9);
    EXPECT_TRUE(page->refreshFooter->isHidden());
}

TEST_F(BestShowTest, AnEmptyFirstLoadShowsTheEmptyStateAndARefusedOneTheFailedState) {
    for (const auto& [status, expected] : std::vector<std::pair<long, long>>{{1, QMLoadingView::kStatusEmpty}, {0, QMLoadingView::kStatusFailed}}) {
        const long state = expected;
        api().onEnvelope("show_best_how", status, "no", Json::array());
        auto page = push<QMBestShowViewController>();
        ASSERT_TRUE(runUntil([&] { return shownLoading(page) && shownLoading(page)->status == state; }));
        expectReleasedAfterPop(page);
    }
}

}  // namespace
