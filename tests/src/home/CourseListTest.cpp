// The course list against the fake API server: its requests by kind, the bar text and the
// request parameters from the category reply, paging, the filter sheet's marks, reset and
// changed flag, the analytics of the filter, and the pickers' basket, preview and next button.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/activities/QMDCVideoListViewController.h"
#include "src/albums/QMAlbumsScreens.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/groups/tasks/QMAddTaskCommitViewController.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/home/api/QMCourseTile.h"
#include "src/model/QMCategoryStyleModel.h"
#include "src/home/QMHomeMoreCourseListViewController.h"
#include "src/home/cells/QMHomeCourseCollectionViewCell.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/home/api/QMHomeMoreCourseService.h"
#include "src/home/courses/QMHomeMoreFilterViewController.h"
#include "src/home/courses/QMMoreCourseHeaderView.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "platform/core/NSNotificationCenter.h"
#include "src/model/QMSectionCategoryModel.h"
#include "src/media/QMLocalVideoPreviewViewController.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMStudioScreens.h"
#include "src/studio/api/QMStudioEndpoints.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json courseRows(int from, int count, bool albums = false) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", std::to_string(i)}, {"title", "Course " + std::to_string(i)}, {"album_title", "Album " + std::to_string(i)},
                        {"isalbum", albums ? 1 : 0}, {"views", 100 + i}, {"pic", ""}});
    return rows;
}

// Dimensions as the server sends them: a nature dimension choosing "时事", a level, a sort
// whose choice matches no option, and a "pelmo" dimension without a choice.
Json categories() {
    return Json::array({
        {{"name", "类型"}, {"key", "nature_id"}, {"checked", "2"},
         {"list", {{{"name", "全部"}, {"value", "0"}}, {{"name", "时事"}, {"value", "2"}}, {{"name", "演讲"}, {"value", "9"}}}}},
        {{"name", "难度"}, {"key", "level"}, {"checked", "1"}, {"list", {{{"name", "全部"}, {"value", ""}}, {{"name", "简单"}, {"value", "1"}}}}},
        {{"name", "排序"}, {"key", "sort"}, {"checked", "x"}, {"list", {{{"name", "最新"}, {"value", "new"}}, {{"name", "最热"}, {"value", "hot"}}}}},
        {{"name", "会员"}, {"key", "pelmo"}, {"list", {{{"name", "全部"}, {"value", "0"}}, {{"name", "会员"}, {"value", "1"}}}}},
    });
}

class CourseListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerAlbumsRoutes();
        registerGroupsRoutes();   // the task and contest pickers go on to their forms
        registerStudioRoutes();   // courses open their material page
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        QMSpecialTaskTools::clearSpecialTask();
    }
    void TearDown() override {
        QMSpecialTaskTools::clearSpecialTask();
        ScreenTest::TearDown();
    }
    // Opens a course list of category 7 at level 3 and waits for its first page.
    std::shared_ptr<QMHomeMoreCourseListViewController> openList(std::function<void(QMHomeMoreCourseListViewController&)> setUp = {},
                                                                 const Json& rows = courseRows(1, 20)) {
        api().onEnvelope(QMHomeEndpoints::categories, 1, "ok", categories());
        api().onEnvelope(QMHomeEndpoints::courseList, 1, "ok", rows);
        auto page = std::make_shared<QMHomeMoreCourseListViewController>(0);
        page->categoryId = "7";
        page->currentLevel = 3;
        page->setTitle("热门视频");
        if (setUp) setUp(*page);
        const auto before = api().count(QMHomeEndpoints::courseList);
        pushScreen(page);
        EXPECT_TRUE(waitForRequest("course_get_course_list", before + 1));
        EXPECT_TRUE(runUntil([&] { return !page->items.empty(); }));
        driver().runUntilIdle();
        driver().find(QMHomeMoreCourseListIds::grid, page)->layoutIfNeeded();
        return page;
    }
    std::shared_ptr<UICollectionViewCell> cellAt(const std::shared_ptr<QMHomeMoreCourseListViewController>& page, NSInteger item) {
        auto grid = driver().find(QMHomeMoreCourseListIds::grid, page);
        grid->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0), UICollectionViewScrollPositionTop, false);
        driver().runUntilIdle();
        grid->layoutIfNeeded();
        return grid->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
            out.push_back(e.name + (e.detail == "{}" ? "" : " " + e.detail));
        return out;
    }
    std::shared_ptr<QMHomeMoreFilterViewController> openSheet(const std::shared_ptr<QMHomeMoreCourseListViewController>& page) {
        EXPECT_TRUE(driver().tap(driver().find(QMHomeMoreCourseListIds::filterButton)));
        driver().advance(1);
        driver().runUntilIdle();
        return page->filterSheet;
    }
    void closeByStrip() {
        driver().tapAt({20, 400});
        driver().advance(1);
        driver().runUntilIdle();
    }
};

