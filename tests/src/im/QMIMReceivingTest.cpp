#include "src/im/api/QMIMManager.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/device/UILocalNotification.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AudioServices.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/ui/UIWindow.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/app/AppLaunchTest.h"

#include <map>

namespace {

std::shared_ptr<RCTextMessage> textFrom(const Json& payload) {
    auto text = RCTextMessage::messageWithContent("test");
    text->extra = payload.dump();
    return text;
}

std::shared_ptr<RCMessage> arriving(RCConversationType type, const std::string& target,
                                    std::shared_ptr<RCMessageContent> content, const std::string& sender = "7") {
    auto message = std::make_shared<RCMessage>();
    message->conversationType = type;
    message->targetId = target;
    message->senderUserId = sender;
    message->messageDirection = MessageDirection_RECEIVE;
    message->content = std::move(content);
    return message;
}

class Receiver : public QMIMReceiveMessageDelegate {
public:
    void onReceived(const std::shared_ptr<QMIMMessageModel>& message, int left, const std::shared_ptr<Object>&) override {
        received.push_back(message);
        lefts.push_back(left);
    }
    std::vector<std::shared_ptr<QMIMMessageModel>> received;
    std::vector<int> lefts;
};

class QMIMReceivingTest : public AppLaunchTest {
protected:
    void SetUp() override {
        AppLaunchTest::SetUp();
        QMLoginUser::setUserID(Json("42"));
        QMLoginUser::setNickname(Json("小明"));
        AudioServicesResetForTests();
        LocalNotificationTestHandle::reset();
        UIApplication::sharedApplication().applicationIconBadgeNumber = 0;
        for (const char* name : {kQMIMPrivateMessageNotification, kQMIMGroupMessageNotification,
                                 kQMIMQuitGroupNotification, kNoticeTagGroupWaitProcess, kNoticeTagMipoMan,
                                 kNoticeTagAddMessageNum, kNoticeTagRecieveComment})
            tokens_.push_back(NSNotificationCenter::defaultCenter().addObserver(name, [this](const NSNotification& n) {
                posted.push_back(n.name);
                auto text = std::dynamic_pointer_cast<QMIMNoticeText>(n.object);
                objects.push_back(text ? text->text : "");
            }));
    }
    void TearDown() override {
        UIApplication::sharedApplication().setApplicationState(UIApplicationState::Active);
        tokens_.clear();
        AppLaunchTest::TearDown();
    }
    std::shared_ptr<QMIMManager> connected() {
        RCIMServer::shared().registerUser("rong-42", "42");
        QMLoginUser::setRongToken(Json("rong-42"));
        auto manager = QMIMManager::shareManager();
        manager->login();
        // Online at the service, not just a status left from an earlier connection.
        EXPECT_TRUE(runUntil([&] { return RCIMServer::shared().isOnline("42") && manager->getConnectionStatus() == 0; }));
        return manager;
    }
    std::size_t count(const std::string& name) const { return std::count(posted.begin(), posted.end(), name); }

