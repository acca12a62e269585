#include "src/im/api/QMIMManager.h"

#include "platform/core/RunLoop.h"
#include "platform/sdk/im/RCIMClient.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMIMConversationModel.h"
#include "src/model/QMIMMessageModel.h"

#include "platform/core/Json.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/app/AppDelegate.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/app/AppLaunchTest.h"
#include "tests/support/TestResets.h"

#include <atomic>
#include <mutex>

namespace {

const bool imManagerReset = TestResets::add("im-manager", [] { QMIMManager::resetForTests(); });

class StatusRecorder : public QMIMConnectionStatusChangeDelegate {
public:
    void onConnectionStatusChanged(int status) override {
        last = status;
        ++calls;
    }
    std::atomic<int> last{-100};
    std::atomic<int> calls{0};
};

class QMIMManagerTest : public AppLaunchTest {
protected:
    // The window the application delegate shows its HUD on.
    std::shared_ptr<UIWindow> appWindow() {
        if (!window_) {
            appDelegate_ = std::make_shared<AppDelegate>();
            UIApplication::sharedApplication().setDelegate(appDelegate_);
            AppDelegate::registerServices();
            window_ = std::make_shared<UIWindow>(CGRect{{0, 0}, {375, 667}});
            appDelegate_->setWindow(window_);
        }
        return window_;
    }
    std::string hudText() {
        auto hud = ProgressHUD::HUDForView(appWindow());
        return hud ? hud->labelText() : "";
    }
    void storePhoneAccount() {
        QMLoginUser::setuserLoginAcount("13800000000");
        QMLoginUser::setuserLoginPassword("abc123");
        QMLoginUser::setType(Json("1"));
    }
    // Waits for the n-th "user_login" and for its answer to set up the next try.
    void awaitRelogin(std::size_t n) {
        ASSERT_TRUE(runUntil([&] { return api().count("user_login") == n; })) << n;
        ASSERT_TRUE(runUntil([&] { return RunLoop::main().pendingCount() > idlePending_; })) << n;
    }
    // Connects user 42 and waits until messages can arrive.
    std::shared_ptr<QMIMManager> connected(const std::string& userId = "42") {
        QMLoginUser::setUserID(Json(userId));
        RCIMServer::shared().registerUser("rong-" + userId, userId);
        QMLoginUser::setRongToken(Json("rong-" + userId));
        auto manager = QMIMManager::shareManager();
        manager->login();
        // Online at the service, not just a status left from an earlier connection.
        EXPECT_TRUE(runUntil([&] { return RCIMServer::shared().isOnline(userId) && manager->getConnectionStatus() == 0; }));
        return manager;
    }
    std::size_t idlePending_ = 0;

private:
    std::shared_ptr<AppDelegate> appDelegate_;
    std::shared_ptr<UIWindow> window_;
};

TEST_F(QMIMManagerTest, StatusCodesReachTheDelegateAsTheClientGivesThemOrMinusOne) {
    struct Case { int client; int seen; };
    for (auto c : {Case{0, 0}, Case{6, 6}, Case{12, 12}, Case{31004, 31004}, Case{31011, 31011}, Case{13, -1},
                   Case{-1, -1}, Case{30002, -1}})
        EXPECT_EQ(QMIMManager::mappedStatus(c.client), c.seen) << c.client;
}

TEST_F(QMIMManagerTest, LoginConnectsWithTheStoredTokenAndAKickReportsSix) {
    RCIMServer::shared().registerUser("rong-42", "42");
    QMLoginUser::setRongToken(Json("rong-42"));
    auto recorder = std::make_shared<StatusRecorder>();
    auto manager = QMIMManager::shareManager();
    manager->setConnectionStatusChangeDelegate(recorder);
    manager->login();
    ASSERT_TRUE(runUntil([] { return RCIMServer::shared().isOnline("42"); }));
    RCIMServer::shared().kick("42");
    ASSERT_TRUE(runUntil([&] { return recorder->last == 6; }));

    // After logout the client's events no longer reach the delegate.
    manager->logout();
    int calls = recorder->calls;
    RCIMServer::shared().registerUser("rong-42", "42");
    EXPECT_EQ(recorder->calls, calls);
}

TEST_F(QMIMManagerTest, WithoutATokenAPhoneAccountLogsInAgainAndConnects) {
    RCIMServer::shared().registerUser("rong-fresh", "7");
    QMLoginUser::setuserLoginAcount("13800000000");
    QMLoginUser::setuserLoginPassword("abc123");
    QMLoginUser::setType(Json("1"));
    api().onEnvelope("user_login", 1, "", Json{{"uid", "7"}, {"auth_token", "t"}, {"rong_token", "rong-fresh"}});
    QMIMManager::shareManager()->login();
    ASSERT_TRUE(runUntil([] { return RCIMServer::shared().isOnline("7"); }, 30.0));
    auto sent = api().last("user_login");
    EXPECT_EQ(sent.param("mobile"), "13800000000");
    EXPECT_EQ(sent.param("password"), "e99a18c428cb38d5f260853678922e03");   // MD5 of "abc123"
    EXPECT_EQ(QMLoginUser::phone().value_or(""), "13800000000");
}

TEST_F(QMIMManagerTest, ARefusingServerIsAskedFiveTimesAMinuteApartThenTheHUDShows) {
    appWindow();
    storePhoneAccount();
    api().onEnvelope("user_login", 0, "账号或密码错误");
    runUntilIdle();
    idlePending_ = RunLoop::main().pendingCount();
    auto manager = QMIMManager::shareManager();
    manager->login();
    for (std::size_t n = 1; n <= 5; ++n) {
        awaitRelogin(n);
        advance(59.9);
        EXPECT_EQ(api().count("user_login"), n);
        EXPECT_EQ(hudText(), "");
        advance(0.1);
    }
    // The sixth try shows the HUD and asks nobody.
    advance(0.1);
    EXPECT_EQ(hudText(), "消息服务器连接失败，请重新登录");
    advance(120);
    EXPECT_EQ(api().count("user_login"), 5u);
    manager->login();
    advance(0.1);
    EXPECT_EQ(hudText(), "消息服务器连接失败，请重新登录");
    EXPECT_EQ(api().count("user_login"), 5u);
    const auto sent = api().last("user_login");
    EXPECT_EQ(sent.param("password"), "e99a18c428cb38d5f260853678922e03");
    EXPECT_FALSE(sent.param("devicetoken").empty());

    // After a logout the next user gets his own tries.
    manager->logout();
    manager->login();
    ASSERT_TRUE(runUntil([&] { return api().count("user_login") == 6; }));
}

TEST_F(QMIMManagerTest, APassingOutageDoesNotSilenceMessagingForTheRestOfTheRun) {
    appWindow();
    storePhoneAccount();
    RCIMServer::shared().registerUser("rong-fresh", "7");
    api().fail("user_login", 502);
    runUntilIdle();
    idlePending_ = RunLoop::main().pendingCount();
    auto manager = QMIMManager::shareManager();
    manager->login();
    for (std::size_t n = 1; n <= 4; ++n) {
        awaitRelogin(n);
        if (n == 4) {
            // The fifth try gets through and connects: the count starts again.
            api().clearFaults("user_login");
            api().onEnvelope("user_login", 1, "",
                             Json{{"uid", "7"}, {"auth_token", "t"}, {"rong_token", "rong-fresh"}});
        }
        advance(60);
    }
    ASSERT_TRUE(runUntil([] { return RCIMServer::shared().isOnline("7"); }));
    ASSERT_TRUE(runUntil([&] { return manager->reloginTries() == 0; }));

    // A later outage gets its five tries again.
    QMLoginUser::setRongToken(Json());
    storePhoneAccount();
    api().onEnvelope("user_login", 0, "busy");
    runUntilIdle();
    idlePending_ = RunLoop::main().pendingCount();
    manager->login();
    for (std::size_t n = 6; n <= 10; ++n) {
        awaitRelogin(n);
        advance(60);
    }
    advance(0.1);
    EXPECT_EQ(api().count("user_login"), 10u);
    EXPECT_EQ(hudText(), "消息服务器连接失败，请重新登录");
}

TEST_F(QMIMManagerTest, ARefusedTokenIsForgottenBeforeLoggingInAgain) {
    storePhoneAccount();
    RCIMServer::shared().registerUser("rong-old", "7");
    RCIMServer::shared().revokeToken("rong-old");
    RCIMServer::shared().registerUser("rong-new", "7");
    QMLoginUser::setRongToken(Json("rong-old"));
    std::mutex seenMutex;
    std::string tokenAtRequest = "unset";
    api().on("user_login", [&](const RecordedRequest&, LoopbackResponse& response) {
        {
            std::lock_guard<std::mutex> lock(seenMutex);
            tokenAtRequest = QMLoginUser::rongToken().value_or("");
        }
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "", Json{{"uid", "7"}, {"auth_token", "t"},
                                                                           {"rong_token", "rong-new"}}));
    });
    QMIMManager::shareManager()->login();
    ASSERT_TRUE(runUntil([] { return RCIMServer::shared().isOnline("7"); }));
    std::lock_guard<std::mutex> lock(seenMutex);
    EXPECT_EQ(tokenAtRequest, "");
    EXPECT_EQ(QMLoginUser::rongToken().value_or(""), "rong-new");
}