struct KindCase {
    long kind;
    std::vector<std::pair<std::string, std::string>> cates;   // query of "basic_cates"
    std::string listAPI;
};

TEST_F(CourseListTest, EachKindAsksItsCategoriesAndItsListAPI) {
    const std::vector<KindCase> cases = {
        {0, {{"type", "course"}, {"category_id", "7"}}, "course_get_course_list"},
        {1, {{"type", "album"}, {"album_class_id", "7"}}, "album_get_album_list"},
        {4, {}, "course_hotlist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        api().clearLog();
        QMHomeMoreCourseService::getCourseStyleCourseType(c.kind, "7", nullptr, nullptr);
        ASSERT_TRUE(waitForRequest("basic_cates"));
        const auto cates = api().last(QMHomeEndpoints::categories);
        for (const auto& [name, value] : c.cates) EXPECT_EQ(cates.query(name), value) << name;
        for (const char* absent : {"type", "category_id", "album_class_id"}) {
            bool expected = false;
            for (const auto& kv : c.cates) expected |= kv.first == absent;
            EXPECT_EQ(cates.hasQuery(absent), expected) << absent;
        }
        QMHomeMoreCourseService::getListWithParamsDic(Json{{"category_id", "7"}, {"rows", "20"}}, c.kind, nullptr, nullptr);
        ASSERT_TRUE(waitForRequest(c.listAPI));
        EXPECT_EQ(api().last(c.listAPI).query("category_id"), "7");
    }
    driver().runUntilIdle();
}

TEST_F(CourseListTest, TheCategoryReplySetsTheBarAndTheRequestAndLevelStaysOnlyInTheGroupPicker) {
    auto page = openList();
    // "排序" matches no option: no name, still between its separators; "level" is dropped.
    EXPECT_EQ(driver().find(QMHomeMoreCourseListIds::categoryLabel, page)->text(), "时事  •    •  ");
    ASSERT_EQ(page->categoryItems.size(), 3u);
    auto list = api().last(QMHomeEndpoints::courseList);
    EXPECT_EQ(list.query("category_id"), "7");
    EXPECT_EQ(list.query("rows"), "20");
    EXPECT_EQ(list.query("start"), "0");
    EXPECT_EQ(list.query("level"), "3");
    EXPECT_EQ(list.query("nature_id"), "2");
    EXPECT_EQ(list.query("sort"), "x");
    EXPECT_FALSE(list.hasQuery("pelmo"));   // a dimension without a choice removes the key
    EXPECT_EQ(page->items.size(), 20u);
    screenshot("course_list");
    expectReleasedAfterPop(page);

    auto picker = openList([](auto& p) {
        p.groupID = "g9";
        p.allowMultiSelectItem = true;
    });
    EXPECT_EQ(picker->categoryLabel->text(), "时事  •  简单  •    •  ");
    EXPECT_EQ(api().last(QMHomeEndpoints::courseList).query("level"), "1");
    expectReleasedAfterPop(picker);
}

TEST_F(CourseListTest, PagingKeepsRowsOnAnEmptyPageAndARefreshReplacesThem) {
    auto page = openList();
    api().onEnvelope(QMHomeEndpoints::courseList, 1, "没有更多了", Json::array());
    page->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->refreshFooter->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(api().last(QMHomeEndpoints::courseList).query("start"), "20");
    EXPECT_EQ(page->items.size(), 20u);
    EXPECT_TRUE(driver().findText("没有更多了"));

    // A full first page leaves more to load; a page shorter than the 20 asked for is the last,
    // and the footer under it says so instead of offering to load more.
    api().onEnvelope(QMHomeEndpoints::courseList, 1, "ok", courseRows(50, 20));
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 20 && !page->refreshHeader->isRefreshing(); }));
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::Idle);
    api().onEnvelope(QMHomeEndpoints::courseList, 1, "ok", courseRows(50, 3));
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 3; }));
    EXPECT_EQ(api().last(QMHomeEndpoints::courseList).query("start"), "0");
    EXPECT_EQ(api().last(QMHomeEndpoints::courseList).query("rows"), "20");
    EXPECT_EQ(page->start, 3);
    driver().runUntilIdle();
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::NoMoreData);
    EXPECT_TRUE(driver().isVisible(page->refreshFooter->stateLabel()));
    EXPECT_EQ(page->refreshFooter->stateLabel()->text(), "没有更多数据了");
    EXPECT_FALSE(driver().findText("上拉加载更多"));
    screenshot("more_courses_all_loaded");
    api().onEnvelope(QMHomeEndpoints::courseList, 1, "ok", Json::array());
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return !page->refreshHeader->isRefreshing(); }));
    driver().runUntilIdle();
    EXPECT_EQ(page->items.size(), 3u);

    // A refused first load empties the grid with the server's words; a failed one shows the
    // failed state, whose retry loads again.
    api().onEnvelope(QMHomeEndpoints::courseList, 0, "服务器忙", nullptr);
    page->start = 0;
    page->queryListData(false);
    ASSERT_TRUE(runUntil([&] { return page->items.empty(); }));
    EXPECT_TRUE(driver().findText("服务器忙"));
    api().fail(QMHomeEndpoints::courseList, 500);
    page->queryListData(false);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(page) == QMLoadingView::kStatusFailed; }));
    api().clearFaults(QMHomeEndpoints::courseList);
    api().onEnvelope(QMHomeEndpoints::courseList, 1, "ok", courseRows(1, 4));
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, page)));
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 4; }));
    driver().runUntilIdle();
    expectReleasedAfterPop(page);
}

