// My textbooks against the fake API server: the shelf's pages and states, editing with its
// bar, set-as-learning and removal (with a refused or failed call, and a reload while a removal
// is out), the picker mode and the road of adding an album.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/home/QMHomeScreens.h"
#include "src/albums/api/QMMyTeachingMaterialService.h"
#include "src/albums/QMMyTeachingMaterialsViewController.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/home/QMHomeMoreCourseListViewController.h"
#include "src/home/api/QMCourseTile.h"
#include "src/model/QMHomeCourseModel.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json shelf(int from, int count, int learning = -1) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", std::to_string(100 + i)}, {"album_title", "教材" + std::to_string(i)}, {"is_learn", i == learning ? 1 : 0},
                        {"pic", ""}, {"views", 300 + i}, {"isalbum", 1}});
    return rows;
}

class MyTextbooksTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        copyAppImages();
        registerHomeRoutes();   // the add button opens the list of albums
        logIn();
    }
    std::shared_ptr<QMMyTeachingMaterialsViewController> openShelf(const Json& firstPage = shelf(0, 6, 2),
                                                                   std::function<void(QMMyTeachingMaterialsViewController&)> setUp = {}) {
        api().onEnvelope("myalbum_list", 1, "ok", firstPage);
        auto screen = std::make_shared<QMMyTeachingMaterialsViewController>();
        screen->categoryId = "9";
        if (setUp) setUp(*screen);
        const auto before = api().count("myalbum_list");
        pushScreen(screen);
        EXPECT_TRUE(waitForRequest("myalbum_list", before + 1));
        EXPECT_TRUE(runUntil([&] { return shownLoadingStatus(screen) != QMLoadingView::kStatusLoading; }));
        driver().runUntilIdle();
        driver().find(QMMyTeachingMaterialsIds::grid, screen)->layoutIfNeeded();
        return screen;
    }
    // A view of the tile at `item`, found by its identifier.
    template <class View>
    std::shared_ptr<View> tilePart(const std::shared_ptr<QMMyTeachingMaterialsViewController>& screen, NSInteger item,
                                   const UIViewId<View>& id) {
        auto grid = driver().find(QMMyTeachingMaterialsIds::grid, screen);
        grid->layoutIfNeeded();
        auto cell = grid->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
        EXPECT_TRUE(cell) << "no tile at " << item;
        return cell ? driver().find(id, cell) : nullptr;
    }
    void check(const std::shared_ptr<QMMyTeachingMaterialsViewController>& screen, NSInteger item) {
        auto box = tilePart(screen, item, QMCourseTileIds::checkButton);
        ASSERT_TRUE(box);
        ASSERT_TRUE(driver().tap(box));
        driver().runUntilIdle();
    }
    std::vector<std::string> ids(const std::shared_ptr<QMMyTeachingMaterialsViewController>& screen) {
        std::vector<std::string> out;
        for (const auto& album : screen->items) out.push_back(album->identifier);
        return out;
    }
    std::vector<long> marks(const std::shared_ptr<QMMyTeachingMaterialsViewController>& screen) {
        std::vector<long> out;
        for (const auto& album : screen->items) out.push_back(album->isLearn);
        return out;
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) out.push_back(e.name);
        return out;
    }
};

