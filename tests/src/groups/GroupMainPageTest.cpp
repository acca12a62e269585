// The group main page: its tabs, the unfinished-task dot, the messages it relays into the
// group chat and the notice of its own group.
#include "platform/core/NSNotificationCenter.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/members/QMGroupDetailViewController.h"
#include "src/groups/tasks/QMTeamTaskViewController.h"
#include "src/im/QMBuddleImageView.h"
#include "src/im/LCChatToolView.h"
#include "src/im/QMChatListViewController.h"
#include "platform/sdk/im/RCMessage.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/kit/GrowingTextView.h"
#include "src/im/QMMessageCells.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

#include <mutex>

class GroupMainPageTest : public GroupsTest {
protected:
    std::shared_ptr<QMGroupChatMainViewController> openPage(const Json& changes = Json::object()) {
        auto page = std::make_shared<QMGroupChatMainViewController>();
        page->groupModel = QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson(changes));
        page->targetInfo = std::make_shared<QMIMTargetInfo>(page->groupModel->identifier, page->groupModel->groupName, 3);
        pushScreen(page);
        return page;
    }
    std::vector<QMIMMessageModel> sentToGroup(const std::string& groupId) {
        std::vector<QMIMMessageModel> out;
        auto stored = RCIMClient::sharedRCIMClient()->getLatestMessages(ConversationType_GROUP, groupId, 50);
        for (auto it = stored.rbegin(); it != stored.rend(); ++it) out.push_back(*QMIMMessageModel::initWithRCMessage(**it));
        return out;
    }
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("1001");
        RCIMServer::shared().setGroupMembers("501", {"1001", "2002"});
        RCIMServer::shared().setGroupMembers("777", {"1001"});
        api().onEnvelope(QMGroupEndpoints::memberList, 1, "", membersJson(3));
    }
};

TEST_F(GroupMainPageTest, TasksTabCarriesADotWhileTasksAreUnfinished) {
    struct Case { const char* name; std::function<void()> serve; bool dot; std::string hint; };
    const std::vector<Case> cases = {
        {"unfinished", [&] { api().onEnvelope(QMGroupEndpoints::taskList, 1, "", Json{{"is_complete", 0}}); }, true, ""},
        {"all finished", [&] { api().onEnvelope(QMGroupEndpoints::taskList, 1, "", Json{{"is_complete", 1}}); }, false, ""},
        {"refused", [&] { api().onEnvelope(QMGroupEndpoints::taskList, 0, "no"); }, false, "服务器异常，请稍后再试"},
        {"no status", [&] { api().on(QMGroupEndpoints::taskList, Json{{"data", {{"is_complete", 0}}}}); }, false, ""},
        {"failed", [&] { api().fail(QMGroupEndpoints::taskList, 500); }, false, "网络异常，请检查网络后重试"},
    };
    for (const auto& c : cases) {
        api().clearFaults(QMGroupEndpoints::taskList);
        c.serve();
        auto page = openPage();
        ASSERT_TRUE(waitForRequest("groupStudy_taskList", 1));
        const auto sent = api().last(QMGroupEndpoints::taskList);
        EXPECT_EQ(sent.param("group_id"), "501");
        EXPECT_EQ(sent.param("rows"), "1");
        EXPECT_EQ(sent.param("type"), "0");
        if (!c.hint.empty()) ASSERT_TRUE(runUntil([&] { return driver().findText(c.hint) != nullptr; })) << c.name;
        else runUntil([&] { return driver().find(QMGroupChatMainIds::tabStrip, page)->viewWithTag(QMGroupChatMainViewController::kRedDotTag) != nullptr; }, c.dot ? 10.0 : 1.0);
        auto dot = driver().find(QMGroupChatMainIds::tabStrip, page)->viewWithTag(QMGroupChatMainViewController::kRedDotTag);
        EXPECT_EQ(dot != nullptr, c.dot) << c.name;
        if (dot) {
            // Beside the tasks title, clear of its last character, inside the tasks tab.
            const CGRect title = driver().find(QMGroupChatMainIds::tabStrip, page)->frameForTitle(1), tab = driver().find(QMGroupChatMainIds::tabStrip, page)->frameForSegment(1);
            EXPECT_GE(dot->frame().origin.x, CGRectGetMaxX(title));
            EXPECT_LE(CGRectGetMaxX(dot->frame()), CGRectGetMaxX(tab));
            EXPECT_EQ(dot->frame().origin.y, 10);
            EXPECT_EQ(dot->frame().size, (CGSize{6, 6}));
            screenshot("group_main_page");
        }
        navigation()->popToRootViewControllerAnimated(false);
        api().clearLog();
        expectReleasedAfterPop(page);
    }
}

