// The tasks tab of a group's main page against the fake API server, for the leader, an
// administrator and a member: the add bar, delete buttons and empty views, the countdown,
// paging, deleting with its announcement in the group chat, opening materials, reminding the
// leader and starting a new task.
#include "platform/core/NSNotificationCenter.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/tasks/QMAddTaskTableViewController.h"
#include "src/groups/tasks/QMHistoryTeamTaskViewController.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/groups/tasks/QMTaskCompleteViewController.h"
#include "src/groups/api/QMTeamTaskCourseModel.h"
#include "src/groups/tasks/QMTeamTaskEmptyView.h"
#include "src/groups/tasks/QMTeamTaskListCell.h"
#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/groups/tasks/QMTeamTaskViewController.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/im/QMChatListViewController.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMStudioScreens.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupTasksTestSupport.h"
#include "tests/src/groups/GroupsTestSupport.h"

#include <atomic>
#include <mutex>

using namespace GroupTasksFixtures;

namespace {
Json tasksJson(int count, int first = 1) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i) {
        const std::string id = std::to_string(100 + i);
        // Materials 7<i>1 (a course) and 7<i>2 (an album the viewer answered).
        list.push_back(taskJson(id, {{"remark", i == 1 ? "周五前完成，注意语音语调" : ""},
                                     {"course_list", Json::array({courseJson(std::to_string(i) + "1", {{"task_id", id}, {"img", "http://127.0.0.1:1/a.png"}}),
                                                                  courseJson(std::to_string(i) + "2", {{"task_id", id}, {"isalbum", 1}, {"show_id", 57}})})}}));
    }
    return list;
}
}  // namespace

class GroupTaskListTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        registerStudioRoutes();   // courses open their material page
        copyAppImages();
        logIn("1001");
        RCIMServer::shared().setGroupMembers("501", {"1001", "2001"});
        api().onEnvelope(QMGroupEndpoints::memberList, 1, "", membersJson(3));
        serveTasks(tasksJson(2));
    }
    // The tab's pages come from `tasks` by "start"; the main page's own one-row check is answered
    // as all finished.
    void serveTasks(const Json& tasks, const std::string& refusal = "") {
        api().on(QMGroupEndpoints::taskList, [tasks, refusal](const RecordedRequest& request, LoopbackResponse& response) {
            if (request.param("rows") == "1") {
                FakeApiServer::reply(response, FakeApiServer::envelope(1, "", Json{{"is_complete", 1}}));
                return;
            }
            const std::size_t start = std::stoul(request.param("start"));
            if (!refusal.empty() && start > 0) {
                FakeApiServer::reply(response, FakeApiServer::envelope(0, refusal));
                return;
            }
            Json page = Json::array();
            for (std::size_t i = start; i < tasks.size() && i < start + 20; ++i) page.push_back(tasks[i]);
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "", Json{{"uid", 2001}, {"nickname", "王组长"}, {"is_complete", 0},
                                                                              {"task_list", page}}));
        });
    }
    std::shared_ptr<QMTeamTaskViewController> openTasks(const std::string& level, std::size_t expected) {
        page = std::make_shared<QMGroupChatMainViewController>();
        page->groupModel = QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson({{"level", level}}));
        page->targetInfo = std::make_shared<QMIMTargetInfo>("501", page->groupModel->groupName, 3);
        pushScreen(page);
        tapSegment(driver().find(QMGroupChatMainIds::tabStrip, page), 1);
        auto tab = page->taskViewController;
        EXPECT_TRUE(runUntil([&] {
            return driver().has(QMTeamTaskIds::table, tab->view()) && api().count(QMGroupEndpoints::taskList) >= 2 &&
                   tasksShown(tab) == NSInteger(expected);
        }));
        waitUntilQuiet();
        driver().runUntilIdle();
        return tab;
    }
    // The tasks the list shows: a section each.
    NSInteger tasksShown(const std::shared_ptr<UIViewController>& list, const UIViewId<UITableView>& table = QMTeamTaskIds::table) {
        return driver().find(table, list)->numberOfSections();
    }
    // Pulls the list down to reload it (`more`: scrolls on for the next page), until the
    // answer is read.
    void reload(const std::shared_ptr<UIViewController>& list, bool more = false, const UIViewId<UITableView>& table = QMTeamTaskIds::table) {
        // An answer still on its way would end the pull before it asks.
        ASSERT_TRUE(waitUntilQuiet());
        const auto before = api().count(QMGroupEndpoints::taskList);
        auto scroll = driver().find(table, list);
        if (more) UIScrollView_Refresh::footer(scroll)->beginRefreshing();
        else UIScrollView_Refresh::header(scroll)->beginRefreshing();
        ASSERT_TRUE(waitForRequest(QMGroupEndpoints::taskList, before + 1));
        driver().runUntilIdle();
    }
    // The publisher's title the first task shows.
    std::string firstRank() {
        const auto rows = headers();
        return rows.empty() ? std::string() : driver().find(QMTeamTaskListCellIds::rank, rows.front())->text();
    }
    // Back to the tasks tab, once the refresh its return asks for has come back.
    void backToTasks(const std::shared_ptr<QMTeamTaskViewController>& tab) {
        // The refreshed page is told apart by the publisher's title.
        const std::string mark = "组长" + std::to_string(++returns_);
        Json tasks = tasksJson(2);
        for (auto& task : tasks) task["rank"] = mark;
        serveTasks(tasks);
        navigation()->popViewControllerAnimated(false);
        driver().advance(1);
        ASSERT_TRUE(runUntil([&] { return firstRank() == mark; }));
        driver().runUntilIdle();
    }
    int returns_ = 0;
    std::size_t tabLoads(const std::string& start) {
        std::size_t n = 0;
        for (const auto& r : api().requests(QMGroupEndpoints::taskList)) n += r.param("rows") == "20" && r.param("start") == start;
        return n;
    }
    std::vector<QMIMMessageModel> sentToGroup() {
        std::vector<QMIMMessageModel> out;
        auto stored = RCIMClient::sharedRCIMClient()->getLatestMessages(ConversationType_GROUP, "501", 50);
        for (auto it = stored.rbegin(); it != stored.rend(); ++it) out.push_back(*QMIMMessageModel::initWithRCMessage(**it));
        return out;
    }
    std::vector<std::shared_ptr<QMTeamTaskListCell>> headers() {
        std::vector<std::shared_ptr<QMTeamTaskListCell>> out;
        for (const auto& cell : driver().findAllOf<QMTeamTaskListCell>())
            if (cell->design() == QMTeamTaskListCell::Design::TaskHeader && driver().isVisible(cell)) out.push_back(cell);
        return out;
    }
    std::shared_ptr<QMTeamTaskListCell> header(const std::string& taskId) {
        for (const auto& cell : headers())
            if (cell->task() && cell->task()->taskId == taskId) return cell;
        return nullptr;
    }
    std::shared_ptr<QMTeamTaskListCell> material(const std::string& courseId) {
        for (const auto& cell : driver().findAllOf<QMTeamTaskListCell>())
            if (cell->design() == QMTeamTaskListCell::Design::Material && cell->taskmodel && cell->taskmodel->courseId == courseId &&
                driver().isVisible(cell))
                return cell;
        return nullptr;
    }
    std::shared_ptr<QMGroupChatMainViewController> page;
};