TEST_F(QMIMManagerTest, WithoutAUsableAccountTheHUDShowsAtOnce) {
    struct Case { const char* token; const char* account; const char* password; const char* type; };
    for (auto c : {Case{"", "", "", "1"}, Case{"", "13800000000", "", "1"}, Case{"", "13800000000", "abc", "2"},
                   Case{"", "", "abc", "1"}}) {
        QMIMManager::resetForTests();
        QMLoginUser::setRongToken(Json(c.token));
        QMLoginUser::setuserLoginAcount(std::string(c.account));
        QMLoginUser::setuserLoginPassword(std::string(c.password));
        QMLoginUser::setType(Json(c.type));
        appWindow();
        QMIMManager::shareManager()->login();
        advance(0.1);
        EXPECT_EQ(hudText(), "消息服务器连接失败，请重新登录") << c.account << "/" << c.password << "/" << c.type;
        advance(2.1);
    }
    EXPECT_EQ(api().count("user_login"), 0u);
}

TEST_F(QMIMManagerTest, ConnectingStartsTheMessagesAndLogoutStopsThem) {
    auto manager = connected("42");
    RCIMServer::shared().sendMessage("7", ConversationType_PRIVATE, "42", RCTextMessage::messageWithContent("test"));
    ASSERT_TRUE(runUntil([&] { return manager->getUnreadCount(1, "7") == 1; }));
    manager->logout();
    ASSERT_TRUE(runUntil([&] { return manager->getConnectionStatus() == 12; }));
    RCIMServer::shared().sendMessage("7", ConversationType_PRIVATE, "42", RCTextMessage::messageWithContent("test"));
    EXPECT_EQ(RCIMServer::shared().queuedFor("42"), 1u);
}

