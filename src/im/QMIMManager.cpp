#include "src/im/QMIMManager.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/store/NSUserDefaults.h"
#include "src/im/QMIMConversationModel.h"
#include "src/im/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"

#include <algorithm>

namespace {
std::string imManagerUserID() { return QMLoginUser::userID().value_or(""); }
std::string imManagerBlockedKey() { return "blockedGroups" + imManagerUserID(); }
std::string imManagerRemindKey(const std::string& targetId) { return "remind" + imManagerUserID() + targetId; }
RCConversationType imManagerType(unsigned long type) {
    return (type >= 1 && type <= 9) ? static_cast<RCConversationType>(type) : ConversationType_PRIVATE;
}
}  // namespace

std::shared_ptr<QMIMManager> QMIMManager::shareManager() {
    static auto manager = std::make_shared<QMIMManager>();
    return manager;
}

std::shared_ptr<QMIMConversationModel> QMIMManager::getConversation(unsigned long conversationType,
                                                                    const std::string& targetId) {
    auto conversation = RCIMClient::sharedRCIMClient()->getConversation(imManagerType(conversationType), targetId);
    return conversation ? QMIMConversationModel::initWithRCConversation(*conversation) : nullptr;
}

void QMIMManager::setRemindMessage(const std::string& targetId) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, imManagerRemindKey(targetId));
    defaults->synchronize();
}

bool QMIMManager::hasRemindMessage(const std::string& targetId) const {
    return !NSUserDefaults::standardUserDefaults()->objectForKey(imManagerRemindKey(targetId)).is_null();
}

void QMIMManager::clearRemindMessage(const std::string& targetId) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->removeObjectForKey(imManagerRemindKey(targetId));
    defaults->synchronize();
}

bool QMIMManager::clearMessages(unsigned long conversationType, const std::string& targetId) {
    if (conversationType == ConversationType_GROUP) clearRemindMessage(targetId);
    return RCIMClient::sharedRCIMClient()->clearMessages(imManagerType(conversationType), targetId);
}

bool QMIMManager::removeConversation(unsigned long conversationType, const std::string& targetId) {
    if (conversationType == ConversationType_GROUP && isCloseGroupMessageTip(targetId)) setBlocked(targetId, false);
    return RCIMClient::sharedRCIMClient()->removeConversation(imManagerType(conversationType), targetId);
}

std::vector<std::string> QMIMManager::blockedGroups() const {
    std::vector<std::string> out;
    const Json stored = NSUserDefaults::standardUserDefaults()->objectForKey(imManagerBlockedKey());
    if (!stored.is_array()) return out;
    for (const auto& id : stored) out.push_back(stringValue(id));
    return out;
}

bool QMIMManager::isCloseGroupMessageTip(const std::string& targetId) const {
    auto list = blockedGroups();
    return std::find(list.begin(), list.end(), targetId) != list.end();
}

void QMIMManager::setBlocked(const std::string& targetId, bool blocked) {
    auto list = blockedGroups();
    list.erase(std::remove(list.begin(), list.end(), targetId), list.end());
    if (blocked) list.push_back(targetId);
    Json stored = Json::array();
    for (const auto& id : list) stored.push_back(id);
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(stored, imManagerBlockedKey());
    defaults->synchronize();
}

void QMIMManager::setConversationNotificationStatus(unsigned long conversationType, const std::string& targetId,
                                                   bool isBlocked, std::function<void(bool blocked)> success,
                                                   std::function<void(long errorCode)> error) {
    auto self = shared_from_this();
    RCIMClient::sharedRCIMClient()->setConversationNotificationStatus(
        imManagerType(conversationType), targetId, isBlocked,
        [self, targetId, isBlocked, success](RCConversationNotificationStatus status) {
            dispatch_async(dispatch_get_main_queue(), [self, targetId, isBlocked, success, status] {
                const bool blocked = status == DO_NOT_DISTURB;
                if (blocked && isBlocked) std::static_pointer_cast<QMIMManager>(self)->setBlocked(targetId, true);
                if (!blocked && !isBlocked) std::static_pointer_cast<QMIMManager>(self)->setBlocked(targetId, false);
                if (success) success(blocked);
            });
        },
        [error](RCErrorCode code) {
            dispatch_async(dispatch_get_main_queue(), [error, code] {
                if (error) error(code);
            });
        });
}

std::shared_ptr<QMIMMessageModel> QMIMManager::sendMessage(const std::shared_ptr<QMIMMessageModel>& message,
                                                           unsigned long conversationType, SendResponse response) {
    if (!message) return nullptr;
    message->senderUserId = imManagerUserID();
    message->senderAvadar = QMLoginUser::avatar().value_or("");
    message->senderdubbingRank = integerValue(QMLoginUser::peiyinRank().value_or("0"));
    if (message->senderUserName.empty()) message->senderUserName = QMLoginUser::nickname().value_or("");
    auto content = RCTextMessage::messageWithContent("test");
    content->extra = message->messageJsonString().value_or("");
    auto sent = RCIMClient::sharedRCIMClient()->sendMessage(
        imManagerType(conversationType), message->targetId, content, message->content, "",
        [response](long messageId) {
            dispatch_async(dispatch_get_main_queue(), [response, messageId] {
                if (response) response(0, messageId, "");
            });
        },
        [response](RCErrorCode code, long messageId) {
            dispatch_async(dispatch_get_main_queue(), [response, code, messageId] {
                if (response) response(code, messageId, "");
            });
        });
    auto stored = sent ? QMIMMessageModel::initWithRCMessage(*sent) : std::make_shared<QMIMMessageModel>(*message);
    stored->targetId = message->targetId;
    stored->conversationType = conversationType;
    return stored;
}

void QMIMManager::savePendingMsgCount(long count) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger(count, "PendingMsgCount" + imManagerUserID());
    defaults->synchronize();
}

long QMIMManager::pendingMsgCount() const {
    return integerValue(NSUserDefaults::standardUserDefaults()->objectForKey("PendingMsgCount" + imManagerUserID()));
}

void QMIMManager::handleCommandBody(const std::string& body) {
    auto parsed = parseJSON(body);
    if (!parsed || !parsed->is_object()) return;
    if (stringValue(jsonAt(*parsed, "type")) != "wait_proocess") return;
    if (integerValue(jsonAt(*parsed, "is_quit")) == 1) return;
    NSNotificationCenter::defaultCenter().post(kNoticeTagGroupWaitProcess);
}
