// The demo server hosts the IM service for the running app: the log-in hands out an IM token
// it accepts, the app's IM manager connects over the loopback connection, and a sample user who
// is not at a window answers in kind.
#include "tools/demo-server/DemoAppBundle.h"
#include "tools/demo-server/DemoServer.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/HTTPClient.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/sdk/push/JPUSHService.h"
#include "platform/sdk/push/JPushLoopback.h"
#include "platform/core/Value.h"
#include "platform/ui/UIWindow.h"
#include "tools/demo-server/DemoStore.h"
#include "platform/store/NSBundle.h"
#include "platform/store/Sandbox.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/net/QMRefreshTokenService.h"
#include "tests/support/AppTest.h"
#include "tests/support/TestResets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

const bool imManagerReset = TestResets::add("demo-im-manager", [] { QMIMManager::resetForTests(); });

// Collects what the IM manager hands to an open chat.
class ChatReceiver : public Object, public QMIMReceiveMessageDelegate {
public:
    void onReceived(const std::shared_ptr<QMIMMessageModel>& message, int, const std::shared_ptr<Object>&) override {
        received.push_back(message);
    }
    std::vector<std::shared_ptr<QMIMMessageModel>> received;
};

class DemoImTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        DemoServer::Options options{file("demo-data"), 0, {}, [this](const std::string& line) {
                                        std::lock_guard lock(logMutex);
                                        log.push_back(line);
                                    }};
        options.imAnswerDelay = 0;
        server = DemoServer::start(options, &error);
        ASSERT_TRUE(server) << error;
        const std::string bundle = file("bundle");
        ASSERT_TRUE(demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), bundle, server->baseURL(), &error)) << error;
        NSBundle::setMainBundlePath(bundle);
        QMAPIGenerate::sharedInstance()->setIsTestMode(false);
        QMRefreshTokenService::shareService()->setRefreshing(false);
    }
    void TearDown() override {
        QMIMManager::shareManager()->logout();
        JPushTestHandle::reset();
        NSNotificationCenter::defaultCenter().removeAllForTests();
        if (server) server->stop();
        server.reset();
        AppTest::TearDown();
    }
    // Logs in as a sample user the way the log-in screen does; the reply's data.
    Json logInAs(std::size_t sample) {
        const auto& user = DemoServer::sampleUsers().at(sample);
        Json data;
        bool done = false;
        QMNetWorkManager::sharedInstance()->POSTNODefaultParamWithUrl(
            QMAPIGenerate::sharedInstance()->API("user_login").value_or(""),
            Json{{"mobile", user.mobile}, {"password", Crypto::md5Hex(user.password, false)}}, nullptr,
            [&](long status, const QMNetMessage&, const QMResponseData& reply) {
                EXPECT_EQ(status, 1);
                data = reply.jsonValue();
                done = true;
            },
            [&](std::shared_ptr<const Json>, const std::optional<NSError>&) { done = true; });
        EXPECT_TRUE(runUntil([&] { return done; }, 30));
        QMLoginManager::sharedManager().updateUserInfo(data);
        return data;
    }
    std::shared_ptr<QMIMMessageModel> chatMessage(long long type, const std::string& content) {
        auto m = std::make_shared<QMIMMessageModel>();
        m->type = type;
        m->content = content;
        m->targetId = "1002";
        m->receiveUserId = "1002";
        m->receiveUserName = "Lucy";
        return m;
    }
    bool logged(const std::string& part) {
        std::lock_guard lock(logMutex);
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::unique_ptr<DemoServer> server;
    std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_F(DemoImTest, TheAppConnectsWithItsLogInTokenAndASampleUserAnswersInKind) {
    Json data = logInAs(0);
    const std::string token = data.value("rong_token", "");
    // The token is a fresh random one, not something a client could guess from the user id.
    EXPECT_GE(token.size(), 20u);
    EXPECT_EQ(token.find("1001"), std::string::npos);
    EXPECT_NE(logInAs(0).value("rong_token", ""), token);

    auto im = QMIMManager::shareManager();
    im->login();
    ASSERT_TRUE(runUntil([] { return RCIMClient::sharedRCIMClient()->getConnectionStatus() == ConnectionStatus_Connected; }, 10));
    EXPECT_TRUE(RCIMServer::shared().isOnline("1001"));
    EXPECT_TRUE(logged("IM session of user 1001 started"));

    auto chat = std::make_shared<ChatReceiver>();
    im->setReceiveMessageDelegate(chat, 1, "1002");
    struct Sent {
        long code = -99;
    };
    auto sendAndAwaitAnswer = [&](const std::shared_ptr<QMIMMessageModel>& m, const std::function<void(Sent&)>& send) {
        const std::size_t before = chat->received.size();
        Sent sent;
        send(sent);
        EXPECT_TRUE(runUntil([&] { return sent.code != -99 && chat->received.size() > before; }, 15)) << m->content;
        EXPECT_EQ(sent.code, 0);
        return chat->received.size() > before ? chat->received.back() : nullptr;
    };

    // Text for text.
    auto textMessage = chatMessage(0, "你好，Lucy");
    auto answer = sendAndAwaitAnswer(textMessage, [&](Sent& sent) {
        im->sendMessage(textMessage, 1, [&sent](long code, long, const std::string&) { sent.code = code; });
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->senderUserId, "1002");
    EXPECT_EQ(answer->senderUserName, "Lucy");
    EXPECT_EQ(answer->type, 0);
    EXPECT_FALSE(answer->content.empty());
    EXPECT_EQ(answer->messageDirection, 2u);

    // Emoticons for emoticons.
    auto smile = chatMessage(0, "[微笑]");
    answer = sendAndAwaitAnswer(smile, [&](Sent& sent) {
        im->sendMessage(smile, 1, [&sent](long code, long, const std::string&) { sent.code = code; });
    });
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->content.find("[微笑]"), std::string::npos);

    // A picture for a picture: the sample user's own, served by the demo server.
    auto picture = chatMessage(1, "");
    auto image = UIImage::imageWithData(*UIImagePNGRepresentation(ImageOps::imageWithColor(UIColor::redColor(), CGSize{64, 48})));
    answer = sendAndAwaitAnswer(picture, [&](Sent& sent) {
        im->sendImageMessage(picture, image, 1, nullptr, [&sent](long code, long, const std::string&) { sent.code = code; });
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, 1);
    ASSERT_EQ(answer->dataUrl.rfind(server->baseURL() + "/files/", 0), 0u) << answer->dataUrl;
    auto fetched = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(answer->dataUrl));
    EXPECT_EQ(fetched.response.statusCode, 200);

    // A voice message for a voice message, spoken by espeak-ng.
    auto voice = chatMessage(2, "");
    voice->dataSize = 1;
    Bytes wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    answer = sendAndAwaitAnswer(voice, [&](Sent& sent) {
        im->sendVoiceMessage(voice, wav, 1, [&sent](long code, long, const std::string&) { sent.code = code; });
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, 2);
    EXPECT_GE(answer->dataSize, 1);
    ASSERT_GT(answer->audioData.size(), 1000u);
    EXPECT_EQ(std::string(answer->audioData.begin(), answer->audioData.begin() + 4), "RIFF");
}

TEST_F(DemoImTest, OnlyTheTokenOfALogInConnects) {
    Json data = logInAs(0);
    RCIMClient::setServiceHost(server->baseURL());
    struct Case {
        std::string token;
        bool connects;
    };
    const Case cases[] = {
        {"demo-im-1001", false},                         // the old guessable form
        {data.value("auth_token", ""), false},           // a token of another kind
        {"", false},
        {data.value("rong_token", ""), true},
    };
    for (const auto& c : cases) {
        auto client = RCIMClient::create();
        client->initWithAppKey("demo");
        std::atomic<int> outcome{0};   // 1 connected, 2 refused, 3 error
        client->connectWithToken(c.token, [&](const std::string&) { outcome = 1; }, [&](RCErrorCode) { outcome = 3; },
                                 [&] { outcome = 2; });
        ASSERT_TRUE(runUntil([&] { return outcome != 0; }, 10)) << c.token;
        EXPECT_EQ(outcome == 1, c.connects) << c.token;
        client->logout();
    }
}

}  // namespace

namespace {

TEST_F(DemoImTest, SampleGroupsChatWithTheirHistory) {
    // Another window of the third sample user, who leads "三年二班英语角".
    const std::string carolToken = logInAs(2).value("rong_token", "");
    logInAs(0);
    auto im = QMIMManager::shareManager();
    im->login();
    ASSERT_TRUE(runUntil([] { return RCIMClient::sharedRCIMClient()->getConnectionStatus() == ConnectionStatus_Connected; }, 10));
    // The groups' first messages were waiting: they are this user's history now.
    ASSERT_TRUE(runUntil([&] { return im->getLatestMessages(3, "50003", 10).size() >= 2 && !im->getLatestMessages(3, "50001", 10).empty(); },
                         10));
    EXPECT_TRUE(logged("group messages wait"));
    bool fromLeader = false;
    for (const auto& m : im->getLatestMessages(3, "50003", 10)) {
        // His own come back to him as his own, never as received.
        if (m->senderUserId == "1001") { EXPECT_EQ(m->messageDirection, 1u); }
        if (m->senderUserId == "1003" && m->levelName == "组长" && m->content.find("三年二班英语角") != std::string::npos) fromLeader = true;
    }
    EXPECT_TRUE(fromLeader);

    RCIMClient::setServiceHost(server->baseURL());
    auto carol = RCIMClient::create();
    carol->initWithAppKey("demo");
    std::atomic<bool> up{false};
    carol->connectWithToken(carolToken, [&](const std::string&) { up = true; }, nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return up.load(); }, 10));

    auto m = std::make_shared<QMIMMessageModel>();
    m->content = "老师好，作业交了";
    m->targetId = "50003";
    m->receiveUserId = "50003";
    long code = -99;
    im->sendMessage(m, 3, [&](long c, long, const std::string&) { code = c; });
    ASSERT_TRUE(runUntil([&] {
        if (code == -99) return false;
        for (const auto& r : carol->getLatestMessages(ConversationType_GROUP, "50003", 10))
            if (r->senderUserId == "1001" && r->content && r->content->extra.find("老师好，作业交了") != std::string::npos) return true;
        return false;
    }, 10));
    EXPECT_EQ(code, 0);
    // A group the user is not in refuses him.
    auto outsider = std::make_shared<QMIMMessageModel>();
    outsider->content = "hi";
    outsider->targetId = "50002";
    code = -99;
    im->sendMessage(outsider, 3, [&](long c, long, const std::string&) { code = c; });
    ASSERT_TRUE(runUntil([&] { return code != -99; }, 10));
    EXPECT_EQ(code, 22406);
    carol->logout();
}

}  // namespace