TEST_F(GroupTaskListTest, RolesDecideTheBarDeleteButtonsAndEmptyViews) {
    const struct {
        const char* name;
        const char* level;
        bool manages;
        bool adminEmptyView;
    } cases[] = {{"leader", "1", true, true}, {"administrator", "2", true, false}, {"member", "3", false, false}};
    for (const auto& c : cases) {
        serveTasks(tasksJson(2));
        auto tab = openTasks(c.level, 2);
        EXPECT_EQ(driver().find(QMTeamTaskIds::bottomBar, tab)->frame().size.height, c.manages ? 44 : 0) << c.name;
        EXPECT_EQ(driver().find(QMTeamTaskIds::addTaskButton, tab)->isHidden(), !c.manages) << c.name;
        const auto rows = headers();
        ASSERT_FALSE(rows.empty()) << c.name;
        for (const auto& row : rows) EXPECT_EQ(driver().find(QMTeamTaskListCellIds::deleteButton, row)->isHidden(), !c.manages) << c.name;
        EXPECT_TRUE(driver().findText("查看历史任务")) << c.name;
        if (c.level == std::string("1")) screenshot("group_task_list_leader");
        if (c.level == std::string("3")) screenshot("group_task_list_member");

        // Without tasks: the empty view of the role; the leader's keeps the bar usable.
        serveTasks(Json::array());
        reload(tab);
        ASSERT_TRUE(runUntil([&] { return tasksShown(tab) == 0; })) << c.name;
        driver().runUntilIdle();
        const bool adminShown = !driver().findAll(QMTeamTaskIds::emptyForManagers, tab->view()).empty();
        const bool memberShown = !driver().findAll(QMTeamTaskIds::emptyForMembers, tab->view()).empty();
        EXPECT_EQ(adminShown, c.adminEmptyView) << c.name;
        EXPECT_EQ(memberShown, !c.adminEmptyView) << c.name;
        const auto empty = adminShown ? std::static_pointer_cast<UIView>(driver().find(QMTeamTaskIds::emptyForManagers, tab)) : std::static_pointer_cast<UIView>(driver().find(QMTeamTaskIds::emptyForMembers, tab));
        EXPECT_EQ(empty->frame().size.height, tab->view()->bounds().size.height - (c.manages ? 44 : 0)) << c.name;
        EXPECT_EQ(driver().findText("提醒组长发任务") != nullptr, !c.adminEmptyView) << c.name;
        if (c.level == std::string("1")) screenshot("group_task_list_empty_leader");
        if (c.level == std::string("3")) screenshot("group_task_list_empty_member");
        navigation()->popToRootViewControllerAnimated(false);
        page.reset();
        driver().advance(1);
        api().clearLog();
    }
}

