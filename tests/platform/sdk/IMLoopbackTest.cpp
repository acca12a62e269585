// The IM client over the loopback connection to a host of the service: the same service
// logic as in-process, reached over HTTP on 127.0.0.1.
#include "platform/core/Json.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/im/RCIMLoopback.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/store/Sandbox.h"
#include "tests/platform/sdk/IMTestSupport.h"
#include "tests/platform/sdk/SdkTestSupport.h"
#include "tests/support/TempDir.h"

#include <httplib.h>

#include <atomic>
#include <deque>

namespace {

// Log lines of the host, collected from its threads.
struct HostLog {
    std::mutex mutex;
    std::vector<std::string> lines;
    void add(const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    }
    bool contains(const std::string& part) {
        std::lock_guard lock(mutex);
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

class IMLoopbackTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        Sandbox::setHome(homeDir.str());
        startHost(0);
        RCIMClient::setServiceHost(http->baseURL());
        alice = RCIMClient::create();
        bob = RCIMClient::create();
        for (auto& c : {alice, bob}) c->initWithAppKey("test-im-app-key");
    }
    void TearDown() override {
        alice->logout();
        bob->logout();
        alice.reset();
        bob.reset();
        stopHost();
        RCIMServer::shared().reset();
        RCIMClient::setServiceHost({});
        SdkTest::TearDown();
    }
    // The host: the service with its store file, served on `port` (0: a free one).
    void startHost(int port) {
        RCIMServer::shared().reset();
        ASSERT_TRUE(RCIMServer::shared().openStore((storeDir.path() / "im.sqlite").string()));
        RCIMServer::shared().registerUser("token-alice", "1001");
        RCIMServer::shared().registerUser("token-bob", "1002");
        RCIMServer::shared().registerUser("token-carol", "1003");
        RCIMServer::shared().setGroupMembers("g7", {"1001", "1002", "1003"});
        http = std::make_unique<LoopbackHTTPServer>();
        ASSERT_TRUE(http->start(port)) << http->lastError();
        service = std::make_unique<RCIMLoopbackService>(*http, [this](const std::string& line) { log.add(line); });
    }
    void stopHost() {
        if (service) service->shutdown();
        if (http) http->stop();
        service.reset();
        http.reset();
    }
    std::string connect(const std::shared_ptr<RCIMClient>& client, const std::string& token,
                        const std::shared_ptr<Listener>& listener = nullptr) {
        return imConnect(client, token, listener);
    }
    std::shared_ptr<MessageOutcome> send(const std::shared_ptr<RCIMClient>& client, RCConversationType type,
                                         const std::string& target, std::shared_ptr<RCMessageContent> content,
                                         std::shared_ptr<RCMessage>* stored = nullptr) {
        return imSend(client, type, target, std::move(content), stored);
    }
    TempDir homeDir{"im-loopback-home"};
    TempDir storeDir{"im-loopback-store"};
    HostLog log;
    std::unique_ptr<LoopbackHTTPServer> http;
    std::unique_ptr<RCIMLoopbackService> service;
    std::shared_ptr<RCIMClient> alice, bob;
};

TEST_F(IMLoopbackTest, TwoClientsExchangeTextPictureVoiceAndGroupMessages) {
    auto aliceListener = std::make_shared<Listener>(alice);
    auto bobListener = std::make_shared<Listener>(bob);
    ASSERT_EQ(connect(alice, "token-alice", aliceListener), "1001");
    ASSERT_EQ(connect(bob, "token-bob", bobListener), "1002");
    EXPECT_TRUE(RCIMServer::shared().isOnline("1001"));
    EXPECT_EQ(service->sessionCount(), 2u);

    std::shared_ptr<RCMessage> stored;
    auto sent = send(alice, ConversationType_PRIVATE, "1002", text("test", R"({"type":0,"content":"你好"})"), &stored);
    ASSERT_TRUE(waitFor([&] { return sent->isDone() && bobListener->receivedCount() == 1; }));
    EXPECT_EQ(sent->code, 0);
    Received r = bobListener->at(0);
    EXPECT_TRUE(r.onClientThread);
    EXPECT_EQ(r.message->targetId, "1001");
    EXPECT_EQ(r.message->content->extra, R"({"type":0,"content":"你好"})");
    EXPECT_FALSE(r.message->messageUId.empty());
    EXPECT_EQ(alice->getMessage(stored->messageId)->messageUId, r.message->messageUId);

    // A picture is uploaded to the host and served back from it.
    auto picture = ImageOps::imageWithColor(UIColor::colorWithRed(0, 0, 1, 1), CGSize{320, 200});
    auto image = RCImageMessage::messageWithImage(picture);
    image->extra = R"({"type":1})";
    auto imageDone = std::make_shared<MessageOutcome>();
    alice->sendImageMessage(ConversationType_PRIVATE, "1002", image, "push", "", nullptr,
                            [imageDone](long id) { imageDone->set(0, id); },
                            [imageDone](RCErrorCode c, long id) { imageDone->set(c, id); });
    ASSERT_TRUE(waitFor([&] { return imageDone->isDone() && bobListener->receivedCount() == 2; }));
    EXPECT_EQ(imageDone->code, 0);
    auto img = std::dynamic_pointer_cast<RCImageMessage>(bobListener->at(1).message->content);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->imageUrl.rfind(http->baseURL() + "/rcim/media/", 0), 0u) << img->imageUrl;
    httplib::Client get("127.0.0.1", http->port());
    auto fetched = get.Get(img->imageUrl.substr(http->baseURL().size()));
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->status, 200);
    auto full = UIImage::imageWithData(Bytes(fetched->body.begin(), fetched->body.end()));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size().width, 320);
    ASSERT_TRUE(img->thumbnailImage);

    // Voice: the clip's bytes and its duration cross over whole.
    const Bytes clip = pcm(0.5, 8000);
    auto voice = send(bob, ConversationType_PRIVATE, "1001", RCVoiceMessage::messageWithAudio(clip, 3));
    ASSERT_TRUE(waitFor([&] { return voice->isDone() && aliceListener->receivedCount() == 1; }));
    auto v = std::dynamic_pointer_cast<RCVoiceMessage>(aliceListener->at(0).message->content);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->wavAudioData, clip);
    EXPECT_EQ(v->duration, 3);

    // Group: every other member gets it; carol, offline, finds it queued.
    auto group = send(bob, ConversationType_GROUP, "g7", text("test", R"({"type":0,"content":"大家好"})"));
    ASSERT_TRUE(waitFor([&] { return group->isDone() && aliceListener->receivedCount() == 2; }));
    EXPECT_EQ(aliceListener->at(1).message->conversationType, ConversationType_GROUP);
    EXPECT_EQ(aliceListener->at(1).message->targetId, "g7");
    EXPECT_EQ(aliceListener->at(1).message->senderUserId, "1002");
    EXPECT_EQ(RCIMServer::shared().queuedFor("1003"), 1u);
    EXPECT_EQ(bobListener->receivedCount(), 2u);   // not back to the sender
}

