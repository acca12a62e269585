// The group detail screen: its rows for each role, the mute switch, clearing the chat, quitting
// the group and the notice broadcast after an edit.
#include "platform/core/NSNotificationCenter.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/sdk/im/RCMessage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/groups/discovery/QMEditGroupInfoViewController.h"
#include "src/groups/discovery/QMEnterGroupSettingViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/members/EditNameViewController.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/members/QMGroupDetailViewController.h"
#include "src/groups/members/QMGroupDetailViewControllerDelegate.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/im/QMChatListViewController.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
class DetailOpener : public Object, public QMGroupDetailViewControllerDelegate {
public:
    std::vector<std::string> names;
    void groupDetailViewControllerDidChangeGroupModel(const std::shared_ptr<QMHotGroupModel>& group) override {
        names.push_back(group->groupName);
    }
};
}  // namespace

class GroupDetailTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("1001");
        RCIMServer::shared().setGroupMembers("501", {"1001"});
        RCIMServer::shared().setGroupMembers("777", {"1001"});
        api().onEnvelope("basic_area_list", 1, "", Json::array({{{"id", "12"}, {"area_name", "杭州"}}}));
        api().onEnvelope(QMGroupEndpoints::memberList, 1, "", membersJson(7));
        api().onEnvelope(QMGroupEndpoints::taskList, 1, "", Json{{"is_complete", 1}});
        serveGroup();
    }
    void serveGroup(const Json& changes = Json::object()) { api().onEnvelope(QMGroupEndpoints::groupDetail, 1, "", groupJson(changes)); }
    std::shared_ptr<QMGroupDetailViewController> openDetail(bool withTarget = true) {
        auto detail = std::make_shared<QMGroupDetailViewController>();
        detail->model = QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson());
        if (withTarget) detail->targetInfo = std::make_shared<QMIMTargetInfo>("501", "晨读小组", 3);
        pushScreen(detail);
        runUntil([&] { return api().count(QMGroupEndpoints::groupDetail) >= 1 && api().count(QMGroupEndpoints::memberList) >= 1 &&
                              detail->Memberarray.size() == 7 && !detail->model->groupName.empty() &&
                              api().count("basic_area_list") >= 1; });
        // The later replies (the city names, the task list) reload the rows: they are read
        // before the first touch, so no reload replaces a row under the finger.
        EXPECT_TRUE(waitUntilQuiet());
        return detail;
    }
    std::shared_ptr<QMGroupChatMainViewController> openPage() {
        auto page = std::make_shared<QMGroupChatMainViewController>();
        page->groupModel = QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson());
        page->targetInfo = std::make_shared<QMIMTargetInfo>("501", "晨读小组", 3);
        pushScreen(page);
        return page;
    }
    std::size_t storedMessages(const std::string& groupId) {
        return RCIMClient::sharedRCIMClient()->getLatestMessages(ConversationType_GROUP, groupId, 50).size();
    }
    // Back on the detail, it asks for the group and its members again: their replies are read
    // before the next touch, so no reload replaces the rows under the finger.
    void backToDetail() {
        navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(waitUntilQuiet());
    }
    void scrollDown(const std::shared_ptr<QMGroupDetailViewController>& detail) {
        driver().dragToBottom(driver().find(QMGroupDetailIds::table, detail));
    }
};

TEST_F(GroupDetailTest, RowsFollowTheViewersRole) {
    struct Case { const char* level; bool manages; const char* picture; };
    const Case cases[] = {{"1", true, "group_detail_leader"}, {"2", true, ""}, {"3", false, "group_detail_member"}, {"0", false, ""}};
    for (const auto& c : cases) {
        serveGroup({{"level", c.level}, {"area_id", "12"}, {"weektop", c.manages ? "4" : "0"}});
        auto detail = openDetail();
        ASSERT_TRUE(runUntil([&] { return detail->model->level == std::string(c.level); })) << c.level;
        EXPECT_EQ(driver().find(QMGroupDetailIds::table, detail)->numberOfRowsInSection(3), c.manages ? 2 : 1) << c.level;
        // The edit button follows once the role's reply is read in full.
        EXPECT_TRUE(runUntil([&] { return driver().findOne(QMGroupDetailIds::editButton)->isHidden() == !c.manages; })) << c.level;
        ASSERT_TRUE(runUntil([&] { return detail->areaName == "杭州"; })) << c.level;
        driver().find(QMGroupDetailIds::table, detail)->reloadData();
        for (const char* text : {"小组周排名", "周活跃度", "标签", "初中", "口语", "每天读一篇", "杭州", "周五交作业", "501"}) {
            EXPECT_TRUE(driver().findText(text)) << c.level << " " << text;
        }
        EXPECT_TRUE(driver().findText(c.manages ? "4" : "暂无排名")) << c.level;
        EXPECT_TRUE(driver().findText("7人")) << c.level;      // members loaded, not the record's count
        EXPECT_TRUE(driver().findText("成员5")) << c.level;    // the strip shows the first five
        EXPECT_FALSE(driver().findText("成员6")) << c.level;
        if (*c.picture) screenshot(c.picture);
        scrollDown(detail);
        EXPECT_EQ(driver().findText("加群设置") != nullptr, c.manages) << c.level;
        EXPECT_TRUE(driver().findText("举报小组")) << c.level;
        EXPECT_TRUE(driver().findText("删除并退出")) << c.level;
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(detail);
    }
}