TEST_F(MyTextbooksTest, ServiceRequestsAsOneTable) {
    struct Case {
        const char* api;
        const char* method;
        std::function<void()> send;
        std::vector<std::pair<std::string, std::string>> params;
    };
    const std::vector<Case> cases = {
        {"myalbum_list", "GET", [] { QMMyTeachingMaterialService::getMyAlbumListStrart(40, nullptr, nullptr); }, {{"start", "40"}, {"rows", "20"}}},
        {"myalbum_add", "POST", [] { QMMyTeachingMaterialService::addMyAlbum("12", nullptr, nullptr); }, {{"album_id", "12"}}},
        {"myalbum_setlearn", "POST", [] { QMMyTeachingMaterialService::setMyAlbumIsLearning("7", nullptr, nullptr); }, {{"album_id", "7"}}},
        {"myalbum_remove", "POST", [] { QMMyTeachingMaterialService::removeMyAlbum(QMMyTeachingMaterialsViewController::removalIdsText({"12", "7"}), nullptr, nullptr); },
         {{"album_id", "12, 7, "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        api().onEnvelope(c.api, 1, "ok", nullptr);
        c.send();
        ASSERT_TRUE(waitForRequest(c.api));
        const auto request = api().last(c.api);
        EXPECT_EQ(request.method, c.method);
        for (const auto& [name, value] : c.params) EXPECT_EQ(request.param(name), value) << name;
    }
}

TEST_F(MyTextbooksTest, PagesFromStartAndTheEmptyAndFailedStates) {
    auto screen = openShelf(shelf(0, 20, 2));
    EXPECT_EQ(api().last("myalbum_list").query("start"), "0");
    EXPECT_EQ(screen->items.size(), 20u);
    EXPECT_EQ(screen->start, 20);
    EXPECT_FALSE(shownLoading(screen));
    EXPECT_EQ(screen->title(), "我的教材");
    auto learningMark = tilePart(screen, 2, QMCourseTileIds::mark);
    ASSERT_TRUE(learningMark);
    EXPECT_FALSE(learningMark->isHidden());
    EXPECT_EQ(learningMark->text(), " 正在学习 ");
    EXPECT_EQ(tilePart(screen, 2, QMCourseTileIds::title)->text(), "教材2");
    EXPECT_TRUE(tilePart(screen, 1, QMCourseTileIds::mark)->isHidden());
    EXPECT_TRUE(tilePart(screen, 1, QMCourseTileIds::checkButton)->isHidden());
    // Item size from the screen width: floor((375 - 1) / 2) - 1 = 186 wide.
    EXPECT_DOUBLE_EQ(screen->flowLayout->itemSize.width, 186);
    EXPECT_DOUBLE_EQ(screen->flowLayout->itemSize.height, 186 * 0.53125 + 45);
    screenshot("my_textbooks");

    // Load-more continues from start; an empty page keeps the list and hides the footer.
    api().onEnvelope("myalbum_list", 1, "ok", Json::array());
    screen->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("myalbum_list", 2));
    ASSERT_TRUE(runUntil([&] { return screen->refreshFooter->isHidden(); }));
    EXPECT_EQ(api().last("myalbum_list").query("start"), "20");
    EXPECT_EQ(screen->items.size(), 20u);
    EXPECT_FALSE(shownLoading(screen));

    // Pull-down from the top: a refused reply at offset 0 shows the hint and the empty shelf.
    api().onEnvelope("myalbum_list", 0, "稍后再试", nullptr);
    screen->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("myalbum_list", 3));
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(screen) == QMLoadingView::kStatusEmpty; }));
    EXPECT_EQ(api().last("myalbum_list").query("start"), "0");
    EXPECT_TRUE(driver().findText("你还没有添加教材"));
}

TEST_F(MyTextbooksTest, AnEmptyFirstPageAndAFailedFirstLoadWithItsRetry) {
    auto empty = openShelf(Json::array());
    EXPECT_EQ(shownLoadingStatus(empty), QMLoadingView::kStatusEmpty);
    ASSERT_TRUE(shownLoading(empty));
    EXPECT_EQ(shownLoading(empty)->title(), std::optional<std::string>("你还没有添加教材"));
    ASSERT_TRUE(shownLoading(empty)->image());
    EXPECT_EQ(shownLoading(empty)->image()->name(), "home_img_textbook_bg");
    EXPECT_TRUE(shownLoading(empty)->buttonHidden());
    EXPECT_TRUE(empty->refreshFooter->isHidden());
    expectReleasedAfterPop(empty);

    // A refused first load: the failed state with the server's words; its retry asks again.
    api().onEnvelope("myalbum_list", 0, "教材服务维护中", nullptr);
    auto screen = std::make_shared<QMMyTeachingMaterialsViewController>();
    pushScreen(screen);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(screen) == QMLoadingView::kStatusFailed; }));
    EXPECT_EQ(driver().find(QMLoadingViewIds::loading, screen)->title(), std::optional<std::string>("教材服务维护中"));
    api().fail("myalbum_list", 500);
    const auto before = api().count("myalbum_list");
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, screen)));
    ASSERT_TRUE(waitForRequest("myalbum_list", before + 1));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络不给力，啥都刷不出来呢～") != nullptr; }));
    api().clearFaults("myalbum_list");
    api().onEnvelope("myalbum_list", 1, "ok", shelf(0, 3));
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, screen)));
    ASSERT_TRUE(runUntil([&] { return screen->items.size() == 3; }));
    EXPECT_FALSE(shownLoading(screen));
}