namespace {

// The groups' history is the IM service's: a member's every connection shows it, from a second
// app folder as from the first, his own first messages as his, and a connection again with a
// folder that has it brings nothing twice.
TEST_F(DemoImTest, EveryConnectionOfAGroupMemberShowsTheGroupsHistory) {
    struct Case {
        std::size_t sample;
        const char* appFolder;
        bool leader;   // of "三年二班英语角", whose welcome is his own
    };
    const Case cases[] = {{0, "first-app", false}, {0, "second-app", false}, {2, "third-app", true}, {0, "first-app", false}};
    // The group's first conversation, as the demo server seeds it.
    const std::vector<std::string> history = {"欢迎大家来到三年二班英语角", "今天的配音我已经完成啦", "这周的任务大家记得按时交"};
    auto im = QMIMManager::shareManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appFolder);
        Sandbox::setHome(file(c.appFolder));
        logInAs(c.sample);
        im->login();
        ASSERT_TRUE(runUntil([] { return RCIMClient::sharedRCIMClient()->getConnectionStatus() == ConnectionStatus_Connected; }, 10));
        auto saying = [&](const std::string& text) -> std::shared_ptr<QMIMMessageModel> {
            for (const auto& m : im->getLatestMessages(3, "50003", 20))
                if (m->content.find(text) != std::string::npos) return m;
            return nullptr;
        };
        // (The first sample user is in "云雀配音社" too.)
        ASSERT_TRUE(runUntil(
            [&] {
                return std::all_of(history.begin(), history.end(), [&](const std::string& text) { return saying(text) != nullptr; }) &&
                       (c.sample != 0 || !im->getLatestMessages(3, "50001", 10).empty());
            },
            10));
        // What the sync brought is stored in the connection's own turn on the client's thread,
        // which may still be writing it (or, with a folder that has the history, not have begun):
        // the thread answers a call in turn, so once it has, the whole batch is in the store.
        auto settled = std::make_shared<std::atomic<bool>>(false);
        im->getRemoteHistoryMessages(3, "50003", 0, 1, [settled](const QMIMManager::MessageList&) { *settled = true; },
                                     [settled](long) { *settled = true; });
        ASSERT_TRUE(runUntil([&] { return settled->load(); }, 10));
        auto welcome = saying(history[0]);
        EXPECT_EQ(welcome->senderUserId, "1003");
        EXPECT_EQ(welcome->messageDirection, c.leader ? 1u : 2u);
        EXPECT_EQ(welcome->levelName, "组长");
        EXPECT_EQ(im->getLatestMessages(3, "50003", 20).size(), history.size()) << "a message came twice";
        im->logout();
    }
}

