#include "platform/core/Json.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/store/Sandbox.h"
#include "tests/platform/sdk/IMTestSupport.h"
#include "tests/platform/sdk/SdkTestSupport.h"

#include "tests/support/TempDir.h"

#include <filesystem>
#include <mutex>

namespace {

class IMCloudTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        Sandbox::setHome(homeDir.str());
        RCIMServer::shared().reset();
        RCIMServer::shared().registerUser("token-alice", "1001");
        RCIMServer::shared().registerUser("token-bob", "1002");
        RCIMServer::shared().registerUser("token-carol", "1003");
        alice = RCIMClient::sharedRCIMClient();
        bob = RCIMClient::create();
        for (auto& c : {alice, bob}) c->initWithAppKey("test-im-app-key");
    }
    void TearDown() override {
        alice->logout();
        bob->logout();
        RCIMServer::shared().reset();
        SdkTest::TearDown();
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
    TempDir homeDir{"im-home"};
    const std::filesystem::path home = homeDir.path();
    std::shared_ptr<RCIMClient> alice, bob;
};


TEST_F(IMCloudTest, TwoClientsExchangeTextImageAndVoiceOnTheirOwnThreads) {
    auto bobListener = std::make_shared<Listener>(bob);
    ASSERT_EQ(connect(alice, "token-alice"), "1001");
    ASSERT_EQ(connect(bob, "token-bob", bobListener), "1002");
    EXPECT_EQ(bob->getConnectionStatus(), ConnectionStatus_Connected);

    // Text: the stored message comes back at once, the outcome later on the client's thread.
    std::shared_ptr<RCMessage> stored;
    auto sent = send(alice, ConversationType_PRIVATE, "1002", text("test", R"({"type":0,"content":"你好"})"), &stored);
    EXPECT_GT(stored->messageId, 0);
    EXPECT_EQ(stored->sentStatus, SentStatus_SENDING);
    EXPECT_EQ(stored->senderUserId, "1001");
    ASSERT_TRUE(waitFor([&] { return sent->isDone() && bobListener->receivedCount() == 1; }));
    EXPECT_EQ(sent->code, 0);
    EXPECT_EQ(sent->messageId, stored->messageId);
    EXPECT_TRUE(sent->onClientThread);

    Received r = bobListener->at(0);
    EXPECT_TRUE(r.onClientThread);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.message->targetId, "1001");
    EXPECT_EQ(r.message->messageDirection, MessageDirection_RECEIVE);
    auto t = std::dynamic_pointer_cast<RCTextMessage>(r.message->content);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->content, "test");
    EXPECT_EQ(t->extra, R"({"type":0,"content":"你好"})");

    // Picture, with upload progress in percent up to 100.
    auto picture = ImageOps::imageWithColor(UIColor::colorWithRed(1, 0, 0, 1), CGSize{640, 480});
    auto image = RCImageMessage::messageWithImage(picture);
    image->extra = R"({"type":1})";
    std::vector<int> progress;
    std::mutex pm;
    auto imageDone = std::make_shared<MessageOutcome>();
    alice->sendImageMessage(
        ConversationType_PRIVATE, "1002", image, "push", "",
        [&](int p, long) {
            std::lock_guard lock(pm);
            progress.push_back(p);
        },
        [imageDone](long id) { imageDone->set(0, id); }, [imageDone](RCErrorCode c, long id) { imageDone->set(c, id); });
    ASSERT_TRUE(waitFor([&] { return imageDone->isDone() && bobListener->receivedCount() == 2; }));
    EXPECT_EQ(imageDone->code, 0);
    {
        std::lock_guard lock(pm);
        ASSERT_FALSE(progress.empty());
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(progress.back(), 100);
    }
    auto img = std::dynamic_pointer_cast<RCImageMessage>(bobListener->at(1).message->content);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->extra, R"({"type":1})");
    // Uploaded pictures have http addresses on 127.0.0.1 naming a file of the service's store.
    ASSERT_EQ(img->imageUrl.rfind("http://127.0.0.1:", 0), 0u);
    const auto media = img->imageUrl.find("/media/");
    ASSERT_NE(media, std::string::npos);
    auto full = UIImage::imageWithContentsOfFile(RCIMServer::shared().mediaFolder() + "/" +
                                                 img->imageUrl.substr(media + 7));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size().width, 640);
    ASSERT_TRUE(img->thumbnailImage);
    EXPECT_LE(img->thumbnailImage->size().width, 240);

    // Voice.
    Bytes wav(3200, 7);
    auto voiceDone = send(alice, ConversationType_PRIVATE, "1002", RCVoiceMessage::messageWithAudio(wav, 7));
    ASSERT_TRUE(waitFor([&] { return voiceDone->isDone() && bobListener->receivedCount() == 3; }));
    auto voice = std::dynamic_pointer_cast<RCVoiceMessage>(bobListener->at(2).message->content);
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->duration, 7);
    EXPECT_EQ(voice->wavAudioData, wav);

    // Both ends keep the conversation in their own store.
    auto convs = bob->getConversationList({ConversationType_PRIVATE});
    ASSERT_EQ(convs.size(), 1u);
    EXPECT_EQ(convs[0]->targetId, "1001");
    EXPECT_EQ(convs[0]->unreadMessageCount, 3);
    EXPECT_EQ(convs[0]->objectName, "RC:VcMsg");
    EXPECT_EQ(bob->getTotalUnreadCount(), 3);
    auto latest = alice->getLatestMessages(ConversationType_PRIVATE, "1002", 10);
    ASSERT_EQ(latest.size(), 3u);
    EXPECT_EQ(latest[0]->objectName, "RC:VcMsg");
    EXPECT_EQ(latest[2]->sentStatus, SentStatus_SENT);
    EXPECT_TRUE(bob->clearMessagesUnreadStatus(ConversationType_PRIVATE, "1001"));
    EXPECT_EQ(bob->getUnreadCount(ConversationType_PRIVATE, "1001"), 0);
    // Bob's read mark reaches alice's copies.
    EXPECT_TRUE(waitFor([&] { return alice->getMessage(latest[2]->messageId)->sentStatus == SentStatus_READ; }));
    EXPECT_TRUE(std::filesystem::exists(home / "Library" / "RongCloud" / "test-im-app-key" / "1002" / "storage.db"));
}

