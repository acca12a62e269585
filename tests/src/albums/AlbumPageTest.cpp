// The album page against the fake API server: opened from a link, its course pages with the
// load-more footer, collecting with refused and failed calls, and how it looks.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMSpecialDetailDataModel.h"
#include "src/albums/QMSpecialHeaderView.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/groups/tasks/QMSpecialTaskTools.h"
#include "src/home/courses/QMHomeCourseModel.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json courses(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", std::to_string(i)}, {"title", "Lesson " + std::to_string(i)}, {"views", 1000 + i}, {"pic", ""}});
    return rows;
}

Json albumJson(const Json& extra = Json::object()) {
    Json album = {{"id", "42"}, {"album_title", "新概念英语第一册"}, {"pic", ""}, {"dif_level", "3"},
                  {"description", "精选课文配音，跟着原声练习发音与语调。"}, {"if_classic", 0}};
    for (const auto& [key, value] : extra.items()) album[key] = value;
    return album;
}

class AlbumPageTest : public ApiScreenTest {
protected:
    void SetUp() override {
        ApiScreenTest::SetUp();
        QMSpecialTaskTools::clearSpecialTask();
        copyAppImages();
    }
    void TearDown() override {
        QMSpecialTaskTools::clearSpecialTask();
        ApiScreenTest::TearDown();
    }
    // Opens the album page for a link's parameters and waits for its detail and first page.
    std::shared_ptr<QMSpecialViewController> openAlbum(const Json& link = Json{{"albumId", 42}}, const Json& album = albumJson(),
                                                       const Json& firstPage = courses(1, 20)) {
        api().onEnvelope("album_detail", 1, "ok", album);
        api().onEnvelope("album_course_list", 1, "ok", firstPage);
        api().onEnvelope("course_check_collect", 1, "ok", Json{{"is_collect", 0}});
        auto page = std::make_shared<QMSpecialViewController>();
        page->initControllerWithParameters(link);
        const auto details = api().count("album_detail");
        pushScreen(page);
        EXPECT_TRUE(waitForRequest("album_detail", details + 1));
        EXPECT_TRUE(runUntil([&] { return !page->items.empty() && page->specialDetailData->identifier == "42"; }));
        driver().runUntilIdle();
        page->collectionView->layoutIfNeeded();
        return page;
    }
    std::string collectIcon(const std::shared_ptr<QMSpecialViewController>& page) {
        auto image = page->collectionBtn->imageForState(UIControlStateNormal);
        return image ? image->name() : "";
    }
};

TEST_F(AlbumPageTest, ANumericAlbumIdOfALinkOpensTheAlbumByItsDecimalText) {
    auto page = openAlbum(Json{{"albumId", 42}});
    EXPECT_EQ(page->album_id(), "42");
    const auto detail = api().last("album_detail");
    EXPECT_EQ(detail.method, "GET");
    EXPECT_EQ(detail.query("album_id"), "42");
    const auto list = api().last("album_course_list");
    EXPECT_EQ(list.query("album_id"), "42");
    EXPECT_EQ(list.query("start"), "0");
    EXPECT_EQ(list.query("rows"), "20");
    EXPECT_EQ(page->items.size(), 20u);
    EXPECT_TRUE(driver().findText("新概念英语第一册"));
    screenshot("album_page_top");

    // Scrolled past the cover the bar turns white and shows the title.
    page->collectionView->setContentOffset({0, 200});
    driver().runUntilIdle();
    EXPECT_TRUE(page->isNavigationBarClear);
    EXPECT_EQ(page->title(), "新概念英语第一册");
    screenshot("album_page_scrolled");
    expectReleasedAfterPop(page);
}

