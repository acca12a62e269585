#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"
#include "platform/core/JsonText.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/device/UILocalNotification.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/store/FileIO.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/api/BVIMChatGetImage.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/api/BVUserTextExtraModel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/api/BVChatModelConvertHandler.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::mutex badgeMutex;
long badgeCount = 0;

const char* kPictureType = "42";

// A received file's name as one plain name inside the picture folder: no folders, no "..", no
// control characters; an unusable name takes the message id.
std::string plainName(const std::string& name, const std::string& fallback) {
    std::string base = fs::path(name).filename().string();
    std::string out;
    for (unsigned char c : base)
        if (c >= 0x20 && c != '/' && c != '\\' && c != ':') out += static_cast<char>(c);
    if (out.empty() || out == "." || out == ".." || out.find("..") != std::string::npos) {
        out.clear();
        for (unsigned char c : fallback)
            if (std::isalnum(c) || c == '-' || c == '_') out += static_cast<char>(c);
        if (out.empty()) out = "picture";
    }
    return out;
}

// The file path of a name with a prefix; a name already carrying the prefix is kept.
std::string prefixed(const std::string& name, const std::string& prefix) {
    return name.rfind(prefix, 0) == 0 ? name : prefix + name;
}

// A path in the folder that names no file yet: "name", else "name-1", "name-2" ... before the
// extension, so no picture overwrites another's file.
std::string freePath(const std::string& folder, const std::string& name) {
    fs::path p = fs::path(folder) / name;
    std::error_code ec;
    if (!fs::exists(p, ec)) return p.string();
    const std::string stem = p.stem().string(), ext = p.extension().string();
    for (int n = 1;; ++n) {
        fs::path candidate = fs::path(folder) / (stem + "-" + std::to_string(n) + ext);
        if (!fs::exists(candidate, ec)) return candidate.string();
    }
}

std::string durationText(long long seconds) {
    char buf[64];
    if (seconds < 60) std::snprintf(buf, sizeof buf, "%llds", seconds);
    else if (seconds < 3600) std::snprintf(buf, sizeof buf, "%lldm %llds", seconds / 60, seconds % 60);
    else std::snprintf(buf, sizeof buf, "%lldh %lldm %llds", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return buf;
}

}  // namespace

std::shared_ptr<BVTextChatManager> BVTextChatManager::create() {
    auto m = std::make_shared<BVTextChatManager>();
    m->observe();
    return m;
}

BVTextChatManager::~BVTextChatManager() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void BVTextChatManager::resetForTests() {
    MessageModel::resetClockForTests();
    std::lock_guard lock(badgeMutex);
    badgeCount = 0;
}

std::string BVTextChatManager::userData(const BVUserTextExtraModel& extra, int msgType) {
    Json data = Json::object();
    // Taken in order; the first absent value ends the record.
    auto id = extra.identify();
    if (!id) return jsonText(data);
    data["uid"] = *id;
    if (!extra.userName) return jsonText(data);
    data["nickname"] = *extra.userName;
    if (!extra.avatarName) return jsonText(data);
    data["avatar_name"] = *extra.avatarName;
    data["msg_type"] = msgType;
    return jsonText(data);
}

// ---- picture files ------------------------------------------------------------------------------

std::string BVTextChatManager::getOriginPicFilePath(const std::string& name) {
    return freePath(MessageModel::pictureFolder(), prefixed(name, "origin_"));
}

std::string BVTextChatManager::getThumbnailPicFilePath(const std::string& name) {
    return freePath(MessageModel::pictureFolder(), prefixed(name, "thumbnail_"));
}

std::string BVTextChatManager::getOriginFileNameNoPrefix(const std::string& name) {
    return name.rfind("origin_", 0) == 0 ? name.substr(7) : name;
}

std::string BVTextChatManager::getThumbnailFileNameNoPrefix(const std::string& name) {
    return name.rfind("thumbnail_", 0) == 0 ? name.substr(10) : name;
}

std::string BVTextChatManager::getAndSaveThumbnailImageWithOriginFilePath(const std::string& originPath) {
    auto image = UIImage::imageWithContentsOfFile(originPath);
    if (!image) return {};
    auto thumb = BVIMChatGetImage::rotateImage(image, 280, 300);
    const std::string path = getThumbnailPicFilePath(getOriginFileNameNoPrefix(fs::path(originPath).filename().string()));
    return saveImage(thumb, path) ? path : std::string();
}