TEST_F(DemoImTest, AFollowAndALikeReachTheUsersDeviceAsPushes) {
    // Lucy's app: a device token for its pushes, then connected to the IM
    // service, which tells the demo server which device is his.
    JPUSHService::setServiceHost(server->baseURL());
    const Bytes token(32, 0x5a);
    JPUSHService::registerDeviceToken(token);
    RCIMClient::sharedRCIMClient()->setDeviceToken(Crypto::hex(token));
    logInAs(1);
    QMIMManager::shareManager()->login();
    ASSERT_TRUE(runUntil([] { return RCIMClient::sharedRCIMClient()->getConnectionStatus() == ConnectionStatus_Connected; }, 10));
    UIApplication::sharedApplication().setApplicationStateQuietly(UIApplicationState::Background);

    // 小云雀, at another window, follows her and likes her work.
    auto work = server->store().row("SELECT id FROM shows WHERE uid = 1002 ORDER BY id LIMIT 1", {});
    ASSERT_TRUE(work);
    const std::string workId = std::to_string(longLongValue(jsonAt(*work, "id")));
    logInAs(0);
    auto post = [&](const std::string& api, const Json& params) {
        long status = -1;
        QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API(api).value_or(""), false, params, nullptr,
                                                 [&](long s, const QMNetMessage&, const QMResponseData&) { status = s; },
                                                 [&](std::shared_ptr<const Json>, const std::optional<NSError>&) { status = 0; });
        EXPECT_TRUE(runUntil([&] { return status != -1; }, 30)) << api;
        return status;
    };
    ASSERT_EQ(post("fans_add", Json{{"fans_uid", "1002"}}), 1);
    ASSERT_EQ(post("show_support", Json{{"show_id", workId}, {"type", "1"}}), 1);

    // Banners and the badge, as the phone shows them while the app is in the background.
    ASSERT_TRUE(runUntil([] { return JPushBanners::shown().size() == 2; }, 10));
    auto banners = JPushBanners::shown();
    EXPECT_EQ(banners[0].text, "小云雀 关注了你");
    EXPECT_EQ(jsonAt(*banners[0].payload, "type"), "fans");
    EXPECT_EQ(banners[1].text, "小云雀 赞了你的作品");
    EXPECT_EQ(jsonAt(*banners[1].payload, "type"), "shows");
    EXPECT_EQ(jsonAt(jsonAt(*banners[1].payload, "data"), "tyid"), workId);
    EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber, 2);
    EXPECT_TRUE(logged("push to user 1002: 小云雀 赞了你的作品"));

    // Liking one's own work tells nobody.
    logInAs(1);
    ASSERT_EQ(post("show_support", Json{{"show_id", workId}, {"type", "1"}}), 1);
    runUntil([] { return JPushBanners::shown().size() > 2; }, 0.5);
    EXPECT_EQ(JPushBanners::shown().size(), 2u);
}

}  // namespace