TEST_F(MyTextbooksTest, TheEditingBarFollowsTheCheckedCells) {
    auto screen = openShelf();
    EXPECT_TRUE(driver().find(QMMyTeachingMaterialsIds::bottomBar, screen)->isHidden());
    ASSERT_TRUE(driver().tap(driver().find(QMMyTeachingMaterialsIds::editButton)));
    driver().runUntilIdle();
    EXPECT_TRUE(screen->isMultiSelectStatus);
    EXPECT_TRUE(driver().find(QMMyTeachingMaterialsIds::addButton)->isHidden());
    EXPECT_EQ(driver().find(QMMyTeachingMaterialsIds::editButton)->titleForState(UIControlStateNormal), std::optional<std::string>("取消"));
    EXPECT_FALSE(driver().find(QMMyTeachingMaterialsIds::bottomBar, screen)->isHidden());
    EXPECT_DOUBLE_EQ(driver().find(QMMyTeachingMaterialsIds::bottomBar, screen)->frame().size.height, 45);
    EXPECT_FALSE(driver().find(QMMyTeachingMaterialsIds::setStudyButton)->isEnabled());
    EXPECT_FALSE(driver().find(QMMyTeachingMaterialsIds::deleteButton)->isEnabled());
    EXPECT_EQ(driver().find(QMMyTeachingMaterialsIds::deleteButton)->titleForState(UIControlStateNormal), std::optional<std::string>("移除（0）"));
    EXPECT_FALSE(tilePart(screen, 0, QMCourseTileIds::checkButton)->isHidden());

    struct Step { NSInteger item; bool study; bool remove; const char* title; };
    // One checked: learning allowed; two: not; back to the learning one alone: not either.
    for (const auto& s : {Step{0, true, true, "移除（1）"}, Step{3, false, true, "移除（2）"}}) {
        check(screen, s.item);
        EXPECT_EQ(driver().find(QMMyTeachingMaterialsIds::setStudyButton)->isEnabled(), s.study) << s.item;
        EXPECT_EQ(driver().find(QMMyTeachingMaterialsIds::deleteButton)->isEnabled(), s.remove) << s.item;
        EXPECT_EQ(driver().find(QMMyTeachingMaterialsIds::deleteButton)->titleForState(UIControlStateNormal), std::optional<std::string>(s.title));
    }
    check(screen, 0);   // unchecks
    check(screen, 3);
    EXPECT_FALSE(driver().find(QMMyTeachingMaterialsIds::setStudyButton)->isEnabled());
    EXPECT_FALSE(driver().find(QMMyTeachingMaterialsIds::deleteButton)->isEnabled());
    check(screen, 2);   // the one being learned
    EXPECT_FALSE(driver().find(QMMyTeachingMaterialsIds::setStudyButton)->isEnabled());
    EXPECT_TRUE(driver().find(QMMyTeachingMaterialsIds::deleteButton)->isEnabled());
    check(screen, 2);
    check(screen, 4);
    EXPECT_TRUE(driver().find(QMMyTeachingMaterialsIds::setStudyButton)->isEnabled());
    screenshot("my_textbooks_editing");

    // Leaving by "取消" unchecks everything and hides the bar.
    ASSERT_TRUE(driver().tap(driver().find(QMMyTeachingMaterialsIds::editButton)));
    driver().runUntilIdle();
    EXPECT_FALSE(screen->isMultiSelectStatus);
    EXPECT_TRUE(driver().find(QMMyTeachingMaterialsIds::bottomBar, screen)->isHidden());
    EXPECT_FALSE(driver().find(QMMyTeachingMaterialsIds::addButton)->isHidden());
    for (const auto& album : screen->items) EXPECT_FALSE(album->isSelected);
    EXPECT_TRUE(tilePart(screen, 0, QMCourseTileIds::checkButton)->isHidden());
    EXPECT_EQ(events(), (std::vector<std::string>{"home_my_course_edit", "home_my_course_edit"}));
}