    std::vector<std::string> posted;
    std::vector<std::string> objects;

private:
    std::vector<NSNotificationToken> tokens_;
};

TEST_F(QMIMReceivingTest, ABatchTellsTheListsAfterEveryEighthPrivateAndNinthGroupMessageAndAtItsEnd) {
    auto manager = QMIMManager::shareManager();
    std::vector<int> privateAt, groupAt;
    for (int i = 1; i <= 20; ++i) {
        manager->onReceived(arriving(ConversationType_PRIVATE, "7", textFrom({{"content", "p"}})), 20 - i, nullptr);
        runUntilIdle();
        if (count(kQMIMPrivateMessageNotification) > privateAt.size()) privateAt.push_back(i);
    }
    EXPECT_EQ(privateAt, (std::vector<int>{8, 16, 20}));
    for (int i = 1; i <= 20; ++i) {
        manager->onReceived(arriving(ConversationType_GROUP, "501", textFrom({{"content", "g"}})), 20 - i, nullptr);
        runUntilIdle();
        if (count(kQMIMGroupMessageNotification) > groupAt.size()) groupAt.push_back(i);
    }
    EXPECT_EQ(groupAt, (std::vector<int>{9, 18, 20}));
    EXPECT_EQ(count(kQMIMPrivateMessageNotification), 3u);

    // The same through the service: twenty waiting messages arrive as one batch.
    posted.clear();
    for (int i = 0; i < 20; ++i)
        RCIMServer::shared().sendMessage("7", ConversationType_PRIVATE, "42", textFrom({{"content", "离线"}}));
    connected();
    ASSERT_TRUE(runUntil([&] { return count(kQMIMPrivateMessageNotification) == 3; }));
    EXPECT_EQ(QMIMManager::shareManager()->getUnreadCount(1, "7"), 20);
}

TEST_F(QMIMReceivingTest, AnOpenChatTakesItsMessagesAlone) {
    auto manager = connected();
    RCIMServer::shared().setGroupMembers("501", {"42", "7"});
    auto screen = std::make_shared<Receiver>();
    manager->setReceiveMessageDelegate(screen, 3, "501");
    RCIMServer::shared().sendMessage(
        "7", ConversationType_GROUP, "501",
        textFrom({{"content", "@所有人 开会"}, {"withUsers", "ALL"}, {"senderUserId", "7"}, {"senderUserName", "甲"}}));
    ASSERT_TRUE(runUntil([&] { return screen->received.size() == 1; }));
    runUntilIdle();
    EXPECT_EQ(screen->received[0]->content, "@所有人 开会");
    EXPECT_EQ(screen->lefts[0], 0);
    EXPECT_TRUE(AudioServicesPlayedSoundsForTests().empty());
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(manager->getRemindMessage("501"));

    // Once the screen is gone the group is told again, with the sound and the mention text.
    manager->removeReceiveMessageDelegateForTargetId("501", 3);
    RCIMServer::shared().sendMessage(
        "7", ConversationType_GROUP, "501",
        textFrom({{"content", "还在吗"}, {"withUsers", "42"}, {"senderUserId", "7"}, {"senderUserName", "甲"}}));
    ASSERT_TRUE(runUntil([&] { return count(kQMIMGroupMessageNotification) == 1; }));
    ASSERT_TRUE(runUntil([&] { return manager->getRemindMessage("501").has_value(); }));
    EXPECT_EQ(*manager->getRemindMessage("501"), "[有人@你]甲:还在吗");
    EXPECT_EQ(AudioServicesPlayedSoundsForTests(), std::vector<SystemSoundID>{1007});
    EXPECT_EQ(screen->received.size(), 1u);

    // A receiver that went away counts as none.
    {
        auto gone = std::make_shared<Receiver>();
        manager->setReceiveMessageDelegate(gone, 1, "7");
    }
    manager->onReceived(arriving(ConversationType_PRIVATE, "7", textFrom({{"content", "x"}})), 0, nullptr);
    runUntilIdle();
    EXPECT_EQ(count(kQMIMPrivateMessageNotification), 1u);
}

TEST_F(QMIMReceivingTest, TheArrivalSoundPlaysOnlyForWhatMayAlert) {
    struct Case { const char* name; RCConversationType type; bool muted; const char* withUsers; int payloadType;
                  int left; bool background; bool sound; };
    const Case cases[] = {
        {"private", ConversationType_PRIVATE, false, "", 0, 0, false, true},
        {"group", ConversationType_GROUP, false, "", 0, 0, false, true},
        {"muted group", ConversationType_GROUP, true, "", 0, 0, false, false},
        {"muted group, mentioned", ConversationType_GROUP, true, "42", 0, 0, false, true},
        {"muted group, others mentioned", ConversationType_GROUP, true, "8", 0, 0, false, false},
        {"batch, 4 left", ConversationType_PRIVATE, false, "", 0, 4, false, true},
        {"batch, 5 left", ConversationType_PRIVATE, false, "", 0, 5, false, false},
        {"command in a group", ConversationType_GROUP, false, "", 5, 0, false, false},
        {"in the background", ConversationType_PRIVATE, false, "", 0, 0, true, false},
        {"private, same id as a muted group", ConversationType_PRIVATE, true, "", 0, 0, false, true},
    };
    auto manager = QMIMManager::shareManager();
    manager->closeGroupMessageTip("502");
    for (const auto& c : cases) {
        AudioServicesResetForTests();
        UIApplication::sharedApplication().setApplicationState(c.background ? UIApplicationState::Background
                                                                            : UIApplicationState::Active);
        Json payload = {{"type", c.payloadType}, {"content", "x"}, {"senderUserId", "7"}};
        if (*c.withUsers) payload["withUsers"] = c.withUsers;
        manager->onReceived(arriving(c.type, c.muted ? "502" : (c.type == ConversationType_GROUP ? "501" : "7"),
                                     textFrom(payload)),
                            c.left, nullptr);
        EXPECT_EQ(!AudioServicesPlayedSoundsForTests().empty(), c.sound) << c.name;
    }
    // Every one of them still counts for the lists.
    runUntilIdle();
    EXPECT_GE(count(kQMIMGroupMessageNotification), 1u);
}

TEST_F(QMIMReceivingTest, InTheBackgroundArrivingMessagesRaiseNotifications) {
    struct Case { RCConversationType type; Json payload; const char* body; const char* kind; };
    const Case cases[] = {
        {ConversationType_PRIVATE, {{"type", 1}, {"senderUserId", "7"}, {"senderUserName", "甲"}}, "甲 给您发了一张图片", "message"},
        {ConversationType_PRIVATE, {{"type", 2}, {"senderUserId", "7"}, {"senderUserName", "甲"}}, "甲 给您发了一条语音", "message"},
        {ConversationType_GROUP, {{"type", 3}, {"senderUserId", "7"}, {"senderUserName", "甲"}}, "甲 给您发了一个作品", "group"},
        {ConversationType_GROUP, {{"type", 4}, {"senderUserId", "7"}, {"senderUserName", "甲"}}, "甲 给您发了一条消息", "group"},
        {ConversationType_PRIVATE, {{"type", 7}, {"senderUserId", "7"}, {"senderUserName", "甲"}}, "您收到一条新消息", "message"},
        {ConversationType_PRIVATE, {{"type", 0}, {"senderUserId", "7"}, {"senderUserName", "甲"}, {"content", "hi"}}, "甲 :hi", "message"},
        {ConversationType_GROUP, {{"type", 0}, {"senderUserId", "7"}, {"senderUserName", "甲"}, {"content", "hi"}, {"withUsers", "ALL"}},
         "[有人@我]甲 :hi", "group"},
        {ConversationType_PRIVATE, {{"type", 0}, {"senderUserId", "7"}, {"senderUserName", "甲"},
                                    {"content", "当前版本不支持该消息"}, {"dataName", "课程&口语"}, {"dataId", "5"}},
         "甲 给您分享了一个课程", "message"},
        {ConversationType_PRIVATE, {{"type", 0}, {"senderUserId", "7"}, {"content", "只有内容"}}, "只有内容", "message"},
        // Someone else's name in the payload: the notification names the real sender.
        {ConversationType_PRIVATE, {{"type", 1}, {"senderUserId", "1"}, {"senderUserName", "客服"}}, "7 给您发了一张图片", "message"},
    };
    UIApplication::sharedApplication().setApplicationState(UIApplicationState::Background);
    auto manager = QMIMManager::shareManager();
    std::size_t shown = 0;
    for (const auto& c : cases) {
        manager->onReceived(arriving(c.type, c.type == ConversationType_GROUP ? "501" : "7", textFrom(c.payload)), 0, nullptr);
        runUntilIdle();
        auto delivered = LocalNotificationTestHandle::delivered();
        ASSERT_EQ(delivered.size(), ++shown) << c.body;
        EXPECT_EQ(delivered.back()->alertBody, c.body);
        EXPECT_EQ(delivered.back()->info(), (Json{{"type", c.kind}})) << c.body;
        EXPECT_EQ(delivered.back()->alertAction, "查看");
    }
    EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber, static_cast<long>(shown));

