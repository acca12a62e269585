// The album page against the fake API server: opened from a link, its course pages with the
// load-more footer, collecting with refused and failed calls, and how it looks.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMDialogView.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/albums/QMSpecialHeaderView.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/home/QMHomeScreens.h"
#include "src/home/api/QMCourseTile.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMStudioScreens.h"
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

class AlbumPageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerStudioRoutes();   // courses open their material page
        registerHomeRoutes();     // the course tiles
        QMSpecialTaskTools::clearSpecialTask();
        copyAppImages();
    }
    void TearDown() override {
        QMSpecialTaskTools::clearSpecialTask();
        ScreenTest::TearDown();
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
        driver().find(QMSpecialIds::grid, page)->layoutIfNeeded();
        return page;
    }
    bool tapCourse(const std::shared_ptr<QMSpecialViewController>& page, NSInteger item) {
        auto grid = driver().find(QMSpecialIds::grid, page);
        grid->layoutIfNeeded();
        auto cell = grid->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
        const bool tapped = cell && driver().tap(driver().find(QMCourseTileIds::title, cell));
        driver().runUntilIdle();
        return tapped;
    }
    std::string collectIcon(const std::shared_ptr<QMSpecialViewController>& page) {
        auto image = driver().find(QMSpecialIds::collectButton)->imageForState(UIControlStateNormal);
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
    driver().find(QMSpecialIds::grid, page)->setContentOffset({0, 200});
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
    api().onEnvelope("album_course_list", 1, "ok", courses(21, 20));
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 40; }));
    EXPECT_EQ(api().last("album_course_list").query("start"), "20");
    EXPECT_EQ(page->start, 40);
    EXPECT_EQ(page->items.back()->identifier, "40");

    // A refused page shows the server's words and keeps the start.
    api().onEnvelope("album_course_list", 0, "专辑已下架", nullptr);
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return driver().findText("专辑已下架") != nullptr; }));
    EXPECT_EQ(page->start, 40);

    api().onEnvelope("album_course_list", 1, "ok", Json::array());
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->refreshFooter->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(api().last("album_course_list").query("start"), "40");
    EXPECT_EQ(page->items.size(), 40u);
}

// A page shorter than the twenty asked for holds the album's last courses: the footer says
// there is no more at once, and a pull asks for nothing.
TEST_F(AlbumPageTest, AShortPageIsTheLastAndTheFooterSaysSo) {
    auto page = openAlbum();
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 20; }));
    const auto before = api().count("album_course_list");
    api().onEnvelope("album_course_list", 1, "ok", courses(21, 5));
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 25; }));
    driver().runUntilIdle();
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(page->refreshFooter->stateLabel()->text(), "没有更多数据了");
    page->refreshFooter->beginRefreshing();
    driver().runUntilIdle();
    EXPECT_EQ(api().count("album_course_list"), before + 1);
}