bool BVTextChatManager::saveImage(const std::shared_ptr<UIImage>& image, const std::string& path) {
    auto data = UIImageJPEGRepresentation(image, 1.0);
    return data && FileIO::writeFileAtomically(path, *data);
}

std::string BVTextChatManager::extraMessageInfo(const BVUserTextExtraModel& extra, int msgType, const std::string& thumbnailPath) {
    Json info = msgType == 2 ? Json{{MtcImThumbFilePathKey, thumbnailPath}} : Json{{MtcImDisplayNameKey, extra.uid.value_or("")}};
    info[MtcImUserDataKey] = userData(extra, msgType);
    return jsonText(info);
}

std::vector<std::shared_ptr<MessageModel>> BVTextChatManager::messages() const {
    std::lock_guard lock(mutex_);
    return list_;
}

void BVTextChatManager::append(const std::shared_ptr<MessageModel>& message) {
    std::lock_guard lock(mutex_);
    list_.push_back(message);
}

std::shared_ptr<MessageModel> BVTextChatManager::messageWithId(const std::string& msgId) const {
    std::lock_guard lock(mutex_);
    for (const auto& m : list_)
        if (!msgId.empty() && m->msgId == msgId) return m;
    return nullptr;
}

std::shared_ptr<MessageModel> BVTextChatManager::messageWithFileUri(const std::string& fileUri) const {
    std::lock_guard lock(mutex_);
    for (const auto& m : list_)
        if (!fileUri.empty() && m->fileUri == fileUri) return m;
    return nullptr;
}

// ---- sending --------------------------------------------------------------------------------

void BVTextChatManager::sendText(const std::string& text, const std::shared_ptr<BVUserTextExtraModel>& extra) {
    if (!extra) return;
    const auto target = extra->targetIdentify();
    const std::string uri = UserFormUri(3, target.value_or(""));
    QMVideoTalkLog("sendText: targetIDString:" + target.value_or("") + "--userUri:" + uri);
    auto m = outgoing(extra, 1);
    m->msgText = text;
    if (extra->isBlocked) {
        sendFailed(m);
        return;
    }
    const std::string info = extraMessageInfo(*extra, 1, "");
    handOver(m, [&](std::string* msgId) { return ImSendText(uri, text, info, msgId); },
             "Mtc_ImSendText:ZFAILED targetIDString:" + target.value_or("") + "--userUri:" + uri);
}

std::shared_ptr<MessageModel> BVTextChatManager::outgoing(const std::shared_ptr<BVUserTextExtraModel>& extra,
                                                          unsigned long msgType) {
    auto m = BVChatModelConvertHandler::convertUserTextExtraModelToMessageModel(extra);
    m->msgFromMe = true;
    m->msgType = msgType;
    m->timestamp = MessageModel::nextTimestamp();
    return m;
}

void BVTextChatManager::handOver(const std::shared_ptr<MessageModel>& m, const std::function<int(std::string*)>& send,
                                 const std::string& refusedLine) {
    // The kit's outcome names the message by its id: the message is listed, and its acceptance
    // announced, before the outcome can be looked up.
    std::lock_guard lock(mutex_);
    std::string msgId;
    if (send(&msgId) != ZOK) {
        QMVideoTalkLog(refusedLine);
        return;
    }
    m->msgId = msgId;
    if (m->msgType == 2) m->msgStatus = "Sending...";
    list_.push_back(m);
    m->isFailed = false;
    m->messageStatus = 0;
    postTextEventNotification(kTextChatSendEventNotification, 0, m);
}

void BVTextChatManager::sendPicture(const std::shared_ptr<UIImage>& picture, const std::shared_ptr<BVUserTextExtraModel>& extra) {
    if (!extra || !picture) return;
    const auto target = extra->targetIdentify();
    const std::string uri = UserFormUri(3, target.value_or(""));
    auto m = outgoing(extra, 2);
    const std::string name = plainName(extra->picMessageName.value_or(""), std::to_string(m->timestamp));
    const std::string path = getOriginPicFilePath(name);
    if (saveImage(picture, path)) {
        m->originPicPath = path;
        m->thumbnailPicPath = getAndSaveThumbnailImageWithOriginFilePath(path);
    }
    if (extra->isBlocked) {
        sendFailed(m);
        return;
    }
    const std::string info = extraMessageInfo(*extra, 2, path);
    handOver(m,
             [&](std::string* msgId) {
                 return ImSendFile(uri, fs::path(path).filename().string(), path, kPictureType, path, info, msgId);
             },
             "Mtc_ImSendFile:ZFAILED targetIDString:" + target.value_or("") + "--userUri:" + uri);
}