namespace {

TEST_F(DemoImTest, AfterTheServerIsStoppedAndStartedAgainTheAppReconnectsAndQueuedMessagesArrive) {
    // Real-time guards against a hang only: a sanitized demo server restarting on a loaded
    // machine (CI runs test programs side by side) can take many seconds to answer again.
    constexpr double kRestartGuard = 90;
    const std::string lucyToken = logInAs(1).value("rong_token", "");
    logInAs(0);
    auto im = QMIMManager::shareManager();
    im->login();
    auto client = RCIMClient::sharedRCIMClient();
    ASSERT_TRUE(runUntil([&] { return client->getConnectionStatus() == ConnectionStatus_Connected; }, kRestartGuard));
    // Lucy is away: the message waits for her in the server's IM store.
    auto m = std::make_shared<QMIMMessageModel>();
    m->content = "Lucy, see you tomorrow";
    m->targetId = "1002";
    m->receiveUserId = "1002";
    long code = -99;
    im->sendMessage(m, 1, [&](long c, long, const std::string&) { code = c; });
    ASSERT_TRUE(runUntil([&] { return code != -99; }, kRestartGuard));
    ASSERT_EQ(code, 0);

    const int port = server->port();
    const std::string folder = file("demo-data");
    server->stop();
    server.reset();
    ASSERT_TRUE(runUntil([&] { return client->getConnectionStatus() != ConnectionStatus_Connected; }, kRestartGuard));

    std::string error;
    DemoServer::Options options{folder, port, {}, {}};
    options.imAnswerDelay = 0;
    server = DemoServer::start(options, &error);
    ASSERT_TRUE(server) << error;
    // The app finds the server again by itself, with the token of its log-in.
    ASSERT_TRUE(runUntil([&] { return client->getConnectionStatus() == ConnectionStatus_Connected; }, kRestartGuard))
        << "status " << int(client->getConnectionStatus());
    EXPECT_TRUE(RCIMServer::shared().isOnline("1001"));

    // Lucy's first window gets what waited across the restart.
    RCIMClient::setServiceHost(server->baseURL());
    auto lucy = RCIMClient::create();
    lucy->initWithAppKey("demo");
    std::atomic<bool> up{false};
    lucy->connectWithToken(lucyToken, [&](const std::string&) { up = true; }, nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return up.load(); }, kRestartGuard));
    ASSERT_TRUE(runUntil([&] {
        for (const auto& r : lucy->getLatestMessages(ConversationType_PRIVATE, "1001", 10))
            if (r->content && r->content->extra.find("Lucy, see you tomorrow") != std::string::npos) return true;
        return false;
    }, kRestartGuard));
    lucy->logout();
}

}  // namespace