TEST_F(QMIMManagerTest, MutedGroupsBelongToTheirUserAcrossLogout) {
    auto manager = QMIMManager::shareManager();
    QMLoginUser::setUserID(Json("42"));
    manager->closeGroupMessageTip("9");
    manager->closeGroupMessageTip("10");
    manager->openGroupMessageTip("10");
    EXPECT_EQ(manager->blockedGroups(), std::vector<std::string>{"9"});
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->objectForKey("blockedGroups42"), Json::array({"9"}));

    manager->logout();
    QMLoginUser::setUserID(Json("43"));
    EXPECT_FALSE(manager->isCloseGroupMessageTip("9"));
    manager->closeGroupMessageTip("11");
    manager->logout();
    QMLoginUser::setUserID(Json("42"));
    EXPECT_TRUE(manager->isCloseGroupMessageTip("9"));
    EXPECT_FALSE(manager->isCloseGroupMessageTip("11"));
}

TEST_F(QMIMManagerTest, ClearingAndRemovingTakeTheirMentionTextsAndMutesAlong) {
    auto manager = connected("42");
    RCIMServer::shared().setGroupMembers("501", {"42", "7"});
    RCIMServer::shared().setGroupMembers("502", {"42", "7"});
    for (const char* group : {"501", "502"})
        RCIMServer::shared().sendMessage("7", ConversationType_GROUP, group, RCTextMessage::messageWithContent("test"));
    ASSERT_TRUE(runUntil([&] { return manager->getUnreadCount({3}) == 2; }));

    manager->setRemindMessage("501", "甲:大家好");
    EXPECT_EQ(manager->getRemindMessage("501").value_or(""), "[有人@你]甲:大家好");
    EXPECT_TRUE(manager->clearMessages(3, "501"));
    EXPECT_FALSE(manager->getRemindMessage("501"));
    EXPECT_TRUE(manager->getLatestMessages(3, "501", 10).empty());

    manager->closeGroupMessageTip("502");
    EXPECT_EQ(manager->getBlockedGroupsUnReadMsgCount(), 1);
    EXPECT_TRUE(manager->removeConversation(3, "502"));
    EXPECT_FALSE(manager->isCloseGroupMessageTip("502"));
    EXPECT_FALSE(manager->getConversation(3, "502"));
    EXPECT_EQ(manager->getBlockedGroupsUnReadMsgCount(), 0);
}

