// The brand zone's course list with its category filter panel, against the fake API server:
// the requests a class makes (filters percent-encoded into the URL), filter taps and the
// summary, load-more and its hint, the kinds of items and where they lead, the panel's
// geometry, notifications and folding, and that a late reply of earlier filters never fills
// the grid.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/albums/MainMoreView.h"
#include "src/albums/NewMoreCourseViewController.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/foundation/controls/CVCell.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMStudioScreens.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "tests/support/Gate.h"
#include "platform/core/Format.h"
#include "tests/support/LogLines.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json values(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    Json list = Json::array();
    for (const auto& [name, value] : pairs) list.push_back({{"name", name}, {"value", value}});
    return list;
}

// Three groups; the third's current value carries "&", "=" and a blank.
Json groups() {
    return Json::array({
        {{"name", "类型"}, {"key", "nature_id"}, {"checked", "2"}, {"list", values({{"全部", "0"}, {"时事", "2"}, {"演讲", "9"}, {"电影", "4"}, {"动画", "5"}})}},
        {{"name", "难度"}, {"key", "level"}, {"checked", "1"}, {"list", values({{"全部", ""}, {"简单", "1"}, {"中等", "2"}})}},
        {{"name", "排序"}, {"key", "sort by"}, {"checked", "new&hot=1 x"}, {"list", values({{"最新", "new&hot=1 x"}, {"最热", "hot"}})}},
    });
}

Json classCourses(int count, int from = 0) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i) rows.push_back({{"id", std::to_string(700 + i)}, {"title", "课程" + std::to_string(i)}, {"views", 100 + i}, {"pic", ""}});
    return rows;
}

class ZoneCourseListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerStudioRoutes();   // courses open their material page
        copyAppImages();
        logIn();
    }
    void TearDown() override {
        StatusHUD::resetForTests();
        ScreenTest::TearDown();
    }
    std::shared_ptr<NewMoreCourseViewController> openClass(const Json& cates = groups(), const Json& rows = classCourses(50)) {
        const auto beforeCates = api().count("basic_cates");
        const auto beforeCourses = api().count("course_get_course_list");
        api().onEnvelope("basic_cates", 1, "ok", cates);
        api().onEnvelope("course_get_course_list", 1, "ok", rows);
        auto list = std::make_shared<NewMoreCourseViewController>();
        list->setTitle("高级课程2.0");
        list->pelmo_id = "7";
        pushScreen(list);
        EXPECT_TRUE(waitForRequest("basic_cates", beforeCates + 1));
        EXPECT_TRUE(waitForRequest("course_get_course_list", beforeCourses + 1));
        EXPECT_TRUE(runUntil([&] { return list->courseArray().size() == rows.size() && list->moreView != nullptr; }));
        driver().runUntilIdle();
        driver().find(NewMoreCourseIds::grid, list)->layoutIfNeeded();
        return list;
    }
    std::shared_ptr<MoreButton> valueButton(const std::shared_ptr<NewMoreCourseViewController>& list, std::size_t group, const std::string& name) {
        for (const auto& b : driver().findAllOf<MoreButton>())
            if (b->titleForState(UIControlStateNormal) == std::optional<std::string>(name) && b->bigDict["key"] == groups()[group]["key"]) return b;
        (void)list;
        return nullptr;
    }
    std::shared_ptr<CVCell> cellAt(const std::shared_ptr<NewMoreCourseViewController>& list, NSInteger item) {
        auto grid = driver().find(NewMoreCourseIds::grid, list);
        grid->layoutIfNeeded();
        return std::dynamic_pointer_cast<CVCell>(grid->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
    // A view of the tile at `item`, found by its identifier.
    template <class View>
    std::shared_ptr<View> tilePart(const std::shared_ptr<NewMoreCourseViewController>& list, NSInteger item, const UIViewId<View>& id) {
        auto cell = cellAt(list, item);
        EXPECT_TRUE(cell) << "no tile at " << item;
        return cell ? driver().find(id, cell) : nullptr;
    }
};

TEST_F(ZoneCourseListTest, AClassAsksItsCategoriesThenItsCoursesWithTheFiltersEncodedInTheURL) {
    auto list = openClass();
    EXPECT_EQ(api().count("basic_cates"), 1u);
    EXPECT_EQ(api().last("basic_cates").query("type"), "pelmo");
    EXPECT_FALSE(api().last("basic_cates").hasQuery("category_id"));
    ASSERT_EQ(api().count("course_get_course_list"), 1u);
    const auto request = api().last("course_get_course_list");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.query("categoty_id"), "0");
    EXPECT_EQ(request.query("start"), "0");
    EXPECT_EQ(request.query("rows"), "50");
    EXPECT_EQ(request.query("pelmo"), "7");
    // The server reads the same pairs the panel holds.
    EXPECT_EQ(request.query("nature_id"), "2");
    EXPECT_EQ(request.query("level"), "1");
    EXPECT_EQ(request.query("sort by"), "new&hot=1 x");
    EXPECT_FALSE(request.hasQuery("hot"));
    EXPECT_EQ(NewMoreCourseViewController::filterText({"nature_id", "2", "sort by", "a&b=c d"}), "nature_id=2&sort%20by=a%26b%3Dc%20d");
    EXPECT_EQ(list->titles, "时事 ● 简单 ● 最新");
    EXPECT_TRUE(list->view2->isHidden());
    EXPECT_DOUBLE_EQ(driver().find(NewMoreCourseIds::grid, list)->contentInset().top, list->moreView_height);
    EXPECT_DOUBLE_EQ(list->moreView->frame().origin.y, -list->moreView_height);
    // No search button for a class.
    EXPECT_FALSE(driver().findTag(1001));
    screenshot("zone_course_list_panel");
}