TEST_F(IMLoopbackTest, AReadMarkCrossesOverToTheSender) {
    auto bobListener = std::make_shared<Listener>(bob);
    ASSERT_EQ(connect(alice, "token-alice"), "1001");
    ASSERT_EQ(connect(bob, "token-bob", bobListener), "1002");
    std::shared_ptr<RCMessage> first, second;
    auto a = send(alice, ConversationType_PRIVATE, "1002", text("test", R"({"type":0,"content":"一"})"), &first);
    ASSERT_TRUE(waitFor([&] { return a->isDone() && bobListener->receivedCount() == 1; }));
    auto b = send(alice, ConversationType_PRIVATE, "1002", text("test", R"({"type":0,"content":"二"})"), &second);
    ASSERT_TRUE(waitFor([&] { return b->isDone() && bobListener->receivedCount() == 2; }));
    EXPECT_EQ(alice->getMessage(first->messageId)->sentStatus, SentStatus_SENT);
    EXPECT_EQ(bob->getUnreadCount(ConversationType_PRIVATE, "1001"), 2);

    ASSERT_TRUE(bob->clearMessagesUnreadStatus(ConversationType_PRIVATE, "1001"));
    ASSERT_TRUE(waitFor([&] {
        return alice->getMessage(first->messageId)->sentStatus == SentStatus_READ &&
               alice->getMessage(second->messageId)->sentStatus == SentStatus_READ;
    }));
    EXPECT_EQ(bob->getUnreadCount(ConversationType_PRIVATE, "1001"), 0);
    // The receipt is no message: nothing arrives at alice's delegate or store beside her own two.
    EXPECT_EQ(alice->getLatestMessages(ConversationType_PRIVATE, "1002", 10).size(), 2u);
}

