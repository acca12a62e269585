#include "src/model/QMIMMessageModel.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/sdk/im/RCMessage.h"
#include "platform/core/Log.h"
#include "platform/graphics/UIImage.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMIMConversationModel.h"
#include "src/model/QMIMUtil.h"
#include "src/net/QMLoginUser.h"

#include <algorithm>
#include <cctype>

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

// Bytes of a text that are not UTF-8 are written as U+FFFD: the message keeps its words (a
// payload left out would send the carrier's placeholder text instead).
std::optional<std::string> QMIMMessageModel::messageJsonString() const { return jsonText(messageJson(), 2); }

void QMIMMessageModel::paserMessageBody(const std::optional<std::string>& body) {
    if (!body) return;
    auto parsed = parseJSON(*body);
    if (!parsed || !parsed->is_object()) {
        Log::debug("IM payload is not a JSON object");
        return;
    }
    const Json& j = *parsed;
    auto number = [&](const char* key, long long& field) {
        const Json& value = jsonAt(j, key);
        if (!value.is_null()) field = integerValue(value);
    };
    auto text = [&](const char* key, std::string& field) {
        const Json& value = jsonAt(j, key);
        if (!value.is_null()) field = stringValue(value);
    };
    number("type", type);
    number("level", level);
    number("dataSize", dataSize);
    number("receivedubbingRank", receivedubbingRank);
    number("senderdubbingRank", senderdubbingRank);
    text("levelName", levelName);
    text("extraType", extraType);
    text("withUsers", withUsers);
    text("senderUserName", senderUserName);
    text("senderUserId", senderUserId);
    text("senderAvatar", senderAvadar);
    text("receiveUserName", receiveUserName);
    text("receiveUserId", receiveUserId);
    text("receiveAvatar", receiveAvadar);
    text("content", content);
    text("dataName", dataName);
    text("dataUrl", dataUrl);
    text("dataId", dataId);

    const Json& mentions = jsonAt(j, "withUsers");
    if (!mentions.is_string()) return;
    const std::string list = mentions.get<std::string>();
    std::string upper = list;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (upper == "ALL") {
        isRmindMe = true;
        return;
    }
    const std::string me = QMLoginUser::userID().value_or("");
    std::size_t from = 0;
    while (from <= list.size()) {
        const std::size_t to = std::min(list.find(';', from), list.size());
        if (list.compare(from, to - from, me) == 0 && to > from) {
            isRmindMe = true;
            return;
        }
        from = to + 1;
    }
}

void QMIMMessageModel::paserCommandNotificationMessageBody(const std::optional<std::string>& body) {
    if (!body) return;
    auto parsed = parseJSON(*body);
    if (!parsed || !parsed->is_object()) {
        Log::debug("IM command body is not a JSON object");
        return;
    }
    if (const Json& tyid = jsonAt(*parsed, "tyid"); !tyid.is_null()) receiveUserId = stringValue(tyid);
    if (const Json& message = jsonAt(*parsed, "message"); !message.is_null()) content = stringValue(message);
}

void QMIMMessageModel::readContent(const std::shared_ptr<RCMessageContent>& carrier) {
    if (!carrier) return;
    if (auto text = std::dynamic_pointer_cast<RCTextMessage>(carrier)) {
        paserMessageBody(text->extra);
    } else if (auto image = std::dynamic_pointer_cast<RCImageMessage>(carrier)) {
        paserMessageBody(image->extra);
        dataUrl = image->imageUrl;
        if (image->thumbnailImage) {
            const CGSize points = image->thumbnailImage->size();
            const double scale = image->thumbnailImage->scale();
            const double w = points.width * scale, h = points.height * scale;
            // The picture rule of the message cells: no wider than the row leaves room for.
            const float screen = static_cast<float>(QMUtils::GetScreeWidth());
            const float widest = (screen - 60.0f) - screen / 5.0f;
            thumbnailImageSize = w > widest ? CGSize{widest, h * widest / w} : CGSize{w, h};
        } else {
            thumbnailImageSize = CGSize{120, 120};
        }
    } else if (auto voice = std::dynamic_pointer_cast<RCVoiceMessage>(carrier)) {
        paserMessageBody(voice->extra);
        audioData = voice->wavAudioData;
        dataSize = voice->duration;
    } else if (auto command = std::dynamic_pointer_cast<RCCommandNotificationMessage>(carrier)) {
        paserCommandNotificationMessageBody(command->data);
        type = 5;
    }
}