// The tab reads its whole reply as a page: a null status is said and keeps the tasks, a status
// given as text counts, and a page with a task that does not read lists no tasks.
TEST_F(GroupTaskListTest, TheTabReadsItsWholeReplyAsAPage) {
    auto tab = openTasks("3", 2);
    Json badTask = tasksJson(1)[0];
    badTask["left_time"] = Json::array({60});
    auto page = [](const Json& status, const Json& tasks) {
        return Json{{"status", status}, {"msg", ""}, {"data", {{"uid", 2001}, {"nickname", "王组长"}, {"is_complete", 0}, {"task_list", tasks}}}};
    };
    const struct {
        const char* name;
        Json reply;
        const char* text;    // the hint shown, or none
        std::size_t tasks;   // the tasks listed afterwards
    } cases[] = {
        {"a null status", page(nullptr, tasksJson(3)), "服务器异常，请稍后再试", 2},
        {"a status given as text", page("1", tasksJson(3)), nullptr, 3},
        {"a task that does not read", page(1, Json::array({tasksJson(1)[0], badTask})), nullptr, 0},
        {"a task list that is a text", page(1, "任务"), nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serveTasks(tasksJson(2));
        reload(tab);
        ASSERT_TRUE(runUntil([&] { return tasksShown(tab) == 2; }));
        const Json reply = c.reply;
        api().on(QMGroupEndpoints::taskList, [reply](const RecordedRequest&, LoopbackResponse& response) { FakeApiServer::reply(response, reply); });
        driver().advance(3);   // earlier hints gone
        reload(tab);
        if (c.text) {
            ASSERT_TRUE(runUntil([&] { return driver().findText(c.text) != nullptr; }));
        } else {
            ASSERT_TRUE(runUntil([&] { return tasksShown(tab) == NSInteger(c.tasks); }));
        }
        driver().runUntilIdle();
        EXPECT_EQ(tasksShown(tab), NSInteger(c.tasks));
    }
}

TEST_F(GroupTaskListTest, TheCountdownTicksAndReloadsOnceAtZero) {
    Json tasks = tasksJson(2);
    tasks[0]["left_time"] = 7200;
    serveTasks(tasks);
    auto tab = openTasks("3", 2);
    // A reload starts the count afresh from the task's left time; the text waits for a tick.
    tasks[0]["left_time"] = 3601;
    serveTasks(tasks);
    reload(tab);
    EXPECT_NE(driver().find(QMTeamTaskIds::countdown, tab)->text(), "任务倒计时: 1:00:00");
    driver().advance(1);
    EXPECT_EQ(driver().find(QMTeamTaskIds::countdown, tab)->text(), "任务倒计时: 1:00:00");
    driver().advance(1);
    EXPECT_EQ(driver().find(QMTeamTaskIds::countdown, tab)->text(), "任务倒计时: 0:59:59");

    tasks[0]["left_time"] = 1;
    serveTasks(tasks);
    reload(tab);
    const auto before = tabLoads("0");
    tasks[0]["left_time"] = -5;   // the reload brings a task already over
    serveTasks(tasks);
    driver().advance(1);
    EXPECT_EQ(driver().find(QMTeamTaskIds::countdown, tab)->text(), "任务倒计时: 0:00:00");
    ASSERT_TRUE(runUntil([&] { return tabLoads("0") == before + 1; }));
    ASSERT_TRUE(waitUntilQuiet());
    driver().advance(3);
    EXPECT_EQ(driver().find(QMTeamTaskIds::countdown, tab)->text(), "任务倒计时: 0:00:00");
    EXPECT_EQ(tabLoads("0"), before + 1);
    EXPECT_EQ(QMTeamTaskViewController::countdownText(26 * 3600 + 4 * 60 + 9), "任务倒计时: 26:04:09");
}

TEST_F(GroupTaskListTest, PagesFollowTheTasksHeldAndTheEndIsSilent) {
    serveTasks(tasksJson(25), "没有更多了");
    auto tab = openTasks("3", 20);
    auto footer = UIScrollView_Refresh::footer(driver().find(QMTeamTaskIds::table, tab));
    EXPECT_FALSE(footer->isHidden());
    // A finished task asks for the page after the tasks held.
    NSNotificationCenter::defaultCenter().post("finishedOneTask");
    ASSERT_TRUE(runUntil([&] { return tabLoads("20") == 1; }));
    driver().advance(0.5);
    EXPECT_FALSE(driver().findText("没有更多了"));   // the server's end of list shows nothing
    EXPECT_EQ(tasksShown(tab), 20);
    // A short page hides the control; a full one brings it back.
    serveTasks(tasksJson(3));
    reload(tab);
    ASSERT_TRUE(runUntil([&] { return tasksShown(tab) == 3; }));
    EXPECT_TRUE(footer->isHidden());
    serveTasks(tasksJson(20));
    reload(tab);
    ASSERT_TRUE(runUntil([&] { return tasksShown(tab) == 20; }));
    EXPECT_FALSE(footer->isHidden());
}

TEST_F(GroupTaskListTest, DeletingRemovesTheTaskAndAnnouncesItsCancellation) {
    auto tab = openTasks("1", 2);
    const struct {
        const char* name;
        std::function<void()> serve;
        const char* text;
    } failures[] = {
        {"refused", [&] { api().onEnvelope(QMGroupEndpoints::deleteTask, 0, "任务不存在"); }, "任务不存在"},
        {"no status", [&] { api().on(QMGroupEndpoints::deleteTask, Json{{"msg", "?"}}); }, "服务器异常，请稍后再试"},
        {"failed", [&] { api().fail(QMGroupEndpoints::deleteTask, 500); }, "加载失败"},
    };
    for (const auto& f : failures) {
        f.serve();
        driver().advance(3);
        ASSERT_TRUE(driver().tap(header("101")->deleteButton)) << f.name;
        driver().advance(0.5);
        ASSERT_TRUE(driver().tapText("确定")) << f.name;
        ASSERT_TRUE(runUntil([&] { return driver().findText(f.text) != nullptr; })) << f.name;
        EXPECT_EQ(tasksShown(tab), 2) << f.name;
        api().clearFaults(QMGroupEndpoints::deleteTask);
    }
    api().onEnvelope(QMGroupEndpoints::deleteTask, 1, "ok");
    driver().advance(3);   // the last hint gone
    ASSERT_TRUE(driver().tap(header("101")->deleteButton));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("确定"));
    ASSERT_TRUE(runUntil([&] { return tasksShown(tab) == 1; }));
    const auto sent = api().last(QMGroupEndpoints::deleteTask);
    EXPECT_EQ(sent.param("uid"), "1001");
    EXPECT_EQ(sent.param("group_id"), "501");
    EXPECT_EQ(sent.param("task_id"), "101");
    EXPECT_FALSE(sent.param("auth_token").empty());
    EXPECT_EQ(driver().find(QMTeamTaskIds::table, tab)->numberOfSections(), 1);
    ASSERT_TRUE(runUntil([&] { return sentToGroup().size() == 1; }));
    const auto card = sentToGroup()[0];
    EXPECT_EQ(card.type, 4);
    EXPECT_EQ(card.dataId, "101");
    EXPECT_EQ(card.dataName, "此任务已取消");
    EXPECT_EQ(card.dataUrl, "http://127.0.0.1:1/a.png;");
    EXPECT_EQ(card.extraType, "0;1");
    EXPECT_EQ(page->pageViewController->currentIndex(), 0);   // the chat is shown
}

