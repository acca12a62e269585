#include "src/im/api/QMIMManager.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"
#include "platform/device/UILocalNotification.h"
#include "platform/media/AudioServices.h"
#include "platform/ui/UIWindow.h"
#include "platform/core/Value.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/store/NSUserDefaults.h"
#include "src/model/QMIMConversationModel.h"
#include "src/model/QMIMMessageModel.h"
#include "src/model/QMIMUtil.h"
#include "src/net/QMNetworkSettings.h"
#include "src/model/QMHotGroupModel.h"
#include "platform/core/Log.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/api/QMNetEndpoints.h"

#include <algorithm>

namespace {
constexpr int kIMMaxRelogins = 5;
constexpr double kIMReloginDelay = 60.0;
constexpr SystemSoundID kIMArrivalSound = 1007;
const char* const kIMUnsupportedText = "当前版本不支持该消息";
void imManagerPost(const std::string& name, std::optional<std::string> object = std::nullopt) {
    dispatch_async(dispatch_get_main_queue(), [name, object] {
        if (object) NSNotificationCenter::defaultCenter().post(name, std::make_shared<QMIMNoticeText>(*object));
        else NSNotificationCenter::defaultCenter().post(name);
    });
}
const char* const kIMConnectFailureText = "消息服务器连接失败，请重新登录";
}  // namespace

// Adopts the client's delegate protocols and hands their calls to the manager.
class QMIMManager::ClientBridge : public Object,
                                  public RCConnectionStatusChangeDelegate,
                                  public RCIMClientReceiveMessageDelegate {
public:
    explicit ClientBridge(std::weak_ptr<QMIMManager> owner) : owner_(std::move(owner)) {}
    void onConnectionStatusChanged(RCConnectionStatus status) override {
        auto owner = owner_.lock();
        if (!owner) return;
        if (auto delegate = owner->connectionStatusChangeDelegate())
            delegate->onConnectionStatusChanged(QMIMManager::mappedStatus(status));
    }
    void onReceived(const std::shared_ptr<RCMessage>& message, int left, const std::shared_ptr<Object>& object) override {
        if (auto owner = owner_.lock()) owner->onReceived(message, left, object);
    }

private:
    std::weak_ptr<QMIMManager> owner_;
};

namespace {
std::string imManagerUserID() { return QMLoginUser::userID().value_or(""); }
std::string imManagerBlockedKey() { return "blockedGroups" + imManagerUserID(); }
std::string imManagerRemindKey(const std::string& targetId) { return "remind" + imManagerUserID() + targetId; }
RCConversationType imManagerType(unsigned long type) {
    return static_cast<RCConversationType>(QMIMUtil::getRCConversationType(type));
}
QMIMManager::MessageList imManagerModels(const std::vector<std::shared_ptr<RCMessage>>& messages) {
    QMIMManager::MessageList out;
    out.reserve(messages.size());
    for (const auto& m : messages)
        if (m) out.push_back(QMIMMessageModel::initWithRCMessage(*m));
    return out;
}
std::function<void(RCErrorCode)> imManagerError(QMIMManager::ErrorBlock error) {
    return [error](RCErrorCode code) {
        if (error) error(QMIMUtil::getQMIMErrorCode(code));
    };
}
// Runs on the main queue: at once when already there.
void imManagerOnMain(std::function<void()> task) {
    if (RunLoop::isMainThread()) task();
    else dispatch_async(dispatch_get_main_queue(), std::move(task));
}
}  // namespace

namespace {
std::mutex imInstanceMutex;
std::shared_ptr<QMIMManager> imInstance;
}  // namespace

std::string imManagerAppKey() {
    return QMAppSettings::text(QMAPIGenerate::sharedInstance()->isTestMode() ? "imAppKeyTest" : "imAppKey");
}

std::shared_ptr<QMIMManager> QMIMManager::shareManager() {
    std::lock_guard<std::mutex> lock(imInstanceMutex);
    if (!imInstance) {
        imInstance = std::make_shared<QMIMManager>();
        // A deployment that hosts the IM service itself (the demo server) names it in the
        // network settings; the client then connects to it over the loopback connection.
        RCIMClient::setServiceHost(QMNetworkSettings::imServiceHost());
        RCIMClient::sharedRCIMClient()->initWithAppKey(imManagerAppKey());
    }
    return imInstance;
}

