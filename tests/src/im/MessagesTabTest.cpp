// The messages tab: message rows with their counts, the pending-matters row, the user's groups
// ordered by their latest message, the clean-up of conversations of groups left, the tab-bar
// dot (never lit by a pending count that has gone back to 0), the quit notice, what each row
// opens and the logged-out tab; and the group rows' previews, badges and dots.
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "src/app/AppDelegate.h"
#include "src/app/QMNavigationController.h"
#include "src/app/messages/QMCommonMessageViewController.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/im/QMMessageCenterSystemTableViewCell.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/groups/discovery/QMDiscoverGroupViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/members/QMGroupUnprocessedViewController.h"
#include "src/model/QMIMConversationModel.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/groups/api/QMMyGroupsModel.h"
#include "src/im/QMMyGroupsTableViewCell.h"
#include "src/im/QMMyGroupsViewController.h"
#include "src/im/QMPersonalMessageViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/people/QMUserListViewController.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/im/ConversationListsTestSupport.h"

namespace {

// Teacher-chat messages from a named teacher, stored as the chat stores each one it receives:
// every message counts as unread.
void receiveTeacherMessages(const std::string& teacher, int messages) {
    BVChatWindowModel window;
    window.userID = teacher;
    window.userName = "Teacher " + teacher;
    window.recentMessageContent = "Hello";
    window.timestamp = 100;
    for (int i = 0; i < messages; ++i) BVChatCache::addOrUpdateChatWindow(window);
}


Json group(const std::string& id, const std::string& name, const Json& changes = Json::object()) {
    Json g = {{"id", id}, {"name", name}, {"image", "http://127.0.0.1/g" + id + ".png"}, {"info", "一起读书"},
              {"tag", R"([{"id":"1","name":"口语"}])"}, {"level", "3"}};
    for (auto it = changes.begin(); it != changes.end(); ++it) g[it.key()] = it.value();
    return g;
}

Json myGroups(const Json& groups, long unseen = 0, long undo = 0) {
    return FakeApiServer::envelope(1, "", {{"new_time", ""}, {"wait_nosee_num", unseen}, {"wait_do_num", undo}, {"lists", groups}});
}

Json counts(long supports, long fans, long comments, long visitors) {
    return FakeApiServer::envelope(1, "", {{"supports", supports}, {"fans", fans}, {"comments", comments}, {"unvisitors", visitors}});
}

Json groupText(const std::string& from, const std::string& name, const std::string& content, long long type = 0) {
    return {{"type", type}, {"content", content}, {"senderUserId", from}, {"senderUserName", name}};
}

std::shared_ptr<QMHotGroupModel> groupWithMessage(const std::string& id, std::optional<long long> time, long unread = 0,
                                                  long long type = 0, const std::string& content = "早上好",
                                                  const std::string& sender = "小红") {
    auto g = std::make_shared<QMHotGroupModel>();
    g->identifier = id;
    g->groupName = "小组" + id;
    if (!time) return g;
    g->conversation = std::make_shared<QMIMConversationModel>();
    g->conversation->targetId = id;
    g->conversation->conversationType = 3;
    g->conversation->unreadMessageCount = unread;
    auto m = std::make_shared<QMIMMessageModel>();
    m->type = type;
    m->content = content;
    m->senderUserName = sender;
    m->createTime = *time;
    m->targetId = id;
    m->conversationType = 3;
    g->conversation->lastestMessage = m;
    return g;
}

class MessagesTabTest : public ConversationListsTest {
protected:
    void SetUp() override {
        ConversationListsTest::SetUp();
        if (HasFatalFailure()) return;
        AppDelegate::registerRoutes();   // the community message lists
        api().on("messages_index", counts(0, 0, 0, 0));
        api().on(QMGroupEndpoints::myGroups, myGroups(Json::array()));
    }
    // The tab in a tab bar of four, selected, as the app shows it.
    std::shared_ptr<QMMyGroupsViewController> openTab() {
        tabs = std::make_shared<UITabBarController>();
        std::vector<std::shared_ptr<UIViewController>> stacks;
        const char* icons[] = {"group_img_like", "group_img_fans", "group_img_letter", "group_img_viewed"};
        for (int i = 0; i < 4; ++i) {
            auto root = i == 2 ? std::shared_ptr<UIViewController>(std::make_shared<QMMyGroupsViewController>())
                               : std::make_shared<QMCommonViewController>();
            auto stack = QMNavigationController::create(root);
            stack->setTabBarItem(std::make_shared<UITabBarItem>("", UIImage::imageNamed(icons[i]), UIImage::imageNamed(icons[i])));
            stacks.push_back(stack);
        }
        tabs->setViewControllers(stacks);
        tabs->setSelectedIndex(2);
        show(tabs);
        driver().advance(0.5);
        return std::dynamic_pointer_cast<QMMyGroupsViewController>(
            std::dynamic_pointer_cast<UINavigationController>(stacks[2])->viewControllers().front());
    }
    std::shared_ptr<UINavigationController> stack() const {
        return std::dynamic_pointer_cast<UINavigationController>(tabs->viewControllers()[2]);
    }
    std::shared_ptr<QMMessageCenterSystemTableViewCell> messageRow(const std::shared_ptr<QMMyGroupsViewController>& tab, int row) {
        return std::dynamic_pointer_cast<QMMessageCenterSystemTableViewCell>(
            driver().find(QMMyGroupsIds::table, tab)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    std::shared_ptr<QMMyGroupsTableViewCell> groupRow(const std::shared_ptr<QMMyGroupsViewController>& tab, int row) {
        auto cell = std::dynamic_pointer_cast<QMMyGroupsTableViewCell>(
            driver().find(QMMyGroupsIds::table, tab)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 1)));
        if (!cell) {
            ADD_FAILURE() << "no group row " << row;
            cell = std::dynamic_pointer_cast<QMMyGroupsTableViewCell>(QMMyGroupsTableViewCell::make("placeholder"));
        }
        return cell;
    }
    // The titles of the message rows and each one's badge ("" for none).
    std::vector<std::string> messageRows(const std::shared_ptr<QMMyGroupsViewController>& tab) {
        std::vector<std::string> out;
        for (int i = 0; i < driver().find(QMMyGroupsIds::table, tab)->numberOfRowsInSection(0); ++i) {
            auto cell = messageRow(tab, i);
            out.push_back(driver().find(QMMessageCenterSystemCellIds::title, cell)->text() + "|" + (driver().find(QMMessageCenterSystemCellIds::count, cell)->isHidden() ? "" : driver().find(QMMessageCenterSystemCellIds::count, cell)->text()));
        }
        return out;
    }
    std::vector<std::string> groupIds(const std::shared_ptr<QMMyGroupsViewController>& tab) {
        std::vector<std::string> out;
        for (const auto& g : tab->myGroupsArray) out.push_back(g->identifier);
        return out;
    }
    // Waits for the tab's next my-groups reply to be taken in (a failed one shows its hint).
    bool loaded(std::size_t requests, const std::string& failureHint = "") {
        auto tab = std::dynamic_pointer_cast<QMMyGroupsViewController>(stack()->viewControllers().front());
        const auto before = requests == 1 ? nullptr : tab->model;
        if (!waitForRequest("group_my_group_list", requests)) return false;
        const bool done = waitFor([&] {
            return failureHint.empty() ? tab->model != before : driver().findText(failureHint) != nullptr;
        });
        driver().advance(0.3);
        return done;
    }