TEST_F(GroupTaskListTest, MaterialsOpenTheirDubbingPageTheWorkOrTheCompletion) {
    auto tab = openTasks("3", 2);
    ASSERT_TRUE(driver().tap(material("711")->toDubbing));
    driver().advance(1);
    auto dubbing = top<QMDubbingPublicViewController>();
    ASSERT_TRUE(dubbing);
    EXPECT_EQ(dubbing->courseId(), "711");
    ASSERT_TRUE(dubbing->session.group);
    EXPECT_EQ(dubbing->session.group->groupId, "501");
    EXPECT_EQ(dubbing->session.group->gotyeGroupId, "501");
    EXPECT_EQ(dubbing->session.group->taskID, "101");
    dubbing.reset();
    backToTasks(tab);
    // An answered material opens the viewer's work, never the dubbing page.
    ASSERT_TRUE(driver().tap(material("712")->toDubbing));
    driver().advance(1);
    ASSERT_TRUE(top<QMDubbingCommentViewController>());
    EXPECT_EQ(top<QMDubbingCommentViewController>()->dubbingID(), 57);
    backToTasks(tab);
    ASSERT_TRUE(driver().tap(material("711")->courseDiscription));
    driver().advance(1);
    auto completion = top<QMTaskCompleteViewController>();
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->headModel->courseId, "711");
    EXPECT_EQ(completion->groupId, "501");
}

