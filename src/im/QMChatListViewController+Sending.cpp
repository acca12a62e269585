// Sending from the chat: every message goes one road (a row model around a new message, the
// receiver fields, the row size, the IM manager, the row at the bottom as sending, then sent
// or failed when the IM client answers). Texts with mentions of group members, the notices,
// reminders and cards the group page sends through the chat, a work chosen from my works,
// resending, and the phone binding that every tool-bar action needs first.
#include "src/im/QMChatListViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/ui/UINavigationController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/im/QMMessageBaseCell.h"
#include "src/net/QMLoginUser.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/foundation/routes/QMWorksRoutes.h"

namespace {
const char* const kChatRefusedText = "对方拒收您的消息!";

const char* const kChatPickedWorkName = "我分享了我的配音作品,求点评 !";
const char* const kChatTaskWorkName = "小伙伴们！我完成了新任务，求点评！";
const char* const kChatDefaultTaskName = "早晚各一篇，英语牛翻天！任务来咯！";

std::string chatJoinedBySemicolon(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? ";" : "") + parts[i];
    return out;
}

bool chatEndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

// ---------------------------------------------------------------- the road

void QMChatListViewController::addreceiverInfo(QMIMMessageModel& message) const {
    if (targetInfo) {
        message.receiveAvadar = targetInfo->targetPic;
        message.receiveUserName = targetInfo->targetTitle;
        message.receiveUserId = targetInfo->targetId;
        message.targetId = targetInfo->targetId;
        message.receivedubbingRank = targetInfo->targetdubbingRank;
    }
    message.messageDirection = 1;
    if (conversationType() != 3) return;
    message.level = groupModel ? groupModel->levelValue() : 0;
    message.levelName = groupModel ? groupModel->rank : "";
    if (groupModel && !groupModel->nickName.empty()) message.senderUserName = groupModel->nickName;
}

std::shared_ptr<QMMessageBaseModel> QMChatListViewController::newOutgoingRow(long long type) const {
    auto message = std::make_shared<QMIMMessageModel>();
    message->type = type;
    addreceiverInfo(*message);
    return QMMessageBaseModel::initWithIMMessage(message);
}

QMIMManager::SendResponse QMChatListViewController::sendResponse() {
    return guarded(this, [](QMChatListViewController& screen, long code, long messageId, const std::string& text) {
        screen.messageResponse(code, messageId, text);
    });
}

void QMChatListViewController::showSentRow(const std::shared_ptr<QMMessageBaseModel>& row,
                                           const std::shared_ptr<QMIMMessageModel>& stored) {
    if (stored) row->imMessage = stored;
    setMessageModelDateString(row->imMessage->createTime, row);
    addMessageModelToTableView(row, true);
}

void QMChatListViewController::sendRow(const std::shared_ptr<QMMessageBaseModel>& row) {
    showSentRow(row, QMIMManager::shareManager()->sendMessage(row->imMessage, conversationType(), sendResponse()));
}

void QMChatListViewController::messageResponse(long code, long messageId, const std::string&) {
    if (code == 0) {
        updateMessagesSentStatus(messageId, 30);
        return;
    }
    // Only a refusal by the receiver has a text; any other failure shows the failed row alone.
    if (code == 405) {
        showHUDHintWithText(kChatRefusedText);
        QMIMManager::shareManager()->setMessageSentStatus(messageId, 20);
    }
    updateMessagesSentStatus(messageId, 20);
}

void QMChatListViewController::updateMessagesSentStatus(long messageId, long status) {
    for (const auto& row : items) {
        if (row->imMessage->messageId != messageId) continue;
        row->imMessage->sentStatus = status;
        tableView_->reloadData();
        return;
    }
}

void QMChatListViewController::retryToSendWithMeesage(const std::shared_ptr<QMMessageBaseModel>& row) {
    if (!row) return;
    // A picture checks its file before anything is removed.
    if (row->imMessage->type == 1) {
        sendImageMessage(nullptr, "", row);
        return;
    }
    removeRowAndStoredMessage(row);
    if (row->imMessage->type == 2) sendVoiceMessage(std::nullopt, row);
    else sendTextMessage(std::nullopt, row, std::nullopt);
}

void QMChatListViewController::removeRowAndStoredMessage(const std::shared_ptr<QMMessageBaseModel>& row) {
    items.erase(std::remove(items.begin(), items.end(), row), items.end());
    QMIMManager::shareManager()->deleteMessages({row->imMessage->messageId});
    tableView_->reloadData();
}

// ---------------------------------------------------------------- texts

void QMChatListViewController::sendTextMessage(const std::string& text) {
    std::string mentioned;
    if (!remindArray.empty() && text.find('@') != std::string::npos)
        for (const auto& member : remindArray)
            if (text.find("@" + member->nickName) != std::string::npos) mentioned += member->identifier + ";";
    remindArray.clear();
    sendTextMessage(text, nullptr, mentioned.empty() ? std::nullopt : std::optional<std::string>(mentioned));
}

