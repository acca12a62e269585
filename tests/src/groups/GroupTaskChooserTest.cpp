// Choosing a new task's materials: the source rows from "search_category_list" behind the two
// fixed ones, the screen each row and the search field open in picking mode, the next button
// counting the basket, the road to publishing, and the contest's roads back to its video list
// and its form.
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/activities/QMDCVideoListViewController.h"
#include "src/activities/contests/QMCreateUserDCViewController.h"
#include "src/albums/QMAlbumsScreens.h"
#include "src/albums/QMMyTeachingMaterialsViewController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/groups/tasks/QMAddTaskCommitViewController.h"
#include "src/groups/api/QMAddTaskModel.h"
#include "src/groups/tasks/QMAddTaskTableViewCell.h"
#include "src/groups/tasks/QMAddTaskTableViewController.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/home/QMHomeMoreCourseListViewController.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/profile/collection/QMMyCollectViewController.h"
#include "src/search/SearchResultViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
constexpr double CommonHintWait = 2.5;

Json categoriesJson() {
    return Json::array({Json{{"id", 7}, {"title", "热门专辑"}, {"type", "album"}, {"pic", "http://127.0.0.1:1/7.png"}},
                        Json{{"id", 8}, {"title", "动画电影"}, {"type", "course"}, {"pic", ""}},
                        Json{{"id", 9}, {"title", "以后再说"}, {"type", "lesson"}, {"pic", ""}}});
}

void putInBasket(int count, int first = 11) {
    for (int i = first; i < first + count; ++i) {
        auto row = std::make_shared<QMHomeCourseModel>();
        row->identifier = std::to_string(i);
        row->title = "课程" + row->identifier;
        QMSpecialTaskTools::addSpecialTask(row);
    }
}
}  // namespace

class GroupTaskChooserTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        registerAlbumsRoutes();
        copyAppImages();
        logIn("1001", false);
        QMSpecialTaskTools::clearSpecialTask();
        api().onEnvelope(QMGroupEndpoints::taskCategories, 1, "", categoriesJson());
    }
    void TearDown() override {
        QMSpecialTaskTools::clearSpecialTask();
        GroupsTest::TearDown();
    }
    std::shared_ptr<QMAddTaskTableViewController> openChooser(bool contest = false, bool fromNull = false) {
        auto chooser = std::make_shared<QMAddTaskTableViewController>();
        if (!contest) chooser->groupId = "501";
        chooser->addToDubCompetition = contest;
        chooser->fromNull = fromNull;
        const std::size_t asked = api().count(QMGroupEndpoints::taskCategories);
        pushScreen(chooser);
        EXPECT_TRUE(runUntil([&] { return api().count(QMGroupEndpoints::taskCategories) == asked + 1 && !isLoading(chooser); }));
        driver().advance(0.5);
        return chooser;
    }
    bool isLoading(const std::shared_ptr<QMAddTaskTableViewController>& chooser) {
        return chooser->detailDataModel.empty() && !hudShowing();
    }
    bool hudShowing() { return driver().findTextContaining(QMLocalization::stringForKey("HUDLoadFailed")) != nullptr; }
    std::vector<std::string> rowTitles(const std::shared_ptr<QMAddTaskTableViewController>& chooser) {
        std::vector<std::string> titles;
        for (NSInteger i = 0; i < driver().find(QMAddTaskTableIds::table, chooser)->numberOfRowsInSection(0); ++i) {
            auto cell = std::dynamic_pointer_cast<QMAddTaskTableViewCell>(
                driver().find(QMAddTaskTableIds::table, chooser)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(i, 0)));
            titles.push_back(cell ? driver().find(QMAddTaskCellIds::title, cell)->text() : "?");
        }
        return titles;
    }
    // The bar's back arrow (text-less over a base screen), which leaves through the top screen's
    // own way out.
    bool tapBackArrow() {
        auto arrow = navigation()->navigationBar()->backButton();
        return arrow && driver().tap(arrow);
    }
    void popSource() {
        navigation()->popViewControllerAnimated(false);
        driver().advance(1);
    }
    // Taps a row and comes back with the screen it pushed.
    template <class T> std::shared_ptr<T> tapRow(const std::string& title) {
        EXPECT_TRUE(driver().tapText(title)) << title;
        driver().advance(1);
        return top<T>();
    }
};