TEST_F(CourseListTest, TheSheetMarksResetsAndReportsWhetherAnythingChanged) {
    auto page = openList([](auto& p) { p.mobTypeString = "home_hot_video_more"; });
    auto sheet = openSheet(page);
    ASSERT_TRUE(sheet);
    auto panel = sheet->categoryView();
    // The chosen entry is marked; a choice that matches nothing marks the first entry.
    EXPECT_EQ(panel->selectedIndexPaths,
              (std::vector<NSIndexPath>{NSIndexPath::indexPathForItem(1, 0), NSIndexPath::indexPathForItem(0, 1),
                                        NSIndexPath::indexPathForItem(0, 2)}));
    EXPECT_EQ(page->categoryItems[1]->categoryValue, "x");
    screenshot("course_list_filter_sheet");

    // Closing by the dimmed strip without a tap reports no change: nothing is asked again.
    auto requests = api().count(QMHomeEndpoints::courseList);
    closeByStrip();
    EXPECT_FALSE(page->filterSheet);
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMHomeEndpoints::courseList), requests);

    // A tap writes the entry into its dimension and reports it; a swipe on the strip keeps it.
    sheet = openSheet(page);
    ASSERT_TRUE(driver().tapText("演讲"));
    driver().runUntilIdle();
    EXPECT_TRUE(sheet->categoryView()->isChanged);
    EXPECT_EQ(page->categoryItems[0]->categoryValue, "9");
    EXPECT_EQ(page->categoryItems[0]->selectedName, "演讲");
    ASSERT_TRUE(driver().tapText("演讲"));   // the marked entry stays marked
    EXPECT_EQ(sheet->categoryView()->selectedIndexPaths[0], NSIndexPath::indexPathForItem(2, 0));
    driver().dragFrom({5, 400}, {200, 400}, 0.2);
    driver().advance(1);
    ASSERT_TRUE(waitForRequest("course_get_course_list", requests + 1));
    EXPECT_EQ(api().last(QMHomeEndpoints::courseList).query("nature_id"), "9");
    EXPECT_EQ(api().last(QMHomeEndpoints::courseList).query("start"), "0");
    ASSERT_TRUE(runUntil([&] { return driver().find(QMHomeMoreCourseListIds::categoryLabel, page)->text() == "演讲  •    •  "; }));

    // Reset marks every first entry and writes its value and name; done reports the change.
    sheet = openSheet(page);
    ASSERT_TRUE(driver().tapText("重置"));
    EXPECT_EQ(sheet->categoryView()->selectedIndexPaths,
              (std::vector<NSIndexPath>{NSIndexPath::indexPathForItem(0, 0), NSIndexPath::indexPathForItem(0, 1),
                                        NSIndexPath::indexPathForItem(0, 2)}));
    EXPECT_EQ(page->categoryItems[1]->categoryValue, "new");
    EXPECT_EQ(page->categoryItems[2]->categoryValue, "0");
    ASSERT_TRUE(driver().tapText("确定"));
    driver().advance(1);
    ASSERT_TRUE(waitForRequest("course_get_course_list", requests + 2));
    const auto list = api().last(QMHomeEndpoints::courseList);
    EXPECT_EQ(list.query("nature_id"), "0");
    EXPECT_EQ(list.query("sort"), "new");
    EXPECT_EQ(list.query("pelmo"), "0");
    ASSERT_TRUE(runUntil([&] { return driver().find(QMHomeMoreCourseListIds::categoryLabel, page)->text() == "全部  •  最新  •  全部"; }));
    const auto sent = events();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "home_video_course_7_filter"), 3);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), R"(home_hot_video_more3 {"clickword":"speech"})"), 2);
    driver().runUntilIdle();
    expectReleasedAfterPop(page);
}