TEST_F(GroupMainPageTest, TheTasksTabKeepsTheDotFromItsOwnList) {
    // The page's own check (one row) finds everything finished; the tab's list (twenty rows)
    // answers from the table below, one reply after another.
    auto tabReplies = std::make_shared<std::vector<Json>>();
    auto lock = std::make_shared<std::mutex>();
    api().on(QMGroupEndpoints::taskList, [tabReplies, lock](const RecordedRequest& request, LoopbackResponse& response) {
        if (request.param("rows") == "1") {
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "", Json{{"is_complete", 1}}));
            return;
        }
        std::lock_guard<std::mutex> hold(*lock);
        FakeApiServer::reply(response, tabReplies->empty() ? Json::object() : tabReplies->front());
        if (!tabReplies->empty()) tabReplies->erase(tabReplies->begin());
    });
    auto tasks = [](int n) {
        Json list = Json::array();
        for (int i = 1; i <= n; ++i) list.push_back({{"task_id", std::to_string(i)}});
        return list;
    };
    {
        std::lock_guard<std::mutex> hold(*lock);
        *tabReplies = {FakeApiServer::envelope(1, "", Json{{"is_complete", 0}, {"uid", 2001}, {"nickname", "组长"}, {"task_list", tasks(3)}}),
                       FakeApiServer::envelope(1, "", Json{{"is_complete", 1}, {"uid", 2001}, {"nickname", "组长"}, {"task_list", tasks(2)}})};
    }
    auto page = openPage();
    ASSERT_TRUE(waitForRequest("groupStudy_taskList", 1));
    auto dots = [&] {
        std::size_t n = 0;
        for (const auto& v : driver().find(QMGroupChatMainIds::tabStrip, page)->subviews()) n += v->tag == QMGroupChatMainViewController::kRedDotTag;
        return n;
    };
    tapSegment(driver().find(QMGroupChatMainIds::tabStrip, page), 1);
    ASSERT_TRUE(runUntil([&] { return dots() == 1; }));
    auto tab = page->taskViewController;
    const auto first = api().last(QMGroupEndpoints::taskList);
    EXPECT_EQ(first.param("rows"), "20");
    EXPECT_EQ(first.param("start"), "0");
    EXPECT_EQ(first.param("type"), "0");
    EXPECT_EQ(first.param("group_id"), "501");
    EXPECT_EQ(driver().find(QMTeamTaskIds::table, tab)->numberOfSections(), 3);
    screenshot("group_main_page_tasks_tab");

    // A finished task asks for the next page after the tasks held; the reply clears the dot.
    NSNotificationCenter::defaultCenter().post("finishedOneTask", nullptr);
    ASSERT_TRUE(runUntil([&] { return dots() == 0; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::taskList).param("start"), "3");
    EXPECT_EQ(driver().find(QMTeamTaskIds::table, tab)->numberOfSections(), 5);

    // Replies that change nothing keep the dot as it is and say why, except past the end.
    struct Case { const char* name; Json reply; std::string hint; };
    const std::vector<Case> cases = {
        {"past the end", FakeApiServer::envelope(0, "没有更多了"), ""},
        {"refused", FakeApiServer::envelope(0, "小组不存在"), "小组不存在"},
        {"no status", Json{{"data", {{"is_complete", 0}}}}, "服务器异常，请稍后再试"},
    };
    for (const auto& c : cases) {
        {
            std::lock_guard<std::mutex> hold(*lock);
            *tabReplies = {c.reply};
        }
        const auto before = api().count(QMGroupEndpoints::taskList);
        NSNotificationCenter::defaultCenter().post("finishedOneTask", nullptr);
        ASSERT_TRUE(waitForRequest("groupStudy_taskList", before + 1)) << c.name;
        if (!c.hint.empty()) { ASSERT_TRUE(runUntil([&] { return driver().findText(c.hint) != nullptr; })) << c.name; }
        driver().runUntilIdle();
        EXPECT_EQ(dots(), 0u) << c.name;
        EXPECT_EQ(driver().find(QMTeamTaskIds::table, tab)->numberOfSections(), 5) << c.name;
        driver().advance(3);
    }
    EXPECT_FALSE(driver().findText("没有更多了"));
}

