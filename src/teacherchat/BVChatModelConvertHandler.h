#pragma once
// Conversions between the call library's messages and the teacher-chat store's entries.
#include <memory>

class MessageModel;
class BVUserTextExtraModel;
struct BVChatWindowModel;
struct BVChatMessageModel;

class BVChatModelConvertHandler {
public:
    static std::shared_ptr<BVChatWindowModel> convertMessageModelToChatWindow(const std::shared_ptr<MessageModel>& message);
    static std::shared_ptr<BVChatMessageModel> convertMessageModelToChatMessage(const std::shared_ptr<MessageModel>& message);
    // The message's time is left for the sender to stamp.
    static std::shared_ptr<MessageModel> convertUserTextExtraModelToMessageModel(const std::shared_ptr<BVUserTextExtraModel>& model);
};