TEST_F(ZoneCourseListTest, AFilterTapReplacesOnlyItsGroupsValueAndUpdatesTheSummary) {
    auto list = openClass();
    // Scrolled away: the summary bar shows instead of the panel.
    driver().find(NewMoreCourseIds::grid, list)->setContentOffset({0, 10});
    driver().runUntilIdle();
    EXPECT_FALSE(list->view2->isHidden());
    EXPECT_EQ(list->view2_l1->text(), "时事 ● 简单 ● 最新");
    screenshot("zone_course_list_summary");

    auto medium = valueButton(list, 1, "中等");
    ASSERT_TRUE(medium);
    api().onEnvelope("course_get_course_list", 1, "ok", classCourses(20, 100));
    driver().find(NewMoreCourseIds::grid, list)->setContentOffset({0, -list->moreView_height});
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(medium));
    ASSERT_TRUE(waitForRequest("course_get_course_list", 2));
    const auto request = api().last("course_get_course_list");
    EXPECT_EQ(request.query("level"), "2");
    EXPECT_EQ(request.query("nature_id"), "2");
    EXPECT_EQ(request.query("sort by"), "new&hot=1 x");
    EXPECT_EQ(list->view2_l1->text(), "时事 ● 中等 ● 最新");
    EXPECT_EQ(medium->backgroundColor(), MainMoreView::checkedColor());
    EXPECT_EQ(valueButton(list, 1, "简单")->backgroundColor(), UIColor::whiteColor());
    EXPECT_EQ(valueButton(list, 0, "时事")->backgroundColor(), MainMoreView::checkedColor());
    ASSERT_TRUE(runUntil([&] { return list->courseArray().size() == 20; }));
}