TEST_F(GroupTaskChooserTest, TheFixedRowsComeFirstThenTheServersCategories) {
    auto chooser = openChooser();
    EXPECT_EQ(api().last(QMGroupEndpoints::taskCategories).param("uid"), "1001");
    EXPECT_EQ(chooser->title(), "添加任务");
    EXPECT_EQ(rowTitles(chooser), (std::vector<std::string>{"我的收藏", "我的教材", "热门专辑", "动画电影", "以后再说"}));
    EXPECT_EQ(chooser->detailDataModel[0]->type, "my_collection");
    EXPECT_EQ(chooser->detailDataModel[0]->pic_url, "study_icon_collection");
    EXPECT_EQ(chooser->detailDataModel[1]->type, "my_album");
    EXPECT_EQ(chooser->detailDataModel[1]->pic_url, "study_icon_textbook");
    EXPECT_EQ(chooser->detailDataModel[2]->class_id, 7);
    EXPECT_EQ(driver().find(QMAddTaskTableIds::table, chooser)->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 60);
    EXPECT_EQ(driver().findOne(QMAddTaskTableIds::nextButton)->currentTitle(), "下一步（0/6）");
    EXPECT_FALSE(driver().findOne(QMAddTaskTableIds::nextButton)->isEnabled());
    screenshot("group_task_chooser");
}

TEST_F(GroupTaskChooserTest, ARepliesWithoutCategoriesAndFailuresShowWhatTheyCan) {
    // A refusal without a list still gives the fixed rows.
    api().onEnvelope(QMGroupEndpoints::taskCategories, 0, "稍后再试");
    auto refused = openChooser();
    EXPECT_EQ(rowTitles(refused), (std::vector<std::string>{"我的收藏", "我的教材"}));
    navigation()->popViewControllerAnimated(false);
    refused.reset();
    driver().advance(3);

    // A failed request: no rows at all, the failure hint, and the search field still works.
    api().fail(QMGroupEndpoints::taskCategories);
    auto chooser = std::make_shared<QMAddTaskTableViewController>();
    chooser->groupId = "501";
    pushScreen(chooser);
    ASSERT_TRUE(runUntil([&] { return hudShowing(); }));
    EXPECT_EQ(driver().find(QMAddTaskTableIds::table, chooser)->numberOfRowsInSection(0), 0);
    driver().advance(CommonHintWait);
    driver().tap(driver().find(QMAddTaskTableHeaderIds::searchBar, chooser)->searchField());
    driver().advance(1);
    auto search = top<SearchResultViewController>();
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->isAddTask);
    EXPECT_EQ(search->groupID, "501");
    EXPECT_FALSE(search->addToDubCompetition);
    EXPECT_FALSE(driver().find(QMAddTaskTableHeaderIds::searchBar, chooser)->searchField()->isFirstResponder());
}

TEST_F(GroupTaskChooserTest, EachRowOpensItsSourceInPickingMode) {
    for (bool contest : {false, true}) {
        SCOPED_TRACE(contest ? "contest" : "task");
        auto chooser = openChooser(contest);
        const std::string group = contest ? "" : "501";

        auto albums = tapRow<QMHomeMoreCourseListViewController>("热门专辑");
        ASSERT_TRUE(albums);
        EXPECT_EQ(albums->moreCourseType, 1);
        EXPECT_TRUE(albums->allowMultiAlbumSelectItem);
        EXPECT_FALSE(albums->allowMultiSelectItem);
        EXPECT_EQ(albums->title(), "热门专辑");
        EXPECT_EQ(albums->categoryId, "7");
        EXPECT_EQ(albums->currentLevel, 0);
        EXPECT_EQ(albums->groupID, group);
        EXPECT_EQ(albums->addToDubCompetition, contest);
        albums.reset();
        popSource();

        auto courses = tapRow<QMHomeMoreCourseListViewController>("动画电影");
        ASSERT_TRUE(courses);
        EXPECT_EQ(courses->moreCourseType, 0);
        EXPECT_TRUE(courses->allowMultiSelectItem);
        EXPECT_FALSE(courses->allowMultiAlbumSelectItem);
        EXPECT_EQ(courses->categoryId, "8");
        EXPECT_EQ(courses->groupID, group);
        EXPECT_EQ(courses->addToDubCompetition, contest);
        courses.reset();
        popSource();

        auto collection = tapRow<QMMyCollectViewController>("我的收藏");
        ASSERT_TRUE(collection);
        EXPECT_EQ(collection->CollectionEnterType, QMMyCollectViewController::kPicking);
        EXPECT_EQ(collection->groupID, group);
        EXPECT_EQ(collection->addToDubCompetition, contest);
        collection.reset();
        popSource();

        auto textbooks = tapRow<QMMyTeachingMaterialsViewController>("我的教材");
        ASSERT_TRUE(textbooks);
        EXPECT_TRUE(textbooks->addToGroupTask);
        EXPECT_EQ(textbooks->groupID, group);
        EXPECT_EQ(textbooks->addToDubCompetition, contest);
        textbooks.reset();
        popSource();

        // A row of a kind the chooser does not know opens nothing.
        ASSERT_TRUE(driver().tapText("以后再说"));
        driver().advance(1);
        EXPECT_EQ(topScreen(), chooser);
        EXPECT_FALSE(driver().find(QMAddTaskTableIds::table, chooser)->indexPathForSelectedRow());

        navigation()->popToRootViewControllerAnimated(false);
        chooser.reset();
        driver().advance(1);
    }
}