TEST_F(IMCloudTest, MessagesForAnAbsentUserArriveAsOneBatchWithDecreasingLeftCounts) {
    ASSERT_EQ(connect(alice, "token-alice"), "1001");
    for (int i = 0; i < 3; ++i) {
        auto out = send(alice, ConversationType_PRIVATE, "1002", text("m" + std::to_string(i)));
        ASSERT_TRUE(waitFor([&] { return out->isDone(); }));
        EXPECT_EQ(out->code, 0);
    }
    EXPECT_EQ(RCIMServer::shared().queuedFor("1002"), 3u);

    auto listener = std::make_shared<Listener>(bob);
    ASSERT_EQ(connect(bob, "token-bob", listener), "1002");
    ASSERT_TRUE(waitFor([&] { return listener->receivedCount() == 3; }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(listener->at(i).left, 2 - i);
        EXPECT_EQ(std::dynamic_pointer_cast<RCTextMessage>(listener->at(i).message->content)->content,
                  "m" + std::to_string(i));
    }
    EXPECT_EQ(RCIMServer::shared().queuedFor("1002"), 0u);
}

TEST_F(IMCloudTest, RefusedTokenAndKickReachTheStatusDelegate) {
    auto listener = std::make_shared<Listener>(alice);
    EXPECT_EQ(connect(alice, "not-a-token", listener), "error " + std::to_string(RC_CONN_TOKEN_INCORRECT));
    EXPECT_TRUE(listener->sawStatus(ConnectionStatus_TOKEN_INCORRECT));
    EXPECT_EQ(alice->getConnectionStatus(), ConnectionStatus_TOKEN_INCORRECT);

    RCIMServer::shared().registerUser("old-token", "1001");
    RCIMServer::shared().revokeToken("old-token");
    EXPECT_EQ(connect(alice, "old-token", listener), "error " + std::to_string(RC_CONN_TOKEN_INCORRECT));

    ASSERT_EQ(connect(alice, "token-alice", listener), "1001");
    EXPECT_TRUE(listener->sawStatus(ConnectionStatus_Connecting));
    EXPECT_TRUE(listener->sawStatus(ConnectionStatus_Connected));
    RCIMServer::shared().kick("1001");
    ASSERT_TRUE(waitFor([&] { return listener->sawStatus(ConnectionStatus_KICKED_OFFLINE_BY_OTHER_CLIENT); }));
    EXPECT_FALSE(RCIMServer::shared().isOnline("1001"));

    // The same user on a second client puts the first one offline the same way.
    {
        std::lock_guard lock(listener->mutex);
        listener->statuses.clear();
    }
    ASSERT_EQ(connect(alice, "token-alice", listener), "1001");
    auto other = RCIMClient::create();
    other->initWithAppKey("test-im-app-key");
    ASSERT_EQ(connect(other, "token-alice"), "1001");
    ASSERT_TRUE(waitFor([&] { return listener->sawStatus(ConnectionStatus_KICKED_OFFLINE_BY_OTHER_CLIENT); }));
    other->logout();
}

TEST_F(IMCloudTest, FailedSendsReportTheServiceCodesAndStayStoredAsFailed) {
    ASSERT_EQ(connect(alice, "token-alice"), "1001");
    ASSERT_EQ(connect(bob, "token-bob"), "1002");
    RCIMServer::shared().setGroupMembers("g1", {"1002", "1003"});

    auto blocked = std::make_shared<MessageOutcome>();
    bob->addToBlacklist("1001", [blocked] { blocked->set(0); }, [blocked](RCErrorCode c) { blocked->set(c); });
    ASSERT_TRUE(waitFor([&] { return blocked->isDone(); }));

    struct Case {
        const char* name;
        std::function<void()> prepare;
        RCConversationType type;
        std::string target;
        int code;
    };
    std::vector<Case> cases = {
        {"receiver blocks the sender", [] {}, ConversationType_PRIVATE, "1002", REJECTED_BY_BLACKLIST},
        {"not a member of the group", [] {}, ConversationType_GROUP, "g1", NOT_IN_GROUP},
        {"service refuses", [] { RCIMServer::shared().failNextSend(FORBIDDEN_IN_GROUP); }, ConversationType_PRIVATE,
         "1003", FORBIDDEN_IN_GROUP},
        {"no target", [] {}, ConversationType_PRIVATE, "", INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        std::shared_ptr<RCMessage> stored;
        auto out = send(alice, c.type, c.target, text("x"), &stored);
        ASSERT_TRUE(waitFor([&] { return out->isDone(); }));
        EXPECT_EQ(out->code, c.code);
        if (stored->messageId) {
            EXPECT_EQ(alice->getMessage(stored->messageId)->sentStatus, SentStatus_FAILED);
        }
    }
    auto nothing = send(alice, ConversationType_PRIVATE, "1002", nullptr);
    ASSERT_TRUE(waitFor([&] { return nothing->isDone(); }));
    EXPECT_EQ(nothing->code, INVALID_PARAMETER);

    // Bob lifts the block: the same send now goes through.
    auto lifted = std::make_shared<MessageOutcome>();
    bob->removeFromBlacklist("1001", [lifted] { lifted->set(0); }, nullptr);
    ASSERT_TRUE(waitFor([&] { return lifted->isDone(); }));
    auto ok = send(alice, ConversationType_PRIVATE, "1002", text("y"));
    ASSERT_TRUE(waitFor([&] { return ok->isDone(); }));
    EXPECT_EQ(ok->code, 0);
}

TEST_F(IMCloudTest, GroupMessagesReachEveryOtherMemberUnderTheGroupsId) {
    auto bobListener = std::make_shared<Listener>(bob);
    ASSERT_EQ(connect(alice, "token-alice"), "1001");
    ASSERT_EQ(connect(bob, "token-bob", bobListener), "1002");
    RCIMServer::shared().setGroupMembers("g7", {"1001", "1002", "1003"});
    auto out = send(alice, ConversationType_GROUP, "g7", text("hi all"));
    ASSERT_TRUE(waitFor([&] { return out->isDone() && bobListener->receivedCount() == 1; }));
    EXPECT_EQ(bobListener->at(0).message->conversationType, ConversationType_GROUP);
    EXPECT_EQ(bobListener->at(0).message->targetId, "g7");
    EXPECT_EQ(bobListener->at(0).message->senderUserId, "1001");
    EXPECT_EQ(RCIMServer::shared().queuedFor("1003"), 1u);
}

TEST_F(IMCloudTest, TheServiceInjectsCommandMessages) {
    auto listener = std::make_shared<Listener>(bob);
    ASSERT_EQ(connect(bob, "token-bob", listener), "1002");
    RCIMServer::shared().sendCommand("1002", "wait_proocess", R"({"type":"wait_proocess","tyid":42,"is_quit":1})");
    ASSERT_TRUE(waitFor([&] { return listener->receivedCount() == 1; }));
    auto m = listener->at(0).message;
    EXPECT_EQ(m->conversationType, ConversationType_SYSTEM);
    auto cmd = std::dynamic_pointer_cast<RCCommandNotificationMessage>(m->content);
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->name, "wait_proocess");
    EXPECT_EQ(Json::parse(cmd->data)["tyid"], 42);
}

TEST_F(IMCloudTest, ANetworkCutFailsSendsAndTheClientCatchesUpWhenItReturns) {
    auto aliceListener = std::make_shared<Listener>(alice);
    auto bobListener = std::make_shared<Listener>(bob);
    ASSERT_EQ(connect(alice, "token-alice", aliceListener), "1001");
    ASSERT_EQ(connect(bob, "token-bob", bobListener), "1002");
    RCIMServer::shared().setNetworkAvailable(false);
    // Each client hears of the cut on its own thread; Bob's must have before the network returns,
    // or his status still reads connected from before the cut.
    ASSERT_TRUE(waitFor([&] {
        return aliceListener->sawStatus(ConnectionStatus_NETWORK_UNAVAILABLE) &&
               bobListener->sawStatus(ConnectionStatus_NETWORK_UNAVAILABLE);
    }));
    auto failed = send(alice, ConversationType_PRIVATE, "1002", text("lost"));
    ASSERT_TRUE(waitFor([&] { return failed->isDone(); }));
    EXPECT_EQ(failed->code, RC_NET_UNAVAILABLE);
    auto third = RCIMClient::create();
    third->initWithAppKey("test-im-app-key");
    EXPECT_EQ(connect(third, "token-carol"), "error " + std::to_string(RC_NET_UNAVAILABLE));

    // Carol's message waits for Bob while his client is cut off.
    RCIMServer::shared().setNetworkAvailable(true);
    ASSERT_TRUE(waitFor([&] { return bob->getConnectionStatus() == ConnectionStatus_Connected; }));
    RCIMServer::shared().setNetworkAvailable(false);
    ASSERT_TRUE(waitFor([&] { return bob->getConnectionStatus() == ConnectionStatus_NETWORK_UNAVAILABLE; }));
    RCIMServer::shared().setNetworkAvailable(true);
    ASSERT_TRUE(waitFor([&] { return bob->getConnectionStatus() == ConnectionStatus_Connected; }));
    EXPECT_EQ(RCIMServer::shared().sendMessage("1003", ConversationType_PRIVATE, "1002", text("from carol")), 0);
    ASSERT_TRUE(waitFor([&] { return bobListener->receivedCount() == 1; }));
    EXPECT_EQ(bobListener->at(0).message->targetId, "1003");
}

TEST_F(IMCloudTest, ConversationsPagingDraftsAndPinsLiveInTheUsersStore) {
    ASSERT_EQ(connect(alice, "token-alice"), "1001");
    RCIMServer::shared().setGroupMembers("g1", {"1001", "1002"});
    std::vector<long> ids;
    for (int i = 0; i < 5; ++i) {
        std::shared_ptr<RCMessage> m;
        auto out = send(alice, ConversationType_PRIVATE, "1002", text(std::to_string(i)), &m);
        ASSERT_TRUE(waitFor([&] { return out->isDone(); }));
        ids.push_back(m->messageId);
    }
    auto g = send(alice, ConversationType_GROUP, "g1", text("group"));
    ASSERT_TRUE(waitFor([&] { return g->isDone(); }));

    auto page = alice->getHistoryMessages(ConversationType_PRIVATE, "1002", ids[3], 2);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0]->messageId, ids[2]);
    EXPECT_EQ(page[1]->messageId, ids[1]);
    EXPECT_TRUE(alice->getHistoryMessages(ConversationType_PRIVATE, "1002", ids[0], 5).empty());
    EXPECT_EQ(alice->getHistoryMessages(ConversationType_PRIVATE, "1002", "RC:TxtMsg", ids[2], false, 10).size(), 2u);

    // The newest conversation comes first until the other one is pinned.
    auto list = alice->getConversationList({ConversationType_PRIVATE, ConversationType_GROUP});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(alice->setConversationToTop(ConversationType_PRIVATE, "1002", true));
    list = alice->getConversationList({ConversationType_PRIVATE, ConversationType_GROUP});
    EXPECT_EQ(list[0]->targetId, "1002");
    EXPECT_TRUE(list[0]->isTop);
    EXPECT_EQ(alice->getConversationList({ConversationType_GROUP}).size(), 1u);

    EXPECT_TRUE(alice->saveTextMessageDraft(ConversationType_PRIVATE, "1002", "half written"));
    EXPECT_EQ(alice->getTextMessageDraft(ConversationType_PRIVATE, "1002"), "half written");

    EXPECT_TRUE(alice->deleteMessages({ids[4]}));
    EXPECT_EQ(alice->getLatestMessages(ConversationType_PRIVATE, "1002", 1)[0]->messageId, ids[3]);
    EXPECT_TRUE(alice->clearMessages(ConversationType_PRIVATE, "1002"));
    EXPECT_TRUE(alice->getLatestMessages(ConversationType_PRIVATE, "1002", 10).empty());
    EXPECT_TRUE(alice->removeConversation(ConversationType_GROUP, "g1"));
    EXPECT_EQ(alice->getConversation(ConversationType_GROUP, "g1"), nullptr);
    EXPECT_EQ(alice->getMessage(999999), nullptr);

    // The store outlives the connection: a new client of the same user reads it back.
    alice->logout();
    EXPECT_TRUE(alice->getConversationList({ConversationType_PRIVATE}).empty());
    auto again = RCIMClient::create();
    again->initWithAppKey("test-im-app-key");
    ASSERT_EQ(connect(again, "token-alice"), "1001");
    EXPECT_EQ(again->getTextMessageDraft(ConversationType_PRIVATE, "1002"), "half written");
    again->logout();
}

