#include "src/im/QMIMManager.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/store/NSUserDefaults.h"
#include "src/im/QMIMConversationModel.h"
#include "src/im/QMIMMessageModel.h"
#include "src/im/QMIMUtil.h"
#include "src/groups/discovery/QMHotGroupModel.h"
#include "platform/core/Log.h"
#include "src/foundation/screens/QMAppRoutes.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMNetWorkManager.h"
#include "src/net/QMLoginUser.h"

#include <algorithm>

namespace {
constexpr int kIMMaxRelogins = 5;
constexpr double kIMReloginDelay = 60.0;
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
        auto owner = owner_.lock();
        if (!owner) return;
        std::shared_ptr<QMIMReceiveMessageDelegate> receiver;
        {
            std::lock_guard<std::mutex> lock(owner->mutex_);
            receiver = owner->messageDelegate_.lock();
        }
        if (receiver) receiver->onReceived(message, left, object);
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
    auto url = QMAPIGenerate::sharedInstance()->API("user_login").value_or("");
    Json parameters = {{"mobile", phone},
                       {"password", BVUtil::md5HexString(password)},
                       {"devicetoken", QMLoginManager::sharedManager().uniqID()}};
    // A refusal or a failed request: try again in a minute, on the main queue.
    auto retryLater = [weak = weak_from_this()] {
        dispatch_after(kIMReloginDelay, dispatch_get_main_queue(), [weak] {
            if (auto self = std::static_pointer_cast<QMIMManager>(weak.lock())) self->login();
        });
    };
    QMNetWorkManager::sharedInstance()->POSTNODefaultParamWithUrl(
        url, parameters, nullptr,
        guarded(this, [phone, retryLater](QMIMManager& self, long status, const QMNetMessage&,
                                          const QMResponseData& data) {
            const Json& body = data.jsonValue();
            if (status != 1 || !body.is_object()) {
                retryLater();
                return;
            }
            QMLoginManager::sharedManager().updateUserInfo(body);
            QMLoginUser::setPhone(Json(phone));
            self.connectIMServer(QMLoginUser::rongToken().value_or(""));
        }),
        [retryLater](std::shared_ptr<const Json>, const std::optional<NSError>&) { retryLater(); });
}

void QMIMManager::connectIMServer(const std::string& token) {
    ensureBridge();
    auto client = RCIMClient::sharedRCIMClient();
    client->initWithAppKey(imManagerAppKey());
    client->setRCConnectionStatusChangeDelegate(bridge_);
    auto weak = weak_from_this();
    client->connectWithToken(
        token,
        [weak](const std::string& userId) {
            auto self = std::static_pointer_cast<QMIMManager>(weak.lock());
            if (!self) return;
            std::shared_ptr<ClientBridge> bridge;
            {
                std::lock_guard<std::mutex> lock(self->mutex_);
                self->reloginTries_ = 0;
                bridge = self->bridge_;
            }
            RCIMClient::sharedRCIMClient()->setReceiveMessageDelegate(bridge, nullptr);
            Log::debug("IM connected as %@", userId);
        },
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
    if (auto& hud = QMAppRoutes::shared().showWindowHUD) hud(kIMConnectFailureText);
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