void BVTextChatManager::sendFailed(const std::shared_ptr<MessageModel>& m) {
    if (!m) return;
    if (messageWithId(m->msgId)) m->msgStatus = "Send fail!";
    m->isFailed = true;
    m->messageStatus = 2;
    postTextEventNotification(kTextChatSendEventNotification, 2, m);
    BVVideoTalkSDKManager::shareInstance()->uploadJustalkLog("消息发送失败！");
}

void BVTextChatManager::saveVideoTalkMessageWithTime(long long seconds, long long talkCid, const std::string& courseContent,
                                                     const std::shared_ptr<BVUserTextExtraModel>& extra) {
    auto m = BVChatModelConvertHandler::convertUserTextExtraModelToMessageModel(extra);
    if (!m) return;
    m->timestamp = MessageModel::nextTimestamp();
    m->videoTalkServerID = talkCid;
    m->msgFromMe = BVJusTalkConfigHandler::IsOnlyCallOutType();
    m->isFailed = false;
    m->msgType = 3;
    m->courseContent = courseContent;
    if (seconds <= 0) {
        m->msgText = QMVideoTalkSDKLocalizedString("kCallMissed");
    } else {
        std::string format = QMVideoTalkSDKLocalizedString("kCallDurationKey");
        auto at = format.find("%@");
        m->msgText = at == std::string::npos ? format : format.replace(at, 2, durationText(seconds));
    }
    m->messageStatus = 1;
    postTextEventNotification(kTextChatSendEventNotification, 1, m);
}

// ---- the kit's notices ------------------------------------------------------------------------

void BVTextChatManager::observe() {
    auto& center = NSNotificationCenter::defaultCenter();
    auto me = self<BVTextChatManager>();
    center.addObserver(me, UIApplicationWillEnterForegroundNotification, [this](const NSNotification&) { inBackground_ = false; });
    center.addObserver(me, UIApplicationDidEnterBackgroundNotification, [this](const NSNotification&) { inBackground_ = true; });
    center.addObserver(me, MtcImSendOkNotification, [this](const NSNotification& n) { sendOk(n); });
    center.addObserver(me, MtcImSendDidFailNotification, [this](const NSNotification& n) { sendFailed(n); });
    center.addObserver(me, MtcImSendingNotification, [this](const NSNotification& n) { sendProgress(n); });
    center.addObserver(me, MtcImTextDidReceiveNotification, [this](const NSNotification& n) { messageDidReceived(n); });
    center.addObserver(me, MtcImInfoDidReceiveNotification, [this](const NSNotification& n) { infoDidReceived(n); });
    center.addObserver(me, MtcImFileDidReceiveNotification, [this](const NSNotification& n) { fileDidReceived(n); });
    center.addObserver(me, MtcImFetchingNotification, [this](const NSNotification& n) { fetchProgress(n); });
    center.addObserver(me, MtcImFetchOkNotification, [this](const NSNotification& n) { fetchOk(n); });
    center.addObserver(me, MtcImFetchDidFailNotification, [this](const NSNotification& n) { fetchDidFail(n); });
}

// Outcomes of a sent message name it by the id the kit gave it.
void BVTextChatManager::sendOk(const NSNotification& n) {
    auto m = messageWithId(stringValue(jsonAt(n.userInfo(), MtcImMsgIdKey)));
    if (!m) return;
    m->msgStatus = "Sended";
    m->isFailed = false;
    m->messageStatus = 1;
    postTextEventNotification(kTextChatSendEventNotification, 1, m);
}

void BVTextChatManager::sendFailed(const NSNotification& n) {
    sendFailed(messageWithId(stringValue(jsonAt(n.userInfo(), MtcImMsgIdKey))));
}

void BVTextChatManager::sendProgress(const NSNotification& n) {
    progressed(messageWithId(stringValue(jsonAt(n.userInfo(), MtcImMsgIdKey))), n, kTextChatSendEventNotification, 3);
}

