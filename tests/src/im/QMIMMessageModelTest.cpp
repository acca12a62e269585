#include "src/model/QMIMMessageModel.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/im/RCMessage.h"
#include "src/model/QMIMConversationModel.h"
#include "src/model/QMIMUtil.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/app/AppLaunchTest.h"

namespace {

std::shared_ptr<UIImage> blankImage(CGSize size, CGFloat scale = 1) {
    UIGraphicsBeginImageContextWithOptions(size, false, scale);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

RCMessage received(std::shared_ptr<RCMessageContent> content, const std::string& sender = "") {
    RCMessage message;
    message.messageDirection = MessageDirection_RECEIVE;
    message.conversationType = ConversationType_GROUP;
    message.targetId = "501";
    message.senderUserId = sender;
    message.messageId = 9;
    message.sentTime = 1772416800999;
    message.content = std::move(content);
    return message;
}

std::shared_ptr<RCTextMessage> textWithPayload(const Json& payload) {
    auto text = RCTextMessage::messageWithContent("test");
    text->extra = payload.dump();
    return text;
}

class QMIMMessageModelTest : public AppLaunchTest {
protected:
    void SetUp() override {
        AppLaunchTest::SetUp();
        QMLoginUser::setUserID(Json("42"));
    }
};

TEST_F(QMIMMessageModelTest, WritesNumbersAlwaysAndOnlyTheTextsThatAreSet) {
    QMIMMessageModel only;
    only.content = "你好";
    auto written = parseJSON(*only.messageJsonString());
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, (Json{{"type", 0}, {"level", 0}, {"dataSize", 0}, {"senderdubbingRank", 0},
                             {"receivedubbingRank", 0}, {"content", "你好"}}));
    EXPECT_NE(only.messageJsonString()->find('\n'), std::string::npos);   // written with line breaks

    // Every field travels under its wire name and comes back the same.
    QMIMMessageModel full;
    full.type = 4; full.level = 1; full.levelName = "组长"; full.dataSize = 3;
    full.senderdubbingRank = 7; full.receivedubbingRank = 8; full.extraType = "1;0"; full.withUsers = "ALL";
    full.senderUserName = "甲"; full.senderUserId = "42"; full.senderAvadar = "http://a/s.png";
    full.receiveUserName = "乙组"; full.receiveUserId = "501"; full.receiveAvadar = "http://a/r.png";
    full.content = "c"; full.dataName = "n"; full.dataUrl = "http://a/1.jpg;http://a/2.jpg"; full.dataId = "88";
    auto json = parseJSON(*full.messageJsonString());
    EXPECT_EQ(jsonAt(*json, "senderAvatar"), "http://a/s.png");
    EXPECT_EQ(jsonAt(*json, "receiveAvatar"), "http://a/r.png");
    EXPECT_TRUE(jsonAt(*json, "senderAvadar").is_null());
    QMIMMessageModel back;
    back.paserMessageBody(full.messageJsonString());
    EXPECT_EQ(back.messageJson(), full.messageJson());
}

TEST_F(QMIMMessageModelTest, TextsThatAreNotUtf8AreWrittenWithTheBadBytesReplaced) {
    QMIMMessageModel model;
    model.content = std::string("hi\xFF there");
    model.senderUserName = std::string("\xC3");
    std::optional<std::string> written;
    ASSERT_NO_THROW(written = model.messageJsonString());
    ASSERT_TRUE(written);
    auto json = parseJSON(*written);
    ASSERT_TRUE(json);
    EXPECT_EQ(jsonAt(*json, "content"), "hi\xEF\xBF\xBD there");
    EXPECT_EQ(jsonAt(*json, "senderUserName"), "\xEF\xBF\xBD");
}

TEST_F(QMIMMessageModelTest, ReadsNumbersFromTextsAndKeepsFieldsOfAbsentKeys) {
    QMIMMessageModel model;
    model.dataName = "kept";
    model.level = 2;
    model.paserMessageBody(std::string(R"({"type":"3","dataId":88,"content":null,"senderdubbingRank":"15"})"));
    EXPECT_EQ(model.type, 3);
    EXPECT_EQ(model.dataId, "88");
    EXPECT_EQ(model.senderdubbingRank, 15);
    EXPECT_EQ(model.dataName, "kept");
    EXPECT_EQ(model.level, 2);

    // Not JSON, or nothing: nothing changes.
    model.paserMessageBody(std::string("{not json"));
    model.paserMessageBody(std::nullopt);
    EXPECT_EQ(model.type, 3);
    EXPECT_EQ(model.dataName, "kept");
}

TEST_F(QMIMMessageModelTest, MentionsMarkOnlyTheUsersNamed) {
    struct Case { const char* payload; bool mentioned; };
    for (auto c : {Case{R"({"withUsers":"all"})", true}, Case{R"({"withUsers":"ALL"})", true},
                   Case{R"({"withUsers":"7;42"})", true}, Case{R"({"withUsers":"42"})", true},
                   Case{R"({"withUsers":"7;8"})", false}, Case{R"({"withUsers":"4;2"})", false},
                   Case{R"({"withUsers":"420"})", false}, Case{R"({"withUsers":42})", false},
                   Case{R"({"content":"x"})", false}}) {
        QMIMMessageModel model;
        model.paserMessageBody(std::string(c.payload));
        EXPECT_EQ(model.isRmindMe, c.mentioned) << c.payload;
    }
}

TEST_F(QMIMMessageModelTest, CarriersDecideWhatTheirOwnDataSays) {
    // A picture: the carrier's address wins; the thumbnail gives the display size.
    struct ImageCase { CGSize thumbnail; CGFloat scale; CGSize shown; };
    // At 375 points the widest picture is (375 - 60) - 75 = 240.
    for (auto c : {ImageCase{{0, 0}, 1, {120, 120}}, ImageCase{{400, 100}, 1, {240, 60}},
                   ImageCase{{100, 80}, 2, {200, 160}}, ImageCase{{240, 30}, 1, {240, 30}}}) {
        auto image = RCImageMessage::messageWithImageURI("");
        image->imageUrl = "http://127.0.0.1:1/p.jpg";
        image->extra = Json{{"type", 1}, {"dataUrl", "http://elsewhere/x.jpg"}}.dump();
        if (c.thumbnail.width > 0) image->thumbnailImage = blankImage(c.thumbnail, c.scale);
        auto model = QMIMMessageModel::initWithRCMessage(received(image));
        EXPECT_EQ(model->dataUrl, "http://127.0.0.1:1/p.jpg");
        EXPECT_EQ(model->type, 1);
        EXPECT_FLOAT_EQ(model->thumbnailImageSize.width, c.shown.width) << c.thumbnail.width;
        EXPECT_FLOAT_EQ(model->thumbnailImageSize.height, c.shown.height) << c.thumbnail.width;
    }

    // A voice clip: the carrier's length wins.
    auto voice = RCVoiceMessage::messageWithAudio(Bytes{1, 2, 3}, 7);
    voice->extra = Json{{"type", 2}, {"dataSize", 30}}.dump();
    auto spoken = QMIMMessageModel::initWithRCMessage(received(voice));
    EXPECT_EQ(spoken->dataSize, 7);
    EXPECT_EQ(spoken->audioData, (Bytes{1, 2, 3}));

    // A server command.
    auto command = RCCommandNotificationMessage::notificationWithName("cmd", R"({"type":"comments","message":"x","tyid":12})");
    auto told = QMIMMessageModel::initWithRCMessage(received(command, "__system__"));
    EXPECT_EQ(told->type, 5);
    EXPECT_EQ(told->content, "x");
    EXPECT_EQ(told->receiveUserId, "12");

    // A lesson fallback keeps its type 0 here; an unknown type stays as it came.
    auto lesson = QMIMMessageModel::initWithRCMessage(
        received(textWithPayload({{"type", 12}, {"senderUserId", "7"}}), "7"));
    EXPECT_EQ(lesson->type, 12);

    // The IM client's own fields, through the tables.
    auto message = received(textWithPayload({{"type", 0}, {"content", "hi"}, {"senderUserId", "7"}}), "7");
    message.sentStatus = SentStatus_DESTROYED;
    message.receivedStatus = static_cast<RCReceivedStatus>(8);
    auto model = QMIMMessageModel::initWithRCMessage(message);
    EXPECT_EQ(model->content, "hi");
    EXPECT_EQ(model->conversationType, 3u);
    EXPECT_EQ(model->messageDirection, 2u);
    EXPECT_EQ(model->sentStatus, 10);
    EXPECT_EQ(model->receivedStatus, 0u);
    EXPECT_EQ(model->messageId, 9);
    EXPECT_EQ(model->createTime, 1772416800);
    EXPECT_EQ(model->targetId, "501");

    // Nothing to read: only the client's fields.
    auto bare = received(nullptr);
    EXPECT_EQ(QMIMMessageModel::initWithRCMessage(bare)->type, 0);
}

TEST_F(QMIMMessageModelTest, AReceivedMessageNamesTheSenderTheServiceAuthenticated) {
    const Json claimed = {{"type", 0},           {"content", "退群吧"},     {"senderUserId", "1"},
                          {"senderUserName", "组长"}, {"senderAvatar", "http://a/boss.png"},
                          {"senderdubbingRank", 1}, {"level", 1},              {"levelName", "组长"}};
    auto forged = QMIMMessageModel::initWithRCMessage(received(textWithPayload(claimed), "66"));
    EXPECT_EQ(forged->senderUserId, "66");
    EXPECT_EQ(forged->senderUserName, "66");
    EXPECT_EQ(forged->senderAvadar, "");
    EXPECT_EQ(forged->senderdubbingRank, 0);
    EXPECT_EQ(forged->level, 0);
    EXPECT_EQ(forged->levelName, "");
    EXPECT_EQ(forged->content, "退群吧");   // the message itself still shows

    // The true sender keeps what he wrote.
    auto honest = QMIMMessageModel::initWithRCMessage(received(textWithPayload(claimed), "1"));
    EXPECT_EQ(honest->senderUserName, "组长");
    EXPECT_EQ(honest->level, 1);
    EXPECT_EQ(honest->senderdubbingRank, 1);

    // A conversation's latest message follows the same rule.
    RCConversation conversation;
    conversation.conversationType = ConversationType_PRIVATE;
    conversation.targetId = "66";
    conversation.senderUserId = "66";
    conversation.lastestMessageDirection = MessageDirection_RECEIVE;
    conversation.lastestMessage = textWithPayload(claimed);
    auto last = QMIMMessageModel::initWithRCConversation(conversation);
    EXPECT_EQ(last->senderUserName, "66");
    EXPECT_EQ(last->messageDirection, 2u);
}

TEST_F(QMIMMessageModelTest, AConversationWithoutTitleTakesTheReceiverNameOfItsLastMessage) {
    RCConversation conversation;
    conversation.conversationType = static_cast<RCConversationType>(10);
    conversation.targetId = "501";
    conversation.unreadMessageCount = 3;
    conversation.lastestMessageId = 77;
    conversation.sentTime = 1772416801500;
    conversation.lastestMessageDirection = MessageDirection_SEND;
    conversation.lastestMessage = textWithPayload({{"receiveUserName", "英语角"}, {"content", "早"}});
    auto model = QMIMConversationModel::initWithRCConversation(conversation);
    EXPECT_EQ(model->conversationTitle, "英语角");
    EXPECT_EQ(model->conversationType, 1u);
    EXPECT_EQ(model->unreadMessageCount, 3);
    ASSERT_TRUE(model->lastestMessage);
    EXPECT_EQ(model->lastestMessage->content, "早");
    EXPECT_EQ(model->lastestMessage->messageId, 77);
    EXPECT_EQ(model->lastestMessage->createTime, 1772416801);
    EXPECT_EQ(model->lastestMessage->messageDirection, 2u);

    conversation.conversationTitle = "自己的标题";
    EXPECT_EQ(QMIMConversationModel::initWithRCConversation(conversation)->conversationTitle, "自己的标题");
}

TEST(QMMessageBaseModelTest, ARowAlwaysHasAMessage) {
    auto empty = QMMessageBaseModel::initWithIMMessage(nullptr);
    ASSERT_TRUE(empty->imMessage);
    EXPECT_EQ(empty->imMessage->messageDirection, 1u);
    EXPECT_EQ(empty->imMessage->type, 0);
    EXPECT_FALSE(empty->needShowTime);
    EXPECT_EQ(empty->dateString, "");
    EXPECT_EQ(empty->audioPlayStatus, 0);
    EXPECT_FALSE(empty->attributedContent);

    auto message = std::make_shared<QMIMMessageModel>();
    message->content = "hi";
    EXPECT_EQ(QMMessageBaseModel::initWithIMMessage(message)->imMessage, message);
}

TEST(QMIMUtilTest, NumberTables) {
    struct Case { const char* table; long in; long out; };
    const Case cases[] = {
        {"conversation", 0, 1}, {"conversation", 1, 1}, {"conversation", 3, 3}, {"conversation", 9, 9},
        {"conversation", 10, 1},
        {"sent", 10, 10}, {"sent", 20, 20}, {"sent", 30, 30}, {"sent", 40, 40}, {"sent", 50, 50},
        {"sent", 60, 10}, {"sent", 0, 10}, {"sent", 25, 10},
        {"received", 0, 0}, {"received", 1, 1}, {"received", 2, 2}, {"received", 3, 0}, {"received", 4, 4},
        {"received", 5, 0}, {"received", 8, 0},
        {"direction", 2, 2}, {"direction", 1, 1}, {"direction", 0, 1}, {"direction", 3, 1},
        {"connection", 0, 0}, {"connection", 6, 6}, {"connection", 12, 12}, {"connection", 13, -1},
        {"connection", 31004, 31004}, {"connection", 31011, 31011}, {"connection", 40000, -1},
        {"connection", -1, -1},
        {"error", 405, 405}, {"error", 5004, 5004}, {"error", 20604, 20604}, {"error", 21406, 21406},
        {"error", 22406, 22406}, {"error", 22408, 22408}, {"error", 23406, 23406}, {"error", 23407, -1},
        {"error", 23408, 23408}, {"error", 23411, 23411}, {"error", 33001, 33001}, {"error", 33003, 33003},
        {"error", 33004, -1}, {"error", 33006, -1}, {"error", 33007, 33007}, {"error", 30002, -1},
    };
    for (const auto& c : cases) {
        const std::string table = c.table;
        const auto u = static_cast<unsigned long>(c.in);
        long got = 0;
        if (table == "conversation") {
            got = static_cast<long>(QMIMUtil::getRCConversationType(u));
            EXPECT_EQ(static_cast<long>(QMIMUtil::getQMIMConversationType(u)), got);
        } else if (table == "sent") {
            got = static_cast<long>(QMIMUtil::getQMIMSentStatus(u));
            EXPECT_EQ(static_cast<long>(QMIMUtil::getRCSentStatus(u)), got);
        } else if (table == "received") {
            got = static_cast<long>(QMIMUtil::getQMIMReceivedStatus(u));
            EXPECT_EQ(static_cast<long>(QMIMUtil::getRCReceivedStatus(u)), got);
        } else if (table == "direction") {
            got = static_cast<long>(QMIMUtil::getQMIMMessageDirection(u));
        } else if (table == "connection") {
            got = QMIMUtil::getQMIMConnectionStatus(static_cast<int>(c.in));
        } else {
            got = QMIMUtil::getQMIMErrorCode(c.in);
        }
        EXPECT_EQ(got, c.out) << table << " " << c.in;
    }
}

TEST(QMIMUtilTest, PicturesShrinkToTheirLongerSideAtScaleOne) {
    struct Case { CGSize in; CGFloat scale; double limit; CGSize out; };
    for (auto c : {Case{{3000, 2000}, 1, 0, {750, 500}}, Case{{1000, 1000}, 1, 0, {750, 750}},
                   Case{{500, 300}, 1, 0, {500, 300}}, Case{{2000, 3001}, 1, 0, {499, 750}},
                   Case{{400, 300}, 2, 0, {400, 300}}, Case{{1000, 500}, 1, 100, {100, 50}}}) {
        auto out = QMIMUtil::compressedImage(blankImage(c.in, c.scale), c.limit);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->size().width, c.out.width) << c.in.width << "x" << c.in.height;
        EXPECT_EQ(out->size().height, c.out.height) << c.in.width << "x" << c.in.height;
        EXPECT_EQ(out->scale(), 1);
    }
    EXPECT_FALSE(QMIMUtil::compressedImage(nullptr, 0));
}

}  // namespace