void QMChatListViewController::sendTextMessage(const std::optional<std::string>& text,
                                               const std::shared_ptr<QMMessageBaseModel>& reSendModel,
                                               const std::optional<std::string>& remindUsers) {
    if (reSendModel) {
        // The message goes again as it was: payload, mentions and size stay.
        sendRow(reSendModel);
        return;
    }
    if (!text) return;
    auto row = newOutgoingRow(0);
    row->imMessage->content = *text;
    if (remindUsers) row->imMessage->withUsers = *remindUsers;
    const CGSize size = setMessageModelAttridutedString(row, *text, 16);
    row->width = size.width + 10;
    row->height = size.height < 44 ? 44 : size.height + 6;
    row->textHeight = size.height;
    sendRow(row);
}

void QMChatListViewController::sendNoticeMessage(const std::string& notice) {
    sendTextMessage("@所有人 " + notice, nullptr, std::string("ALL"));
}

void QMChatListViewController::sendRemidMessage(const std::string& text, const std::string& remindUserName,
                                                const std::string& remindUserId) {
    sendTextMessage("@" + remindUserName + " " + text, nullptr, remindUserId);
}

void QMChatListViewController::sendTaskMessage(const std::string& taskID, const std::string& title,
                                               const std::vector<std::string>& picArray, const std::string&,
                                               const std::vector<std::string>& albumFlagArray) {
    auto row = newOutgoingRow(4);
    auto& message = *row->imMessage;
    message.dataId = taskID;
    message.dataName = title.empty() ? kChatDefaultTaskName : title;
    message.dataUrl = chatJoinedBySemicolon(picArray);
    message.extraType = chatJoinedBySemicolon(albumFlagArray);
    row->attributedContent = getAttridutedString(message.dataName, 16);
    row->width = QMMessageBaseCell::getTaskMsgtWidth();
    row->height = taskMessageHeightForPicString(message.dataUrl) + getTaskMessageTitleHeight(row->attributedContent);
    sendRow(row);
}

void QMChatListViewController::sendDubbingMessageWithDubbingID(const std::string& dubbingID,
                                                               const std::string& thumbnailImageURL,
                                                               const std::string& courseTitle) {
    auto row = newOutgoingRow(3);
    auto& message = *row->imMessage;
    message.dataId = dubbingID;
    message.dataUrl = thumbnailImageURL;
    message.dataName = kChatTaskWorkName;
    message.content = QMLoginUser::nickname().value_or("") + "配音《" + courseTitle + "》";
    row->attributedContent = getAttridutedString(message.dataName, 16);
    row->width = QMMessageBaseCell::getDubbingMsgWidth();
    row->height = getDubbingMessageTitleHeight(row->attributedContent) + 83;
    sendRow(row);
}

// ---------------------------------------------------------------- my works

void QMChatListViewController::onSendUserWorkButton() {
    auto picker = QMRouter::to<QMWorksRoutes>()->publishedWorkPicker(guarded(this, &QMChatListViewController::myDubbingPublishedViewControllerDidSelectDubbing));
    if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void QMChatListViewController::myDubbingPublishedViewControllerDidSelectDubbing(const std::shared_ptr<QMHomeShowRecommendModel>& dubbing) {
    if (!dubbing) return;
    auto row = newOutgoingRow(3);
    auto& message = *row->imMessage;
    message.dataId = dubbing->identifier;
    message.dataUrl = dubbing->pic;
    message.dataName = kChatPickedWorkName;
    message.content = QMLoginUser::nickname().value_or("") + "配音《" + dubbing->courseTitle + "》";
    // The card draws its own title.
    row->width = QMMessageBaseCell::getDubbingMsgWidth();
    row->height = 100;
    sendRow(row);
}

// ---------------------------------------------------------------- mentions

std::optional<bool> QMChatListViewController::toolViewShouldChangeTextInRange(GrowingTextView& textView, NSRange range,
                                                                               const std::string& text) {
    if (!groupModel) return true;
    if (text == "@") {
        QMGroupMemberPicking picking{.groupId = groupModel->identifier,
                                     .members = usersArray,
                                     .picked = guarded(this, [](QMChatListViewController& screen, const std::shared_ptr<QMGroupMemberModel>& member) {
                                         screen.addRemindMessage(member, false);
                                     }),
                                     .membersChanged = guarded(this, [](QMChatListViewController& screen,
                                                                        const std::vector<std::shared_ptr<QMGroupMemberModel>>& members) {
                                         screen.usersArray = members;
                                     })};
        auto picker = QMRouter::to<QMGroupsRoutes>()->memberPicker(picking);
        if (auto nav = navigationController(); nav && picker) nav->pushViewController(picker, false);
        return true;
    }
    const std::string current = textView.text();
    const std::size_t length = Utf16::length(current);
    if (text.empty() && range.length > 0 && range.location + range.length == length && !remindArray.empty()) {
        const std::string rest = Utf16::substringToIndex(current, length - 1);
        for (auto it = remindArray.begin(); it != remindArray.end(); ++it) {
            const std::string mention = "@" + (*it)->nickName;
            if (!chatEndsWith(rest, mention)) continue;
            textView.setText(rest.substr(0, rest.size() - mention.size()));
            remindArray.erase(it);
            return false;
        }
    }
    return true;
}