TEST_F(GroupTaskChooserTest, TheNextButtonCountsTheBasketAndLeadsToPublishing) {
    auto chooser = openChooser();
    // One material picked on a source screen shows on coming back.
    auto collection = tapRow<QMMyCollectViewController>("我的收藏");
    ASSERT_TRUE(collection);
    putInBasket(1);
    collection.reset();
    popSource();
    EXPECT_EQ(driver().findOne(QMAddTaskTableIds::nextButton)->currentTitle(), "下一步（1/6）");
    EXPECT_TRUE(driver().findOne(QMAddTaskTableIds::nextButton)->isEnabled());

    putInBasket(2, 12);
    chooser->updateNextButtonTitle();
    ASSERT_TRUE(driver().tapText("下一步（3/6）"));
    driver().advance(1);
    auto commit = top<QMAddTaskCommitViewController>();
    ASSERT_TRUE(commit);
    EXPECT_EQ(commit->groupid, "501");
    EXPECT_EQ(commit->taskMutableArray, QMSpecialTaskTools::specialTask());
    EXPECT_EQ(driver().find(QMAddTaskCommitIds::pictures, commit)->numberOfItemsInSection(0), 4);   // three and the add tile

    // A removal there is seen at once on the chooser's button.
    commit->removeCourseAtIndex(0);
    EXPECT_EQ(chooser->nextButton->currentTitle(), "下一步（2/6）");   // the covered chooser's bar is off the screen
    commit.reset();
    ASSERT_TRUE(tapBackArrow());
    driver().advance(1);
    EXPECT_EQ(topScreen(), chooser);
    EXPECT_EQ(driver().findOne(QMAddTaskTableIds::nextButton)->currentTitle(), "下一步（2/6）");
    expectReleasedAfterPop(chooser);
}

TEST_F(GroupTaskChooserTest, AContestPicksTenAndGoesBackToItsVideoList) {
    auto form = std::make_shared<QMCreateUserDCViewController>();
    pushScreen(form);
    auto videos = std::make_shared<QMDCVideoListViewController>();
    pushScreen(videos);
    QMSpecialTaskTools::setMaxAllowMultiSelectCount(10);
    auto chooser = openChooser(true);
    EXPECT_EQ(chooser->title(), "添加视频");
    EXPECT_EQ(driver().findOne(QMAddTaskTableIds::nextButton)->currentTitle(), "下一步（0/10）");
    EXPECT_FALSE(driver().findOne(QMAddTaskTableIds::nextButton)->isEnabled());

    putInBasket(2);
    chooser->updateNextButtonTitle();
    ASSERT_TRUE(driver().tapText("下一步（2/10）"));
    driver().advance(1);
    EXPECT_EQ(topScreen(), videos);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 2);

    // Opened by the add button, back is one step.
    auto again = openChooser(true);
    ASSERT_TRUE(tapBackArrow());
    driver().advance(1);
    EXPECT_EQ(topScreen(), videos);
    expectReleasedAfterPop(again);
    expectReleasedAfterPop(chooser);
}

TEST_F(GroupTaskChooserTest, FromAnEmptyContestListBackLandsOnTheForm) {
    auto form = std::make_shared<QMCreateUserDCViewController>();
    pushScreen(form);
    pushScreen(std::make_shared<QMDCVideoListViewController>());
    auto chooser = openChooser(true, true);
    ASSERT_TRUE(tapBackArrow());
    driver().advance(1);
    EXPECT_EQ(topScreen(), form);
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);   // the root and the form
    expectReleasedAfterPop(chooser);
}

TEST_F(GroupTaskChooserTest, AReplyAfterTheChooserClosedChangesNothing) {
    api().hold(QMGroupEndpoints::taskCategories);
    auto chooser = std::make_shared<QMAddTaskTableViewController>();
    chooser->groupId = "501";
    pushScreen(chooser);
    ASSERT_TRUE(runUntil([&] { return api().waiting(QMGroupEndpoints::taskCategories) == 1; }));
    std::weak_ptr<QMAddTaskTableViewController> weak = chooser;
    navigation()->popViewControllerAnimated(false);
    chooser.reset();
    driver().advance(1);
    EXPECT_TRUE(weak.expired());
    api().release(QMGroupEndpoints::taskCategories);
    ASSERT_TRUE(runUntil([&] { return api().waiting(QMGroupEndpoints::taskCategories) == 0; }));
    driver().advance(1);
}