void QMIMManager::resetForTests() {
    std::lock_guard<std::mutex> lock(imInstanceMutex);
    imInstance.reset();
}

std::vector<std::shared_ptr<QMIMConversationModel>> QMIMManager::getConversationList(unsigned long conversationType) {
    std::vector<std::shared_ptr<QMIMConversationModel>> out;
    const int type = static_cast<int>(QMIMUtil::getRCConversationType(conversationType));
    for (const auto& c : RCIMClient::sharedRCIMClient()->getConversationList({type}))
        if (c) out.push_back(QMIMConversationModel::initWithRCConversation(*c));
    return out;
}

std::shared_ptr<QMIMConversationModel> QMIMManager::getConversation(unsigned long conversationType,
                                                                    const std::string& targetId) {
    auto conversation = RCIMClient::sharedRCIMClient()->getConversation(imManagerType(conversationType), targetId);
    return conversation ? QMIMConversationModel::initWithRCConversation(*conversation) : nullptr;
}

std::shared_ptr<QMIMMessageModel> QMIMManager::getMessage(long long messageId) {
    auto message = RCIMClient::sharedRCIMClient()->getMessage(static_cast<long>(messageId));
    return message ? QMIMMessageModel::initWithRCMessage(*message) : nullptr;
}

QMIMManager::MessageList QMIMManager::getLatestMessages(unsigned long conversationType, const std::string& targetId,
                                                        int count) {
    return imManagerModels(
        RCIMClient::sharedRCIMClient()->getLatestMessages(imManagerType(conversationType), targetId, count));
}

QMIMManager::MessageList QMIMManager::getHistoryMessages(unsigned long conversationType, const std::string& targetId,
                                                         long long oldestMessageId, int count) {
    return imManagerModels(RCIMClient::sharedRCIMClient()->getHistoryMessages(
        imManagerType(conversationType), targetId, static_cast<long>(oldestMessageId), count));
}

QMIMManager::MessageList QMIMManager::getHistoryMessages(unsigned long conversationType, const std::string& targetId,
                                                         const std::string& messageType, long long baseMessageId,
                                                         bool isForward, int count) {
    return imManagerModels(RCIMClient::sharedRCIMClient()->getHistoryMessages(
        imManagerType(conversationType), targetId, messageType, static_cast<long>(baseMessageId), isForward, count));
}

void QMIMManager::getRemoteHistoryMessages(unsigned long conversationType, const std::string& targetId,
                                           long long recordTime, int count,
                                           std::function<void(const MessageList&)> success, ErrorBlock error) {
    RCIMClient::sharedRCIMClient()->getRemoteHistoryMessages(
        imManagerType(conversationType), targetId, recordTime, count,
        [success](const std::vector<std::shared_ptr<RCMessage>>& messages) {
            if (success) success(imManagerModels(messages));
        },
        imManagerError(std::move(error)));
}

bool QMIMManager::setMessageSentStatus(long long messageId, unsigned long sentStatus) {
    return RCIMClient::sharedRCIMClient()->setMessageSentStatus(
        static_cast<long>(messageId), static_cast<RCSentStatus>(QMIMUtil::getRCSentStatus(sentStatus)));
}

bool QMIMManager::setMessageReceivedStatus(long long messageId, unsigned long receivedStatus) {
    return RCIMClient::sharedRCIMClient()->setMessageReceivedStatus(
        static_cast<long>(messageId), static_cast<RCReceivedStatus>(QMIMUtil::getRCReceivedStatus(receivedStatus)));
}

bool QMIMManager::deleteMessages(const std::vector<long long>& messageIds) {
    return RCIMClient::sharedRCIMClient()->deleteMessages(std::vector<long>(messageIds.begin(), messageIds.end()));
}

bool QMIMManager::setConversationToTop(unsigned long conversationType, const std::string& targetId, bool isTop) {
    return RCIMClient::sharedRCIMClient()->setConversationToTop(imManagerType(conversationType), targetId, isTop);
}

std::optional<std::string> QMIMManager::getTextMessageDraft(unsigned long conversationType,
                                                            const std::string& targetId) {
    auto draft = RCIMClient::sharedRCIMClient()->getTextMessageDraft(imManagerType(conversationType), targetId);
    if (draft.empty()) return std::nullopt;
    return draft;
}