    std::shared_ptr<UITabBarController> tabs;
};

}  // namespace

TEST_F(MessagesTabTest, GroupsAreOrderedByTheirLatestMessage) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<QMHotGroupModel>> reply;
        std::vector<std::string> expected;
    } cases[] = {
        {"newest first, no conversation last",
         {groupWithMessage("a", 100), groupWithMessage("b", 300), groupWithMessage("c", 200), groupWithMessage("d", std::nullopt)},
         {"b", "c", "a", "d"}},
        {"equal times: the later in the reply first", {groupWithMessage("a", 5), groupWithMessage("b", 5)}, {"b", "a"}},
        {"without conversations: reply order",
         {groupWithMessage("a", std::nullopt), groupWithMessage("b", std::nullopt), groupWithMessage("c", 1)},
         {"c", "a", "b"}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ids;
        for (const auto& g : QMMyGroupsViewController::orderedByLastMessage(c.reply)) ids.push_back(g->identifier);
        EXPECT_EQ(ids, c.expected);
    }
}

TEST_F(MessagesTabTest, WhichGroupsCountAsIncomplete) {
    struct Case {
        const char* name;
        Json changes;
        bool incomplete;
    } cases[] = {
        {"member with nothing", {{"level", "3"}, {"image", ""}, {"info", ""}}, false},
        {"leader, complete", {{"level", "1"}}, false},
        {"leader, no picture", {{"level", "1"}, {"image", ""}}, true},
        {"administrator, placeholder introduction", {{"level", "2"}, {"info", "暂无小组介绍"}}, true},
        {"leader, no introduction", {{"level", "1"}, {"info", nullptr}}, true},
        {"leader, no name", {{"level", "1"}, {"name", ""}}, true},
        {"leader, empty tag list", {{"level", "1"}, {"tag", "[]"}}, true},
        {"leader, no tag", {{"level", "1"}, {"tag", ""}}, true},
        {"no level", {{"level", nullptr}, {"image", ""}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json g = group("1", "读书会", c.changes);
        for (auto it = c.changes.begin(); it != c.changes.end(); ++it)
            if (it.value().is_null()) g.erase(it.key());
        auto model = QMModelAdapter::modelOfClass<QMHotGroupModel>(g);
        ASSERT_TRUE(model);
        EXPECT_EQ(QMMyGroupsViewController::isIncompleteGroup(*model), c.incomplete);
    }
}

TEST_F(MessagesTabTest, TheTabListsCountsPendingMattersAndGroupsByLatestMessageAndCleansUpGroupsLeft) {
    logInWithIm("1001");
    for (const char* id : {"501", "502", "503", "999"}) RCIMServer::shared().setGroupMembers(id, {"1001", "7"});
    receive("7", 3, "501", groupText("7", "小红", "第一"));
    driver().advance(100);
    receive("7", 3, "502", groupText("7", "小红", "第二"));
    driver().advance(100);
    receive("7", 3, "503", groupText("7", "小红", "第三"));
    receive("7", 3, "503", groupText("7", "小红", "第四"));
    // A conversation of a group the user has left.
    receive("7", 3, "999", groupText("7", "小红", "旧的"));
    receive("7", 1, "7", groupText("7", "小红", "私聊"));
    BVChatCache::setCurrentAppUserID("1001");
    receiveTeacherMessages("t1", 2);
    QMIMManager::shareManager()->closeGroupMessageTip("502");
    api().on("messages_index", counts(3, 150, 0, 1));
    api().on(QMGroupEndpoints::myGroups,
             myGroups({group("501", "晨读"), group("504", "没有消息"), group("502", "静音组"),
                       group("503", "口语角", {{"level", "1"}, {"info", "暂无小组介绍"}})},
                      0, 2));

    auto tab = openTab();
    ASSERT_TRUE(loaded(1));
    ASSERT_TRUE(waitFor([&] { return tab->messageCountModel != nullptr; }));
    driver().advance(0.5);
    EXPECT_EQ(groupIds(tab), (std::vector<std::string>{"503", "502", "501", "504"}));
    // Pending matters: nothing unseen, two to do, one incomplete group; the row shows without a badge.
    EXPECT_TRUE(tab->hasIncomplete);
    EXPECT_EQ(tab->incompleteGroups.size(), 1u);
    EXPECT_EQ(messageRows(tab), (std::vector<std::string>{"待处理事项|", "私信|3", QMLocalization::stringForKey("support") + "|3",
                                                          "新增粉丝|99", QMLocalization::stringForKey("comment_reply") + "|",
                                                          "谁看过我|1"}));
    // Every row's title, the likes row's one-character "赞" included, is the same plain text in
    // the same font and box (the lone character only looks lighter beside the longer titles).
    for (int i = 0; i < driver().find(QMMyGroupsIds::table, tab)->numberOfRowsInSection(0); ++i) {
        SCOPED_TRACE(i);
        auto title = messageRow(tab, i)->titleLabel;
        EXPECT_EQ(title->font()->fontName(), QMStyleSheet::currentStyleSheet()->fontOfH2->fontName());
        EXPECT_EQ(title->font()->pointSize(), QMStyleSheet::currentStyleSheet()->fontOfH2->pointSize());
        EXPECT_FALSE(title->attributedText());
        EXPECT_EQ(title->frame(), messageRow(tab, 0)->titleLabel->frame());
    }
    // Group rows: the badge, the muted group's dot and prefix, the group without a conversation.
    EXPECT_EQ(groupRow(tab, 0)->unreadLabel->text(), "2");
    EXPECT_EQ(groupRow(tab, 0)->previewText(), "小红:第四");
    EXPECT_TRUE(groupRow(tab, 1)->unreadLabel->isHidden());
    EXPECT_FALSE(groupRow(tab, 1)->unreadRedDotView->isHidden());
    EXPECT_EQ(groupRow(tab, 1)->previewText(), "[1条]小红:第二");
    EXPECT_EQ(groupRow(tab, 3)->previewText(), "");
    EXPECT_TRUE(groupRow(tab, 3)->separatorView->isHidden());
    // Counts: groups 2 + 1 + 1 − 1 muted, private 1, teachers 2, the centre's 3 + 150 + 1.
    EXPECT_EQ(tab->groupUnreadCount, 3);
    EXPECT_EQ(tab->privateUnreadCount, 1);
    EXPECT_EQ(tab->foreignUnreadCount, 2);
    EXPECT_EQ(tab->totalUnreadCount, 3 + 1 + 2 + 154);
    ASSERT_TRUE(tab->tabbarDot);
    EXPECT_FALSE(tab->tabbarDot->isHidden());
    const CGFloat iconWidth = UIImage::imageNamed("group_img_letter")->size().width;
    EXPECT_DOUBLE_EQ(tab->tabbarDot->frame().origin.x, tab->view()->bounds().size.width / 8 * 5 + iconWidth / 2);
    EXPECT_EQ(tab->tabbarDot->frame().origin.y, 5);
    // The conversation of the group left is cleared and removed after the first load.
    ASSERT_TRUE(waitFor([] { return !QMIMManager::shareManager()->getConversation(3, "999"); }));
    EXPECT_TRUE(QMIMManager::shareManager()->getConversation(3, "501"));
    EXPECT_EQ(QMIMManager::shareManager()->getPendingMsgCount(), 0);
    driver().advance(1);
    screenshot("messages_tab");
    setScreenWidth(320);
    driver().advance(0.5);
    screenshot("messages_tab_320");
    setScreenWidth(375);
    driver().advance(0.5);

    // A new group message moves its group to the top.
    receive("7", 3, "501", groupText("7", "小红", "又来了"));
    NSNotificationCenter::defaultCenter().post(kQMIMGroupMessageNotification);
    driver().advance(0.2);
    EXPECT_EQ(groupIds(tab), (std::vector<std::string>{"501", "503", "502", "504"}));
    EXPECT_EQ(groupRow(tab, 0)->unreadLabel->text(), "2");
}

TEST_F(MessagesTabTest, APendingCountBackToZeroLeavesNothingToLightTheDot) {
    logInWithIm("1001");
    api().on(QMGroupEndpoints::myGroups, myGroups(Json::array({group("501", "晨读")}), 3, 0));
    auto tab = openTab();
    ASSERT_TRUE(loaded(1));
    EXPECT_TRUE(tab->hasIncomplete);
    EXPECT_EQ(messageRows(tab).front(), "待处理事项|3");
    // The unseen matters count among the group messages and again as the pending row's.
    EXPECT_EQ(tab->groupUnreadCount, 3);
    EXPECT_EQ(tab->totalUnreadCount, 6);
    EXPECT_FALSE(tab->tabbarDot->isHidden());
    EXPECT_EQ(QMIMManager::shareManager()->getPendingMsgCount(), 3);

    // Everything seen: the row goes, and so does its count in the total.
    api().on(QMGroupEndpoints::myGroups, myGroups(Json::array({group("501", "晨读")}), 0, 0));
    NSNotificationCenter::defaultCenter().post(kNoticeTagGroupWaitProcess);
    ASSERT_TRUE(loaded(2));
    EXPECT_FALSE(tab->hasIncomplete);
    EXPECT_TRUE(tab->incompleteDictionary.empty());
    EXPECT_EQ(driver().find(QMMyGroupsIds::table, tab)->numberOfRowsInSection(0), 5);
    EXPECT_EQ(tab->totalUnreadCount, 0);
    EXPECT_TRUE(tab->tabbarDot->isHidden());

    // A teacher-chat message lights it again.
    BVChatCache::setCurrentAppUserID("1001");
    receiveTeacherMessages("t1", 1);
    NSNotificationCenter::defaultCenter().post("kTextChatRecvEventNotification");
    EXPECT_EQ(tab->foreignUnreadCount, 1);
    EXPECT_FALSE(tab->tabbarDot->isHidden());
    EXPECT_EQ(messageRows(tab)[0], "私信|1");

    // 150 unseen matters read "99".
    api().on(QMGroupEndpoints::myGroups, myGroups(Json::array({group("501", "晨读")}), 150, 0));
    NSNotificationCenter::defaultCenter().post("Notice_Tag_DeleteGroup");
    ASSERT_TRUE(loaded(3));
    EXPECT_EQ(messageRows(tab).front(), "待处理事项|99");
}

TEST_F(MessagesTabTest, RowsOpenTheirScreens) {
    logInWithIm("1001");
    RCIMServer::shared().setGroupMembers("503", {"1001", "7"});
    receive("7", 3, "503", groupText("7", "小红", "@小明 看这里"));
    QMIMManager::shareManager()->setRemindMessage("503", "小红:@小明 看这里");
    api().on("messages_index", counts(4, 0, 0, 0));
    api().on(QMGroupEndpoints::myGroups,
             myGroups(Json::array({group("503", "口语角", {{"level", "1"}, {"image", ""}})}), 2, 0));
    auto tab = openTab();
    ASSERT_TRUE(loaded(1));
    ASSERT_TRUE(waitFor([&] { return tab->messageCountModel != nullptr; }));
    EXPECT_EQ(groupRow(tab, 0)->previewText(), "[有人@你]小红:@小明 看这里");

    struct Case {
        const char* title;
        std::function<bool(const std::shared_ptr<UIViewController>&)> check;
    } cases[] = {
        {"待处理事项", [](const auto& vc) {
             auto todo = std::dynamic_pointer_cast<QMGroupUnprocessedViewController>(vc);
             return todo && todo->unprocessedGroups.size() == 1 && QMIMManager::shareManager()->getPendingMsgCount() == 0;
         }},
        {"私信", [](const auto& vc) { return std::dynamic_pointer_cast<QMPersonalMessageViewController>(vc) != nullptr; }},
        {"新增粉丝", [](const auto& vc) {
             auto list = std::dynamic_pointer_cast<QMCommonMessageViewController>(vc);
             return list && list->type == 2 && list->title() == "新增粉丝";
         }},
        {"谁看过我", [](const auto& vc) {
             auto list = std::dynamic_pointer_cast<QMUserListViewController>(vc);
             return list && list->userListType == 10003 && list->targetUID == "1001" && list->isFromPersonCenterVisters;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(driver().tapText(c.title));
        driver().advance(1);
        auto shown = stack()->topViewController();
        EXPECT_TRUE(c.check(shown));
        EXPECT_TRUE(shown->hidesBottomBarWhenPushed);
        // Back on the tab, it asks for the counts again: their reply is in before the next tap,
        // so only what a tap does moves a count.
        const auto countsBefore = tab->messageCountModel;
        stack()->popToRootViewControllerAnimated(false);
        driver().advance(1);
        ASSERT_TRUE(waitFor([&] { return tab->messageCountModel != countsBefore; }));
    }
    // New likes: the list of type 1, and the count drops to 0 until the next reply.
    api().on("messages_index", counts(4, 0, 0, 0));
    ASSERT_TRUE(driver().tapText(QMLocalization::stringForKey("support")));
    driver().advance(0.2);
    auto likes = std::dynamic_pointer_cast<QMCommonMessageViewController>(stack()->topViewController());
    ASSERT_TRUE(likes);
    EXPECT_EQ(likes->type, 1u);
    EXPECT_EQ(tab->messageCountModel->supportsCount, 0);
    stack()->popToRootViewControllerAnimated(false);
    driver().advance(1);

    // A group row opens the group's page and drops the stored mention.
    ASSERT_TRUE(driver().tap(groupRow(tab, 0)));
    driver().advance(1);
    auto page = std::dynamic_pointer_cast<QMGroupChatMainViewController>(stack()->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->groupModel->identifier, "503");
    EXPECT_EQ(page->targetInfo->targetId, "503");
    EXPECT_EQ(page->targetInfo->targetTitle, "口语角");
    EXPECT_EQ(page->targetInfo->conversationType, 3u);
    EXPECT_FALSE(QMIMManager::shareManager()->hasRemindMessage("503"));
    ASSERT_TRUE(page->refreshGroupBadge);
    page->refreshGroupBadge();
    driver().advance(0.2);
    EXPECT_EQ(groupRow(tab, 0)->previewText(), "小红:@小明 看这里");
    page.reset();
    stack()->popToRootViewControllerAnimated(false);
    driver().advance(1);

    // The entry row opens group discovery as the bar button does.
    driver().find(QMMyGroupsIds::table, tab)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 2), UITableViewScrollPosition::Bottom, false);
    driver().advance(0.2);
    ASSERT_TRUE(driver().tapText("找到更多志同道合的小组"));
    driver().advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMDiscoverGroupViewController>(stack()->topViewController()));
}

TEST_F(MessagesTabTest, TheQuitNoticeReloadsAndRemovesThatGroupsConversation) {
    logInWithIm("1001");
    RCIMServer::shared().setGroupMembers("501", {"1001", "7"});
    receive("7", 3, "501", groupText("7", "小红", "再见"));
    api().on(QMGroupEndpoints::myGroups, myGroups(Json::array({group("501", "晨读")})));
    auto tab = openTab();
    ASSERT_TRUE(loaded(1));
    NSNotificationCenter::defaultCenter().post(kQMIMQuitGroupNotification);
    driver().advance(0.2);
    EXPECT_EQ(api().count(QMGroupEndpoints::myGroups), 1u);
    api().on(QMGroupEndpoints::myGroups, myGroups(Json::array()));
    NSNotificationCenter::defaultCenter().post(kQMIMQuitGroupNotification, std::make_shared<QMIMNoticeText>("501"));
    ASSERT_TRUE(loaded(2));
    EXPECT_FALSE(QMIMManager::shareManager()->getConversation(3, "501"));
    EXPECT_TRUE(tab->myGroupsArray.empty());
    // A user in no group: the group section is empty, with 0.1 pt above and below.
    EXPECT_EQ(driver().find(QMMyGroupsIds::table, tab)->numberOfRowsInSection(1), 0);
    EXPECT_EQ(*tab->tableViewHeightForFooterInSection(*driver().find(QMMyGroupsIds::table, tab), 1), CGFloat(0.1));
    EXPECT_EQ(*tab->tableViewHeightForFooterInSection(*driver().find(QMMyGroupsIds::table, tab), 0), 10);
}

TEST_F(MessagesTabTest, LoggedOutTheTabShowsFiveRowsNoGroupsAndNoDot) {
    logInWithIm("1001");
    receive("7", 1, "7", groupText("7", "小红", "私聊"));
    api().on(QMGroupEndpoints::myGroups, myGroups(Json::array({group("501", "晨读")}), 4, 0));
    auto tab = openTab();
    ASSERT_TRUE(loaded(1));
    EXPECT_FALSE(tab->tabbarDot->isHidden());

    QMLoginManager::sharedManager().logout();
    NSNotificationCenter::defaultCenter().post("QMUserLoginoutDidChangeNotification");
    tab->viewWillAppear(false);
    driver().advance(0.5);
    EXPECT_TRUE(tab->tabbarDot->isHidden());
    EXPECT_EQ(driver().find(QMMyGroupsIds::table, tab)->numberOfRowsInSection(0), 5);
    EXPECT_EQ(driver().find(QMMyGroupsIds::table, tab)->numberOfRowsInSection(1), 0);
    EXPECT_EQ(driver().find(QMMyGroupsIds::table, tab)->numberOfRowsInSection(2), 1);
    for (const auto& row : messageRows(tab)) EXPECT_EQ(row.back(), '|') << row;
    screenshot("messages_tab_logged_out");
    // A private message arriving while logged out lights nothing.
    NSNotificationCenter::defaultCenter().post(kQMIMPrivateMessageNotification);
    driver().advance(0.2);
    EXPECT_TRUE(tab->tabbarDot->isHidden());

    ASSERT_TRUE(driver().tapText("私信"));
    driver().advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_FALSE(std::dynamic_pointer_cast<QMPersonalMessageViewController>(stack()->topViewController()));
    stack()->popToRootViewControllerAnimated(false);
    driver().advance(1);
    ASSERT_TRUE(driver().tapText("发现群组"));
    driver().advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMDiscoverGroupViewController>(stack()->topViewController()));
}