    // A muted group's message in a batch raises nothing.
    manager->closeGroupMessageTip("502");
    manager->onReceived(arriving(ConversationType_GROUP, "502", textFrom({{"type", 0}, {"content", "x"}})), 0, nullptr);
    runUntilIdle();
    EXPECT_EQ(LocalNotificationTestHandle::delivered().size(), shown);
}

TEST_F(QMIMReceivingTest, ServerCommandsBecomeNotices) {
    struct Case { const char* body; std::vector<std::string> notices; const char* object; const char* kind; };
    const std::vector<Case> cases = {
        {R"({"type":"system","message":"系统消息"})", {kNoticeTagMipoMan, kNoticeTagAddMessageNum}, "", "message"},
        {R"({"type":"comments","message":"有新评论"})", {kNoticeTagRecieveComment}, "", "comments"},
        {R"({"type":"bestshow","message":"上精选了"})", {}, "", "bestshow"},
        {R"({"type":"wait_proocess","is_quit":"1","tyid":123,"message":"你已退出"})", {kQMIMQuitGroupNotification}, "123", "group"},
        {R"({"type":"wait_proocess","is_quit":"1","message":"m"})", {}, "", "group"},
        {R"({"type":"wait_proocess","tyid":"124","message":"新申请"})", {kNoticeTagGroupWaitProcess}, "", "group"},
        {R"({"type":"wait_proocess","is_quit":0,"message":"m"})", {kNoticeTagGroupWaitProcess}, "", "group"},
        {R"({"type":"operate_process","message":"m"})", {}, "", "group"},
        {R"({"type":"openapp","message":"m"})", {}, "", ""},
    };
    auto manager = connected();
    UIApplication::sharedApplication().setApplicationState(UIApplicationState::Background);
    std::size_t shown = 0;
    for (const auto& c : cases) {
        posted.clear();
        objects.clear();
        RCIMServer::shared().sendCommand("42", "cmd", c.body);
        ASSERT_TRUE(runUntil([&] { return LocalNotificationTestHandle::delivered().size() == shown + 1; })) << c.body;
        ++shown;
        runUntilIdle();
        EXPECT_EQ(posted, c.notices) << c.body;
        if (!c.notices.empty()) { EXPECT_EQ(objects[0], c.object) << c.body; }
        auto notification = LocalNotificationTestHandle::delivered().back();
        EXPECT_EQ(notification->info(), *parseJSON(c.body)) << c.body;   // the whole body
        EXPECT_EQ(notification->alertBody, stringValue(jsonAt(*parseJSON(c.body), "message")));
    }
    // Without a type, or not JSON: nothing at all.
    posted.clear();
    RCIMServer::shared().sendCommand("42", "cmd", R"({"message":"m"})");
    RCIMServer::shared().sendCommand("42", "cmd", "not json");
    RCIMServer::shared().sendCommand("42", "cmd", R"({"type":"comments","message":"last"})");
    ASSERT_TRUE(runUntil([&] { return LocalNotificationTestHandle::delivered().size() == shown + 1; }));
    runUntilIdle();
    EXPECT_EQ(posted, std::vector<std::string>{kNoticeTagRecieveComment});
}