bool QMIMManager::saveTextMessageDraft(unsigned long conversationType, const std::string& targetId,
                                       const std::string& content) {
    return RCIMClient::sharedRCIMClient()->saveTextMessageDraft(imManagerType(conversationType), targetId, content);
}

void QMIMManager::setRemindMessage(const std::string& targetId, const std::string& message) {
    const std::string key = imManagerRemindKey(targetId);
    imManagerOnMain([key, message] {
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->setObject(Json("[有人@你]" + message), key);
        defaults->synchronize();
    });
}

std::optional<std::string> QMIMManager::getRemindMessage(const std::string& targetId) const {
    const Json stored = NSUserDefaults::standardUserDefaults()->objectForKey(imManagerRemindKey(targetId));
    if (stored.is_null()) return std::nullopt;
    return stringValue(stored);
}

bool QMIMManager::hasRemindMessage(const std::string& targetId) const { return getRemindMessage(targetId).has_value(); }

void QMIMManager::clearRemindMessage(const std::string& targetId) {
    const std::string key = imManagerRemindKey(targetId);
    imManagerOnMain([key] {
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->removeObjectForKey(key);
        defaults->synchronize();
    });
}

bool QMIMManager::clearMessages(unsigned long conversationType, const std::string& targetId) {
    if (conversationType == ConversationType_GROUP) clearRemindMessage(targetId);
    return RCIMClient::sharedRCIMClient()->clearMessages(imManagerType(conversationType), targetId);
}

bool QMIMManager::removeConversation(unsigned long conversationType, const std::string& targetId) {
    if (conversationType == ConversationType_GROUP && isCloseGroupMessageTip(targetId)) setBlocked(targetId, false);
    return RCIMClient::sharedRCIMClient()->removeConversation(imManagerType(conversationType), targetId);
}

std::vector<std::string>& QMIMManager::blockedLocked() const {
    if (!blockedGroups_) {
        blockedGroups_.emplace();
        const Json stored = NSUserDefaults::standardUserDefaults()->objectForKey(imManagerBlockedKey());
        if (stored.is_array())
            for (const auto& id : stored) blockedGroups_->push_back(stringValue(id));
    }
    return *blockedGroups_;
}

void QMIMManager::saveBlockedLocked() const {
    Json stored = Json::array();
    for (const auto& id : blockedLocked()) stored.push_back(id);
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(stored, imManagerBlockedKey());
    defaults->synchronize();
}

std::vector<std::string> QMIMManager::blockedGroups() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return blockedLocked();
}

bool QMIMManager::isCloseGroupMessageTip(const std::string& targetId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto& list = blockedLocked();
    return std::find(list.begin(), list.end(), targetId) != list.end();
}

void QMIMManager::setBlocked(const std::string& targetId, bool blocked) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& list = blockedLocked();
    list.erase(std::remove(list.begin(), list.end(), targetId), list.end());
    if (blocked) list.push_back(targetId);
    saveBlockedLocked();
}

void QMIMManager::closeGroupMessageTip(const std::string& groupId) { setBlocked(groupId, true); }
void QMIMManager::openGroupMessageTip(const std::string& groupId) { setBlocked(groupId, false); }

void QMIMManager::saveGroupsMessageTip() {
    std::lock_guard<std::mutex> lock(mutex_);
    saveBlockedLocked();
}

void QMIMManager::resetOldBlockedGroups(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (groups.empty() || !defaults->objectForKey("resetOldBlockedGroups").is_null()) return;
    defaults->setObject(Json(""), "resetOldBlockedGroups");
    defaults->synchronize();
    for (const auto& group : groups) {
        if (!group || !group->conversation) continue;
        const std::string oldKey =
            std::to_string(group->conversation->conversationType) + imManagerUserID() + group->identifier;
        if (defaults->objectForKey(oldKey).is_null()) continue;
        defaults->removeObjectForKey(oldKey);
        closeGroupMessageTip(group->identifier);
    }
    defaults->synchronize();
}

void QMIMManager::updateMyGroupsNotificationStatus(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        groups_.clear();
        for (const auto& group : groups)
            if (group) groups_.push_back(group->identifier);
        if (groups_.empty()) return;
    }
    sweepNext();
}