void QMIMMessageModel::keepAuthenticatedSender(const std::string& authenticated) {
    if (authenticated.empty() || type == 5 || senderUserId == authenticated) return;
    senderUserId = authenticated;
    senderUserName = authenticated;
    senderAvadar.clear();
    senderdubbingRank = 0;
    level = 0;
    levelName.clear();
}

std::shared_ptr<QMIMMessageModel> QMIMMessageModel::initWithRCMessage(const RCMessage& message) {
    auto model = std::make_shared<QMIMMessageModel>();
    model->conversationType = QMIMUtil::getQMIMConversationType(static_cast<unsigned long>(message.conversationType));
    model->messageDirection = QMIMUtil::getQMIMMessageDirection(static_cast<unsigned long>(message.messageDirection));
    model->sentStatus = static_cast<long>(QMIMUtil::getQMIMSentStatus(static_cast<unsigned long>(message.sentStatus)));
    model->receivedStatus = QMIMUtil::getQMIMReceivedStatus(static_cast<unsigned long>(message.receivedStatus));
    model->targetId = message.targetId;
    model->messageId = message.messageId;
    model->createTime = message.sentTime / 1000;
    model->readContent(message.content);
    if (model->messageDirection == 2) model->keepAuthenticatedSender(message.senderUserId);
    return model;
}

std::shared_ptr<QMIMMessageModel> QMIMMessageModel::initWithRCConversation(const RCConversation& conversation) {
    auto model = std::make_shared<QMIMMessageModel>();
    model->conversationType =
        QMIMUtil::getQMIMConversationType(static_cast<unsigned long>(conversation.conversationType));
    model->messageDirection = 2;
    model->sentStatus = static_cast<long>(QMIMUtil::getQMIMSentStatus(static_cast<unsigned long>(conversation.sentStatus)));
    model->receivedStatus = QMIMUtil::getQMIMReceivedStatus(static_cast<unsigned long>(conversation.receivedStatus));
    model->targetId = conversation.targetId;
    model->messageId = conversation.lastestMessageId;
    model->createTime = conversation.sentTime / 1000;
    model->readContent(conversation.lastestMessage);
    if (conversation.lastestMessageDirection == MessageDirection_RECEIVE)
        model->keepAuthenticatedSender(conversation.senderUserId);
    return model;
}

QMMessageBaseModel::QMMessageBaseModel() : imMessage(std::make_shared<QMIMMessageModel>()) {}

std::shared_ptr<QMMessageBaseModel> QMMessageBaseModel::initWithIMMessage(const std::shared_ptr<QMIMMessageModel>& message) {
    auto row = std::make_shared<QMMessageBaseModel>();
    if (message) row->imMessage = message;
    return row;
}

std::shared_ptr<QMMessageBaseModel> QMMessageBaseModel::cardTo(const std::string& targetId, const std::string& name,
                                                               const std::string& avatar, long long type) {
    auto message = std::make_shared<QMMessageBaseModel>();
    auto& im = *message->imMessage;
    im.type = type;
    im.targetId = targetId;
    im.receiveUserId = targetId;
    im.receiveAvadar = avatar;
    im.receiveUserName = name;
    im.senderAvadar = QMLoginUser::avatar().value_or("");
    im.senderUserName = QMLoginUser::nickname().value_or("");
    im.senderUserId = QMLoginUser::userID().value_or("");
    return message;
}

std::shared_ptr<QMMessageBaseModel> QMMessageBaseModel::groupCard(const QMHotGroupModel& group, long long type) {
    return cardTo(group.identifier, group.groupName, group.imageUrlString, type);
}

std::shared_ptr<QMIMConversationModel> QMIMConversationModel::initWithRCConversation(const RCConversation& conversation) {
    auto model = std::make_shared<QMIMConversationModel>();
    model->targetId = conversation.targetId;
    model->conversationType =
        QMIMUtil::getQMIMConversationType(static_cast<unsigned long>(conversation.conversationType));
    model->unreadMessageCount = conversation.unreadMessageCount;
    model->isTop = conversation.isTop;
    if (conversation.lastestMessage) model->lastestMessage = QMIMMessageModel::initWithRCConversation(conversation);
    model->conversationTitle = !conversation.conversationTitle.empty() || !model->lastestMessage
                                   ? conversation.conversationTitle
                                   : model->lastestMessage->receiveUserName;
    return model;
}