struct OptionCase {
    std::string marker, key, caption, event;   // event "" when nothing is sent
};

TEST_F(CourseListTest, FilterOptionsAndTheFilterButtonSendTheirEvents) {
    const std::vector<OptionCase> options = {
        {"home_hot_video_more", "nature_id", "演讲", R"(home_hot_video_more3 {"clickword":"speech"})"},
        {"home_hot_video_more", "cate_id", "时事", R"(home_hot_video_more {"clickword":"current"})"},
        {"home_hot_video_more", "nature_id", "美音", R"(home_hot_video_more2 {"clickword":"america"})"},
        {"home_hot_video_more", "sort", "最新", R"(home_hot_video_more3 {"clickword":"new"})"},
        {"home_cartoon_more", "sort", "最热", R"(home_cartoon_more2 {"clickword":"hot"})"},
        {"home_song_learning_more", "sort", "最新", R"(home_song_learning_more {"clickword":"new"})"},
        {"home_song_learning_more", "sort", "最热", R"(home_song_learning_more2 {"clickword":"hot"})"},
        {"home_cartoonspecial_more", "cate_id", "欧美经典", R"(home_cartoonspecial_more {"clickword":"europeclassic"})"},
        {"home_alumb_course_more", "cate_id", "talk 秀", R"(home_alumb_course_more {"clickword":"talkshow"})"},
        {"home_classic_coruse_more", "nature_id", "新概念", R"(home_classic_coruse_more {"clickword":"xingainian"})"},
        {"home_cartoonspecial_more", "sort", "最新", ""},
        {"home_hot_video_more", "level", "简单", ""},
        {"home_hot_video_more", "nature_id", "不存在", ""},
        {"home_VIP_more", "cate_id", "全部", ""},
        {"", "cate_id", "全部", ""},
    };
    for (const auto& c : options) {
        SCOPED_TRACE(c.marker + " " + c.caption);
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        QMHomeMoreCourseListViewController list(0);
        list.mobTypeString = c.marker;
        auto style = QMModelAdapter::modelOfClass<QMCategoryStyleModel>(Json{{"name", c.caption}, {"value", "v"}});
        list.toMobMethodWithClikedButtonStyleModel(style, c.key);
        EXPECT_EQ(events(), c.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event});
    }

    struct ButtonCase {
        long kind;
        bool myAlbum;
        std::string group, marker;
        std::vector<std::string> events;
    };
    const std::vector<ButtonCase> buttons = {
        {1, true, "", "", {"home_video_my_course_7_filter"}},
        {1, false, "g9", "", {"add_task_video_album_7_filter"}},
        {0, false, "g9", "", {"add_task_video_course_7_filter"}},
        {0, false, "", "", {"home_video_course_7_filter"}},
        {1, false, "", "home_VIP_more", {"home_video_album_7_filter", R"(home_VIP_filter {"sectionID":"7"})"}},
    };
    for (const auto& c : buttons) {
        SCOPED_TRACE(c.events.front());
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        QMHomeMoreCourseListViewController list(c.kind);
        list.categoryId = "7";
        list.isAddToMyAlbum = c.myAlbum;
        list.groupID = c.group;
        list.mobTypeString = c.marker;
        list.sendFilterButtonEvents();
        EXPECT_EQ(events(), c.events);
    }
}