void QMIMManager::sweepNext() {
    std::string next;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (groups_.empty()) {
            saveBlockedLocked();
            return;
        }
        next = groups_.front();
        groups_.erase(groups_.begin());
    }
    auto self = this->self<QMIMManager>();
    getConversationNotificationStatus(
        ConversationType_GROUP, next,
        [self, next](bool blocked) {
            {
                std::lock_guard<std::mutex> lock(self->mutex_);
                auto& list = self->blockedLocked();
                list.erase(std::remove(list.begin(), list.end(), next), list.end());
                if (blocked) list.push_back(next);
            }
            self->sweepNext();
        },
        [self](long) { self->sweepNext(); });
}

bool QMIMManager::refuseReceiveMessageWithConverccationType(unsigned long conversationType,
                                                            const std::string&) const {
    if (conversationType != 1) return true;
    return NSUserDefaults::standardUserDefaults()->objectForKey("receiveMessage").is_null();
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
                if (error) error(QMIMUtil::getQMIMErrorCode(code));
            });
        });
}

void QMIMManager::getConversationNotificationStatus(unsigned long conversationType, const std::string& targetId,
                                                    std::function<void(bool blocked)> success, ErrorBlock error) {
    RCIMClient::sharedRCIMClient()->getConversationNotificationStatus(
        imManagerType(conversationType), targetId,
        [success](RCConversationNotificationStatus status) {
            if (success) success(status == DO_NOT_DISTURB);
        },
        imManagerError(std::move(error)));
}

void QMIMManager::setConversationNotificationQuietHours(std::optional<double> startTime, int spanMins,
                                                        std::function<void()> success, ErrorBlock error) {
    const std::string text = NSDateFormatter::format(startTime.value_or(Clock::now()), "HH:mm:ss");
    RCIMClient::sharedRCIMClient()->setNotificationQuietHours(
        text, spanMins, [success] { if (success) success(); }, imManagerError(std::move(error)));
}

void QMIMManager::removeConversationNotificationQuietHours(std::function<void()> success, ErrorBlock error) {
    RCIMClient::sharedRCIMClient()->removeNotificationQuietHours([success] { if (success) success(); },
                                                                 imManagerError(std::move(error)));
}

void QMIMManager::getNotificationQuietHours(std::function<void(const std::string&, int)> success, ErrorBlock error) {
    RCIMClient::sharedRCIMClient()->getNotificationQuietHours(
        [success](const std::string& start, int span) { if (success) success(start, span); },
        imManagerError(std::move(error)));
}

void QMIMManager::addToBlacklist(const std::string& userId, std::function<void()> success, ErrorBlock error) {
    RCIMClient::sharedRCIMClient()->addToBlacklist(userId, [success] { if (success) success(); },
                                                   imManagerError(std::move(error)));
}

void QMIMManager::removeFromBlacklist(const std::string& userId, std::function<void()> success, ErrorBlock error) {
    RCIMClient::sharedRCIMClient()->removeFromBlacklist(userId, [success] { if (success) success(); },
                                                        imManagerError(std::move(error)));
}

void QMIMManager::getBlacklistStatus(const std::string& userId, std::function<void(int)> success, ErrorBlock error) {
    RCIMClient::sharedRCIMClient()->getBlacklistStatus(userId, [success](int status) { if (success) success(status); },
                                                       imManagerError(std::move(error)));
}

void QMIMManager::getBlacklist(std::function<void(const std::vector<std::string>&)> success, ErrorBlock error) {
    RCIMClient::sharedRCIMClient()->getBlacklist(
        [success](const std::vector<std::string>& ids) { if (success) success(ids); },
        imManagerError(std::move(error)));
}

std::string QMIMManager::pushContentWithMessageModel(const QMIMMessageModel& message) {
    const std::string& name = message.senderUserName;
    switch (message.type) {
        case 0: return name + " :" + message.content;
        case 1: return name + " 给您发了一张图片";
        case 2: return name + " 给您发了一条语音";
        case 3: return name + " 给您发了一个作品";
        default: return name + " 给您发了一条消息";
    }
}

void QMIMManager::fillSender(QMIMMessageModel& message) const {
    message.senderUserId = imManagerUserID();
    message.senderAvadar = QMLoginUser::avatar().value_or("");
    message.senderdubbingRank = integerValue(QMLoginUser::peiyinRank().value_or("0"));
    if (message.senderUserName.empty()) message.senderUserName = QMLoginUser::nickname().value_or("");
}