TEST_F(GroupDetailTest, EmptyTextsAndUnknownCitiesShowTheirPlaceholders) {
    serveGroup({{"info", ""}, {"group_bbs", ""}, {"tag", "[]"}, {"area_id", "99"}, {"weekliveness", "0"}});
    auto detail = openDetail();
    ASSERT_TRUE(runUntil([&] { return detail->model->groupBBS.empty(); }));
    EXPECT_TRUE(driver().findText("暂无小组介绍"));
    EXPECT_TRUE(driver().findText("暂无小组公告"));
    EXPECT_TRUE(driver().findText("暂无排名"));
    EXPECT_TRUE(detail->areaName.empty());
    EXPECT_EQ(detail->getTagView()->frame().size.height, 50);
    EXPECT_EQ(QMGroupDetailViewController::getIntrodution(""), 44);
    EXPECT_EQ(QMGroupDetailViewController::timeFormatted(1480000000), "2016-11-24");
    EXPECT_EQ(QMGroupDetailViewController::gettime(59), "59秒前");
    EXPECT_EQ(QMGroupDetailViewController::gettime(120), "2分钟前");
    EXPECT_EQ(QMGroupDetailViewController::gettime(7200), "2小时前");
}

TEST_F(GroupDetailTest, EveryLoadedRecordGoesToTheOpenerAndFailuresKeepTheRows) {
    auto opener = std::make_shared<DetailOpener>();
    auto detail = std::make_shared<QMGroupDetailViewController>();
    detail->model = QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson());
    detail->delegate = opener;
    pushScreen(detail);
    // The first member list too: its failure set up below must meet only the second request.
    ASSERT_TRUE(runUntil([&] { return opener->names.size() == 1 && detail->Memberarray.size() == 7; }));
    api().onEnvelope(QMGroupEndpoints::groupDetail, 0, "不存在");
    api().fail(QMGroupEndpoints::memberList, 500);
    detail->viewWillAppear(false);
    ASSERT_TRUE(runUntil([&] { return driver().findText("加载失败") != nullptr; }));
    EXPECT_EQ(opener->names.size(), 1u);
    EXPECT_EQ(detail->model->groupName, "晨读小组");
    EXPECT_EQ(detail->Memberarray.size(), 7u);
}

TEST_F(GroupDetailTest, MuteFollowsWhatTheServiceConfirms) {
    auto detail = openDetail();
    scrollDown(detail);
    auto toggle = driver().findOf<UISwitch>();
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isOn());
    ASSERT_TRUE(driver().tap(toggle));
    ASSERT_TRUE(runUntil([&] { return QMIMManager::shareManager()->isCloseGroupMessageTip("501"); }));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(driver().findText("免打扰设置失败,请重新尝试!"));

    // The service keeps the group muted: the switch goes back on, with the hint.
    RCIMServer::shared().ignoreNextNotificationSetting();
    ASSERT_TRUE(driver().tap(toggle));
    ASSERT_TRUE(runUntil([&] { return driver().findText("免打扰设置失败,请重新尝试!") != nullptr; }));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(QMIMManager::shareManager()->isCloseGroupMessageTip("501"));

    // An IM error turns it back as well.
    driver().advance(3);
    RCIMServer::shared().setNetworkAvailable(false);
    ASSERT_TRUE(driver().tap(toggle));
    ASSERT_TRUE(runUntil([&] { return driver().findText("免打扰设置失败,请重新尝试!") != nullptr; }));
    EXPECT_TRUE(toggle->isOn());
    const auto events = AnalyticsRecorder::entries();
    EXPECT_GE(std::count_if(events.begin(), events.end(), [](const auto& e) {
                  return e.name == "group_mygroup_groupinformation" && e.detail.find("message_free_disturb") != std::string::npos;
              }), 3);
}