TEST_F(ZoneCourseListTest, OnlyTheLatestListReplyFillsTheGrid) {
    auto list = openClass();
    Gate easy;
    api().on("course_get_course_list", [&](const RecordedRequest& request, LoopbackResponse& response) {
        const bool slow = request.query("level") == "1";
        if (slow) easy.wait();
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", classCourses(slow ? 9 : 4)));
    });
    driver().find(NewMoreCourseIds::grid, list)->setContentOffset({0, -list->moreView_height});
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(valueButton(list, 1, "中等")));
    ASSERT_TRUE(waitForRequest("course_get_course_list", 2));
    ASSERT_TRUE(runUntil([&] { return list->courseArray().size() == 4; }));
    ASSERT_TRUE(driver().tap(valueButton(list, 1, "简单")));   // asked first, answered last
    ASSERT_TRUE(waitForRequest("course_get_course_list", 3));
    ASSERT_TRUE(driver().tap(valueButton(list, 1, "中等")));
    ASSERT_TRUE(waitForRequest("course_get_course_list", 4));
    ASSERT_TRUE(runUntil([&] { return api().waitingTotal() == 1; }));
    driver().runUntilIdle();
    easy.openAll();
    ASSERT_TRUE(runUntil([&] { return api().waitingTotal() == 0; }));
    driver().advance(0.5);
    driver().runUntilIdle();
    EXPECT_EQ(list->courseArray().size(), 4u);
    EXPECT_EQ(list->view2_l1->text(), "时事 ● 中等 ● 最新");
}

TEST_F(ZoneCourseListTest, LoadMoreAsksForFiftyMoreFromTheStartAndHintsWhenNothingCame) {
    auto list = openClass();
    // The no-more check: rows asked against items received.
    struct Check { int n; long rows; bool hint; };
    for (const auto& c : {Check{100, 100, false}, Check{80, 100, false}, Check{50, 100, false}, Check{100, 150, true}, Check{150, 150, false}})
        EXPECT_EQ(NewMoreCourseViewController::loadBroughtNothing(c.n, c.rows), c.hint) << c.n << " of " << c.rows;

    struct Case { long rowsAsked; int n; bool hint; };
    // curentRows grows by 50 each time: 100, then 150.
    for (const auto& c : {Case{100, 100, false}, Case{150, 100, true}}) {
        SCOPED_TRACE(c.rowsAsked);
        api().onEnvelope("course_get_course_list", 1, "ok", classCourses(c.n));
        const auto before = api().count("course_get_course_list");
        list->refreshFooter->beginRefreshing();
        ASSERT_TRUE(waitForRequest("course_get_course_list", before + 1));
        ASSERT_TRUE(runUntil([&] { return static_cast<int>(list->courseArray().size()) == c.n; }));
        EXPECT_EQ(api().last("course_get_course_list").query("rows"), std::to_string(c.rowsAsked));
        EXPECT_EQ(api().last("course_get_course_list").query("start"), "0");
        EXPECT_EQ(api().last("course_get_course_list").query("sort by"), "new&hot=1 x");
        driver().advance(0.5);
        EXPECT_FALSE(StatusHUD::isVisible());   // the hint waits a second
        driver().advance(0.6);
        const bool hinted = StatusHUD::isVisible() && StatusHUD::sharedView()->status() == QMLocalization::stringForKey("loadMore");
        EXPECT_EQ(hinted, c.hint);
        StatusHUD::dismiss();
        driver().advance(1);
        // Fewer items than asked for are the whole list: the footer says there is no more.
        EXPECT_EQ(list->refreshFooter->state() == RefreshFooterState::NoMoreData, c.n < c.rowsAsked);
    }
}

TEST_F(ZoneCourseListTest, ItemKindsShowAndOpenWhatTheyAre) {
    Json rows = Json::array({
        {{"type", "course"}, {"course", {{"id", "801"}, {"course_title", "内层课程"}, {"views", 5}}}},
        {{"id", "802"}, {"album_title", "专辑一"}, {"course_num", 12}, {"views", 40}},
        {{"id", "803"}, {"title", "作品"}, {"supports", 3}, {"create_time", "2026-12-17 10:00"}, {"views", 9}},
        nullptr,
    });
    auto list = openClass(groups(), rows);
    EXPECT_EQ(tilePart(list, 0, QMCVCellIds::title)->text(), "内层课程");
    EXPECT_EQ(tilePart(list, 0, QMCVCellIds::views)->text(), "   5");
    EXPECT_EQ(tilePart(list, 0, QMCVCellIds::albumMark)->alpha(), 0);
    EXPECT_EQ(tilePart(list, 1, QMCVCellIds::title)->text(), "专辑一");
    EXPECT_EQ(tilePart(list, 1, QMCVCellIds::albumMark)->alpha(), 1);
    EXPECT_EQ(cellAt(list, 2)->cellType, std::optional<std::string>("show"));
    EXPECT_NE(tilePart(list, 2, QMCVCellIds::views)->text(), "   9");   // the relative time instead
    EXPECT_EQ(tilePart(list, 3, QMCVCellIds::title)->text(), "");

    api().onEnvelope("album_detail", 1, "ok", Json{{"id", "802"}});
    api().onEnvelope("album_course_list", 1, "ok", Json::array());
    ASSERT_TRUE(driver().tap(cellAt(list, 1)));
    driver().advance(1);
    auto album = top<QMSpecialViewController>();
    ASSERT_TRUE(album);
    EXPECT_EQ(album->album_id(), "802");
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(cellAt(list, 0)));
    driver().advance(1);
    EXPECT_TRUE(top<QMDubbingPublicViewController>());
}