namespace {
RCIMClient::SendSuccess imManagerSent(QMIMManager::SendResponse response) {
    return [response](long messageId) {
        if (!response) return;
        dispatch_async(dispatch_get_main_queue(), [response, messageId] { response(0, messageId, "发送成功"); });
    };
}
RCIMClient::SendError imManagerSendFailed(QMIMManager::SendResponse response) {
    return [response](RCErrorCode code, long messageId) {
        if (!response) return;
        const long mapped = QMIMUtil::getQMIMErrorCode(code);
        dispatch_async(dispatch_get_main_queue(), [response, mapped, messageId] { response(mapped, messageId, "发送失败"); });
    };
}
std::shared_ptr<QMIMMessageModel> imManagerStored(const std::shared_ptr<RCMessage>& sent, const QMIMMessageModel& message,
                                                  unsigned long conversationType) {
    auto stored = sent ? QMIMMessageModel::initWithRCMessage(*sent) : std::make_shared<QMIMMessageModel>(message);
    if (!sent) {
        stored->sentStatus = SentStatus_FAILED;
        stored->conversationType = QMIMUtil::getQMIMConversationType(conversationType);
    }
    return stored;
}
}  // namespace

std::shared_ptr<QMIMMessageModel> QMIMManager::sendMessage(const std::shared_ptr<QMIMMessageModel>& message,
                                                           unsigned long conversationType, SendResponse response) {
    if (!message) return nullptr;
    fillSender(*message);
    auto content = RCTextMessage::messageWithContent("test");
    content->extra = message->messageJsonString().value_or("");
    auto sent = RCIMClient::sharedRCIMClient()->sendMessage(imManagerType(conversationType), message->targetId, content,
                                                            pushContentWithMessageModel(*message), "",
                                                            imManagerSent(response), imManagerSendFailed(response));
    return imManagerStored(sent, *message, conversationType);
}

std::shared_ptr<QMIMMessageModel> QMIMManager::sendImageMessage(const std::shared_ptr<QMIMMessageModel>& message,
                                                                const std::shared_ptr<UIImage>& image,
                                                                unsigned long conversationType,
                                                                std::function<void(int progress, long messageId)> progress,
                                                                SendResponse response) {
    if (!message) return nullptr;
    fillSender(*message);
    auto content = RCImageMessage::messageWithImage(image);
    content->extra = message->messageJsonString().value_or("");
    auto sent = RCIMClient::sharedRCIMClient()->sendImageMessage(
        imManagerType(conversationType), message->targetId, content, pushContentWithMessageModel(*message), "",
        std::move(progress), imManagerSent(response), imManagerSendFailed(response));
    return imManagerStored(sent, *message, conversationType);
}

std::shared_ptr<QMIMMessageModel> QMIMManager::sendVoiceMessage(const std::shared_ptr<QMIMMessageModel>& message,
                                                                const Bytes& wavData, unsigned long conversationType,
                                                                SendResponse response) {
    if (!message) return nullptr;
    fillSender(*message);
    auto content = RCVoiceMessage::messageWithAudio(wavData, static_cast<long>(message->dataSize));
    content->extra = message->messageJsonString().value_or("");
    auto sent = RCIMClient::sharedRCIMClient()->sendMessage(imManagerType(conversationType), message->targetId, content,
                                                            pushContentWithMessageModel(*message), "",
                                                            imManagerSent(response), imManagerSendFailed(response));
    return imManagerStored(sent, *message, conversationType);
}

namespace {
std::string imManagerReceiverKey(const std::string& targetId, unsigned long conversationType) {
    return targetId + "_" + std::to_string(conversationType);
}
bool imManagerInBackground() {
    return UIApplication::sharedApplication().applicationState() == UIApplicationState::Background;
}
}  // namespace

void QMIMManager::setReceiveMessageDelegate(std::weak_ptr<QMIMReceiveMessageDelegate> receiver,
                                            unsigned long conversationType, const std::string& targetId) {
    if (targetId.empty()) return;
    auto record = std::make_shared<QMReceiveMessageDelegateModel>();
    record->targetId = targetId;
    record->receiveDelegate = std::move(receiver);
    record->conversationType = conversationType;
    std::lock_guard<std::mutex> lock(mutex_);
    delegatesDict_[imManagerReceiverKey(targetId, conversationType)] = record;
}