void BVTextChatManager::progressed(const std::shared_ptr<MessageModel>& m, const NSNotification& n, const char* name,
                                   unsigned long status) {
    if (!m) return;
    m->progress = static_cast<float>(doubleValue(jsonAt(n.userInfo(), MtcImProgressKey)) / 100.0);
    m->messageStatus = status;
    postTextEventNotification(name, status, m);
}

void BVTextChatManager::messageDidReceived(const NSNotification& n) {
    auto m = processRecvMessageModelWithNotification(n);
    m->msgStatus = "Received";
    append(m);
    m->messageStatus = 1;
    postTextEventNotification(kTextChatRecvEventNotification, 1, m);
}

// An info message is announced at once and stored nowhere.
void BVTextChatManager::infoDidReceived(const NSNotification& n) {
    auto m = processRecvMessageModelWithNotification(n);
    m->msgStatus = "Received";
    append(m);
    m->messageStatus = 1;
    NSNotification event{kTextChatRecvEventNotification, nullptr, std::make_shared<const Json>(Json{{kTextChatStatusKey, 1}}),
                         {{kTextChatMessageObjectKey, m}}};
    NSNotificationCenter::defaultCenter().post(event);
}

void BVTextChatManager::fileDidReceived(const NSNotification& n) {
    auto m = processRecvMessageModelWithNotification(n);
    m->msgStatus = "Received";
    const Json& info = n.userInfo();
    const std::string path = getOriginPicFilePath(plainName(stringValue(jsonAt(info, MtcImFileNameKey)), m->msgId));
    if (stringValue(jsonAt(info, MtcImFileTypeKey)) == kPictureType) m->msgType = 2;
    const std::string fileUri = stringValue(jsonAt(info, MtcImFileUriKey));
    if (fileUri.empty()) {
        Log::info("====>>fileDidReceived failed ： %@", m->msgId);
        append(m);
        return;
    }
    m->fileUri = fileUri;
    m->originPicPath = path;
    {
        std::lock_guard lock(mutex_);
        if (ImFetchFile(fileUri, path) != ZOK) {
            Log::info("文件接收失败：%@", m->msgId);
            return;
        }
        list_.push_back(m);
    }
    if (m->msgType == 2) {
        m->messageStatus = 1;
        postTextEventNotification(kTextChatRecvEventNotification, 1, m);
    }
}

void BVTextChatManager::fetchProgress(const NSNotification& n) {
    progressed(messageWithFileUri(stringValue(jsonAt(n.userInfo(), MtcImFileUriKey))), n, kTextChatRecvEventNotification, 4);
}

void BVTextChatManager::fetchOk(const NSNotification& n) {
    auto m = messageWithFileUri(stringValue(jsonAt(n.userInfo(), MtcImFileUriKey)));
    if (!m) return;
    const std::string path = stringValue(jsonAt(n.userInfo(), MtcImFilePathKey));
    if (m->msgType == 2) {
        m->thumbnailPicPath = getAndSaveThumbnailImageWithOriginFilePath(path);
        m->originPicPath = path;
    } else {
        m->msgText = fs::path(path).filename().string();
    }
    m->msgStatus = "Received";
    m->messageStatus = 5;
    postTextEventNotification(kTextChatRecvEventNotification, 5, m);
}

void BVTextChatManager::fetchDidFail(const NSNotification& n) {
    auto m = messageWithFileUri(stringValue(jsonAt(n.userInfo(), MtcImFileUriKey)));
    if (!m) return;
    m->msgStatus = "Fetch failed!";
    m->messageStatus = 6;
    postTextEventNotification(kTextChatRecvEventNotification, 2, m);
    BVVideoTalkSDKManager::shareInstance()->uploadJustalkLog("文件拉取失败！");
}

