#include "src/im/QMIMMessageModel.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/sdk/im/RCMessage.h"
#include "src/im/QMIMConversationModel.h"

namespace {
void imPayloadPutText(Json& out, const char* key, const std::string& value) {
    if (!value.empty()) out[key] = value;
}
}  // namespace

Json QMIMMessageModel::messageJson() const {
    Json out = Json::object();
    out["type"] = type;
    out["level"] = level;
    out["dataSize"] = dataSize;
    out["senderdubbingRank"] = senderdubbingRank;
    out["receivedubbingRank"] = receivedubbingRank;
    imPayloadPutText(out, "levelName", levelName);
    imPayloadPutText(out, "extraType", extraType);
    imPayloadPutText(out, "withUsers", withUsers);
    imPayloadPutText(out, "senderUserName", senderUserName);
    imPayloadPutText(out, "senderUserId", senderUserId);
    imPayloadPutText(out, "senderAvatar", senderAvadar);
    imPayloadPutText(out, "receiveUserName", receiveUserName);
    imPayloadPutText(out, "receiveUserId", receiveUserId);
    imPayloadPutText(out, "receiveAvatar", receiveAvadar);
    imPayloadPutText(out, "content", content);
    imPayloadPutText(out, "dataName", dataName);
    imPayloadPutText(out, "dataUrl", dataUrl);
    imPayloadPutText(out, "dataId", dataId);
    return out;
}

std::optional<std::string> QMIMMessageModel::messageJsonString() const { return messageJson().dump(2); }

void QMIMMessageModel::paserMessageBody(const std::optional<std::string>& body) {
    if (!body) return;
    auto parsed = parseJSON(*body);
    if (!parsed || !parsed->is_object()) return;
    const Json& j = *parsed;
    type = integerValue(jsonAt(j, "type"));
    level = integerValue(jsonAt(j, "level"));
    dataSize = integerValue(jsonAt(j, "dataSize"));
    senderdubbingRank = integerValue(jsonAt(j, "senderdubbingRank"));
    receivedubbingRank = integerValue(jsonAt(j, "receivedubbingRank"));
    auto text = [&](const char* key) { return jsonAt(j, key).is_null() ? std::string() : stringValue(jsonAt(j, key)); };
    levelName = text("levelName");
    extraType = text("extraType");
    withUsers = text("withUsers");
    senderUserName = text("senderUserName");
    senderUserId = text("senderUserId");
    senderAvadar = text("senderAvatar");
    receiveUserName = text("receiveUserName");
    receiveUserId = text("receiveUserId");
    receiveAvadar = text("receiveAvatar");
    content = text("content");
    dataName = text("dataName");
    dataUrl = text("dataUrl");
    dataId = text("dataId");
}

std::shared_ptr<QMIMMessageModel> QMIMMessageModel::initWithRCMessage(const RCMessage& message) {
    auto model = std::make_shared<QMIMMessageModel>();
    model->paserMessageBody(message.content ? message.content->extra : message.extra);
    model->targetId = message.targetId;
    model->conversationType = static_cast<unsigned long>(message.conversationType);
    model->messageDirection = message.messageDirection == MessageDirection_RECEIVE ? 2 : 1;
    model->messageId = message.messageId;
    model->createTime = message.sentTime / 1000;
    return model;
}

QMMessageBaseModel::QMMessageBaseModel() : imMessage(std::make_shared<QMIMMessageModel>()) {}

std::shared_ptr<QMIMConversationModel> QMIMConversationModel::initWithRCConversation(const RCConversation& conversation) {
    auto model = std::make_shared<QMIMConversationModel>();
    model->targetId = conversation.targetId;
    model->conversationTitle = conversation.conversationTitle;
    model->conversationType = static_cast<unsigned long>(conversation.conversationType);
    model->unreadMessageCount = conversation.unreadMessageCount;
    model->isTop = conversation.isTop;
    if (conversation.lastestMessage) {
        auto last = std::make_shared<QMIMMessageModel>();
        last->paserMessageBody(conversation.lastestMessage->extra);
        last->targetId = conversation.targetId;
        last->messageId = conversation.lastestMessageId;
        model->lastestMessage = std::move(last);
    }
    return model;
}