void QMIMManager::removeReceiveMessageDelegateForTargetId(const std::string& targetId, unsigned long conversationType) {
    if (targetId.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    delegatesDict_.erase(imManagerReceiverKey(targetId, conversationType));
}

void QMIMManager::removeAllReceiveMessageDelegates() {
    std::lock_guard<std::mutex> lock(mutex_);
    delegatesDict_.clear();
}

void QMIMManager::onReceived(const std::shared_ptr<RCMessage>& message, int left, const std::shared_ptr<Object>& object) {
    if (!message) return;
    const auto type = message->conversationType;
    if (type == ConversationType_PRIVATE || type == ConversationType_GROUP) {
        auto model = QMIMMessageModel::initWithRCMessage(*message);
        std::shared_ptr<QMIMReceiveMessageDelegate> receiver;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto found = delegatesDict_.find(imManagerReceiverKey(model->targetId, model->conversationType));
            if (found != delegatesDict_.end()) receiver = found->second->receiveDelegate.lock();
        }
        bool notify = false;
        const bool background = imManagerInBackground();
        if (receiver) {
            std::weak_ptr<QMIMReceiveMessageDelegate> weakReceiver = receiver;
            dispatch_async(dispatch_get_main_queue(), [weakReceiver, model, left, object] {
                if (auto r = weakReceiver.lock()) r->onReceived(model, left, object);
            });
            notify = true;
        } else {
            // Only a group can be muted: a user whose id equals a muted group's id still alerts.
            const bool muted = type == ConversationType_GROUP && isCloseGroupMessageTip(model->targetId);
            const bool mayAlert = model->isRmindMe || !muted;
            if (mayAlert && left <= 4) {
                notify = true;
                if (model->type != 5 && !background) AudioServicesPlaySystemSound(kIMArrivalSound);
            }
            if (model->isRmindMe) setRemindMessage(model->targetId, model->senderUserName + ":" + model->content);
            std::lock_guard<std::mutex> lock(mutex_);
            (type == ConversationType_PRIVATE ? offlinePrivateMessages_ : offlineGroupMessagees_).push_back("");
        }
        if (notify && background) {
            std::string body;
            const std::string& name = model->senderUserName;
            switch (model->type) {
                case 0:
                    if (name.empty()) body = model->content;
                    else if (model->content.rfind(kIMUnsupportedText, 0) == 0 && !model->dataName.empty())
                        body = name + " 给您分享了一个课程";
                    else body = name + " :" + model->content;
                    if (model->isRmindMe) body = "[有人@我]" + body;
                    break;
                case 1: body = name + " 给您发了一张图片"; break;
                case 2: body = name + " 给您发了一条语音"; break;
                case 3: body = name + " 给您发了一个作品"; break;
                case 4: body = name + " 给您发了一条消息"; break;
                default: break;
            }
            applicationPushLocalNotification(type == ConversationType_GROUP ? "group" : "message", body, 0, nullptr);
        }
    } else if (std::dynamic_pointer_cast<RCCommandNotificationMessage>(message->content)) {
        imManagerHandleReceivedNoticeficationWithMessage(*message, left);
    }

    bool postPrivate = false, postGroup = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::size_t privateLimit = left <= 0 ? 0 : 7, groupLimit = left <= 0 ? 0 : 8;
        if (offlinePrivateMessages_.size() > privateLimit) {
            offlinePrivateMessages_.clear();
            postPrivate = true;
        }
        if (offlineGroupMessagees_.size() > groupLimit) {
            offlineGroupMessagees_.clear();
            postGroup = true;
        }
    }
    if (postPrivate) imManagerPost(kQMIMPrivateMessageNotification);
    if (postGroup) imManagerPost(kQMIMGroupMessageNotification);
}

