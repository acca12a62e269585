#pragma once
// Conversions between the call library's messages, the teacher-chat store's records and the
// chat room model, and the time labels of the teacher chat.
#include <memory>
#include <string>

class MessageModel;
class BVUserTextExtraModel;
class BVChatListModel;
struct BVChatWindowModel;
struct BVChatMessageModel;

class BVChatModelConvertHandler {
public:
    static std::shared_ptr<BVChatWindowModel> convertMessageModelToChatWindow(const std::shared_ptr<MessageModel>& message);
    static std::shared_ptr<BVChatMessageModel> convertMessageModelToChatMessage(const std::shared_ptr<MessageModel>& message);
    // A stored conversation as a conversation-list row; relative avatar paths get the store's
    // head picture prefix.
    static std::shared_ptr<BVChatListModel> convertChatWindowToChatList(const std::shared_ptr<BVChatWindowModel>& window);
    static std::shared_ptr<BVChatListModel> convertMessageModelToChatList(const std::shared_ptr<MessageModel>& message);
    // The message's time is the current second.
    static std::shared_ptr<MessageModel> convertUserTextExtraModelToMessageModel(const std::shared_ptr<BVUserTextExtraModel>& model);

    // The time label of a message at `time` (seconds since 1970) in the device's zone: Chinese
    // style ("HH:mm", "昨天 HH:mm", "MM-dd HH:mm", "yy-MM-dd HH:mm") or English ("hh:mm a" ...).
    static std::string getMonthTime(double time, bool isChStyle);
    // The same without "昨天" and with a label for a zero time.
    static std::string getCommentMonthTime(double time, bool isChStyle);
};
