// The completion screen of a task material against the fake API server: title and grid
// heights, the two grids' opacity and badges, and what the head row and the members open.
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"
#include "src/groups/tasks/QMTaskCompleteTableViewCell.h"
#include "src/groups/tasks/QMTaskCompleteViewController.h"
#include "src/groups/api/QMTeamTaskCourseModel.h"
#include "src/groups/tasks/QMTeamTaskListCell.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMStudioScreens.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupTasksTestSupport.h"
#include "tests/src/groups/GroupsTestSupport.h"

using namespace GroupTasksFixtures;

class GroupTaskCompletionTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        registerStudioRoutes();   // courses open their material page
        copyAppImages();
        logIn("1001", false);
    }
    // Opens the screen for material "1" of task 88 with the given reply and waits for it.
    std::shared_ptr<QMTaskCompleteViewController> open(const Json& data, const Json& headChanges = Json::object(),
                                                       bool history = false) {
        api().onEnvelope(QMGroupEndpoints::finishTaskInfo, 1, "", data);
        auto screen = std::make_shared<QMTaskCompleteViewController>();
        screen->headModel = QMModelAdapter::modelOfClass<QMTeamTaskCourseModel>(courseJson("1", headChanges));
        screen->groupId = "501";
        screen->groupModel = QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson());
        screen->isHistory = history;
        pushScreen(screen);
        EXPECT_TRUE(waitForRequest("group_groupFinishTaskInfo"));
        driver().runUntilIdle();
        return screen;
    }
    CGFloat rowHeight(const std::shared_ptr<QMTaskCompleteViewController>& screen, NSInteger section) {
        return driver().find(QMTaskCompleteIds::table, screen)->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)).size.height;
    }
    std::shared_ptr<QMTaskCompleteTableViewCell> grid(const std::shared_ptr<QMTaskCompleteViewController>& screen, NSInteger section) {
        return std::dynamic_pointer_cast<QMTaskCompleteTableViewCell>(
            driver().find(QMTaskCompleteIds::table, screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
    }
    std::shared_ptr<QMTeamTypeCollectionViewCell> item(const std::string& nickname) {
        for (const auto& cell : driver().findAllOf<QMTeamTypeCollectionViewCell>()) {
            if (driver().find(QMTeamTypeCellIds::name, cell)->text() == nickname) return cell;
        }
        return nullptr;
    }
};

TEST_F(GroupTaskCompletionTest, TitleAndGridHeightsFollowTheTwoLists) {
    const struct {
        const char* name;
        int finished;
        int unfinished;
        const char* title;
        CGFloat finishedHeight;
        CGFloat unfinishedHeight;
    } cases[] = {
        {"nobody", 0, 0, "任务完成度(0/0)", 50, 50},
        {"five finished", 5, 0, "任务完成度(5/5)", 140, 50},
        {"six finished", 6, 1, "任务完成度(6/7)", 230, 140},
        {"three of ten", 3, 7, "任务完成度(3/10)", 140, 230},
    };
    for (const auto& c : cases) {
        auto screen = open(Json{{"finish", completionMembers(c.finished)}, {"unfinish", completionMembers(c.unfinished, 100)}});
        const auto sent = api().last(QMGroupEndpoints::finishTaskInfo);
        EXPECT_EQ(sent.method, "GET") << c.name;
        EXPECT_EQ(sent.param("group_id"), "501") << c.name;
        EXPECT_EQ(sent.param("task_id"), "88") << c.name;
        EXPECT_EQ(sent.param("course_id"), "71") << c.name;
        EXPECT_EQ(screen->title(), c.title) << c.name;
        EXPECT_EQ(rowHeight(screen, 0), 80) << c.name;
        EXPECT_EQ(rowHeight(screen, 1), c.finishedHeight) << c.name;
        EXPECT_EQ(rowHeight(screen, 2), c.unfinishedHeight) << c.name;
        EXPECT_TRUE(driver().findText("已完成 ( " + std::to_string(c.finished) + " )")) << c.name;
        EXPECT_TRUE(driver().findText("未完成 ( " + std::to_string(c.unfinished) + " )")) << c.name;
        if (c.finished == 3) screenshot("group_task_completion");
        navigation()->popToRootViewControllerAnimated(false);
        api().clearLog();
        expectReleasedAfterPop(screen);
    }
}

TEST_F(GroupTaskCompletionTest, GridsKeepTheirOpacityAndBadgesAfterReuse) {
    Json finished = completionMembers(3);
    finished[0]["dav"] = "认证";
    finished[0]["is_talent"] = 0;
    finished[1]["is_talent"] = 2;
    Json unfinished = completionMembers(4, 100);
    unfinished[0]["dav"] = "认证";
    unfinished[0]["is_talent"] = 2;
    auto screen = open(Json{{"finish", finished}, {"unfinish", unfinished}});
    screenshot("group_task_completion_badges");
    // A reload hands the grids' items out again; each is filled afresh.
    for (int pass = 0; pass < 2; ++pass) {
        const auto done = grid(screen, 1);
        const auto open = grid(screen, 2);
        ASSERT_TRUE(done && open);
        EXPECT_TRUE(done->isClear);
        EXPECT_FALSE(open->isClear);
        EXPECT_EQ(driver().find(QMTaskCompleteCellIds::members, done)->alpha(), 1.0);
        EXPECT_EQ(driver().find(QMTaskCompleteCellIds::members, open)->alpha(), 0.5);
        const struct {
            const char* nickname;
            CGFloat pictureAlpha;
            const char* badge;   // nullptr: hidden
        } items[] = {
            {"同学1", 1.0, "my_icon_authenticate_small"}, {"同学2", 1.0, "my_icon_master_big"}, {"同学3", 1.0, nullptr},
            {"同学100", 0.4, "my_icon_authenticate_small"}, {"同学101", 0.4, nullptr},
        };
        for (const auto& i : items) {
            auto cell = item(i.nickname);
            ASSERT_TRUE(cell) << i.nickname;
            EXPECT_EQ(driver().find(QMTeamTypeCellIds::picture, cell)->alpha(), i.pictureAlpha) << i.nickname;
            EXPECT_EQ(driver().find(QMTeamTypeCellIds::talentIcon, cell)->isHidden(), i.badge == nullptr) << i.nickname;
            if (i.badge) { EXPECT_EQ(driver().find(QMTeamTypeCellIds::talentIcon, cell)->image()->name(), i.badge) << i.nickname; }
            ASSERT_TRUE(driver().find(QMTeamTypeCellIds::picture, cell)->currentImage()) << i.nickname;
            EXPECT_EQ(driver().find(QMTeamTypeCellIds::picture, cell)->currentImage()->name(), "default_avatar") << i.nickname;
        }
        driver().find(QMTaskCompleteIds::table, screen)->reloadData();
        driver().runUntilIdle();
    }
    // After the reload a tap still opens the work of the member shown.
    ASSERT_TRUE(driver().tap(item("同学2")->imageView));
    driver().advance(1);
    auto work = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(work);
    EXPECT_EQ(work->dubbingID(), 902);
    EXPECT_EQ(work->fromPage, 3);
    EXPECT_EQ(navigation()->viewControllers().size(), 3u);
}

TEST_F(GroupTaskCompletionTest, UnfinishedMembersOpenTheirPersonalPages) {
    Json unfinished = completionMembers(2, 100);
    unfinished[1]["id"] = "1001";   // the viewer
    auto screen = open(Json{{"finish", Json::array()}, {"unfinish", unfinished}});
    ASSERT_TRUE(driver().tap(item("同学100")->imageView));
    driver().advance(1);
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "3100");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    // The viewer's own item opens nothing.
    ASSERT_TRUE(driver().tap(item("同学101")->imageView));
    driver().advance(1);
    EXPECT_EQ(top<QMTaskCompleteViewController>(), screen);
}