TEST_F(MyTextbooksTest, SetAsLearningMovesTheMarkAndARefusedOrFailedCallPutsTheMarksBack) {
    auto screen = openShelf();
    ASSERT_TRUE(driver().tap(driver().find(QMMyTeachingMaterialsIds::editButton)));
    check(screen, 4);
    const std::vector<long> before = {0, 0, 1, 0, 0, 0};
    ASSERT_EQ(marks(screen), before);

    struct Case { const char* name; bool refused; };
    for (const auto& c : {Case{"refused", true}, Case{"failed", false}}) {
        SCOPED_TRACE(c.name);
        if (c.refused) api().onEnvelope("myalbum_setlearn", 0, "设置失败", nullptr);
        else api().fail("myalbum_setlearn", 500);
        const auto sent = api().count("myalbum_setlearn");
        api().hold("myalbum_setlearn");
        ASSERT_TRUE(driver().tap(driver().find(QMMyTeachingMaterialsIds::setStudyButton)));
        ASSERT_TRUE(waitForRequest("myalbum_setlearn", sent + 1));
        EXPECT_EQ(marks(screen), (std::vector<long>{0, 0, 0, 0, 1, 0}));   // shown at once
        api().release("myalbum_setlearn");
        ASSERT_TRUE(runUntil([&] { return marks(screen) == before; }));
        EXPECT_EQ(api().last("myalbum_setlearn").param("album_id"), "104");
        driver().runUntilIdle();
        EXPECT_FALSE(tilePart(screen, 2, QMCourseTileIds::mark)->isHidden());
        EXPECT_TRUE(tilePart(screen, 4, QMCourseTileIds::mark)->isHidden());
        EXPECT_TRUE(driver().findText(c.refused ? "设置失败" : "加载失败"));
        api().clearFaults("myalbum_setlearn");
        driver().advance(2.1);
    }

    api().onEnvelope("myalbum_setlearn", 1, "设置成功", nullptr);
    ASSERT_TRUE(driver().tap(driver().find(QMMyTeachingMaterialsIds::setStudyButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("设置成功") != nullptr; }));
    EXPECT_EQ(marks(screen), (std::vector<long>{0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(tilePart(screen, 4, QMCourseTileIds::mark)->text(), " 正在学习 ");
    EXPECT_TRUE(screen->isMultiSelectStatus);   // editing stays on
    EXPECT_EQ(screen->selectedIndexPaths.size(), 1u);
}

TEST_F(MyTextbooksTest, RemovalSendsTheIdsInCheckingOrderAndDropsThoseIdsEvenAfterAReload) {
    auto screen = openShelf();
    ASSERT_TRUE(driver().tap(driver().find(QMMyTeachingMaterialsIds::editButton)));
    check(screen, 3);
    check(screen, 1);

    // A refused removal keeps everything and stays in editing.
    api().onEnvelope("myalbum_remove", 0, "移除失败", nullptr);
    ASSERT_TRUE(driver().tap(driver().find(QMMyTeachingMaterialsIds::deleteButton)));
    ASSERT_TRUE(waitForRequest("myalbum_remove"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("移除失败") != nullptr; }));
    EXPECT_EQ(api().last("myalbum_remove").param("album_id"), "103, 101, ");
    EXPECT_EQ(screen->items.size(), 6u);
    EXPECT_TRUE(screen->isMultiSelectStatus);

    // While the removal is out the shelf reloads (an album was added elsewhere) and the rows
    // move; the accepted removal still drops 103 and 101 and nothing else.
    driver().advance(2.1);   // the hint goes
    api().onEnvelope("myalbum_remove", 1, "已移除", nullptr);
    api().hold("myalbum_remove");
    ASSERT_TRUE(driver().tap(driver().find(QMMyTeachingMaterialsIds::deleteButton)));
    ASSERT_TRUE(waitForRequest("myalbum_remove", 2));
    Json reloaded = Json::array({{{"id", "150"}, {"album_title", "新教材"}, {"is_learn", 0}}});
    for (const auto& row : shelf(0, 6, 2)) reloaded.push_back(row);
    api().onEnvelope("myalbum_list", 1, "ok", reloaded);
    NSNotificationCenter::defaultCenter().post(kQMHomeMyAlblumDidAddSuccessNotification);
    ASSERT_TRUE(waitForRequest("myalbum_list", 2));
    ASSERT_TRUE(runUntil([&] { return screen->items.size() == 7; }));
    api().release("myalbum_remove");
    ASSERT_TRUE(runUntil([&] { return !screen->isMultiSelectStatus; }));
    EXPECT_EQ(ids(screen), (std::vector<std::string>{"150", "100", "102", "104", "105"}));
    EXPECT_EQ(screen->start, 7);   // removal leaves the paging offset alone
    EXPECT_TRUE(driver().find(QMMyTeachingMaterialsIds::bottomBar, screen)->isHidden());
    EXPECT_EQ(events(), (std::vector<std::string>{"home_my_course_edit", "home_my_course_edit_remove", "home_my_course_edit_remove"}));

    // Removing every held album leaves an empty grid without the empty state.
    driver().advance(2.1);
    ASSERT_TRUE(driver().tap(driver().find(QMMyTeachingMaterialsIds::editButton)));
    for (NSInteger i = 0; i < 5; ++i) check(screen, i);
    ASSERT_TRUE(driver().tap(driver().find(QMMyTeachingMaterialsIds::deleteButton)));
    ASSERT_TRUE(runUntil([&] { return screen->items.empty(); }));
    EXPECT_FALSE(shownLoading(screen));
}

TEST_F(MyTextbooksTest, PickerModeHasNoButtonsAndOpensTheAlbumInMultiSelect) {
    auto screen = openShelf(shelf(0, 4), [](auto& s) {
        s.addToGroupTask = true;
        s.groupID = "88";
        s.addToDubCompetition = true;
    });
    EXPECT_TRUE(driver().find(QMMyTeachingMaterialsIds::addButton)->isHidden());
    EXPECT_TRUE(driver().find(QMMyTeachingMaterialsIds::editButton)->isHidden());
    api().onEnvelope("album_detail", 1, "ok", Json{{"id", "101"}, {"album_title", "教材1"}});
    api().onEnvelope("album_course_list", 1, "ok", Json::array());
    ASSERT_TRUE(driver().tap(tilePart(screen, 1, QMCourseTileIds::title)));
    driver().runUntilIdle();
    auto album = top<QMSpecialViewController>();
    ASSERT_TRUE(album);
    EXPECT_EQ(album->album_id(), "101");
    EXPECT_TRUE(album->allowMultiAlbumSelectItem);
    EXPECT_EQ(album->groupID, "88");
    EXPECT_TRUE(album->isFromMyAlbum);
    EXPECT_TRUE(album->addToDubCompetition);
    EXPECT_FALSE(album->previewVideoWhenEditing);
}

TEST_F(MyTextbooksTest, AddingAnAlbumReloadsFromTheTopAndComesBackToTheShelf) {
    auto screen = openShelf();
    api().onEnvelope("basic_cates", 1, "ok", Json::array());
    api().onEnvelope("album_get_album_list", 1, "ok", Json::array());
    ASSERT_TRUE(driver().tap(driver().find(QMMyTeachingMaterialsIds::addButton)));
    driver().runUntilIdle();
    auto list = top<QMHomeMoreCourseListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "选择教材");
    EXPECT_TRUE(list->isAddToMyAlbum);
    EXPECT_EQ(list->categoryId, "9");
    EXPECT_EQ(list->moreCourseType, 1);
    EXPECT_EQ(list->currentLevel, 0);
    ASSERT_TRUE(list->didAddToMyAlbumBlock);

    // The album page's add posts the notification and runs the block.
    auto album = std::make_shared<QMSpecialViewController>();
    album->setAlbum_id("150");
    album->isAddToMyAlbum = true;
    album->didAddToMyAlbumBlock = list->didAddToMyAlbumBlock;
    api().onEnvelope("album_detail", 1, "ok", Json{{"id", "150"}, {"album_title", "新教材"}});
    api().onEnvelope("album_course_list", 1, "ok", Json::array());
    pushScreen(album);
    // The page is busy (its HUD over it) until its detail is in: the user taps after that. (The
    // page starts with an empty detail, so waiting for any detail waited for nothing, and an
    // optimised build tapped into the HUD.)
    ASSERT_TRUE(runUntil([&] { return album->specialDetailData && album->specialDetailData->identifier == "150"; }));
    api().onEnvelope("myalbum_add", 1, "添加成功", nullptr);
    Json reloaded = shelf(0, 6, 2);
    reloaded.push_back({{"id", "150"}, {"album_title", "新教材"}});
    api().onEnvelope("myalbum_list", 1, "ok", reloaded);
    const auto lists = api().count("myalbum_list");
    ASSERT_TRUE(driver().tap(album->nextButton));
    ASSERT_TRUE(waitForRequest("myalbum_add"));
    ASSERT_TRUE(waitForRequest("myalbum_list", lists + 1));
    EXPECT_EQ(api().last("myalbum_add").param("album_id"), "150");
    EXPECT_EQ(api().last("myalbum_list").query("start"), "0");
    ASSERT_TRUE(runUntil([&] { return screen->items.size() == 7; }));
    driver().advance(1);
    driver().runUntilIdle();
    EXPECT_EQ(top<QMMyTeachingMaterialsViewController>(), screen);
    list.reset();
    album.reset();
    EXPECT_EQ(events(), (std::vector<std::string>{"home_my_course_add"}));
    expectReleasedAfterPop(screen);
}

}  // namespace