TEST_F(ZoneCourseListTest, TheMaterialPageGrowsOutOfTheTappedCourseAndShrinksBackIntoIt) {
    auto list = openClass();
    auto tile = cellAt(list, 3);
    ASSERT_TRUE(tile);
    const CGPoint centre = tile->convertPoint({tile->bounds().size.width / 2, tile->bounds().size.height / 2}, navigation()->view());
    LogLines log;
    ASSERT_TRUE(driver().tap(tile));
    auto material = top<QMDubbingPublicViewController>();
    ASSERT_TRUE(material);
    EXPECT_EQ(log.containing("touchedCellCenter"), std::vector<std::string>{"touchedCellCenter  \n" + format("{%g, %g}", centre.x, centre.y)});
    driver().advance(0.45);
    EXPECT_EQ(material->view()->transform(), CGAffineTransformIdentity);
    navigation()->popViewControllerAnimated(true);
    driver().advance(0.45);
    EXPECT_EQ(material->view()->transform(), CGAffineTransformMakeScale(0, 0));
    EXPECT_NEAR(material->view()->center().x, centre.x, 0.01);
    EXPECT_NEAR(material->view()->center().y, centre.y, 0.01);
    EXPECT_EQ(top<NewMoreCourseViewController>(), list);
}

TEST_F(ZoneCourseListTest, PanelGeometryAndHeightRule) {
    setScreenWidth(320);
    struct Case { int values; CGFloat blockHeight; };
    for (const auto& c : {Case{4, 66}, Case{5, 101}, Case{0, 31}}) {
        Json list = Json::array();
        for (int i = 0; i < c.values; ++i) list.push_back({{"name", "v" + std::to_string(i)}, {"value", std::to_string(i)}});
        auto panel = MainMoreView::create({0, 0, 320, 40});
        panel->setDataArray(Json::array({{{"name", "组"}, {"key", "k"}, {"checked", "none"}, {"list", list}}}));
        panel->reloadDataView();
        EXPECT_DOUBLE_EQ(panel->height, c.blockHeight + 10) << c.values;
        EXPECT_DOUBLE_EQ(panel->frame().size.height, 40) << c.values;   // 140 or less keeps the frame
        std::vector<std::shared_ptr<MoreButton>> buttons;
        for (const auto& block : panel->subviews())
            for (const auto& v : block->subviews())
                if (auto b = std::dynamic_pointer_cast<MoreButton>(v)) buttons.push_back(b);
        ASSERT_EQ(buttons.size(), static_cast<std::size_t>(c.values));
        const CGFloat xs[] = {25, 98, 172, 246};
        for (std::size_t j = 0; j < buttons.size(); ++j) {
            EXPECT_DOUBLE_EQ(buttons[j]->frame().origin.x, xs[j % 4]);
            EXPECT_DOUBLE_EQ(buttons[j]->frame().size.width, 67);
            EXPECT_DOUBLE_EQ(buttons[j]->frame().origin.y, static_cast<CGFloat>(j / 4) * 35 + 35);
            EXPECT_EQ(buttons[j]->tag, static_cast<NSInteger>(j) + 333);
            EXPECT_EQ(buttons[j]->backgroundColor(), UIColor::whiteColor());   // "none" matches no value
        }
    }
    // Two groups of 8 values: 101 + 4 + 101 = 206 > 150, so the frame grows to the content + 10.
    Json eight = Json::array();
    for (int i = 0; i < 8; ++i) eight.push_back({{"name", "v"}, {"value", std::to_string(i)}});
    auto tall = MainMoreView::create({0, 0, 320, 40});
    tall->setDataArray(Json::array({{{"name", "a"}, {"key", "a"}, {"list", eight}}, "not a group", {{"name", "b"}, {"key", "b"}, {"list", eight}}}));
    tall->reloadDataView();
    EXPECT_DOUBLE_EQ(tall->height, 101 + 4 + 101 + 10);
    EXPECT_DOUBLE_EQ(tall->frame().size.height, tall->height);
    EXPECT_EQ(tall->parameters.size(), 4u);
}