TEST_F(MessagesTabTest, FailuresKeepWhatWasShown) {
    logInWithIm("1001");
    api().on(QMGroupEndpoints::myGroups, myGroups(Json::array({group("501", "晨读")})));
    api().on("messages_index", counts(2, 0, 0, 0));
    auto tab = openTab();
    ASSERT_TRUE(loaded(1));
    ASSERT_TRUE(waitFor([&] { return tab->messageCountModel != nullptr; }));
    api().on(QMGroupEndpoints::myGroups, FakeApiServer::envelope(0, "小组列表暂不可用"));
    api().fail("messages_index");
    NSNotificationCenter::defaultCenter().post(kNoticeTagGroupWaitProcess);
    ASSERT_TRUE(loaded(2, "小组列表暂不可用"));
    EXPECT_EQ(groupIds(tab), (std::vector<std::string>{"501"}));
    api().fail(QMGroupEndpoints::myGroups);
    NSNotificationCenter::defaultCenter().post(kNoticeTagGroupWaitProcess);
    ASSERT_TRUE(loaded(3, QMLocalization::stringForKey("network_error")));
    EXPECT_EQ(groupIds(tab), (std::vector<std::string>{"501"}));
    EXPECT_EQ(tab->messageCountModel->supportsCount, 2);
}