TEST_F(GroupTaskListTest, RemindingTheLeaderOncePerHourPerGroupAndUser) {
    serveTasks(Json::array());
    auto tab = openTasks("3", 0);
    ASSERT_TRUE(runUntil([&] { return driver().has(QMTeamTaskIds::emptyForMembers, tab->view()); }));
    ASSERT_TRUE(waitUntilQuiet());
    ASSERT_TRUE(driver().tapText("提醒组长发任务"));
    driver().advance(0.5);
    ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlertViews().front()->message,
              "即将在群聊内发送消息：“@王组长，一个人可以走很快，一群人才能走更远，组长，求任务!”");
    ASSERT_TRUE(driver().tapText("取消"));   // nothing stored
    driver().advance(0.5);
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey("tipTask5011001").is_null());
    ASSERT_TRUE(driver().tapText("提醒组长发任务"));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("确定"));
    ASSERT_TRUE(runUntil([&] { return sentToGroup().size() == 1; }));
    EXPECT_NE(sentToGroup()[0].content.find("一个人可以走很快，一群人才能走更远，组长，求任务!"), std::string::npos);
    EXPECT_EQ(sentToGroup()[0].withUsers, "2001");
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->objectForKey("tipTask5011001").is_null());
    tapSegment(driver().find(QMGroupChatMainIds::tabStrip, page), 1);
    // Within the hour: refused.
    ASSERT_TRUE(driver().tapText("提醒组长发任务"));
    driver().advance(0.5);
    ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlertViews().front()->message, "不能重复点击");
    ASSERT_TRUE(driver().tapText("确定"));
    driver().advance(3600);
    ASSERT_TRUE(driver().tapText("提醒组长发任务"));
    driver().advance(0.5);
    ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlertViews().front()->title, "提示");
    ASSERT_TRUE(driver().tapText("取消"));
    driver().advance(0.5);
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
}

TEST_F(GroupTaskListTest, AddingStartsWithAnEmptyBasketAndHistoryOpens) {
    auto tab = openTasks("1", 2);
    auto row = std::make_shared<QMHomeCourseModel>();
    row->identifier = "99";
    QMSpecialTaskTools::addSpecialTask(row);
    QMSpecialTaskTools::setMaxAllowMultiSelectCount(10);
    ASSERT_TRUE(driver().tapText("发布任务"));
    driver().advance(1);
    auto chooser = top<QMAddTaskTableViewController>();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->groupId, "501");
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 0);
    EXPECT_EQ(QMSpecialTaskTools::maxAllowMultiSelectCount(), 6);
    chooser.reset();
    backToTasks(tab);
    driver().dragToBottom(driver().find(QMTeamTaskIds::table, tab));
    ASSERT_TRUE(driver().tapText("查看历史任务"));
    driver().advance(1);
    auto history = top<QMHistoryTeamTaskViewController>();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->groupId, "501");
    EXPECT_EQ(history->level, 1);
}

// ---- history -----------------------------------------------------------------------------------