TEST_F(IMCloudTest, NotificationSwitchesAndQuietHoursAreKeptByTheService) {
    ASSERT_EQ(connect(alice, "token-alice"), "1001");
    auto status = std::make_shared<MessageOutcome>();
    alice->setConversationNotificationStatus(
        ConversationType_GROUP, "g1", true,
        [status](RCConversationNotificationStatus s) { status->set(0, s); }, [status](RCErrorCode c) { status->set(c); });
    ASSERT_TRUE(waitFor([&] { return status->isDone(); }));
    EXPECT_EQ(status->messageId, DO_NOT_DISTURB);

    auto read = std::make_shared<MessageOutcome>();
    alice->getConversationNotificationStatus(
        ConversationType_GROUP, "g1", [read](RCConversationNotificationStatus s) { read->set(0, s); }, nullptr);
    ASSERT_TRUE(waitFor([&] { return read->isDone(); }));
    EXPECT_EQ(read->messageId, DO_NOT_DISTURB);

    struct Case {
        std::string start;
        int span;
        int code;
    };
    for (const auto& c : std::vector<Case>{{"22:30:00", 480, 0}, {"25:00:00", 60, INVALID_PARAMETER},
                                           {"22:30", 60, INVALID_PARAMETER}, {"08:00:00", 0, INVALID_PARAMETER},
                                           {"08:00:00", 1440, INVALID_PARAMETER}}) {
        SCOPED_TRACE(c.start + " " + std::to_string(c.span));
        auto out = std::make_shared<MessageOutcome>();
        alice->setNotificationQuietHours(c.start, c.span, [out] { out->set(0); }, [out](RCErrorCode e) { out->set(e); });
        ASSERT_TRUE(waitFor([&] { return out->isDone(); }));
        EXPECT_EQ(out->code, c.code);
    }
    auto quiet = std::make_shared<MessageOutcome>();
    alice->getNotificationQuietHours([quiet](const std::string& s, int span) { quiet->set(0, span, s); }, nullptr);
    ASSERT_TRUE(waitFor([&] { return quiet->isDone(); }));
    EXPECT_EQ(quiet->text, "22:30:00");
    EXPECT_EQ(quiet->messageId, 480);

    // Without a connection the service cannot be asked.
    alice->logout();
    auto offline = std::make_shared<MessageOutcome>();
    alice->getBlacklist([offline](const std::vector<std::string>&) { offline->set(0); },
                        [offline](RCErrorCode c) { offline->set(c); });
    ASSERT_TRUE(waitFor([&] { return offline->isDone(); }));
    EXPECT_EQ(offline->code, RC_NET_UNAVAILABLE);
}