TEST_F(CourseListTest, TheTaskPickerHoldsTheBasketToItsLimitAndPreviewsClips) {
    for (int i = 1; i <= 6; ++i)
        QMSpecialTaskTools::addSpecialTask(QMModelAdapter::modelOfClass<QMHomeCourseModel>(courseRows(i, 1)[0]), "g9");
    auto page = openList([](auto& p) {
        p.groupID = "g9";
        p.allowMultiSelectItem = true;
    });
    ASSERT_TRUE(driver().find(QMHomeMoreCourseListIds::nextButton, page));
    EXPECT_EQ(driver().find(QMHomeMoreCourseListIds::nextButton, page)->currentTitle(), "下一步（6/6）");
    auto held = cellAt(page, 0);
    ASSERT_TRUE(held);
    EXPECT_TRUE(driver().find(QMCourseTileIds::checkButton, held)->isSelected());   // chosen earlier, shown checked
    auto seventh = cellAt(page, 6);
    ASSERT_TRUE(driver().tap(driver().find(QMCourseTileIds::checkButton, seventh)));
    EXPECT_FALSE(driver().find(QMCourseTileIds::checkButton, seventh)->isSelected());
    EXPECT_TRUE(driver().findText("一次任务最多只能选择6个课程"));
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 6);
    screenshot("course_list_task_picker");
    driver().advance(2.5);   // the hint goes

    held = cellAt(page, 0);
    ASSERT_TRUE(driver().tap(driver().find(QMCourseTileIds::checkButton, held)));
    EXPECT_EQ(driver().find(QMHomeMoreCourseListIds::nextButton, page)->currentTitle(), "下一步（5/6）");
    seventh = cellAt(page, 6);
    ASSERT_TRUE(driver().tap(driver().find(QMCourseTileIds::checkButton, seventh)));
    EXPECT_EQ(driver().find(QMHomeMoreCourseListIds::nextButton, page)->currentTitle(), "下一步（6/6）");
    EXPECT_TRUE(driver().find(QMHomeMoreCourseListIds::nextButton, page)->isEnabled());

    // A tap on a course previews its clip.
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "ok", Json{{"video", "http://127.0.0.1:9/clip.mp4"}});
    ASSERT_TRUE(driver().tap(driver().find(QMCourseTileIds::title, cellAt(page, 2))));
    ASSERT_TRUE(runUntil([&] { return top<QMLocalVideoPreviewViewController>() != nullptr; }));
    EXPECT_EQ(api().last(QMStudioEndpoints::courseDetail).query("course_id"), "3");
    EXPECT_EQ(top<QMLocalVideoPreviewViewController>()->remoteVideoPath, "http://127.0.0.1:9/clip.mp4");
    navigation()->popToViewController(page, false);
    driver().runUntilIdle();
    api().onEnvelope(QMStudioEndpoints::courseDetail, 0, "课程不存在", nullptr);
    ASSERT_TRUE(driver().tap(driver().find(QMCourseTileIds::title, cellAt(page, 2))));
    ASSERT_TRUE(runUntil([&] { return driver().findText("课程不存在") != nullptr; }));
    driver().advance(2.5);

    // Next opens the task's commit screen with the basket; a removal there reaches the list.
    ASSERT_TRUE(driver().tap(driver().find(QMHomeMoreCourseListIds::nextButton, page)));
    driver().runUntilIdle();
    auto commit = top<QMAddTaskCommitViewController>();
    ASSERT_TRUE(commit);
    EXPECT_EQ(commit->groupid, "g9");
    EXPECT_EQ(commit->taskMutableArray->size(), 6u);
    commit->refreshSelectedblock(commit->taskMutableArray->front());
    EXPECT_EQ(driver().find(QMHomeMoreCourseListIds::nextButton, page)->currentTitle(), "下一步（5/6）");
    commit.reset();
    navigation()->popToViewController(page, false);
    driver().runUntilIdle();
    expectReleasedAfterPop(page);
}