TEST_F(AlbumPageTest, PagesGrowFromStartAnEmptyPageEndsLoadMoreAndAFailureIsRetriedFromTheSameStart) {
    auto page = openAlbum();
    // A failed page: the hint, nothing added, and the next pull asks from the same start.
    api().fail("album_course_list", 500);
    const auto before = api().count("album_course_list");
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("album_course_list", before + 1));
    ASSERT_TRUE(runUntil([&] { return !page->refreshFooter->isRefreshing(); }));
    EXPECT_EQ(api().last("album_course_list").query("start"), "20");
    EXPECT_EQ(page->items.size(), 20u);
    EXPECT_EQ(page->start, 20);
    EXPECT_NE(page->refreshFooter->state(), RefreshFooterState::NoMoreData);

    api().clearFaults("album_course_list");
    api().onEnvelope("album_course_list", 1, "ok", courses(21, 5));
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 25; }));
    EXPECT_EQ(api().last("album_course_list").query("start"), "20");
    EXPECT_EQ(page->start, 25);
    EXPECT_EQ(page->items.back()->identifier, "25");

    // A refused page shows the server's words and keeps the start.
    api().onEnvelope("album_course_list", 0, "专辑已下架", nullptr);
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return driver().findText("专辑已下架") != nullptr; }));
    EXPECT_EQ(page->start, 25);

    api().onEnvelope("album_course_list", 1, "ok", Json::array());
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->refreshFooter->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(api().last("album_course_list").query("start"), "25");
    EXPECT_EQ(page->items.size(), 25u);
}

TEST_F(AlbumPageTest, ARefusedOrFailedCollectPutsTheFlagBackSoTheNextTapAsksAgain) {
    logIn();
    auto page = openAlbum();
    ASSERT_TRUE(waitForRequest("course_check_collect"));
    EXPECT_EQ(api().last("course_check_collect").query("album_id"), "42");
    EXPECT_FALSE(api().last("course_check_collect").hasQuery("course_id"));
    driver().runUntilIdle();
    EXPECT_FALSE(page->collectionBtn->isHidden());
    EXPECT_EQ(collectIcon(page), "my_icon_collection");

    struct Case { const char* name; bool refused; };
    for (const Case c : {Case{"refused", true}, Case{"failed", false}}) {
        SCOPED_TRACE(c.name);
        if (c.refused) api().onEnvelope("course_collect", 0, "收藏失败", nullptr);
        else api().fail("course_collect", 500);
        const auto before = api().count("course_collect");
        ASSERT_TRUE(driver().tap(page->collectionBtn));
        ASSERT_TRUE(waitForRequest("course_collect", before + 1));
        ASSERT_TRUE(runUntil([&] { return !page->isCollected; }));
        driver().runUntilIdle();
        EXPECT_EQ(collectIcon(page), "my_icon_collection");
        if (c.refused) EXPECT_TRUE(driver().findText("收藏失败"));
        EXPECT_EQ(api().last("course_collect").method, "POST");
        EXPECT_EQ(api().last("course_collect").param("album_id"), "42");
        EXPECT_FALSE(api().last("course_collect").hasParam("course_id"));
        api().clearFaults("course_collect");
    }
    EXPECT_EQ(api().count("course_cancel_collect"), 0u);

    // Accepted: the icon shows the collected state and the next tap uncollects.
    api().onEnvelope("course_collect", 1, "ok", nullptr);
    ASSERT_TRUE(driver().tap(page->collectionBtn));
    ASSERT_TRUE(runUntil([&] { return collectIcon(page) == "my_icon_collection_selected"; }));
    EXPECT_TRUE(page->isCollected);
    api().onEnvelope("course_cancel_collect", 1, "ok", nullptr);
    ASSERT_TRUE(driver().tap(page->collectionBtn));
    ASSERT_TRUE(waitForRequest("course_cancel_collect"));
    ASSERT_TRUE(runUntil([&] { return collectIcon(page) == "my_icon_collection"; }));
    EXPECT_FALSE(page->isCollected);
}

TEST_F(AlbumPageTest, HeaderCountsAndStars) {
    struct Count { long long n; const char* text; };
    for (const auto& c : {Count{10000, "10000"}, Count{10001, "1.00万"}, Count{234567890, "2.35亿"}})
        EXPECT_EQ(QMSpecialHeaderView::displayStringForNumber(c.n), c.text) << c.n;
    auto page = openAlbum(Json{{"albumId", "42"}},
                          albumJson(Json{{"is_needbuy", 1}, {"is_strate", 1}, {"if_strate_buy", 1}, {"strate_view", 10001}}));
    ASSERT_TRUE(page->headerView);
    EXPECT_TRUE(page->headerView->showStrategyEntrance);
    EXPECT_EQ(page->headerView->strategyHeightConstraint, 75);
    EXPECT_TRUE(driver().findText("英语大咖教你学配音"));
    EXPECT_TRUE(driver().findText("有1.00万人学习过"));
    EXPECT_TRUE(driver().findText(" 付费专辑 "));
    screenshot("album_page_paid");
}

}  // namespace