TEST_F(MessagesTabTest, GroupRowPreviews) {
    logInWithIm("1001");
    RCIMServer::shared().setGroupMembers("601", {"1001", "7"});
    receive("7", 3, "601", groupText("7", "小红", "草稿用"));
    auto manager = QMIMManager::shareManager();
    manager->closeGroupMessageTip("700");
    const long long now = (long long)Clock::now();
    struct Case {
        const char* name;
        std::shared_ptr<QMHotGroupModel> group;
        std::string remind;   // stored mention text, "" for none
        std::string draft;
        std::string preview;
        std::string badge;    // "" none, "dot", or the number
    } cases[] = {
        {"text", groupWithMessage("600", now, 3), "", "", "小红:早上好", "3"},
        {"120 unread", groupWithMessage("600", now, 120), "", "", "小红:早上好", "99"},
        {"muted with 120 unread", groupWithMessage("700", now, 120), "", "", "[120条]小红:早上好", "dot"},
        {"muted, nothing unread", groupWithMessage("700", now, 0), "", "", "小红:早上好", ""},
        {"picture", groupWithMessage("600", now, 0, 1), "", "", "小红:[" + QMLocalization::stringForKey("chatRoom_image") + "]", ""},
        {"voice", groupWithMessage("600", now, 0, 2), "", "", "小红:[" + QMLocalization::stringForKey("chatRoom_voice") + "]", ""},
        {"work", groupWithMessage("600", now, 0, 3), "", "", "小红:[" + QMLocalization::stringForKey("chatRoom_works") + "]", ""},
        {"task", groupWithMessage("600", now, 0, 4), "", "", "小红:[" + QMLocalization::stringForKey("chatRoom_task") + "]", ""},
        {"strategy", groupWithMessage("600", now, 0, 8), "", "", "小红:[" + QMLocalization::stringForKey("chatRoom_strategy") + "]", ""},
        {"album", groupWithMessage("600", now, 0, 9), "", "", "小红:[" + QMLocalization::stringForKey("chatRoom_album") + "]", ""},
        {"contest", groupWithMessage("600", now, 0, 10), "", "", "小红:[" + QMLocalization::stringForKey("dubbing_match") + "]", ""},
        {"clock-in", groupWithMessage("600", now, 0, 11), "", "", "小红:[" + QMLocalization::stringForKey("chatRoom_clockIn") + "]", ""},
        {"lesson card", groupWithMessage("600", now, 0, 7), "", "", "", ""},
        {"shared lesson", groupWithMessage("600", now, 0, 0, "当前版本不支持该消息，请升级"), "", "", "小红:[课程]", ""},
        {"unknown kind", groupWithMessage("600", now, 0, 12), "", "", "当前版本不支持该消息", ""},
        {"no sender name", groupWithMessage("600", now, 0, 0, "hi", ""), "", "", "", ""},
        {"command", groupWithMessage("600", now, 0, 5, "小红加入了小组", ""), "", "", "小红加入了小组", ""},
        {"muted command", groupWithMessage("700", now, 2, 5, "小红加入了小组", ""), "", "", "[2条]小红加入了小组", "dot"},
        {"mention containing the body", groupWithMessage("600", now, 1), "小红:早上好", "", "[有人@你]小红:早上好", "1"},
        {"mention of something older", groupWithMessage("600", now, 1), "小兰:在吗", "", "[有人@你]小红:早上好", "1"},
        {"muted mention drops the prefix", groupWithMessage("700", now, 4), "小红:早上好", "", "[有人@你]小红:早上好", "dot"},
        {"draft", groupWithMessage("601", now, 0), "", "晚点说", "[草稿]晚点说", ""},
        {"draft wins over a mention", groupWithMessage("601", now, 0), "小红:早上好", "晚点说", "[草稿]晚点说", ""},
        {"no conversation", groupWithMessage("600", std::nullopt), "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = c.group->identifier;
        if (c.remind.empty()) manager->clearRemindMessage(id);
        else manager->setRemindMessage(id, c.remind);
        manager->saveTextMessageDraft(3, id, c.draft);
        auto cell = std::dynamic_pointer_cast<QMMyGroupsTableViewCell>(QMMyGroupsTableViewCell::make(kQMMyGroupsTableViewCellIdentifier));
        cell->setModel(c.group);
        EXPECT_EQ(cell->previewText(), c.preview);
        std::string badge = !driver().find(QMMyGroupsCellIds::unreadCount, cell)->isHidden() ? driver().find(QMMyGroupsCellIds::unreadCount, cell)->text()
                            : !driver().find(QMMyGroupsCellIds::unreadDot, cell)->isHidden() ? "dot" : "";
        EXPECT_EQ(badge, c.badge);
        if (c.group->conversation && !c.preview.empty()) { EXPECT_EQ(driver().find(QMMyGroupsCellIds::time, cell)->text(), "刚刚"); }
        if (!c.group->conversation) { EXPECT_EQ(driver().find(QMMyGroupsCellIds::time, cell)->text(), ""); }
        // Markers are drawn in the warning colour, the rest in the plain one.
        if (const auto& styled = driver().find(QMMyGroupsCellIds::message, cell)->attributedText()) {
            const auto marked = styled->attributesAtIndex(0).foregroundColor;
            ASSERT_TRUE(marked);
            EXPECT_EQ(*marked, QMStyleSheet::currentStyleSheet()->color_10);
        }
    }
    manager->saveTextMessageDraft(3, "601", "");
}