TEST_F(CourseListTest, TheContestPickerHintsItsLimitAndPopsBackToTheContestVideos) {
    for (int i = 1; i <= 6; ++i) QMSpecialTaskTools::addSpecialTask(QMModelAdapter::modelOfClass<QMHomeCourseModel>(courseRows(i, 1)[0]));
    auto videos = push<QMDCVideoListViewController>();
    auto page = openList([](auto& p) {
        p.allowMultiSelectItem = true;
        p.addToDubCompetition = true;
    });
    ASSERT_TRUE(driver().tap(driver().find(QMCourseTileIds::checkButton, cellAt(page, 7))));
    EXPECT_TRUE(driver().findText("最多只能选择6个视频"));
    driver().advance(2.5);
    ASSERT_TRUE(driver().tap(driver().find(QMHomeMoreCourseListIds::nextButton, page)));
    driver().advance(1);
    driver().runUntilIdle();
    EXPECT_EQ(top<QMDCVideoListViewController>(), videos);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 6);   // the basket stays for the contest
    page.reset();
    driver().advance(3);
}

TEST_F(CourseListTest, AlbumsOpenTheirScreenWithThePickersSettingsAndCoursesTheirMaterialPage) {
    api().onEnvelope(QMHomeEndpoints::categories, 1, "ok", Json::array());
    api().onEnvelope(QMHomeEndpoints::albumList, 1, "ok", courseRows(30, 2, true));
    auto page = std::make_shared<QMHomeMoreCourseListViewController>(1);
    page->allowMultiAlbumSelectItem = true;
    page->groupID = "g9";
    bool added = false;
    page->didAddToMyAlbumBlock = [&added](bool ok) { added = ok; };
    pushScreen(page);
    ASSERT_TRUE(runUntil([&] { return page->items.size() == 2; }));
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findAll(QMHomeMoreCourseListIds::nextButton, page->view()).empty());
    auto cell = cellAt(page, 0);
    EXPECT_TRUE(driver().find(QMCourseTileIds::checkButton, cell)->isHidden());
    // No categories: the filter button sends its event and opens nothing.
    ASSERT_TRUE(driver().tap(driver().find(QMHomeMoreCourseListIds::filterButton)));
    EXPECT_FALSE(page->filterSheet);
    ASSERT_TRUE(driver().tap(driver().find(QMCourseTileIds::title, cell)));
    driver().runUntilIdle();
    auto album = top<QMSpecialViewController>();
    ASSERT_TRUE(album);
    EXPECT_EQ(album->album_id(), "30");
    // The album page clears the title it was given and shows the album's own once scrolled.
    EXPECT_EQ(album->title(), "");
    EXPECT_TRUE(album->allowMultiAlbumSelectItem);
    EXPECT_EQ(album->groupID, "g9");
    album->didAddToMyAlbumBlock(true);
    EXPECT_TRUE(added);
    album.reset();
    navigation()->popToViewController(page, false);
    driver().runUntilIdle();
    expectReleasedAfterPop(page);

    auto courses = openList();
    ASSERT_TRUE(driver().tap(driver().find(QMCourseTileIds::title, cellAt(courses, 1))));
    driver().runUntilIdle();
    auto material = top<QMDubbingPublicViewController>();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->courseId(), "2");
    material.reset();
    navigation()->popToViewController(courses, false);
    driver().runUntilIdle();
    expectReleasedAfterPop(courses);
}