void QMIMManager::imManagerHandleReceivedNoticeficationWithMessage(const RCMessage& message, int) {
    auto command = std::dynamic_pointer_cast<RCCommandNotificationMessage>(message.content);
    if (!command) return;
    auto parsed = parseJSON(command->data);
    if (!parsed || !parsed->is_object()) return;
    const Json& body = *parsed;
    const Json& kind = jsonAt(body, "type");
    if (kind.is_null()) return;
    const std::string type = stringValue(kind);
    std::string notificationType;
    if (type == "system") {
        imManagerPost(kNoticeTagMipoMan);
        imManagerPost(kNoticeTagAddMessageNum);
        notificationType = "message";
    } else if (type == "bestshow") {
        notificationType = "bestshow";
    } else if (type == "comments") {
        imManagerPost(kNoticeTagRecieveComment);
        notificationType = "comments";
    } else if (type == "wait_proocess") {
        const Json& quit = jsonAt(body, "is_quit");
        if (!quit.is_null() && integerValue(quit) == 1) {
            const Json& tyid = jsonAt(body, "tyid");
            if (!tyid.is_null()) imManagerPost(kQMIMQuitGroupNotification, std::to_string(integerValue(tyid)));
        } else {
            imManagerPost(kNoticeTagGroupWaitProcess);
        }
        notificationType = "group";
    } else if (type == "operate_process") {
        notificationType = "group";
    }
    if (imManagerInBackground()) {
        const Json& text = jsonAt(body, "message");
        applicationPushLocalNotification(notificationType, text.is_null() ? "" : stringValue(text), 0,
                                         std::make_shared<const Json>(body));
    }
}

void QMIMManager::applicationPushLocalNotification(const std::string& type, const std::string& body, long,
                                                   std::shared_ptr<const Json> params) {
    auto notification = std::make_shared<UILocalNotification>();
    notification->fireDate = Clock::now() + 1;
    notification->timeZone = TimeZone::device().name();
    notification->alertBody = body.empty() ? "您收到一条新消息" : body;
    notification->alertAction = "查看";
    notification->soundName = UILocalNotificationDefaultSoundName;
    if (params) notification->userInfo = std::move(params);
    else if (!type.empty()) notification->userInfo = std::make_shared<const Json>(Json{{"type", type}});
    // Decided where the message arrived; shown from the main queue, where the badge lives.
    imManagerOnMain([notification] {
        auto& app = UIApplication::sharedApplication();
        app.applicationIconBadgeNumber += 1;
        notification->applicationIconBadgeNumber = app.applicationIconBadgeNumber;
        LocalNotifications::presentLocalNotificationNow(notification);
    });
}

void QMIMManager::savePendingMsgCount(long count) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger(count, "PendingMsgCount" + imManagerUserID());
    defaults->synchronize();
}

long QMIMManager::pendingMsgCount() const {
    return integerValue(NSUserDefaults::standardUserDefaults()->objectForKey("PendingMsgCount" + imManagerUserID()));
}

QMIMManager::~QMIMManager() = default;

int QMIMManager::mappedStatus(int clientStatus) { return QMIMUtil::getQMIMConnectionStatus(clientStatus); }

void QMIMManager::ensureBridge() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!bridge_) bridge_ = std::make_shared<ClientBridge>(self<QMIMManager>());
}

void QMIMManager::setConnectionStatusChangeDelegate(std::weak_ptr<QMIMConnectionStatusChangeDelegate> delegate) {
    ensureBridge();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        statusDelegate_ = std::move(delegate);
    }
    RCIMClient::sharedRCIMClient()->setRCConnectionStatusChangeDelegate(bridge_);
}

std::shared_ptr<QMIMConnectionStatusChangeDelegate> QMIMManager::connectionStatusChangeDelegate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return statusDelegate_.lock();
}

void QMIMManager::setMessageDelegate(std::weak_ptr<QMIMReceiveMessageDelegate> delegate) {
    std::lock_guard<std::mutex> lock(mutex_);
    messageDelegate_ = std::move(delegate);
}

int QMIMManager::reloginTries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reloginTries_;
}

void QMIMManager::login() {
    if (auto token = QMLoginUser::rongToken(); token && !token->empty()) {
        connectIMServer(*token);
        return;
    }
    auto phone = QMLoginUser::userLoginAcount();
    auto password = QMLoginUser::userLoginPassword();
    if (phone && !phone->empty() && password && !password->empty() && QMLoginUser::isUserType(1)) {
        retryLoginQMServer();
        return;
    }
    showConnectFailure();
}