TEST_F(QMIMManagerTest, StoredMessagesDraftsAndCountsComeBackAsModels) {
    auto manager = connected("42");
    for (const char* text : {"一", "二", "三"}) {
        auto content = RCTextMessage::messageWithContent("test");
        QMIMMessageModel payload;
        payload.content = text;
        payload.senderUserId = "7";
        content->extra = *payload.messageJsonString();
        RCIMServer::shared().sendMessage("7", ConversationType_PRIVATE, "42", content);
    }
    ASSERT_TRUE(runUntil([&] { return manager->getUnreadCount(1, "7") == 3; }));
    EXPECT_EQ(manager->getTotalUnreadCount(), 3);
    auto latest = manager->getLatestMessages(1, "7", 2);
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_EQ(latest[0]->content, "三");
    EXPECT_EQ(latest[0]->messageDirection, 2u);
    auto older = manager->getHistoryMessages(1, "7", latest[1]->messageId, 10);
    ASSERT_EQ(older.size(), 1u);
    EXPECT_EQ(older[0]->content, "一");
    EXPECT_EQ(manager->getMessage(older[0]->messageId)->content, "一");
    EXPECT_TRUE(manager->setMessageReceivedStatus(older[0]->messageId, 3));   // not a state: unread
    EXPECT_EQ(manager->getMessage(older[0]->messageId)->receivedStatus, 0u);

    auto list = manager->getConversationList(1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->targetId, "7");
    EXPECT_EQ(list[0]->lastestMessage->content, "三");
    EXPECT_TRUE(manager->getConversationList(3).empty());

    EXPECT_FALSE(manager->getTextMessageDraft(1, "7"));
    EXPECT_TRUE(manager->saveTextMessageDraft(1, "7", "还没写完"));
    EXPECT_EQ(manager->getTextMessageDraft(1, "7").value_or(""), "还没写完");
    EXPECT_TRUE(manager->clearMessagesUnreadStatus(1, "7"));
    EXPECT_EQ(manager->getTotalUnreadCount(), 0);
    EXPECT_TRUE(manager->deleteMessages({older[0]->messageId}));
    EXPECT_EQ(manager->getLatestMessages(1, "7", 10).size(), 2u);
}

TEST_F(QMIMManagerTest, TheServiceSwitchDecidesTheMutedListAndErrorsComeMapped) {
    auto manager = connected("42");
    std::atomic<int> answered{0};
    for (const char* group : {"1", "2"})
        manager->setConversationNotificationStatus(3, group, true, [&](bool blocked) { answered += blocked; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return answered == 2; }));
    EXPECT_TRUE(manager->isCloseGroupMessageTip("1"));

    // The service did not take the change: the list stays as the service has it.
    RCIMServer::shared().ignoreNextNotificationSetting();
    std::atomic<int> reported{-1};
    manager->setConversationNotificationStatus(3, "2", false, [&](bool blocked) { reported = blocked; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return reported != -1; }));
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(manager->isCloseGroupMessageTip("2"));

    // A sweep rebuilds the list from the service.
    manager->openGroupMessageTip("1");
    manager->closeGroupMessageTip("3");
    std::vector<std::shared_ptr<QMHotGroupModel>> groups;
    for (const char* id : {"1", "2", "3"}) {
        auto group = std::make_shared<QMHotGroupModel>();
        group->identifier = id;
        groups.push_back(group);
    }
    manager->updateMyGroupsNotificationStatus(groups);
    ASSERT_TRUE(runUntil([&] {
        auto list = manager->blockedGroups();
        std::sort(list.begin(), list.end());
        return list == std::vector<std::string>{"1", "2"};
    }));
    ASSERT_TRUE(runUntil([] {
        return NSUserDefaults::standardUserDefaults()->objectForKey("blockedGroups42").size() == 2;
    }));

    RCIMServer::shared().setNetworkAvailable(false);
    std::atomic<long> code{0};
    manager->setConversationNotificationStatus(3, "1", false, nullptr, [&](long c) { code = c; });
    ASSERT_TRUE(runUntil([&] { return code != 0; }));
    EXPECT_EQ(code, -1);   // the client's 30002 is not a code the app tells apart
    RCIMServer::shared().setNetworkAvailable(true);
}