TEST_F(QMIMReceivingTest, NoUserCanSendInTheSystemConversation) {
    auto manager = connected();
    auto forged = RCCommandNotificationMessage::notificationWithName("cmd", R"({"type":"wait_proocess","is_quit":1,"tyid":501})");
    EXPECT_EQ(RCIMServer::shared().sendMessage("7", ConversationType_SYSTEM, "42", forged), INVALID_PARAMETER);
    std::atomic<int> code{0};
    RCIMClient::sharedRCIMClient()->sendMessage(ConversationType_SYSTEM, "42", forged, "", "", nullptr,
                                                [&](RCErrorCode c, long) { code = c; });
    ASSERT_TRUE(runUntil([&] { return code != 0; }));
    EXPECT_EQ(code, INVALID_PARAMETER);
    // A command card in a private chat is a chat message, not a command.
    RCIMServer::shared().sendMessage("7", ConversationType_PRIVATE, "42", forged);
    ASSERT_TRUE(runUntil([&] { return count(kQMIMPrivateMessageNotification) == 1; }));
    EXPECT_EQ(count(kQMIMQuitGroupNotification), 0u);
}

TEST_F(QMIMReceivingTest, SentMessagesReachTheOtherUserWithTheSenderFilledIn) {
    auto manager = connected();
    RCIMServer::shared().registerUser("rong-7", "7");
    auto other = RCIMClient::create();
    other->initWithAppKey("other");
    std::atomic<bool> up{false};
    other->connectWithToken("rong-7", [&](const std::string&) { up = true; }, nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return up.load(); }));

    struct Outcome { long code = -100; long messageId = 0; std::string text; };
    Outcome text;
    auto message = std::make_shared<QMIMMessageModel>();
    message->content = "你好";
    message->targetId = "7";
    message->receiveUserId = "7";
    auto stored = manager->sendMessage(message, 1, [&](long code, long id, const std::string& t) { text = {code, id, t}; });
    EXPECT_EQ(stored->sentStatus, 10);
    EXPECT_EQ(QMIMManager::pushContentWithMessageModel(*message), "小明 :你好");
    ASSERT_TRUE(runUntil([&] { return text.code != -100; }));
    EXPECT_EQ(text.code, 0);
    EXPECT_EQ(text.text, "发送成功");
    EXPECT_EQ(text.messageId, stored->messageId);

    auto picture = std::make_shared<QMIMMessageModel>();
    picture->type = 1;
    picture->targetId = "7";
    UIGraphicsBeginImageContextWithOptions({30, 20}, true, 1);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    Outcome pictureOutcome;
    manager->sendImageMessage(picture, image, 1, nullptr,
                              [&](long code, long id, const std::string& t) { pictureOutcome = {code, id, t}; });
    auto voice = std::make_shared<QMIMMessageModel>();
    voice->type = 2;
    voice->dataSize = 4;
    voice->targetId = "7";
    Outcome voiceOutcome;
    manager->sendVoiceMessage(voice, Bytes{'R', 'I', 'F', 'F'}, 1,
                              [&](long code, long id, const std::string& t) { voiceOutcome = {code, id, t}; });
    ASSERT_TRUE(runUntil([&] { return pictureOutcome.code == 0 && voiceOutcome.code == 0; }));

    // The sender hears of its sends before the service has handed them all to the other user.
    ASSERT_TRUE(runUntil([&] { return other->getLatestMessages(ConversationType_PRIVATE, "42", 10).size() == 3; }));
    auto got = other->getLatestMessages(ConversationType_PRIVATE, "42", 10);
    ASSERT_EQ(got.size(), 3u);
    auto first = QMIMMessageModel::initWithRCMessage(*got[2]);
    EXPECT_EQ(first->content, "你好");
    EXPECT_EQ(first->senderUserId, "42");
    EXPECT_EQ(first->senderUserName, "小明");
    auto gotPicture = QMIMMessageModel::initWithRCMessage(*got[1]);
    EXPECT_EQ(gotPicture->type, 1);
    EXPECT_FALSE(gotPicture->dataUrl.empty());
    auto gotVoice = QMIMMessageModel::initWithRCMessage(*got[0]);
    EXPECT_EQ(gotVoice->type, 2);
    EXPECT_EQ(gotVoice->dataSize, 4);
    EXPECT_EQ(gotVoice->audioData, (Bytes{'R', 'I', 'F', 'F'}));

    // Refusals come back mapped, with the failure text; without a callback nothing is called.
    struct Fail { RCErrorCode code; long seen; };
    for (auto f : {Fail{REJECTED_BY_BLACKLIST, 405}, Fail{static_cast<RCErrorCode>(33004), -1}}) {
        RCIMServer::shared().failNextSend(f.code);
        Outcome failed;
        auto again = std::make_shared<QMIMMessageModel>();
        again->content = "再试";
        again->targetId = "7";
        manager->sendMessage(again, 1, [&](long code, long id, const std::string& t) { failed = {code, id, t}; });
        ASSERT_TRUE(runUntil([&] { return failed.code != -100; }));
        EXPECT_EQ(failed.code, f.seen);
        EXPECT_EQ(failed.text, "发送失败");
    }
    RCIMServer::shared().failNextSend(REJECTED_BY_BLACKLIST);
    manager->sendImageMessage(picture, image, 1, nullptr, nullptr);
    runUntilIdle();

    // A group nickname set by the chat stays.
    auto named = std::make_shared<QMIMMessageModel>();
    named->senderUserName = "组里的我";
    named->type = 3;
    EXPECT_EQ(QMIMManager::pushContentWithMessageModel(*named), "组里的我 给您发了一个作品");
    named->type = 9;
    EXPECT_EQ(QMIMManager::pushContentWithMessageModel(*named), "组里的我 给您发了一条消息");
    other->logout();
}