TEST_F(IMCloudTest, AClientWithoutAppKeyOrStoreRefusesToWork) {
    auto bare = RCIMClient::create();
    auto out = std::make_shared<MessageOutcome>();
    bare->connectWithToken("token-alice", [out](const std::string&) { out->set(0); },
                           [out](RCErrorCode c) { out->set(c); }, nullptr);
    ASSERT_TRUE(waitFor([&] { return out->isDone(); }));
    EXPECT_EQ(out->code, CLIENT_NOT_INIT);
    EXPECT_TRUE(bare->getConversationList({1, 3}).empty());
    EXPECT_EQ(bare->getTotalUnreadCount(), 0);
    EXPECT_FALSE(bare->saveTextMessageDraft(ConversationType_PRIVATE, "1002", "x"));
    auto m = bare->sendMessage(ConversationType_PRIVATE, "1002", text("x"), "", "", nullptr, nullptr);
    EXPECT_EQ(m->messageId, 0);
}

TEST_F(IMCloudTest, RemoteHistoryNeedsTheRoamingService) {
    ASSERT_EQ(connect(alice, "token-alice"), "1001");
    auto out = send(alice, ConversationType_PRIVATE, "1002", text("kept"));
    ASSERT_TRUE(waitFor([&] { return out->isDone(); }));
    auto refused = std::make_shared<MessageOutcome>();
    alice->getRemoteHistoryMessages(ConversationType_PRIVATE, "1002", 0, 10, nullptr,
                                    [refused](RCErrorCode c) { refused->set(c); });
    ASSERT_TRUE(waitFor([&] { return refused->isDone(); }));
    EXPECT_EQ(refused->code, MSG_ROAMING_SERVICE_UNAVAILABLE);

    RCIMServer::shared().setRoamingEnabled(true);
    ASSERT_EQ(connect(bob, "token-bob"), "1002");
    std::vector<std::shared_ptr<RCMessage>> got;
    auto fetched = std::make_shared<MessageOutcome>();
    bob->getRemoteHistoryMessages(
        ConversationType_PRIVATE, "1001", 0, 10,
        [&, fetched](const std::vector<std::shared_ptr<RCMessage>>& list) {
            got = list;
            fetched->set(0);
        },
        [fetched](RCErrorCode c) { fetched->set(c); });
    ASSERT_TRUE(waitFor([&] { return fetched->isDone(); }));
    ASSERT_EQ(fetched->code, 0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->messageDirection, MessageDirection_RECEIVE);
    EXPECT_EQ(got[0]->targetId, "1001");
}

}  // namespace