TEST_F(IMLoopbackTest, AHostRestartKeepsQueuedMessagesAndClientsReconnect) {
    auto aliceListener = std::make_shared<Listener>(alice);
    ASSERT_EQ(connect(alice, "token-alice", aliceListener), "1001");
    // Bob is away: what alice sends waits for him in the host's store.
    for (const char* word : {"one", "two"}) {
        auto s = send(alice, ConversationType_PRIVATE, "1002", text("test", std::string(R"({"content":")") + word + "\"}"));
        ASSERT_TRUE(waitFor([&] { return s->isDone(); }));
        EXPECT_EQ(s->code, 0);
    }
    EXPECT_EQ(RCIMServer::shared().queuedFor("1002"), 2u);

    const int port = http->port();
    stopHost();
    ASSERT_TRUE(waitFor([&] { return aliceListener->sawStatus(ConnectionStatus_NETWORK_UNAVAILABLE); }));
    // A send while the host is down fails, saying why.
    auto down = send(alice, ConversationType_PRIVATE, "1002", text("test", "{}"));
    ASSERT_TRUE(waitFor([&] { return down->isDone(); }));
    EXPECT_EQ(down->code, RC_NET_UNAVAILABLE);

    startHost(port);   // a new process: everything it knows comes from its store
    EXPECT_EQ(RCIMServer::shared().queuedFor("1002"), 2u);
    ASSERT_TRUE(waitFor([&] { return alice->getConnectionStatus() == ConnectionStatus_Connected; }));

    auto bobListener = std::make_shared<Listener>(bob);
    ASSERT_EQ(connect(bob, "token-bob", bobListener), "1002");
    ASSERT_TRUE(waitFor([&] { return bobListener->receivedCount() == 2; }));
    EXPECT_EQ(bobListener->at(0).left, 1);
    EXPECT_EQ(bobListener->at(0).message->content->extra, R"({"content":"one"})");
    EXPECT_EQ(bobListener->at(1).message->content->extra, R"({"content":"two"})");

    // And the reconnected alice hears bob again.
    auto reply = send(bob, ConversationType_PRIVATE, "1001", text("test", R"({"content":"back"})"));
    ASSERT_TRUE(waitFor([&] { return reply->isDone() && aliceListener->receivedCount() == 1; }));
    EXPECT_EQ(aliceListener->at(0).message->content->extra, R"({"content":"back"})");
    // Confirmed deliveries are forgotten by the host: a restart does not bring them again.
    ASSERT_TRUE(waitFor([&] { return RCIMServer::shared().queuedFor("1002") == 0; }));
}

TEST_F(IMLoopbackTest, ANetworkChangeDropsTheConnectionAndItsReturnReconnects) {
    Reachability::sharedManager()->startMonitoring();
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    auto aliceListener = std::make_shared<Listener>(alice);
    ASSERT_EQ(connect(alice, "token-alice", aliceListener), "1001");

    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    ASSERT_TRUE(waitFor([&] { return alice->getConnectionStatus() == ConnectionStatus_NETWORK_UNAVAILABLE; }));
    ASSERT_TRUE(waitFor([&] { return !RCIMServer::shared().isOnline("1001"); }));
    // Bob is on another device: his message waits at the host.
    EXPECT_EQ(RCIMServer::shared().sendMessage("1002", ConversationType_PRIVATE, "1001",
                                               text("test", R"({"content":"while you were away"})")),
              0);
    EXPECT_EQ(RCIMServer::shared().queuedFor("1001"), 1u);
    // A send of this device fails meanwhile, saying there is no network.
    auto down = send(alice, ConversationType_PRIVATE, "1002", text("test", "{}"));
    ASSERT_TRUE(waitFor([&] { return down->isDone(); }));
    EXPECT_EQ(down->code, RC_NET_UNAVAILABLE);

    // Back on a network (another one, say): connected again, and what waited arrives.
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWWAN);
    ASSERT_TRUE(waitFor([&] { return alice->getConnectionStatus() == ConnectionStatus_Connected && aliceListener->receivedCount() == 1; }));
    EXPECT_EQ(aliceListener->at(0).message->content->extra, R"({"content":"while you were away"})");
    Reachability::resetForTests();
}