struct HeaderReport : moreDelegate {
    std::vector<std::string> pieces;
    void getCheckedWithpamaters(const Json&, const std::vector<std::string>& p) override { pieces = p; }
};

TEST_F(CourseListTest, TheInlineHeaderLaysOutRowsOfFourAndMarksTheTappedOption) {
    std::vector<std::shared_ptr<QMSectionCategoryModel>> groups;
    Json nature = categories()[0];
    nature["list"].push_back({{"name", "电影"}, {"value", "4"}});
    nature["list"].push_back({{"name", "美剧"}, {"value", "5"}});
    groups.push_back(QMModelAdapter::modelOfClass<QMSectionCategoryModel>(nature));   // five options: two rows
    groups.push_back(QMModelAdapter::modelOfClass<QMSectionCategoryModel>(categories()[2]));
    auto header = QMMoreCourseHeaderView::create({0, 64, 375, 300}, groups, true);
    auto report = std::make_shared<HeaderReport>();
    header->moredelegate = report;
    std::size_t firsts = 0;
    header->categoryButtonBlock = [&](const std::vector<std::shared_ptr<MoreButton>>& buttons) { firsts = buttons.size(); };
    std::shared_ptr<MoreButton> clicked;
    header->clickCategoryButtonBlock = [&](const std::shared_ptr<MoreButton>& b) { clicked = b; };
    int searches = 0;
    header->searchBarClickedBlock = [&] { ++searches; };
    top()->view()->addSubview(header);
    header->reloadDataView();
    // Search bar 40, first block 2 rows (101 high), next block from 40 + 105, 1 row (66 high), arrow 10.
    EXPECT_DOUBLE_EQ(header->getHeaderViewHeight(), 221);
    EXPECT_EQ(report->pieces, (std::vector<std::string>{"nature_id", "2", "sort", "x"}));
    EXPECT_EQ(firsts, 2u);
    auto chosen = std::dynamic_pointer_cast<MoreButton>(header->viewWithTag(11));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->currentTitle(), "时事");
    EXPECT_EQ(chosen->backgroundColor(), QMStyleSheet::currentStyleSheet()->colorOfMainTint);
    auto fifth = std::dynamic_pointer_cast<MoreButton>(header->viewWithTag(14));
    ASSERT_TRUE(fifth);
    EXPECT_DOUBLE_EQ(fifth->frame().origin.y, 70);   // second row
    EXPECT_DOUBLE_EQ(fifth->frame().origin.x, 25);
    screenshot("course_inline_header");
    ASSERT_TRUE(driver().tap(fifth));
    EXPECT_EQ(clicked, fifth);
    EXPECT_EQ(fifth->backgroundColor(), QMStyleSheet::currentStyleSheet()->colorOfMainTint);
    EXPECT_EQ(chosen->backgroundColor(), UIColor::whiteColor());
    EXPECT_EQ(fifth->levelString, "nature_id");
    EXPECT_FALSE(header->searchBarShouldBeginEditing(*header->searchBar));
    EXPECT_EQ(searches, 1);
    int arrows = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver("notice_arrowUp", [&](const NSNotification&) { ++arrows; });
    header->arrowUpBtnTap();
    EXPECT_EQ(arrows, 1);
    header->removeFromSuperview();
}

}  // namespace