TEST_F(GroupMainPageTest, TabsMoveThePagesAndATaskMessageOpensTheTasksTab) {
    api().onEnvelope(QMGroupEndpoints::taskList, 1, "", Json{{"is_complete", 1}});
    auto page = openPage();
    EXPECT_EQ(page->title(), "晨读小组");
    tapSegment(driver().find(QMGroupChatMainIds::tabStrip, page), 2);
    EXPECT_EQ(page->pageViewController->currentIndex(), 2);
    tapSegment(driver().find(QMGroupChatMainIds::tabStrip, page), 0);
    EXPECT_EQ(page->pageViewController->currentIndex(), 0);

    page->sendTaskMessage("88", "", {"http://x/1.png", "http://x/2.png"}, "501", {"1", "0"});
    // The card's title lies on its bubble: a tap there is a tap on the card.
    ASSERT_TRUE(driver().findText("早晚各一篇，英语牛翻天！任务来咯！"));
    auto card = driver().findOf<QMGroupTaskMessageCell>();
    ASSERT_TRUE(card);
    ASSERT_TRUE(driver().tap(driver().find(QMMessageCellIds::bubble, card)));
    driver().runUntilIdle();
    EXPECT_EQ(page->pageViewController->currentIndex(), 1);
    EXPECT_EQ(driver().find(QMGroupChatMainIds::tabStrip, page)->selectedSegmentIndex(), 1);
}

TEST_F(GroupMainPageTest, RelayedMessagesGoIntoTheGroupChat) {
    api().onEnvelope(QMGroupEndpoints::taskList, 1, "", Json{{"is_complete", 1}});
    auto page = openPage();
    page->switchViewController(2);
    page->sendTaskMessage("88", "背诵第一课", {"http://x/1.png", "http://x/2.png"}, "501", {"1", "0"});
    EXPECT_EQ(page->pageViewController->currentIndex(), 0);
    page->switchViewController(1);
    page->sendRemidMessage("@组长 请发布任务", "组长", "2001");
    EXPECT_EQ(driver().find(QMGroupChatMainIds::tabStrip, page)->selectedSegmentIndex(), 0);
    page->switchViewController(2);
    page->sendDubbingMessageWithDubbingID("9001", "http://x/cover.png", "小明 配音了 Frozen");
    EXPECT_EQ(page->pageViewController->currentIndex(), 2);   // a work does not switch tabs
    ASSERT_TRUE(runUntil([&] { return sentToGroup("501").size() == 3; }));
    const auto sent = sentToGroup("501");
    EXPECT_EQ(sent[0].type, 4);
    EXPECT_EQ(sent[0].dataId, "88");
    EXPECT_EQ(sent[0].dataName, "背诵第一课");
    EXPECT_EQ(sent[0].dataUrl, "http://x/1.png;http://x/2.png");
    EXPECT_EQ(sent[0].extraType, "1;0");
    EXPECT_EQ(sent[0].senderUserName, "班长");   // the viewer's group nickname
    EXPECT_EQ(sent[0].receiveUserId, "501");
    EXPECT_EQ(sent[1].type, 0);
    EXPECT_EQ(sent[1].withUsers, "2001");
    EXPECT_EQ(sent[2].type, 3);
    EXPECT_EQ(sent[2].dataId, "9001");
    EXPECT_EQ(chatOf(*page)->messages().size(), 3u);
}

