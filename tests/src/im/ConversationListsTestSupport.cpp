#include "tests/src/im/ConversationListsTestSupport.h"

#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/store/NSBundle.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"
#include "src/people/QMPeopleScreens.h"
#include "src/teacherchat/QMTeacherChatScreens.h"

#include <atomic>
#include <filesystem>

void ConversationListsTest::SetUp() {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    registerGroupsRoutes();
    registerPeopleRoutes();
    registerTeacherChatRoutes();   // the teachers' page of the private messages
    copyAppImages();
    UIImage::clearNamedCache();
    MobClick::startWithAppkey("test-analytics", MobClick::REALTIME, "test");
}

void ConversationListsTest::TearDown() {
    if (imConnected_) RCIMClient::sharedRCIMClient()->logout();
    ScreenTest::TearDown();
}

void ConversationListsTest::logInWithIm(const std::string& uid) {
    ApiTest::logIn(uid);
    QMLoginUser::setNickname("小明");
    RCIMServer::shared().registerUser("im-" + uid, uid);
    auto connected = std::make_shared<std::atomic<bool>>(false);
    auto client = RCIMClient::sharedRCIMClient();
    client->initWithAppKey("test-im-app-key");
    client->connectWithToken("im-" + uid, [connected](const std::string&) { *connected = true; }, nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return connected->load(); }));
    imConnected_ = true;
}

namespace {
std::shared_ptr<RCTextMessage> carrier(const Json& payload) {
    auto text = RCTextMessage::messageWithContent(payload.value("content", std::string("-")));
    text->extra = payload.dump();
    return text;
}
// The local id of the newest message stored in the conversation (0 when none is): it grows
// with every message stored.
long newestStored(RCConversationType type, const std::string& target) {
    auto conversation = RCIMClient::sharedRCIMClient()->getConversation(type, target);
    if (!conversation) return 0;
    auto newest = RCIMClient::sharedRCIMClient()->getLatestMessages(type, target, 1);
    return newest.empty() ? 0 : newest.front()->messageId;
}
}  // namespace

void ConversationListsTest::receive(const std::string& from, int conversationType, const std::string& target,
                                    const Json& payload) {
    const auto type = RCConversationType(conversationType);
    const long before = newestStored(type, target);
    // A private message is addressed to the receiver; the receiver's conversation is with the sender.
    const std::string to = type == ConversationType_PRIVATE ? QMLoginUser::userID().value_or("") : target;
    ASSERT_EQ(RCIMServer::shared().sendMessage(from, type, to, carrier(payload)), RCErrorCode(0));
    ASSERT_TRUE(runUntil([&] { return newestStored(type, target) > before; }));
}

void ConversationListsTest::sendPrivate(const std::string& to, const Json& payload) {
    auto message = std::make_shared<QMIMMessageModel>();
    message->paserMessageBody(payload.dump());
    message->targetId = to;
    auto done = std::make_shared<std::atomic<bool>>(false);
    QMIMManager::shareManager()->sendMessage(message, 1, [done](long, long, const std::string&) { *done = true; });
    ASSERT_TRUE(runUntil([&] { return done->load(); }));
}

long ConversationListsTest::unreadOf(int conversationType, const std::string& target) const {
    return QMIMManager::shareManager()->getUnreadCount((unsigned long)conversationType, target);
}