TEST_F(GroupTaskCompletionTest, TheHeadMaterialOpensTheWorkOrTheMaterialPage) {
    const struct {
        const char* name;
        Json head;
        bool history;
        long work;            // 0: the material page opens
        bool taskContext;
    } cases[] = {
        {"answered", {{"show_id", "88"}}, false, 88, false},
        {"not answered", {{"show_id", "0"}}, false, 0, true},
        {"from the history", Json::object(), true, 0, false},
    };
    for (const auto& c : cases) {
        auto screen = open(Json{{"finish", Json::array()}, {"unfinish", Json::array()}}, c.head, c.history);
        auto head = driver().findOf<QMTeamTaskListCell>();
        ASSERT_TRUE(head) << c.name;
        EXPECT_TRUE(head->isCompletePage) << c.name;
        EXPECT_TRUE(head->dubbedMember->isHidden()) << c.name;
        // An answered material lies under its done overlay, which acts the same.
        ASSERT_TRUE(driver().tap(driver().find(QMTeamTaskListCellIds::doneMark, head)->isHidden() ? driver().find(QMTeamTaskListCellIds::cover, head) : driver().find(QMTeamTaskListCellIds::doneMark, head))) << c.name;
        driver().advance(1);
        if (c.work) {
            auto work = top<QMDubbingCommentViewController>();
            ASSERT_TRUE(work) << c.name;
            EXPECT_EQ(work->dubbingID(), c.work) << c.name;
            EXPECT_EQ(work->fromPage, 3) << c.name;
        } else {
            auto material = top<QMDubbingPublicViewController>();
            ASSERT_TRUE(material) << c.name;
            EXPECT_EQ(material->courseId(), "71") << c.name;
            EXPECT_EQ(material->session.group != nullptr, c.taskContext) << c.name;
            if (material->session.group) {
                EXPECT_EQ(material->session.group->groupId, "501") << c.name;
                EXPECT_EQ(material->session.group->gotyeGroupId, "501") << c.name;
                EXPECT_EQ(material->session.group->taskID, "88") << c.name;
            }
        }
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(1);
        api().clearLog();
    }
}

