#include "src/im/QMChatListViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UILabel.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "src/groups/discovery/QMHotGroupModel.h"
#include "src/groups/members/QMGroupMemberService.h"
#include "src/im/QMIMManager.h"
#include "src/im/QMIMMessageModel.h"
#include "src/im/QMIMTargetInfo.h"
#include "src/net/QMLoginUser.h"

namespace {
std::string chatJoined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ";") + p;
    return out;
}
}  // namespace

QMChatListViewController::~QMChatListViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void QMChatListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    tableView_ = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView_->setDataSourceAndDelegate(self<QMChatListViewController>());
    view()->addSubview(tableView_);
    NSNotificationCenter::defaultCenter().addObserver(
        shared_from_this(), kQMGroupChatClearMessageNotification, [this](const NSNotification& note) {
            const Json& info = note.userInfo();
            clearIfNamed(stringValue(jsonAt(info, "targetId")),
                         static_cast<unsigned long>(integerValue(jsonAt(info, "conversationType"))));
        });
    if (isGroupChat) loadMembers();
}

void QMChatListViewController::clearIfNamed(const std::string& targetId, unsigned long conversationType) {
    // A notice that names another conversation (or none) leaves this chat alone.
    if (!targetInfo || targetId.empty() || targetId != targetInfo->targetId ||
        conversationType != targetInfo->conversationType) {
        return;
    }
    QMIMManager::shareManager()->clearMessages(targetInfo->conversationType, targetInfo->targetId);
    if (targetInfo->conversationType == 1) {
        QMIMManager::shareManager()->removeConversation(targetInfo->conversationType, targetInfo->targetId);
    }
    messages_.clear();
    if (tableView_) tableView_->reloadData();
}

void QMChatListViewController::loadMembers() {
    if (!groupModel) return;
    memberService_ = std::make_shared<QMGroupMemberService>();
    memberService_->queryGroupMemberWithParams(
        Json{{"group_id", groupModel->identifier}, {"type", "all"}},
        guarded(this, [](QMChatListViewController& screen, long status, const QMNetMessage&, const QMResponseData& data) {
            if (status != 1) return;
            const std::string me = QMLoginUser::userID().value_or("");
            screen.usersArray.clear();
            for (auto& member : data.modelsAs<QMGroupMemberModel>()) {
                if (member->identifier != me) screen.usersArray.push_back(member);
            }
        }),
        nullptr);
}

std::shared_ptr<QMIMMessageModel> QMChatListViewController::newMessage(long long type) const {
    auto message = std::make_shared<QMIMMessageModel>();
    message->type = type;
    if (targetInfo) {
        message->targetId = targetInfo->targetId;
        message->receiveUserId = targetInfo->targetId;
        message->receiveUserName = targetInfo->targetTitle;
        message->receiveAvadar = targetInfo->targetPic;
        message->conversationType = targetInfo->conversationType;
    }
    if (groupModel) {
        message->receiveAvadar = groupModel->imageUrlString;
        message->level = groupModel->levelValue();
        message->levelName = groupModel->rank;
        if (!groupModel->nickName.empty()) message->senderUserName = groupModel->nickName;
    }
    return message;
}

void QMChatListViewController::send(const std::shared_ptr<QMIMMessageModel>& message) {
    const unsigned long type = targetInfo ? targetInfo->conversationType : 3;
    auto stored = QMIMManager::shareManager()->sendMessage(message, type, nullptr);
    messages_.push_back(stored ? stored : message);
    if (tableView_) tableView_->reloadData();
}

void QMChatListViewController::sendTaskMessage(const std::string& taskID, const std::string& title,
                                               const std::vector<std::string>& picArray, const std::string& groupID,
                                               const std::vector<std::string>& albumFlagArray) {
    (void)groupID;
    auto message = newMessage(4);
    message->dataId = taskID;
    message->dataName = title.empty() ? "早晚各一篇，英语牛翻天！任务来咯！" : title;
    message->dataUrl = chatJoined(picArray);
    message->extraType = chatJoined(albumFlagArray);
    send(message);
}

void QMChatListViewController::sendNoticeMessage(const std::string& notice) {
    auto message = newMessage(0);
    message->content = "@所有人 " + notice;
    message->withUsers = "ALL";
    send(message);
}

void QMChatListViewController::sendRemidMessage(const std::string& text, const std::string& remindUserName,
                                                const std::string& remindUserId) {
    (void)remindUserName;
    auto message = newMessage(0);
    message->content = text;
    message->withUsers = remindUserId;
    send(message);
}

void QMChatListViewController::sendDubbingMessageWithDubbingID(const std::string& dubbingID,
                                                               const std::string& thumbnailImageURL,
                                                               const std::string& courseTitle) {
    auto message = newMessage(3);
    message->dataId = dubbingID;
    message->dataUrl = thumbnailImageURL;
    message->content = courseTitle;
    send(message);
}

NSInteger QMChatListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(messages_.size());
}

std::shared_ptr<UITableViewCell> QMChatListViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                          const NSIndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("message");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "message");
    const auto& message = messages_[std::size_t(indexPath.row)];
    cell->textLabel()->setText(message->type == 4 ? message->dataName : message->content);
    return cell;
}

void QMChatListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto& message = messages_[std::size_t(indexPath.row)];
    if (message->type == 4 && selectedHomeWorkTask) selectedHomeWorkTask(message->dataId);
}
