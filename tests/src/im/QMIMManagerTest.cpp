#include "src/im/QMIMManager.h"

#include "platform/core/Json.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/app/AppDelegate.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/app/AppLaunchTest.h"
#include "tests/support/TestResets.h"

#include <atomic>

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

class QMIMManagerTest : public AppLaunchTest {};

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