TEST_F(GroupTaskCompletionTest, AFailedOrPartialReplyShowsWhatItCan) {
    // A failed request shows nothing at all.
    api().fail(QMGroupEndpoints::finishTaskInfo, 500);
    auto screen = std::make_shared<QMTaskCompleteViewController>();
    screen->headModel = QMModelAdapter::modelOfClass<QMTeamTaskCourseModel>(courseJson("1"));
    screen->groupId = "501";
    pushScreen(screen);
    ASSERT_TRUE(waitForRequest("group_groupFinishTaskInfo"));
    driver().advance(0.5);
    EXPECT_EQ(screen->title(), "任务完成度(0/0)");
    EXPECT_FALSE(driver().findText("网络异常，请检查网络后重试"));
    EXPECT_TRUE(screen->completeArray.empty() && screen->uncompleteArray.empty());
    navigation()->popToRootViewControllerAnimated(false);
    expectReleasedAfterPop(screen);
    api().clearFaults(QMGroupEndpoints::finishTaskInfo);

    // Without "finish" the unfinished members still show.
    auto partial = open(Json{{"unfinish", completionMembers(2, 100)}});
    EXPECT_EQ(partial->title(), "任务完成度(0/2)");
    EXPECT_TRUE(item("同学101"));
}

// Each list reads as a whole: one with a member that does not read lists nobody, the other list
// still shows; the reply's status is not looked at.
TEST_F(GroupTaskCompletionTest, EachListOfTheReplyReadsAsAWhole) {
    Json badMember = completionMembers(1, 50)[0];
    badMember["is_talent"] = Json::array({2});
    Json withBad = completionMembers(2);
    withBad.push_back(badMember);
    const struct {
        const char* name;
        Json reply;
        const char* title;
    } cases[] = {
        {"a finished member that does not read",
         Json{{"status", 1}, {"data", {{"finish", withBad}, {"unfinish", completionMembers(3, 100)}}}}, "任务完成度(0/3)"},
        {"a text among the unfinished",
         Json{{"status", 1}, {"data", {{"finish", completionMembers(2)}, {"unfinish", Json::array({"同学"})}}}}, "任务完成度(2/2)"},
        {"lists that are texts", Json{{"status", 1}, {"data", {{"finish", "2"}, {"unfinish", "3"}}}}, "任务完成度(0/0)"},
        {"a refused reply with its lists",
         Json{{"status", 0}, {"msg", "不对"}, {"data", {{"finish", completionMembers(1)}, {"unfinish", completionMembers(1, 100)}}}},
         "任务完成度(1/2)"},
        {"a reply that is no object", Json::array({completionMembers(2)}), "任务完成度(0/0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().on(QMGroupEndpoints::finishTaskInfo, c.reply);
        const auto before = api().count(QMGroupEndpoints::finishTaskInfo);
        auto screen = std::make_shared<QMTaskCompleteViewController>();
        screen->headModel = QMModelAdapter::modelOfClass<QMTeamTaskCourseModel>(courseJson("1"));
        screen->groupId = "501";
        pushScreen(screen);
        ASSERT_TRUE(waitForRequest("group_groupFinishTaskInfo", before + 1));
        ASSERT_TRUE(runUntil([&] { return screen->title() == c.title; })) << screen->title();
        driver().runUntilIdle();
        EXPECT_FALSE(driver().findText("不对"));
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(screen);
    }
}
