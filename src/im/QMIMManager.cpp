#include "src/im/QMIMManager.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/store/NSUserDefaults.h"
#include "src/im/QMIMConversationModel.h"
#include "src/im/QMIMMessageModel.h"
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
    return (type >= 1 && type <= 9) ? static_cast<RCConversationType>(type) : ConversationType_PRIVATE;
}
}  // namespace

namespace {
std::mutex imInstanceMutex;
std::shared_ptr<QMIMManager> imInstance;
}  // namespace

std::shared_ptr<QMIMManager> QMIMManager::shareManager() {
    std::lock_guard<std::mutex> lock(imInstanceMutex);
    if (!imInstance) imInstance = std::make_shared<QMIMManager>();
    return imInstance;
}

void QMIMManager::resetForTests() {
    std::lock_guard<std::mutex> lock(imInstanceMutex);
    imInstance.reset();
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

QMIMManager::~QMIMManager() = default;

int QMIMManager::mappedStatus(int clientStatus) {
    if (clientStatus >= 0 && clientStatus <= 12) return clientStatus;
    if (clientStatus == 31004 || clientStatus == 31011) return clientStatus;
    return -1;
}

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

void QMIMManager::login() {
    ensureBridge();
    if (auto token = QMLoginUser::rongToken(); token && !token->empty()) {
        connectWithToken(*token);
        return;
    }
    auto phone = QMLoginUser::userLoginAcount();
    auto password = QMLoginUser::userLoginPassword();
    if (phone && !phone->empty() && password && !password->empty() && QMLoginUser::isUserType(1) &&
        reloginTries_ < kIMMaxRelogins) {
        ++reloginTries_;
        auto url = QMAPIGenerate::sharedInstance()->API("user_login");
        if (!url) return;
        Json parameters = {{"mobile", *phone}, {"password", BVUtil::md5HexString(*password)}};
        auto devicetoken = QMLoginManager::sharedManager().uniqID();
        if (!devicetoken.empty()) parameters["devicetoken"] = devicetoken;
        std::string typedPhone = *phone;
        QMNetWorkManager::sharedInstance()->POSTNODefaultParamWithUrl(
            *url, parameters, nullptr,
            guarded(this, [typedPhone](QMIMManager& self, long status, const QMNetMessage&, const QMResponseData& data) {
                const Json& body = data.jsonValue();
                if (status != 1 || !body.is_object()) {
                    self.showConnectFailure();
                    return;
                }
                QMLoginManager::sharedManager().updateUserInfo(body);
                QMLoginUser::setPhone(Json(typedPhone));
                auto token = QMLoginUser::rongToken();
                if (token && !token->empty()) self.connectWithToken(*token);
                else self.showConnectFailure();
            }),
            guarded(this, [](QMIMManager& self, std::shared_ptr<const Json>, const std::optional<NSError>&) {
                self.showConnectFailure();
            }));
        return;
    }
    showConnectFailure();
}

void QMIMManager::connectWithToken(const std::string& token) {
    auto client = RCIMClient::sharedRCIMClient();
    auto appKey = QMAppSettings::text("imAppKey");
    if (!appKey.empty()) client->initWithAppKey(appKey);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        client->setReceiveMessageDelegate(bridge_, nullptr);
    }
    client->setRCConnectionStatusChangeDelegate(bridge_);
    client->connectWithToken(
        token, [](const std::string& userId) { Log::info("IM connected as %@", userId); },
        [](RCErrorCode code) { Log::info("IM connection failed: %@", static_cast<int>(code)); },
        [] { Log::info("IM token refused"); });
}

void QMIMManager::showConnectFailure() {
    if (auto& hud = QMAppRoutes::shared().showWindowHUD) hud(kIMConnectFailureText);
}

void QMIMManager::logout() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        messageDelegate_.reset();
    }
    auto client = RCIMClient::sharedRCIMClient();
    client->logout();
    client->setRCConnectionStatusChangeDelegate({});
    client->setReceiveMessageDelegate({}, nullptr);
}

int QMIMManager::getTotalUnreadCount() { return RCIMClient::sharedRCIMClient()->getTotalUnreadCount(); }

int QMIMManager::getBlockedGroupsUnReadMsgCount() {
    int sum = 0;
    for (const auto& id : blockedGroups()) sum += RCIMClient::sharedRCIMClient()->getUnreadCount(ConversationType_GROUP, id);
    return sum;
}