TEST_F(AlbumPageTest, ARefusedOrFailedCollectPutsTheFlagBackSoTheNextTapAsksAgain) {
    logIn();
    auto page = openAlbum();
    ASSERT_TRUE(waitForRequest("course_check_collect"));
    EXPECT_EQ(api().last("course_check_collect").query("album_id"), "42");
    EXPECT_FALSE(api().last("course_check_collect").hasQuery("course_id"));
    driver().runUntilIdle();
    EXPECT_FALSE(driver().find(QMSpecialIds::collectButton)->isHidden());
    EXPECT_EQ(collectIcon(page), "my_icon_collection");

    struct Case { const char* name; bool refused; };
    for (const Case c : {Case{"refused", true}, Case{"failed", false}}) {
        SCOPED_TRACE(c.name);
        if (c.refused) api().onEnvelope("course_collect", 0, "收藏失败", nullptr);
        else api().fail("course_collect", 500);
        const auto before = api().count("course_collect");
        ASSERT_TRUE(driver().tap(driver().find(QMSpecialIds::collectButton)));
        ASSERT_TRUE(waitForRequest("course_collect", before + 1));
        ASSERT_TRUE(runUntil([&] { return !page->isCollected; }));
        driver().runUntilIdle();
        EXPECT_EQ(collectIcon(page), "my_icon_collection");
        if (c.refused) { EXPECT_TRUE(driver().findText("收藏失败")); }
        EXPECT_EQ(api().last("course_collect").method, "POST");
        EXPECT_EQ(api().last("course_collect").param("album_id"), "42");
        EXPECT_FALSE(api().last("course_collect").hasParam("course_id"));
        api().clearFaults("course_collect");
    }
    EXPECT_EQ(api().count("course_cancel_collect"), 0u);

    // Accepted: the icon shows the collected state and the next tap uncollects.
    api().onEnvelope("course_collect", 1, "ok", nullptr);
    ASSERT_TRUE(driver().tap(driver().find(QMSpecialIds::collectButton)));
    ASSERT_TRUE(runUntil([&] { return collectIcon(page) == "my_icon_collection_selected"; }));
    EXPECT_TRUE(page->isCollected);
    api().onEnvelope("course_cancel_collect", 1, "ok", nullptr);
    ASSERT_TRUE(driver().tap(driver().find(QMSpecialIds::collectButton)));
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

TEST_F(AlbumPageTest, TheBarFadesInFrom40AndShowsTheTitleFrom64) {
    auto page = openAlbum();
    struct Case { CGFloat y; CGFloat alpha; bool titled; };
    for (const auto& c : {Case{0, 0, false}, Case{40, 0, false}, Case{63, 0.359375, false}, Case{64, 0.375, true},
                          Case{72, 0.5, true}, Case{104, 1, true}, Case{300, 1, true}}) {
        SCOPED_TRACE(c.y);
        driver().find(QMSpecialIds::grid, page)->setContentOffset({0, c.y});
        driver().runUntilIdle();
        EXPECT_DOUBLE_EQ(QMSpecialViewController::barAlphaForOffset(c.y), c.alpha);
        auto overlay = navigation()->navigationBar()->backgroundOverlayColor;
        ASSERT_TRUE(overlay);
        EXPECT_NEAR(overlay->alpha(), c.alpha, 1e-6);
        EXPECT_EQ(page->isNavigationBarClear, c.titled);
        EXPECT_EQ(page->title(), c.titled ? "新概念英语第一册" : "");
    }
    // Leaving the page gives the bar its own background back.
    driver().find(QMSpecialIds::grid, page)->setContentOffset({0, 0});
    auto pushed = std::make_shared<QMCommonViewController>();
    pushScreen(pushed);
    EXPECT_FALSE(navigation()->navigationBar()->backgroundOverlayColor);
}

TEST_F(AlbumPageTest, AShortIntroductionSizesTheHeaderToItAndTheStrategyEntranceAdds85) {
    const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
    auto page = openAlbum(Json{{"albumId", 42}}, albumJson(Json{{"is_strate", 1}, {"strate_isbuy", 1}}));
    ASSERT_TRUE(page->headerView);
    const CGFloat h = page->headerView->descHeight;
    ASSERT_LT(h, 32);
    // The first reply may arrive before the grid asks for its header; a second detail load
    // (as after a login) sizes it from the shown header.
    NSNotificationCenter::defaultCenter().post("QMUserLoginDidSuccessNotification");
    ASSERT_TRUE(waitForRequest("album_detail", 2));
    ASSERT_TRUE(runUntil([&] { return page->headerHeight() == W * 0.5 + h + 68 + 85; }));
    EXPECT_EQ(api().count("album_course_list"), 1u);   // the course list is not reloaded
}

TEST_F(AlbumPageTest, APaidCourseShowsTheNoticeWhoseConfirmDismissesBeforeItsBlock) {
    logIn();
    auto page = openAlbum(Json{{"albumId", 42}}, albumJson(Json{{"is_needbuy", 1}}));
    ASSERT_TRUE(tapCourse(page, 0));
    ASSERT_TRUE(page->buyDialogView);
    EXPECT_TRUE(driver().findText("付费专辑"));
    EXPECT_TRUE(driver().findText("购买"));
    screenshot("album_page_notice");
    bool dismissedFirst = false;
    page->buyDialogView->touchConfirmButtonBlock = [&] { dismissedFirst = !page->buyDialogView->superview(); };
    ASSERT_TRUE(driver().tapText("购买"));
    EXPECT_TRUE(dismissedFirst);
    // Shown again at full size; the dimmed area does nothing while background taps are off.
    const auto dialog = page->buyDialogView;
    ASSERT_TRUE(tapCourse(page, 1));
    EXPECT_EQ(page->buyDialogView, dialog);
    EXPECT_EQ(dialog->frame().size.width, page->view()->bounds().size.width);
    driver().tapAt({10, 200});
    EXPECT_TRUE(dialog->superview());
    dialog->setTapBackgroundToClose(true);
    driver().tapAt({10, 200});
    EXPECT_FALSE(dialog->superview());

    // Once bought, a course opens directly.
    page->specialDetailData->albumIsBuy = 1;
    ASSERT_TRUE(tapCourse(page, 0));
    EXPECT_NE(top<UIViewController>(), page);
    EXPECT_FALSE(dialog->superview());
}

TEST_F(AlbumPageTest, MultiSelectPicksUpToTheBasketLimitAndCountsInTheNextTitle) {
    // Five already held from elsewhere; the limit is 6.
    for (int i = 100; i < 105; ++i) {
        auto held = std::make_shared<QMHomeCourseModel>();
        held->identifier = std::to_string(i);
        QMSpecialTaskTools::addSpecialTask(held);
    }
    api().onEnvelope("album_detail", 1, "ok", albumJson(Json{{"is_strate", 1}, {"strate_isbuy", 1}}));
    api().onEnvelope("album_course_list", 1, "ok", courses(1, 4));
    auto page = std::make_shared<QMSpecialViewController>();
    page->setAlbum_id("42");
    page->allowMultiAlbumSelectItem = true;
    page->groupID = "g1";
    pushScreen(page);
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 4 && page->specialDetailData->identifier == "42"; }));
    driver().runUntilIdle();
    driver().find(QMSpecialIds::grid, page)->layoutIfNeeded();
    EXPECT_TRUE(driver().find(QMSpecialIds::collectButton)->isHidden());
    EXPECT_EQ(page->specialDetailData->isStrategy, 0);   // no strategy entrance while picking
    EXPECT_FALSE(driver().find(QMSpecialIds::nextButton, page)->isHidden());
    EXPECT_EQ(driver().find(QMSpecialIds::nextButton, page)->titleForState(UIControlStateNormal).value_or(""), "下一步（5/6）");
    auto checkBoxAt = [&](NSInteger i) {
        auto cell = driver().find(QMSpecialIds::grid, page)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(i, 0));
        return driver().find(QMCourseTileIds::checkButton, cell);
    };
    ASSERT_TRUE(driver().tap(checkBoxAt(0)));
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 6);
    EXPECT_EQ(driver().find(QMSpecialIds::nextButton, page)->titleForState(UIControlStateNormal).value_or(""), "下一步（6/6）");
    // The seventh: the hint, the box stays empty, the basket unchanged.
    ASSERT_TRUE(driver().tap(checkBoxAt(1)));
    EXPECT_FALSE(checkBoxAt(1)->isSelected());
    EXPECT_TRUE(driver().findText("一次任务最多只能选择6个课程"));
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 6);
    screenshot("album_page_picking");
    driver().advance(3);   // the hint goes by itself
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(checkBoxAt(0)));
    EXPECT_EQ(driver().find(QMSpecialIds::nextButton, page)->titleForState(UIControlStateNormal).value_or(""), "下一步（5/6）");
}