TEST_F(ZoneCourseListTest, PanelNotificationsSwipesAndFolding) {
    auto list = openClass();
    std::vector<Json> clicks;
    auto token = NSNotificationCenter::defaultCenter().addObserver(kMainMoreListButtonClicked, [&](const NSNotification& n) { clicks.push_back(n.userInfo()); });
    driver().find(NewMoreCourseIds::grid, list)->setContentOffset({0, -list->moreView_height});
    driver().runUntilIdle();
    auto green = valueButton(list, 0, "时事");
    ASSERT_TRUE(driver().tap(green));
    ASSERT_TRUE(driver().tap(green));   // again: stays green, posts again
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1]["smallDict"]["value"], "2");
    EXPECT_EQ(clicks[1]["bigDict"]["key"], "nature_id");
    EXPECT_EQ(green->backgroundColor(), MainMoreView::checkedColor());

    // Swipes: up runs block1 (the panel moves into the grid), left and right nothing.
    int downs = 0;
    list->moreView->block2 = [&] { ++downs; };
    for (auto direction : {UISwipeGestureRecognizerDirectionLeft, UISwipeGestureRecognizerDirectionRight}) {
        auto swipe = std::make_shared<UISwipeGestureRecognizer>();
        swipe->direction = direction;
        list->moreView->swipe(swipe);
    }
    EXPECT_EQ(downs, 0);
    auto down = std::make_shared<UISwipeGestureRecognizer>();
    down->direction = UISwipeGestureRecognizerDirectionDown;
    list->moreView->swipe(down);
    EXPECT_EQ(downs, 1);

    // Folding: a tap on the summary bar unfolds the panel with its fold button; the fold button
    // scrolls it away again and shows the bar.
    driver().find(NewMoreCourseIds::grid, list)->setContentOffset({0, 0});
    driver().runUntilIdle();
    ASSERT_FALSE(list->view2->isHidden());
    ASSERT_TRUE(driver().tap(list->arrowBtn2));
    driver().advance(1);
    EXPECT_DOUBLE_EQ(driver().find(NewMoreCourseIds::grid, list)->contentOffset().y, -list->moreView_height);
    EXPECT_TRUE(list->view2->isHidden());
    EXPECT_FALSE(list->moreView->arrowBtn->isHidden());
    screenshot("zone_course_list_unfolded");
    ASSERT_TRUE(driver().tap(list->moreView->arrowBtn));
    driver().advance(1);
    EXPECT_DOUBLE_EQ(driver().find(NewMoreCourseIds::grid, list)->contentOffset().y, 0);
    EXPECT_FALSE(list->view2->isHidden());
}

TEST_F(ZoneCourseListTest, AnEmptyCategoryReplyBuildsAnEmptyPanelAndAsksWithoutFilters) {
    auto list = openClass(Json::array(), classCourses(3));
    EXPECT_EQ(list->titles, "");
    const auto request = api().last("course_get_course_list");
    EXPECT_EQ(request.target.find("&&"), std::string::npos);
    EXPECT_EQ(request.query("pelmo"), "7");
    EXPECT_EQ(request.queryItems.size(), api().last("course_get_course_list").queryItems.size());
    expectReleasedAfterPop(list);
}

}  // namespace
