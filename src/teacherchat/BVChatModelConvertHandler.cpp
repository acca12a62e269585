#include "src/teacherchat/BVChatModelConvertHandler.h"

#include "src/CommonLib/QMUserVideoTalkSDK/BVUserTextExtraModel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MessageModel.h"
#include "src/teacherchat/BVChatCache.h"

std::shared_ptr<BVChatWindowModel> BVChatModelConvertHandler::convertMessageModelToChatWindow(
    const std::shared_ptr<MessageModel>& m) {
    if (!m) return nullptr;
    auto w = std::make_shared<BVChatWindowModel>();
    w->userID = m->userTargetID().value_or("");
    w->userUCID = m->userTargetUCID().value_or("");
    w->userName = m->msgByTargetUserName.value_or("");
    w->headPicPath = m->targetHeadPicUrlName.value_or("");
    w->recentMessageContent = m->msgText;
    w->noReadCount = static_cast<long>(m->noReadMsgCount);
    w->timestamp = m->timestamp;
    w->targetIDPrefix = m->targetIDPrefix().value_or("");
    return w;
}

std::shared_ptr<BVChatMessageModel> BVChatModelConvertHandler::convertMessageModelToChatMessage(
    const std::shared_ptr<MessageModel>& m) {
    if (!m) return nullptr;
    auto c = std::make_shared<BVChatMessageModel>();
    c->isMy = m->isMsgFromMe();
    c->messageType = static_cast<int>(m->msgType);
    c->content = m->msgText;
    c->userID = m->userTargetID().value_or("");
    c->userUCID = m->userTargetUCID().value_or("");
    c->isFailed = m->isFailed;
    c->timestamp = m->timestamp;
    c->messagePicFileName = m->picFileName().value_or("");
    c->messageStutus = static_cast<int>(m->messageStatus);
    c->targetIDPrefix = m->targetIDPrefix().value_or("");
    return c;
}

std::shared_ptr<MessageModel> BVChatModelConvertHandler::convertUserTextExtraModelToMessageModel(
    const std::shared_ptr<BVUserTextExtraModel>& e) {
    if (!e) return nullptr;
    auto m = std::make_shared<MessageModel>();
    m->msgByIdentify = e->identify();
    m->msgByUserName = e->userName;
    m->headPicUrlName = e->avatarName;
    m->msgTargetIdentify = e->targetIdentify();
    m->msgByTargetUserName = e->targetUserName;
    m->targetHeadPicUrlName = e->targetAvatarName;
    return m;
}