// The group's chat as a person uses it, on its page under the tab strip: a line typed and sent
// with the keyboard up, then the keyboard put away and a line that arrives; each time the last
// row shows whole above the input bar, at the bottom of the list.
TEST_F(GroupMainPageTest, TheLastRowOfTheGroupChatShowsAboveTheInputBar) {
    api().onEnvelope(QMGroupEndpoints::taskList, 1, "", Json{{"is_complete", 1}});
    // The app's IM manager holds the connection, so lines that arrive reach the open chat.
    auto manager = QMIMManager::shareManager();
    QMLoginUser::setRongToken(Json("im-1001"));
    manager->login();
    ASSERT_TRUE(runUntil([&] { return RCIMServer::shared().isOnline("1001") && manager->getConnectionStatus() == 0; }));
    auto say = [&](const std::string& line) {
        auto text = RCTextMessage::messageWithContent(line);
        text->extra = Json{{"type", 0}, {"content", line}, {"senderUserId", "2002"}}.dump();
        RCIMServer::shared().sendMessage("2002", ConversationType_GROUP, "501", text);
    };
    for (int i = 0; i < 12; ++i) {
        say("早先的消息 " + std::to_string(i));
        advance(1);
    }
    auto page = openPage();
    auto chat = chatOf(*page);
    ASSERT_TRUE(runUntil([&] { return chat->items.size() == 12; }));
    advance(1);
    auto bar = driver().find(QMChatIds::toolView, chat);
    auto table = driver().find(QMChatIds::table, chat);
    ASSERT_TRUE(bar && table);
    auto lastRowIsAboveTheBar = [&](const char* when) {
        chat->view()->layoutIfNeeded();
        auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(NSInteger(chat->items.size()) - 1, 0));
        ASSERT_TRUE(cell) << when << ": the last row is not on the screen";
        const CGRect row = cell->convertRect(cell->bounds(), nullptr);
        const CGRect top = bar->convertRect(bar->bounds(), nullptr);
        const CGRect view = page->view()->convertRect(page->view()->bounds(), nullptr);
        EXPECT_LE(CGRectGetMaxY(row), top.origin.y + 0.5) << when << ": the last row is behind the bar";
        EXPECT_GT(CGRectGetMaxY(row), top.origin.y - 60) << when << ": the last row is not at the bottom";
        EXPECT_LE(CGRectGetMaxY(top) - (bar->frame().size.height - bar->visibleHeight()), CGRectGetMaxY(view) + 0.5)
            << when << ": the bar is below the screen";
    };
    auto field = driver().find(LCChatToolIds::textView, chat)->internalTextView();
    ASSERT_TRUE(driver().tap(field));
    advance(0.5);
    driver().type(field, "我来晚了");
    driver().pressReturn(field);
    advance(0.5);
    ASSERT_TRUE(runUntil([&] { return sentToGroup("501").size() == 13; }));
    advance(0.5);
    ASSERT_EQ(chat->items.back()->imMessage->content, "我来晚了");
    ASSERT_NO_FATAL_FAILURE(lastRowIsAboveTheBar("sent with the keyboard up"));
    driver().dismissKeyboard();
    advance(1);
    ASSERT_NO_FATAL_FAILURE(lastRowIsAboveTheBar("the keyboard put away"));
    say("欢迎！");
    advance(1);
    ASSERT_TRUE(runUntil([&] { return chat->items.size() == 14; }));
    advance(1);
    ASSERT_NO_FATAL_FAILURE(lastRowIsAboveTheBar("a line arrived"));
    screenshot("group_chat_last_row_above_the_bar");
}

TEST_F(GroupMainPageTest, ANoticeGoesOnlyIntoItsOwnGroupsChat) {
    api().onEnvelope(QMGroupEndpoints::taskList, 1, "", Json{{"is_complete", 1}});
    auto page = openPage();
    page->switchViewController(1);
    auto& center = NSNotificationCenter::defaultCenter();
    center.post(kQMGroupInfoDidChangeNotification, nullptr, Json{{"groupId", "501"}, {"usedName", "a"}, {"className", "a"}, {"groupbbs", ""}});
    center.post(kQMGroupInfoDidChangeNotification, nullptr, Json{{"groupId", "777"}, {"usedName", "b"}, {"className", "b"}, {"groupbbs", "别的小组的公告"}});
    EXPECT_TRUE(chatOf(*page)->messages().empty());
    EXPECT_EQ(page->pageViewController->currentIndex(), 1);
    center.post(kQMGroupInfoDidChangeNotification, nullptr, Json{{"groupId", "501"}, {"usedName", "a"}, {"className", "a"}, {"groupbbs", "周六停课"}});
    EXPECT_EQ(page->pageViewController->currentIndex(), 0);
    ASSERT_TRUE(runUntil([&] { return sentToGroup("501").size() == 1; }));
    EXPECT_EQ(sentToGroup("501")[0].content, "@所有人 周六停课");
    EXPECT_EQ(sentToGroup("501")[0].withUsers, "ALL");
    EXPECT_TRUE(sentToGroup("777").empty());
}

TEST_F(GroupMainPageTest, DetailReportsANewRecordToThePage) {
    api().onEnvelope(QMGroupEndpoints::taskList, 1, "", Json{{"is_complete", 1}});
    api().onEnvelope(QMGroupEndpoints::groupDetail, 1, "", groupJson({{"name", "晨读二班"}, {"level", "2"}}));
    api().onEnvelope("basic_area_list", 1, "", Json::array());
    auto page = openPage();
    ASSERT_TRUE(driver().tap(page->navigationItem()->rightBarButtonItem()->customView));
    auto detail = top<QMGroupDetailViewController>();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(runUntil([&] { return page->title() == "晨读二班"; }));
    EXPECT_EQ(page->taskViewController->level, 2);
    EXPECT_EQ(chatOf(*page)->groupModel->groupName, "晨读二班");

    // A record without a level leaves the tasks tab's level as it was.
    auto noLevel = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "501"}, {"name", "晨读三班"}});
    page->groupDetailViewControllerDidChangeGroupModel(noLevel);
    EXPECT_EQ(page->taskViewController->level, 2);
    EXPECT_EQ(page->title(), "晨读三班");
}
