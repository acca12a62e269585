#include "src/teacherchat/BVTextChatDetailManager.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVUserTextExtraModel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MessageModel.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMNetWorkManager.h"
#include "src/teacherchat/BVChatCache.h"
#include "src/teacherchat/BVChatListModel.h"
#include "src/teacherchat/BVChatModelConvertHandler.h"

namespace {

constexpr long kPageRows = 50;

std::shared_ptr<MessageModel> messageOf(const NSNotification& n) {
    auto it = n.objects.find(kTextChatMessageObjectKey);
    return it == n.objects.end() ? nullptr : std::dynamic_pointer_cast<MessageModel>(it->second);
}

// An avatar address without the store's shared prefix.
std::optional<std::string> withoutPrefix(const std::optional<std::string>& url) {
    const std::size_t n = BVChatCache::headPicPathPrefix().value_or("").size();
    if (!url || url->size() <= n) return std::nullopt;
    return url->substr(n);
}

}  // namespace

BVTextChatDetailManager::BVTextChatDetailManager() = default;

BVTextChatDetailManager::~BVTextChatDetailManager() {
    if (textChatRoomModel_ && BVChatCache::currentTextChatTargetUserID() == textChatRoomModel_->targetUId)
        BVChatCache::setCurrentTextChatTargetUserID(std::nullopt);
}

void BVTextChatDetailManager::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    inputHidden_ = isChaneseTeacher;
    auto& center = NSNotificationCenter::defaultCenter();
    sendToken_ = center.addObserver(kTextChatSendEventNotification,
                                    guarded(this, [](BVTextChatDetailManager& chat, const NSNotification& n) {
                                        chat.sendTextMessageEventNotification(n);
                                    }));
    recvToken_ = center.addObserver(kTextChatRecvEventNotification,
                                    guarded(this, [](BVTextChatDetailManager& chat, const NSNotification& n) {
                                        chat.recvTextMessageEventNotification(n);
                                    }));
}

void BVTextChatDetailManager::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (textChatRoomModel_ && textChatRoomModel_->targetUId && !textChatRoomModel_->targetUId->empty()) {
        BVChatCache::setCurrentTextChatTargetUserID(textChatRoomModel_->targetUId);
        BVChatCache::cleanNoReadCountWithUserID(textChatRoomModel_->targetUId);
    }
}

void BVTextChatDetailManager::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    BVChatCache::setCurrentTextChatTargetUserID(std::nullopt);
}

void BVTextChatDetailManager::setChatListModel(const std::shared_ptr<BVChatListModel>& model) {
    refreshPage = 0;
    textChatRoomModel_ = model;
    resultArray_.clear();
    if (!model) return;
    if (model->targetUId && !model->targetUId->empty()) BVChatCache::setCurrentTextChatTargetUserID(model->targetUId);
    model->messageList = BVChatCache::chatContentWithUserID(model->targetUId).value_or(std::vector<BVChatMessageModel>{});
    resultArray_ = model->messageList;
    headerShown_ = long(resultArray_.size()) >= kPageRows;
    queryBlockStatus();
}

void BVTextChatDetailManager::headerRereshing() {
    refreshPage += 1;
    refreshSetChatListModel(textChatRoomModel_, refreshPage);
}

void BVTextChatDetailManager::refreshSetChatListModel(const std::shared_ptr<BVChatListModel>& model, long page) {
    if (!model) return;
    if (model->targetUId && !model->targetUId->empty()) BVChatCache::setCurrentTextChatTargetUserID(model->targetUId);
    model->messageList =
        BVChatCache::chatContentWithUserID(model->targetUId, page).value_or(std::vector<BVChatMessageModel>{});
    textChatRoomModel_ = model;
    resultArray_ = model->messageList;
    if (long(resultArray_.size()) < (page + 1) * kPageRows) headerShown_ = false;
}

void BVTextChatDetailManager::tellDelegate(const std::string& content, long long time) {
    if (auto d = delegate.lock()) d->teacherRefreshModel(content, time);
}

void BVTextChatDetailManager::sendTextMessageEventNotification(const NSNotification& n) {
    auto message = BVChatModelConvertHandler::convertMessageModelToChatMessage(messageOf(n));
    if (!message) return;
    // A send of another conversation (another chat open over a call, a call record of another
    // teacher) is not a row of this one.
    if (!textChatRoomModel_ || message->userID != textChatRoomModel_->targetUId.value_or("")) return;
    tellDelegate(message->content, message->timestamp);
    for (auto& row : resultArray_)
        if (row.timestamp == message->timestamp) {
            row = *message;
            return;
        }
    resultArray_.push_back(*message);
}

void BVTextChatDetailManager::recvTextMessageEventNotification(const NSNotification& n) {
    auto message = BVChatModelConvertHandler::convertMessageModelToChatMessage(messageOf(n));
    if (!message) return;
    if (!textChatRoomModel_ || message->userID != textChatRoomModel_->targetUId.value_or("")) return;
    tellDelegate(message->content, std::atoll(message->messageDate.c_str()));
    if (message->messageType == 2) {
        if (message->messagePicFileName.empty()) return;
        if (!resultArray_.empty() && resultArray_.back().timestamp == message->timestamp) return;
    }
    resultArray_.push_back(*message);
}

std::shared_ptr<BVUserTextExtraModel> BVTextChatDetailManager::extraModel() const {
    auto e = std::make_shared<BVUserTextExtraModel>();
    if (const auto& m = textChatRoomModel_) {
        e->uid = m->myUId;
        e->ucid = m->myUCID;
        e->userName = m->myNickname;
        e->avatarName = withoutPrefix(m->myAvatarUrl);
        e->targetUid = m->targetUId;
        e->targetUcid = m->targetUcid;
        e->targetIDPrefix = m->targetIDPrefix;
        e->targetUserName = m->targetNickname;
        e->targetAvatarName = withoutPrefix(m->targetAvatarUrl);
    }
    e->isBlocked = isBlocked;
    e->judgeNull();
    return e;
}

void BVTextChatDetailManager::onPressedSendButton(const std::string& text) {
    if (text.empty()) return;
    sendText(text);
}

void BVTextChatDetailManager::sendText(const std::string& text) {
    BVVideoTalkSDKManager::shareInstance()->sendText(text, extraModel());
}

void BVTextChatDetailManager::queryBlockStatus() {
    if (!textChatRoomModel_) return;
    Json params = {{"tch_id", textChatRoomModel_->targetUId.value_or("")}};
    QMNetWorkManager::sharedInstance()->POST(
        QMAPIGenerate::sharedInstance()->API("brivo_blocked").value_or(""), false, params, nullptr,
        guarded(this, [](BVTextChatDetailManager& chat, long status, const QMNetMessage&, const QMResponseData&) {
            if (status == 0) chat.isBlocked = true;
        }),
        nullptr);
}