std::shared_ptr<MessageModel> BVTextChatManager::processRecvMessageModelWithNotification(const NSNotification& n) {
    const Json& info = n.userInfo();
    auto m = std::make_shared<MessageModel>();
    m->msgFromMe = false;
    m->msgId = stringValue(jsonAt(info, MtcImMsgIdKey));
    // The sender is the account the kit authenticated.
    const std::string sender = UserParseUri(stringValue(jsonAt(info, MtcImUserUriKey)));
    m->msgTargetIdentify = sender;
    const Json& text = jsonAt(info, MtcImTextKey);
    m->msgText = text.is_string() ? text.get<std::string>() : std::string();
    m->timestamp = MessageModel::nextTimestamp();
    auto data = parseJSON(stringValue(jsonAt(info, MtcImUserDataKey)));
    if (data && data->is_object()) {
        const std::string uid = stringValue(jsonAt(*data, "uid"));
        // The user data may only confirm the sender: a "uid" naming anyone else is ignored.
        if (BVJusTalkConfigHandler::IsValidJustalkID(uid) && uid != sender)
            Log::warn("message from %@ names another sender; the kit's account counts", sender);
        const Json& nick = jsonAt(*data, "nickname");
        if (nick.is_string()) m->msgByTargetUserName = nick.get<std::string>();
        const Json& avatar = jsonAt(*data, "avatar_name");
        if (avatar.is_string()) m->targetHeadPicUrlName = avatar.get<std::string>();
        m->msgType = static_cast<unsigned long>(integerValue(jsonAt(*data, "msg_type")));
    }
    return m;
}

// ---- storing and announcing -------------------------------------------------------------------

void BVTextChatManager::postTextEventNotification(const char* name, unsigned long status, const std::shared_ptr<MessageModel>& live) {
    std::string eventName = name;
    auto weak = weak_from_this();
    // The event carries the message as it is now: the kit's thread goes on changing the live one
    // (a send's outcome, a picture's fetch), and a sending event must not arrive already sent.
    auto m = std::make_shared<MessageModel>(*live);
    auto store = [weak, eventName, status, m] {
        auto self = std::static_pointer_cast<BVTextChatManager>(weak.lock());
        if (status == 3 || status == 4) return;   // progress stays on the message
        if (!m->msgByTargetUserName) return;
        m->noReadMsgCount = BVChatCache::getNoReadCountWithUserID(m->userTargetID().value_or(""));
        auto window = BVChatModelConvertHandler::convertMessageModelToChatWindow(m);
        bool raise = !m->isMsgFromMe();
        switch (m->msgType) {
        case 3:
            window->recentMessageContent = "[" + m->msgText + "]";
            raise = !m->isMsgFromMe() && m->msgText == QMVideoTalkSDKLocalizedString("kCallMissed");
            break;
        case 4: window->recentMessageContent = "[草稿]" + m->msgText; break;
        case 2:
            window->recentMessageContent = QMVideoTalkSDKLocalizedString("kImageTextKey");
            raise = !m->isMsgFromMe() && status != 5;
            break;
        default: break;
        }
        if (raise) BVChatCache::addOrUpdateChatWindow(*window);
        else BVChatCache::addChatWindowCleanNoReadCount(*window);
        m->noReadMsgCount = BVChatCache::getNoReadCountWithUserID(window->userID);
        if (auto stored = BVChatModelConvertHandler::convertMessageModelToChatMessage(m)) BVChatCache::addOrUpdateChatMessage(*stored);
        NSNotification event{eventName, nullptr, std::make_shared<const Json>(Json{{kTextChatStatusKey, status}}),
                             {{kTextChatMessageObjectKey, m}}};
        NSNotificationCenter::defaultCenter().post(event);
        const bool background = self && self->inBackground_;
        if (status == 1 && m->msgType != 3 && background) {
            Log::info("发送本地通知！");
            registerLocalNotification(*window);
        } else {
            std::lock_guard lock(badgeMutex);
            badgeCount = 0;
        }
    };
    RunLoop::main().post(store);
}

void BVTextChatManager::registerLocalNotification(const BVChatWindowModel& window) {
    if (window.userName.empty() || window.userID.empty()) return;
    auto n = std::make_shared<UILocalNotification>();
    n->fireDate = Clock::now() + 0.1;
    long badge;
    {
        std::lock_guard lock(badgeMutex);
        badge = ++badgeCount;
    }
    n->applicationIconBadgeNumber = badge;
    UIApplication::sharedApplication().applicationIconBadgeNumber = badge;
    n->alertBody = window.userName + ": " + window.recentMessageContent;
    n->soundName = UILocalNotificationDefaultSoundName;
    n->userInfo = std::make_shared<const Json>(Json{{kTextChatUserIDKey, window.userID}});
    if (!SystemVersionBelow(8))
        UIApplication::sharedApplication().registerUserNotificationSettings(UIUserNotificationTypeBadge |
                                                                             UIUserNotificationTypeSound |
                                                                             UIUserNotificationTypeAlert);
    LocalNotifications::scheduleLocalNotification(n);
}