TEST_F(IMLoopbackTest, LoggingInElsewhereKicksTheFirstClient) {
    auto aliceListener = std::make_shared<Listener>(alice);
    ASSERT_EQ(connect(alice, "token-alice", aliceListener), "1001");
    auto second = RCIMClient::create();
    second->initWithAppKey("test-im-app-key");
    ASSERT_EQ(connect(second, "token-alice"), "1001");
    ASSERT_TRUE(waitFor([&] { return aliceListener->sawStatus(ConnectionStatus_KICKED_OFFLINE_BY_OTHER_CLIENT); }));
    EXPECT_EQ(second->getConnectionStatus(), ConnectionStatus_Connected);
    // The host kicks too (an account closed by the service).
    RCIMServer::shared().kick("1001");
    ASSERT_TRUE(waitFor([&] { return second->getConnectionStatus() == ConnectionStatus_KICKED_OFFLINE_BY_OTHER_CLIENT; }));
    second->logout();
}

TEST_F(IMLoopbackTest, TheHostRefusesBadRequestsAndKeepsTheSession) {
    ASSERT_EQ(connect(alice, "token-alice"), "1001");
    auto bobListener = std::make_shared<Listener>(bob);
    ASSERT_EQ(connect(bob, "token-bob", bobListener), "1002");

    // Alice's session id, as her client holds it, is taken from a connect of a raw peer of its
    // own: a raw peer logs in as carol.
    httplib::Client raw("127.0.0.1", http->port());
    auto connected = raw.Post("/rcim/connect", R"({"token":"token-carol"})", "application/json");
    ASSERT_TRUE(connected);
    Json session = Json::parse(connected->body);
    ASSERT_EQ(session["code"], 0);
    httplib::Headers headers{{"X-RCIM-Session", session["session"].get<std::string>()}};
    struct Case {
        const char* name;
        std::string body;
        int status;
        const char* logged;
    };
    const Case cases[] = {
        {"not JSON", "{\"op\":", 400, "a malformed request"},
        {"no operation", R"({"target":"1002"})", 400, "a malformed request"},
        {"unknown operation", R"({"op":"format-disk"})", 400, "an unknown operation"},
        {"another user", R"({"op":"route","from":"1001","ctype":1,"target":"1002","wire":{"ctype":1,"object":"RC:TxtMsg"}})", 403,
         "a request for another user"},
        {"malformed message", R"({"op":"route","ctype":1,"target":"1002","wire":{"ctype":"one"}})", 400, "a malformed message"},
        {"oversized", std::string(R"({"op":"route","pad":")") + std::string(6u << 20, 'x') + "\"}", 413, "an oversized request"},
        {"receipt as message", R"({"op":"route","ctype":1,"target":"1002","wire":{"ctype":1,"object":"RC:ReadNtf"}})", 400,
         "a receipt sent as a message"},
    };
    for (const auto& c : cases) {
        auto res = raw.Post("/rcim/call", headers, c.body, "application/json");
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
    auto unknownPath = raw.Get("/rcim/../../etc/passwd");
    ASSERT_TRUE(unknownPath);
    EXPECT_NE(unknownPath->status, 200);
    auto noSession = raw.Post("/rcim/call", R"({"op":"route"})", "application/json");
    ASSERT_TRUE(noSession);
    EXPECT_EQ(noSession->status, 410);

    // Nothing reached bob, and the raw peer's session still works.
    auto ok = raw.Post("/rcim/call", headers,
                       R"({"op":"route","ctype":1,"target":"1002","wire":{"ctype":1,"object":"RC:TxtMsg","content":{"content":"hi"}}})",
                       "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(Json::parse(ok->body)["code"], 0);
    ASSERT_TRUE(waitFor([&] { return bobListener->receivedCount() == 1; }));
    EXPECT_EQ(bobListener->at(0).message->senderUserId, "1003");
    EXPECT_EQ(service->sessionCount(), 3u);
}

// A scripted peer playing a bad host: it answers the connect, then each poll with the next
// reply of its script.
TEST_F(IMLoopbackTest, TheClientRefusesBadFramesAndKeepsItsConnectionAndData) {
    // First a real message, so the client has data of its own to keep.
    auto bobListener = std::make_shared<Listener>(bob);
    ASSERT_EQ(connect(alice, "token-alice"), "1001");
    ASSERT_EQ(connect(bob, "token-bob", bobListener), "1002");
    auto first = send(alice, ConversationType_PRIVATE, "1002", text("test", R"({"content":"kept"})"));
    ASSERT_TRUE(waitFor([&] { return first->isDone() && bobListener->receivedCount() == 1; }));
    bob->logout();

    auto good = [](long long seq, const std::string& to, const std::string& uid) {
        return Json{{"seq", seq}, {"kind", "deliver"}, {"to", to},
                    {"batch", Json::array({Json{{"uid", uid}, {"from", "1009"}, {"ctype", 1}, {"target", "1009"},
                                                {"object", "RC:TxtMsg"}, {"content", {{"content", "test"}, {"extra", "{}"}}},
                                                {"time", 1700000000000LL}}})}};
    };
    std::deque<std::string> script = {
        "{\"frames\": [",                                                           // malformed
        std::string(70u << 20, ' '),                                               // oversized
        Json{{"frames", Json::array({Json{{"seq", 1}, {"kind", "self-destruct"}}})}}.dump(),   // unknown kind
        Json{{"frames", Json::array({good(2, "1001", "X-other")})}}.dump(),          // for another user
        Json{{"frames", Json::array({Json{{"seq", 3}, {"kind", "deliver"}, {"to", "1002"},
                                          {"batch", Json::array({Json{{"ctype", "x"}}, Json{{"media", 5}}})}}})}}.dump(),
        Json{{"frames", Json::array({good(4, "1002", "X-good")})}}.dump(),
    };
    std::mutex scriptMutex;
    std::atomic<int> polls{0};
    LoopbackHTTPServer peer;
    peer.route("POST", "/rcim/connect", [](const LoopbackRequest&, LoopbackResponse& response) {
        response.contentType = "application/json";
        response.body = R"({"code":0,"userId":"1002","session":"s1"})";
    });
    peer.route("GET", "/rcim/poll", [&](const LoopbackRequest&, LoopbackResponse& response) {
        response.contentType = "application/json";
        std::lock_guard lock(scriptMutex);
        ++polls;
        if (script.empty()) {
            response.body = R"({"frames":[]})";
            return;
        }
        response.body = std::move(script.front());
        script.pop_front();
    });
    ASSERT_TRUE(peer.start());
    RCIMClient::setServiceHost(peer.baseURL());
    auto badListener = std::make_shared<Listener>(bob);
    ASSERT_EQ(connect(bob, "token-bob", badListener), "1002");
    ASSERT_TRUE(waitFor([&] { return badListener->receivedCount() == 1; }));
    EXPECT_EQ(badListener->at(0).message->messageUId, "X-good");
    EXPECT_EQ(bob->getConnectionStatus(), ConnectionStatus_Connected);
    EXPECT_FALSE(badListener->sawStatus(ConnectionStatus_NETWORK_UNAVAILABLE));
    // The earlier conversation is still in the store beside the one good message.
    EXPECT_EQ(bob->getLatestMessages(ConversationType_PRIVATE, "1001", 10).size(), 1u);
    EXPECT_EQ(bob->getLatestMessages(ConversationType_PRIVATE, "1009", 10).size(), 1u);
    EXPECT_GE(polls.load(), 6);
    bob->logout();
    peer.stop();
}

}  // namespace

namespace {

// The texts of a conversation in a client's store, oldest first, with "<" for the user's own.
std::vector<std::string> shown(const std::shared_ptr<RCIMClient>& client, RCConversationType type, const std::string& target) {
    auto latest = client->getLatestMessages(type, target, 100);
    std::vector<std::string> out;
    for (auto it = latest.rbegin(); it != latest.rend(); ++it) {
        auto t = std::dynamic_pointer_cast<RCTextMessage>((*it)->content);
        out.push_back(((*it)->messageDirection == MessageDirection_SEND ? "<" : "") + (t ? t->content : std::string("?")));
    }
    return out;
}

// Waits until the client's thread has done what was given it before now (a connection's
// batch among them): a call it answers in turn.
void settle(const std::shared_ptr<RCIMClient>& client) {
    auto done = std::make_shared<MessageOutcome>();
    client->getRemoteHistoryMessages(ConversationType_GROUP, "g7", 0, 1, [done](const std::vector<std::shared_ptr<RCMessage>>&) { done->set(0); },
                                     [done](RCErrorCode c) { done->set(c); });
    EXPECT_TRUE(waitFor([&] { return done->isDone(); }));
}

}  // namespace

// A user's second device, or his app with a fresh store, gets his conversations when it
// connects, received and sent alike, each where it belongs; a store that has them gets nothing
// twice; a fresh store gets the newest of a long conversation; without the sync nothing comes.
TEST_F(IMLoopbackTest, ASecondDeviceOrAFreshStoreGetsTheUsersConversationsWhenTheServiceSyncsThem) {
    RCIMServer::shared().setMultiDeviceSyncEnabled(true);
    ASSERT_EQ(connect(alice, "token-alice"), "1001");
    ASSERT_EQ(connect(bob, "token-bob"), "1002");
    for (const auto& [from, type, target, what] : std::vector<std::tuple<std::shared_ptr<RCIMClient>, RCConversationType, std::string, std::string>>{
             {alice, ConversationType_PRIVATE, "1002", "hi bob"},
             {bob, ConversationType_PRIVATE, "1001", "hi alice"},
             {bob, ConversationType_GROUP, "g7", "hello group"},
             {alice, ConversationType_GROUP, "g7", "hello all"}}) {
        Clock::moveVirtual(1);
        auto out = send(from, type, target, text(what));
        ASSERT_TRUE(waitFor([&] { return out->isDone(); })) << what;
        ASSERT_EQ(out->code, 0) << what;
        // Each private line is read before it is answered, so a store holds them in turn.
        if (type == ConversationType_PRIVATE) {
            const auto& reader = from == alice ? bob : alice;
            const std::string sender = from == alice ? "1001" : "1002", line = what;
            ASSERT_TRUE(waitFor([&] {
                const auto lines = shown(reader, ConversationType_PRIVATE, sender);
                return std::find(lines.begin(), lines.end(), line) != lines.end();
            })) << what;
        }
    }
    ASSERT_TRUE(waitFor([&] { return shown(bob, ConversationType_GROUP, "g7").size() == 2; }));
    const std::vector<std::string> privateChat = {"hi bob", "<hi alice"}, groupChat = {"<hello group", "hello all"};
    EXPECT_EQ(shown(bob, ConversationType_PRIVATE, "1001"), privateChat);
    bob->logout();

    // Bob's second device: a fresh store in another home.
    TempDir secondHome{"im-loopback-second-home"};
    Sandbox::setHome(secondHome.str());
    auto listener = std::make_shared<Listener>(bob);
    ASSERT_EQ(connect(bob, "token-bob", listener), "1002");
    ASSERT_TRUE(waitFor([&] { return listener->receivedCount() == 4; }));
    EXPECT_EQ(shown(bob, ConversationType_PRIVATE, "1001"), privateChat);
    EXPECT_EQ(shown(bob, ConversationType_GROUP, "g7"), groupChat);
    EXPECT_EQ(bob->getLatestMessages(ConversationType_GROUP, "g7", 1).front()->senderUserId, "1001");
    // Connected again with that store: nothing twice; what came meanwhile comes once.
    bob->logout();
    Clock::moveVirtual(1);
    auto later = send(alice, ConversationType_GROUP, "g7", text("one more"));
    ASSERT_TRUE(waitFor([&] { return later->isDone(); }));
    ASSERT_EQ(connect(bob, "token-bob"), "1002");
    ASSERT_TRUE(waitFor([&] { return shown(bob, ConversationType_GROUP, "g7").size() >= 3; }));
    settle(bob);
    EXPECT_EQ(shown(bob, ConversationType_GROUP, "g7"), (std::vector<std::string>{"<hello group", "hello all", "one more"}));
    EXPECT_EQ(shown(bob, ConversationType_PRIVATE, "1001"), privateChat);

    // A long conversation (while that device is on): a fresh store gets its newest messages only.
    for (int i = 0; i < kRCIMSyncPerConversation + 5; ++i) {
        Clock::moveVirtual(1);
        auto out = send(alice, ConversationType_GROUP, "g7", text("line " + std::to_string(i)));
        ASSERT_TRUE(waitFor([&] { return out->isDone(); }));
    }
    ASSERT_TRUE(waitFor([&] { return shown(bob, ConversationType_GROUP, "g7").size() == std::size_t(kRCIMSyncPerConversation) + 8; }));
    bob->logout();
    TempDir thirdHome{"im-loopback-third-home"};
    Sandbox::setHome(thirdHome.str());
    ASSERT_EQ(connect(bob, "token-bob"), "1002");
    ASSERT_TRUE(waitFor([&] { return shown(bob, ConversationType_GROUP, "g7").size() >= std::size_t(kRCIMSyncPerConversation); }));
    settle(bob);
    auto newest = shown(bob, ConversationType_GROUP, "g7");
    ASSERT_EQ(newest.size(), std::size_t(kRCIMSyncPerConversation));
    EXPECT_EQ(newest.front(), "line 5");
    EXPECT_EQ(newest.back(), "line " + std::to_string(kRCIMSyncPerConversation + 4));
    EXPECT_EQ(shown(bob, ConversationType_PRIVATE, "1001"), privateChat);
    bob->logout();

    // Without the sync a fresh store starts empty.
    RCIMServer::shared().setMultiDeviceSyncEnabled(false);
    TempDir fourthHome{"im-loopback-fourth-home"};
    Sandbox::setHome(fourthHome.str());
    ASSERT_EQ(connect(bob, "token-bob"), "1002");
    settle(bob);
    EXPECT_TRUE(shown(bob, ConversationType_GROUP, "g7").empty());
    EXPECT_TRUE(shown(bob, ConversationType_PRIVATE, "1001").empty());
}

// Messages sent within one millisecond: a device whose store holds the first of them gets the
// others, sent from the user's other device, when it connects again, each once.
TEST_F(IMLoopbackTest, ADeviceGetsTheMessagesSentInTheMillisecondOfItsNewestOne) {
    RCIMServer::shared().setMultiDeviceSyncEnabled(true);
    ASSERT_EQ(connect(alice, "token-alice"), "1001");
    ASSERT_EQ(connect(bob, "token-bob"), "1002");
    // The clock stands still: every message below is sent in the same millisecond.
    auto first = send(alice, ConversationType_GROUP, "g7", text("first"));
    ASSERT_TRUE(waitFor([&] { return first->isDone() && shown(bob, ConversationType_GROUP, "g7").size() == 1; }));
    bob->logout();

    // On his other device he answers twice; his own messages never wait for him.
    TempDir otherHome{"im-loopback-other-device"};
    Sandbox::setHome(otherHome.str());
    ASSERT_EQ(connect(bob, "token-bob"), "1002");
    for (const char* what : {"second", "third"}) {
        auto out = send(bob, ConversationType_GROUP, "g7", text(what));
        ASSERT_TRUE(waitFor([&] { return out->isDone(); })) << what;
        ASSERT_EQ(out->code, 0) << what;
    }
    bob->logout();

    // Back on the first device, whose store holds the first message only.
    Sandbox::setHome(homeDir.str());
    ASSERT_EQ(connect(bob, "token-bob"), "1002");
    ASSERT_TRUE(waitFor([&] { return shown(bob, ConversationType_GROUP, "g7").size() >= 3; }));
    settle(bob);
    EXPECT_EQ(shown(bob, ConversationType_GROUP, "g7"), (std::vector<std::string>{"first", "<second", "<third"}));
}