TEST_F(GroupDetailTest, ClearingEmptiesOnlyThisGroupsChat) {
    auto page = openPage();
    auto other = std::make_shared<QMChatListViewController>();
    other->targetInfo = std::make_shared<QMIMTargetInfo>("777", "别的小组", 3);
    other->loadViewIfNeeded();
    page->sendNoticeMessage("第一条");
    other->sendNoticeMessage("别的小组的消息");
    ASSERT_TRUE(runUntil([&] { return storedMessages("501") == 1 && storedMessages("777") == 1; }));
    QMIMManager::shareManager()->setRemindMessage("501");

    auto detail = openDetail();
    scrollDown(detail);
    ASSERT_TRUE(driver().tapText("清空聊天记录"));
    ASSERT_TRUE(driver().findText("确定要清空聊天记录吗？"));
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_EQ(chatOf(*page)->messages().size(), 1u);
    ASSERT_TRUE(driver().tapText("清空聊天记录"));
    ASSERT_TRUE(driver().tapText("清空聊天记录"));   // the sheet's button
    EXPECT_TRUE(chatOf(*page)->messages().empty());
    EXPECT_EQ(storedMessages("501"), 0u);
    EXPECT_FALSE(QMIMManager::shareManager()->hasRemindMessage("501"));
    EXPECT_EQ(other->messages().size(), 1u);   // another group's chat keeps its messages
    EXPECT_EQ(storedMessages("777"), 1u);
}

TEST_F(GroupDetailTest, QuittingLeavesTheGroupAndReturnsToTheRoot) {
    auto page = openPage();
    page->sendNoticeMessage("第一条");
    ASSERT_TRUE(runUntil([&] { return storedMessages("501") == 1; }));
    int deleted = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver("Notice_Tag_DeleteGroup", [&](const NSNotification&) { ++deleted; });
    auto detail = openDetail();

    // Cancel: the event goes, nothing else.
    scrollDown(detail);
    ASSERT_TRUE(driver().tapText("删除并退出"));
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_EQ(api().count(QMGroupEndpoints::deleteMember), 0u);

    // A refusal shows the server's text and stays.
    api().onEnvelope(QMGroupEndpoints::deleteMember, 0, "组长不能退出小组");
    ASSERT_TRUE(driver().tapText("删除并退出"));
    ASSERT_TRUE(driver().tapText("删除并退出"));   // the sheet's button
    ASSERT_TRUE(runUntil([&] { return driver().findText("组长不能退出小组") != nullptr; }));
    EXPECT_EQ(top<QMGroupDetailViewController>(), detail);
    const auto sent = api().last(QMGroupEndpoints::deleteMember);
    EXPECT_EQ(sent.param("type"), "2");
    EXPECT_EQ(sent.param("group_id"), "501");
    EXPECT_EQ(sent.param("del_uid"), "1001");

    // A failed request shows the load failure.
    api().fail(QMGroupEndpoints::deleteMember, 500);
    driver().advance(3);
    ASSERT_TRUE(driver().tapText("删除并退出"));
    ASSERT_TRUE(driver().tapText("删除并退出"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("加载失败") != nullptr; }));
    EXPECT_EQ(deleted, 0);

    api().clearFaults(QMGroupEndpoints::deleteMember);
    api().onEnvelope(QMGroupEndpoints::deleteMember, 1, "ok");
    driver().advance(3);   // the hint goes
    ASSERT_TRUE(driver().tapText("删除并退出"));
    ASSERT_TRUE(driver().tapText("删除并退出"));
    ASSERT_TRUE(runUntil([&] { return deleted == 1; }));
    driver().runUntilIdle();
    EXPECT_EQ(navigation()->viewControllers().size(), 1u);
    EXPECT_EQ(storedMessages("501"), 0u);
    EXPECT_FALSE(RCIMClient::sharedRCIMClient()->getConversation(ConversationType_GROUP, "501"));
    std::weak_ptr<QMGroupDetailViewController> goneDetail = detail;
    std::weak_ptr<QMGroupChatMainViewController> gonePage = page;
    detail.reset();
    page.reset();
    driver().advance(3);   // the pop's animation and the last hint end
    EXPECT_TRUE(goneDetail.expired());
    EXPECT_TRUE(gonePage.expired());
}