TEST_F(QMIMManagerTest, OldMuteFlagsMoveOnceIntoTheMutedList) {
    QMLoginUser::setUserID(Json("42"));
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, "34242");
    auto group = std::make_shared<QMHotGroupModel>();
    group->identifier = "42";
    group->conversation = std::make_shared<QMIMConversationModel>();
    group->conversation->conversationType = 3;
    auto plain = std::make_shared<QMHotGroupModel>();
    plain->identifier = "43";
    auto manager = QMIMManager::shareManager();

    manager->resetOldBlockedGroups({});
    EXPECT_TRUE(defaults->objectForKey("resetOldBlockedGroups").is_null());
    manager->resetOldBlockedGroups({plain, group});
    EXPECT_TRUE(manager->isCloseGroupMessageTip("42"));
    EXPECT_FALSE(manager->isCloseGroupMessageTip("43"));
    EXPECT_TRUE(defaults->objectForKey("34242").is_null());
    EXPECT_EQ(defaults->objectForKey("resetOldBlockedGroups"), Json(""));

    manager->openGroupMessageTip("42");
    defaults->setBool(true, "34242");
    manager->resetOldBlockedGroups({group});
    EXPECT_FALSE(manager->isCloseGroupMessageTip("42"));
    EXPECT_FALSE(defaults->objectForKey("34242").is_null());
}

TEST_F(QMIMManagerTest, OnlyPrivateChatsCanBeRefusedByTheReceiveSwitch) {
    auto manager = QMIMManager::shareManager();
    EXPECT_TRUE(manager->refuseReceiveMessageWithConverccationType(3, "1"));
    EXPECT_TRUE(manager->refuseReceiveMessageWithConverccationType(1, "7"));
    NSUserDefaults::standardUserDefaults()->setBool(true, "receiveMessage");
    EXPECT_FALSE(manager->refuseReceiveMessageWithConverccationType(1, "7"));
    EXPECT_TRUE(manager->refuseReceiveMessageWithConverccationType(3, "1"));
}

TEST_F(QMIMManagerTest, TheAppKeyFollowsTheServerMode) {
    struct Case { bool testMode; const char* missing; bool connects; };
    RCIMServer::shared().registerUser("rong-42", "42");
    const bool before = QMAPIGenerate::sharedInstance()->isTestMode();
    for (auto c : {Case{true, "imAppKey", true}, Case{true, "imAppKeyTest", false}, Case{false, "imAppKeyTest", true},
                   Case{false, "imAppKey", false}}) {
        QMIMManager::shareManager()->logout();
        QMIMManager::resetForTests();
        QMAppSettings::resetForTests();
        setAppSetting(c.missing, Json(""));
        QMAPIGenerate::sharedInstance()->setIsTestMode(c.testMode);
        QMLoginUser::setRongToken(Json("rong-42"));
        auto manager = QMIMManager::shareManager();
        manager->login();
        if (c.connects) {
            EXPECT_TRUE(runUntil([&] { return manager->getConnectionStatus() == 0; })) << c.missing;
        } else {
            // The client works in order: once a later request is answered the connect has ended.
            std::atomic<bool> answered{false};
            manager->getConversationNotificationStatus(3, "1", [&](bool) { answered = true; }, [&](long) { answered = true; });
            ASSERT_TRUE(runUntil([&] { return answered.load(); }));
            EXPECT_NE(manager->getConnectionStatus(), 0) << c.missing;
        }
    }
    QMAPIGenerate::sharedInstance()->setIsTestMode(before);
}

TEST_F(QMIMManagerTest, WithNothingToConnectWithTheWindowShowsTheFailure) {
    auto delegate = std::make_shared<AppDelegate>();
    UIApplication::sharedApplication().setDelegate(delegate);
    AppDelegate::registerServices();
    auto window = std::make_shared<UIWindow>(CGRect{{0, 0}, {375, 667}});
    delegate->setWindow(window);
    QMIMManager::shareManager()->login();
    advance(0.1);
    auto hud = ProgressHUD::HUDForView(window);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "消息服务器连接失败，请重新登录");
    advance(2.1);
    EXPECT_FALSE(ProgressHUD::HUDForView(window));
}

TEST_F(QMIMManagerTest, PendingMattersAreCountedPerUser) {
    QMLoginUser::setUserID(Json("987"));
    QMIMManager::shareManager()->savePendingMsgCount(4);
    NSUserDefaults::standardUserDefaults()->setInteger(9, "PendingMsgCount1");
    EXPECT_EQ(QMIMManager::shareManager()->getPendingMsgCount(), 4);
}

}  // namespace