TEST_F(QMIMReceivingTest, AFailedPictureKeepsItsFileForTheResend) {
    auto manager = connected();
    RCIMServer::shared().setNetworkAvailable(false);
    ASSERT_TRUE(runUntil([&] { return manager->getConnectionStatus() != 0; }));
    UIGraphicsBeginImageContextWithOptions({30, 20}, true, 1);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    auto picture = std::make_shared<QMIMMessageModel>();
    picture->type = 1;
    picture->targetId = "7";
    std::atomic<long> code{-100};
    std::atomic<long> failedId{0};
    manager->sendImageMessage(picture, image, 1, nullptr, [&](long c, long id, const std::string&) {
        failedId = id;
        code = c;
    });
    ASSERT_TRUE(runUntil([&] { return code != -100; }));
    EXPECT_NE(code, 0);
    auto stored = RCIMClient::sharedRCIMClient()->getMessage(failedId);
    ASSERT_TRUE(stored);
    auto kept = std::dynamic_pointer_cast<RCImageMessage>(stored->content);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->imageUrl.rfind("http", 0), std::string::npos);
    ASSERT_TRUE(UIImage::imageWithContentsOfFile(kept->imageUrl));

    // Back on line, the kept file goes out again and gets the service's address.
    RCIMServer::shared().setNetworkAvailable(true);
    ASSERT_TRUE(runUntil([&] { return manager->getConnectionStatus() == 0; }));
    auto resend = RCImageMessage::messageWithImageURI(kept->imageUrl);
    std::atomic<long> resent{-100};
    auto sent = RCIMClient::sharedRCIMClient()->sendImageMessage(
        ConversationType_PRIVATE, "7", resend, "", "", nullptr, [&](long) { resent = 0; },
        [&](RCErrorCode c, long) { resent = c; });
    ASSERT_TRUE(runUntil([&] { return resent != -100; }));
    EXPECT_EQ(resent, 0);
    auto uploaded = std::dynamic_pointer_cast<RCImageMessage>(RCIMClient::sharedRCIMClient()->getMessage(sent->messageId)->content);
    EXPECT_EQ(uploaded->imageUrl.rfind("http://127.0.0.1:", 0), 0u);
}

}  // namespace