TEST_F(GroupDetailTest, AChangedNoticeIsAnnouncedOnceFromEitherRoad) {
    struct Road { const char* name; bool fromMainPage; };
    for (const Road road : {Road{"main page", true}, Road{"to-do list", false}}) {
        RCIMClient::sharedRCIMClient()->clearMessages(ConversationType_GROUP, "501");
        std::vector<Json> notices;
        auto token = NSNotificationCenter::defaultCenter().addObserver(
            kQMGroupInfoDidChangeNotification, [&](const NSNotification& n) { notices.push_back(n.userInfo()); });
        std::shared_ptr<QMGroupChatMainViewController> page;
        if (road.fromMainPage) page = openPage();
        auto detail = openDetail(road.fromMainPage);
        QMEditGroupInfoViewController editor;
        // Unchanged notice: the dictionary says so, nothing is sent.
        detail->editGroupInfoViewControllerDidChangeGroupInfo(editor, QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson({{"name", "新名字"}})));
        ASSERT_EQ(notices.size(), 1u) << road.name;
        EXPECT_EQ(notices[0].value("groupbbs", "x"), "") << road.name;
        EXPECT_EQ(notices[0].value("usedName", ""), "晨读小组") << road.name;
        EXPECT_EQ(notices[0].value("className", ""), "新名字") << road.name;
        EXPECT_EQ(notices[0].value("groupId", ""), "501") << road.name;
        // Changed notice: exactly one message, from the page or from the detail screen.
        detail->editGroupInfoViewControllerDidChangeGroupInfo(editor, QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson({{"group_bbs", "周六停课"}})));
        ASSERT_TRUE(runUntil([&] { return storedMessages("501") >= 1; })) << road.name;
        runUntilIdle();
        auto stored = RCIMClient::sharedRCIMClient()->getLatestMessages(ConversationType_GROUP, "501", 50);
        ASSERT_EQ(stored.size(), 1u) << road.name;
        auto message = QMIMMessageModel::initWithRCMessage(*stored[0]);
        EXPECT_EQ(message->content, "@所有人 周六停课") << road.name;
        EXPECT_EQ(message->withUsers, "ALL") << road.name;
        EXPECT_EQ(message->receiveUserName, road.fromMainPage ? "晨读小组" : "晨读小组") << road.name;
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(detail);
        if (page) expectReleasedAfterPop(page);
    }
}

TEST_F(GroupDetailTest, RowsOpenTheirScreens) {
    serveGroup({{"level", "1"}});
    auto detail = openDetail();
    ASSERT_TRUE(runUntil([&] { return !driver().findOne(QMGroupDetailIds::editButton)->isHidden(); }));
    // Every reply of the opening has been read and the rows laid out before the tap.
    waitUntilQuiet();
    ASSERT_TRUE(driver().tapText("我在小组的昵称"));
    driver().runUntilIdle();
    auto nickname = top<EditNameViewController>();
    ASSERT_TRUE(nickname);
    EXPECT_EQ(nickname->name, "班长");
    EXPECT_EQ(nickname->groupId, "501");
    backToDetail();
    ASSERT_TRUE(driver().tapText("7人"));
    driver().runUntilIdle();
    auto members = top<QMGroupMemberViewController>();
    ASSERT_TRUE(members);
    EXPECT_EQ(members->title(), "小组成员(7)");
    EXPECT_EQ(members->memberArray.size(), 7u);
    backToDetail();
    ASSERT_TRUE(driver().tap(driver().findOne(QMGroupDetailIds::editButton)));
    driver().runUntilIdle();
    auto editor = top<QMEditGroupInfoViewController>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title(), "编辑资料");
    backToDetail();
    scrollDown(detail);
    ASSERT_TRUE(driver().tapText("加群设置"));
    driver().runUntilIdle();
    EXPECT_TRUE(top<QMEnterGroupSettingViewController>());
    backToDetail();
    scrollDown(detail);
    ASSERT_TRUE(driver().tapText("举报小组"));
    driver().runUntilIdle();
    auto report = top<QMCommonWebViewController>();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->urlString, "http://127.0.0.1/report");
    EXPECT_EQ(report->titleStr, "举报小组");
    EXPECT_EQ(report->title(), "举报小组");
}