TEST_F(GroupTaskListTest, TheHistoryListsPastTasksWithoutTheTask) {
    auto tab = openTasks("1", 2);
    // Past tasks: the same replies, asked with "type" 1, each first page told apart by the
    // publisher's title; a page past the end says so.
    auto pages = std::make_shared<std::atomic<int>>(0);
    api().on(QMGroupEndpoints::taskList, [pages](const RecordedRequest& request, LoopbackResponse& response) {
        if (request.param("rows") == "1") {
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "", Json{{"is_complete", 1}}));
            return;
        }
        if (request.param("start") != "0") {
            FakeApiServer::reply(response, FakeApiServer::envelope(0, "没有更多了"));
            return;
        }
        Json tasks = tasksJson(2);
        const std::string mark = "组长" + std::to_string(++*pages);
        for (auto& task : tasks) task["rank"] = mark;
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "", Json{{"task_list", tasks}}));
    });
    // Back to the history once the refresh its return asks for has come back.
    auto backToHistory = [&](const std::shared_ptr<QMHistoryTeamTaskViewController>& screen) {
        const std::string mark = "组长" + std::to_string(pages->load() + 1);
        navigation()->popViewControllerAnimated(false);
        driver().advance(1);
        EXPECT_TRUE(runUntil([&] { return firstRank() == mark; }));
        (void)screen;
        driver().runUntilIdle();
    };
    driver().dragToBottom(driver().find(QMTeamTaskIds::table, tab));
    ASSERT_TRUE(driver().tapText("查看历史任务"));
    driver().advance(1);
    auto history = top<QMHistoryTeamTaskViewController>();
    ASSERT_TRUE(history);
    ASSERT_TRUE(runUntil([&] { return tasksShown(history, QMHistoryTeamTaskIds::table) == 2; }));
    driver().runUntilIdle();
    const auto sent = api().last(QMGroupEndpoints::taskList);
    EXPECT_EQ(sent.param("type"), "1");
    EXPECT_EQ(sent.param("rows"), "20");
    EXPECT_EQ(history->title(), "历史任务");
    EXPECT_TRUE(driver().isVisible(driver().findOne(QMHistoryTeamTaskIds::claimButton)));
    EXPECT_FALSE(headers().empty());
    for (const auto& row : headers()) EXPECT_FALSE(driver().find(QMTeamTaskListCellIds::deleteButton, row)->isHidden());
    screenshot("group_task_history");

    // The info button explains why past tasks take no answers.
    ASSERT_TRUE(driver().tap(driver().findOne(QMHistoryTeamTaskIds::claimButton)));
    driver().advance(0.5);
    ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlertViews().front()->message, QMHistoryTeamTaskViewController::kClaim);
    ASSERT_TRUE(driver().tapText("确定"));
    driver().advance(0.5);

    // An unanswered material opens the plain dubbing page; the info button goes with the screen.
    ASSERT_TRUE(driver().tap(material("711")->toDubbing));
    driver().advance(1);
    auto dubbing = top<QMDubbingPublicViewController>();
    ASSERT_TRUE(dubbing);
    EXPECT_EQ(dubbing->courseId(), "711");
    EXPECT_FALSE(dubbing->session.group);
    EXPECT_FALSE(driver().has(QMHistoryTeamTaskIds::claimButton));
    dubbing.reset();
    backToHistory(history);
    ASSERT_TRUE(driver().tap(material("711")->courseDiscription));
    driver().advance(1);
    ASSERT_TRUE(top<QMTaskCompleteViewController>());
    EXPECT_TRUE(top<QMTaskCompleteViewController>()->isHistory);
    backToHistory(history);

    // The end of the list is told as the server says it.
    reload(history, true, QMHistoryTeamTaskIds::table);
    ASSERT_TRUE(runUntil([&] { return driver().findText("没有更多了") != nullptr; }));
    driver().advance(3);

    // Deleting a past task sends nothing to the chat.
    api().onEnvelope(QMGroupEndpoints::deleteTask, 1, "ok");
    ASSERT_TRUE(driver().tap(header("101")->deleteButton));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("确定"));
    ASSERT_TRUE(runUntil([&] { return tasksShown(history, QMHistoryTeamTaskIds::table) == 1; }));
    driver().advance(1);
    EXPECT_TRUE(sentToGroup().empty());
    EXPECT_EQ(api().last(QMGroupEndpoints::deleteTask).param("task_id"), "101");

    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    EXPECT_FALSE(driver().has(QMHistoryTeamTaskIds::claimButton));
}

TEST_F(GroupTaskListTest, AnEmptyHistoryShowsTheEmptyStateUntilTasksCome) {
    auto tab = openTasks("3", 2);
    serveTasks(Json::array());
    driver().dragToBottom(driver().find(QMTeamTaskIds::table, tab));
    ASSERT_TRUE(driver().tapText("查看历史任务"));
    driver().advance(1);
    auto history = top<QMHistoryTeamTaskViewController>();
    ASSERT_TRUE(history);
    ASSERT_TRUE(runUntil([&] { return driver().findText("还没有内容呢,") != nullptr; }));
    EXPECT_TRUE(driver().findText("要不去其它页瞧瞧？"));
    for (const auto& row : headers()) EXPECT_TRUE(driver().find(QMTeamTaskListCellIds::deleteButton, row)->isHidden());
    screenshot("group_task_history_empty");
    serveTasks(tasksJson(1));
    reload(history, false, QMHistoryTeamTaskIds::table);
    ASSERT_TRUE(runUntil([&] { return tasksShown(history, QMHistoryTeamTaskIds::table) == 1; }));
    driver().advance(1);
    EXPECT_FALSE(driver().findText("还没有内容呢,"));
    for (const auto& row : headers()) EXPECT_TRUE(driver().find(QMTeamTaskListCellIds::deleteButton, row)->isHidden());
}