void QMIMManager::retryLoginQMServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (reloginTries_++ >= kIMMaxRelogins) {
            reloginTries_ = kIMMaxRelogins;
            showConnectFailure();
            return;
        }
    }
    auto phone = QMLoginUser::userLoginAcount().value_or("");
    auto password = QMLoginUser::userLoginPassword().value_or("");
    const QMNetEndpoints::LoginParams parameters{phone, BVUtil::md5HexString(password),
                                                 QMLoginManager::sharedManager().uniqID()};
    // A refusal or a failed request: try again in a minute, on the main queue.
    auto retryLater = [weak = weak_from_this()] {
        dispatch_after(kIMReloginDelay, dispatch_get_main_queue(), [weak] {
            if (auto self = std::static_pointer_cast<QMIMManager>(weak.lock())) self->login();
        });
    };
    QMRequest::send(
        QMNetEndpoints::userLogin, QMParams::json(parameters),
        guarded(this, [phone, retryLater](QMIMManager& self, const QMReply<QMRawData>& reply) {
            const Json& body = reply.json();
            if (!reply.ok() || !body.is_object()) {
                retryLater();
                return;
            }
            QMLoginManager::sharedManager().updateUserInfo(body);
            QMLoginUser::setPhone(Json(phone));
            self.connectIMServer(QMLoginUser::rongToken().value_or(""));
        }),
        [retryLater](const QMNetReply&) { retryLater(); });
}

void QMIMManager::connectIMServer(const std::string& token) {
    ensureBridge();
    auto client = RCIMClient::sharedRCIMClient();
    client->initWithAppKey(imManagerAppKey());
    client->setRCConnectionStatusChangeDelegate(bridge_);
    auto weak = weak_from_this();
    client->connectWithToken(
        token,
        guarded(this, [](QMIMManager& self, const std::string& userId) {
            std::shared_ptr<ClientBridge> bridge;
            {
                std::lock_guard<std::mutex> lock(self.mutex_);
                self.reloginTries_ = 0;
                bridge = self.bridge_;
            }
            RCIMClient::sharedRCIMClient()->setReceiveMessageDelegate(bridge, nullptr);
            Log::debug("IM connected as %@", userId);
        }),
        [](RCErrorCode code) { Log::debug("IM connection failed: %@", static_cast<int>(code)); },
        [weak] {
            // The service refused the token: forget it and log in to the app server again.
            dispatch_async(dispatch_get_main_queue(), [weak] {
                auto self = std::static_pointer_cast<QMIMManager>(weak.lock());
                if (!self) return;
                QMLoginUser::setRongToken(Json());
                self->login();
            });
        });
}

int QMIMManager::getConnectionStatus() const {
    return QMIMUtil::getQMIMConnectionStatus(RCIMClient::sharedRCIMClient()->getConnectionStatus());
}

void QMIMManager::showConnectFailure() {
    QMRouter::to<QMAppRoutes>()->showWindowHUD(kIMConnectFailureText);
}

void QMIMManager::logout() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        messageDelegate_.reset();
        blockedGroups_.reset();
        reloginTries_ = 0;
    }
    auto client = RCIMClient::sharedRCIMClient();
    client->logout();
    client->setRCConnectionStatusChangeDelegate({});
    client->setReceiveMessageDelegate({}, nullptr);
}

int QMIMManager::getTotalUnreadCount() { return RCIMClient::sharedRCIMClient()->getTotalUnreadCount(); }

int QMIMManager::getUnreadCount(unsigned long conversationType, const std::string& targetId) {
    return RCIMClient::sharedRCIMClient()->getUnreadCount(imManagerType(conversationType), targetId);
}

int QMIMManager::getUnreadCount(const std::vector<int>& conversationTypes) {
    std::vector<int> mapped;
    for (int type : conversationTypes)
        mapped.push_back(static_cast<int>(QMIMUtil::getRCConversationType(static_cast<unsigned long>(type))));
    return RCIMClient::sharedRCIMClient()->getUnreadCount(mapped);
}

bool QMIMManager::clearMessagesUnreadStatus(unsigned long conversationType, const std::string& targetId) {
    return RCIMClient::sharedRCIMClient()->clearMessagesUnreadStatus(imManagerType(conversationType), targetId);
}

int QMIMManager::getBlockedGroupsUnReadMsgCount() {
    int sum = 0;
    for (const auto& id : blockedGroups()) sum += RCIMClient::sharedRCIMClient()->getUnreadCount(ConversationType_GROUP, id);
    return sum;
}