TEST_F(AlbumPageTest, WithABackBlockOneBackTapLeavesThePageAndItsOpener) {
    auto opener = std::make_shared<QMCommonViewController>();
    pushScreen(opener);
    const auto depth = navigation()->viewControllers().size();
    api().onEnvelope("album_detail", 1, "ok", albumJson());
    api().onEnvelope("album_course_list", 1, "ok", courses(1, 2));
    auto page = std::make_shared<QMSpecialViewController>();
    page->setAlbum_id("42");
    std::weak_ptr<UINavigationController> nav = navigation();
    page->didDoBackBlock = [nav] {
        if (auto n = nav.lock()) n->popViewControllerAnimated(true);
    };
    pushScreen(page);
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 2; }));
    page->doBack();
    driver().advance(1);
    driver().runUntilIdle();
    EXPECT_EQ(navigation()->viewControllers().size(), depth - 1);
    expectReleasedAfterPop(page);
}

}  // namespace

TEST_F(AlbumPageTest, HoldingACourseOpensItsMaterialPageWhileATapInPreviewModePlaysItsVideo) {
    api().onEnvelope("course_detail_new", 1, "ok", Json{{"video", "http://127.0.0.1:1/v.mp4"}, {"title", "Lesson 3"}});
    auto page = std::make_shared<QMSpecialViewController>();
    page->previewVideoWhenEditing = true;
    api().onEnvelope("album_detail", 1, "ok", albumJson());
    api().onEnvelope("album_course_list", 1, "ok", courses(1, 4));
    api().onEnvelope("course_check_collect", 1, "ok", Json{{"is_collect", 0}});
    page->setAlbum_id("42");
    pushScreen(page);
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 4 && page->specialDetailData->identifier == "42"; }));
    driver().runUntilIdle();
    auto grid = driver().find(QMSpecialIds::grid, page);
    grid->layoutIfNeeded();
    auto cell = grid->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(2, 0));
    ASSERT_TRUE(cell);

    const auto depth = page->navigationController()->viewControllers().size();
    ASSERT_TRUE(driver().longPress(driver().find(QMCourseTileIds::title, cell)));
    driver().runUntilIdle();
    auto material = std::dynamic_pointer_cast<QMDubbingPublicViewController>(top<UIViewController>());
    ASSERT_TRUE(material) << "the held course opens its material page, whatever the mode";
    EXPECT_EQ(material->courseId(), "3");
    EXPECT_EQ(page->navigationController()->viewControllers().size(), depth + 1);   // no preview besides it

    // A plain tap in this mode previews the course's video instead.
    page->navigationController()->popToViewController(page, false);
    driver().runUntilIdle();
    const auto asked = api().count("course_detail_new");
    ASSERT_TRUE(tapCourse(page, 2));
    ASSERT_TRUE(waitForRequest("course_detail_new", asked + 1));
    EXPECT_EQ(api().last("course_detail_new").query("course_id"), "3");
    ASSERT_TRUE(runUntil([&] { return top<UIViewController>() != page; }));
    EXPECT_FALSE(std::dynamic_pointer_cast<QMDubbingPublicViewController>(top<UIViewController>()));
}