namespace {

// Plays the application delegate's side of the IM connection.
class StatusRecorder : public Object, public QMIMConnectionStatusChangeDelegate {
public:
    void onConnectionStatusChanged(int status) override {
        std::lock_guard lock(mutex);
        statuses.push_back(status);
    }
    bool saw(int status) {
        std::lock_guard lock(mutex);
        return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
    }
    std::mutex mutex;
    std::vector<int> statuses;
};

TEST_F(DemoImTest, LoggingInAsTheSameUserInASecondWindowPutsTheFirstOut) {
    logInAs(0);
    auto im = QMIMManager::shareManager();
    auto recorder = std::make_shared<StatusRecorder>();
    im->setConnectionStatusChangeDelegate(recorder);
    im->login();
    ASSERT_TRUE(runUntil([] { return RCIMClient::sharedRCIMClient()->getConnectionStatus() == ConnectionStatus_Connected; }, 10));

    // The second window logs in as the same user and connects with its own token.
    const std::string second = logInAs(0).value("rong_token", "");
    RCIMClient::setServiceHost(server->baseURL());
    auto other = RCIMClient::create();
    other->initWithAppKey("demo");
    std::atomic<bool> up{false};
    other->connectWithToken(second, [&](const std::string&) { up = true; }, nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return up.load(); }, 10));
    // The first hears it was logged in elsewhere (status 6), which the app shell answers with
    // its notice and the log-out.
    ASSERT_TRUE(runUntil([&] { return recorder->saw(6); }, 10));
    EXPECT_EQ(RCIMClient::sharedRCIMClient()->getConnectionStatus(), ConnectionStatus_KICKED_OFFLINE_BY_OTHER_CLIENT);
    other->logout();
}

}  // namespace

namespace {

TEST_F(DemoImTest, AStoppedServerLeavesNothingOfItsStoreToTheIMService) {
    const std::string token = logInAs(0).value("rong_token", "");
    server->stop();
    server.reset();
    // The IM service stays in the process; a client of it now asks about a token of the gone
    // server's store, which must not be looked for there.
    RCIMClient::setServiceHost({});
    auto client = RCIMClient::create();
    client->initWithAppKey("demo");
    std::atomic<int> outcome{0};
    client->connectWithToken(token, [&](const std::string&) { outcome = 1; }, [&](RCErrorCode) { outcome = 3; }, [&] { outcome = 2; });
    ASSERT_TRUE(runUntil([&] { return outcome != 0; }, 10));
    EXPECT_EQ(outcome.load(), 2);
    EXPECT_EQ(RCIMServer::shared().sendMessage("1001", ConversationType_GROUP, "50001", RCTextMessage::messageWithContent("x")),
              NOT_IN_GROUP);
    client->logout();
}

}  // namespace
