#include "src/im/QMPrivateMessageViewController.h"

#include "platform/core/Format.h"
#include "platform/core/URL.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/im/QMChatListViewController.h"
#include "src/model/QMIMConversationModel.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/im/QMMessageCenterTableViewCell.h"
#include "src/im/api/QMMessageCenterUserModel.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"

namespace {

constexpr unsigned long kPrivate = 1;

// The summary of a last message by its payload type; empty for kinds without one.
std::string summaryOf(const QMIMMessageModel& message) {
    switch (message.type) {
    case 0: return message.content;
    case 1: return QMLocalization::stringForKey("pic_message");
    case 2: return QMLocalization::stringForKey("chatRoom_voice");
    case 3: return QMLocalization::stringForKey("chatRoom_works");
    case 4: return QMLocalization::stringForKey("chatRoom_task");
    case 8: return QMLocalization::stringForKey("chatRoom_strategy");
    case 9: return QMLocalization::stringForKey("chatRoom_album");
    case 10: return QMLocalization::stringForKey("dubbing_match");
    case 11: return QMLocalization::stringForKey("chatRoom_clockIn");
    default: return "";
    }
}

}  // namespace

void QMPrivateMessageViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto me = self<QMPrivateMessageViewController>();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMPrivateMessageIds::table);
    tableView->rowHeight = 72;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->registerClass(kQMMessageCenterTableViewCellIdentifier, &QMMessageCenterTableViewCell::make);
    tableView->setDataSourceAndDelegate(me);
    view()->addSubview(tableView);
}

void QMPrivateMessageViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (tableView) tableView->setFrame(view()->bounds());
}

void QMPrivateMessageViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    userModels = getAllLocalSession();
    tableView->reloadData();
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    if (!privateMessageToken_) {
        privateMessageToken_ = NSNotificationCenter::defaultCenter().addObserver(
            kQMIMPrivateMessageNotification,
            guarded(this, [](QMPrivateMessageViewController& screen, const NSNotification&) { screen.privateMessageDidReceived(); }));
    }
}

std::string QMPrivateMessageViewController::fullAvatarImageURL(const std::string& value) {
    if (value.empty()) return value;
    auto url = NSURL::URLWithString(value);
    if (url && !url->scheme().empty() && !url->host().empty()) return value;
    return format("%s/%s", QMLoginUser::imageURL().value_or("").c_str(), value.c_str());
}

std::shared_ptr<QMMessageCenterUserModel> QMPrivateMessageViewController::rowForConversation(
    const QMIMConversationModel& conversation, const std::string& userId) {
    const auto& target = conversation.targetId;
    if (conversation.conversationType != kPrivate || target.empty() || target == "0" || target == "1") return nullptr;
    if (!conversation.lastestMessage) return nullptr;
    const QMIMMessageModel& m = *conversation.lastestMessage;
    auto row = std::make_shared<QMMessageCenterUserModel>();
    row->sendTime = format("%lld", m.createTime);
    row->unreadCount = conversation.unreadMessageCount;
    row->targetId = target;
    const bool received = userId == m.receiveUserId;
    const std::string& partyId = received ? m.senderUserId : m.receiveUserId;
    row->senderGotyeId = partyId;
    // The other party's name, picture and rank are taken from the payload only when the
    // payload names the conversation's own target as that party; otherwise the row shows
    // the target's id with the placeholder picture.
    if (partyId == target) {
        row->senderName = received ? m.senderUserName : m.receiveUserName;
        row->senderAvatar = fullAvatarImageURL(received ? m.senderAvadar : m.receiveAvadar);
        row->dubbingRank = received ? m.senderdubbingRank : m.receivedubbingRank;
    } else {
        row->senderName = target;
    }
    row->lastMessage = summaryOf(m);
    return row;
}

std::vector<std::shared_ptr<QMMessageCenterUserModel>> QMPrivateMessageViewController::getAllLocalSession() const {
    std::vector<std::shared_ptr<QMMessageCenterUserModel>> rows;
    if (!QMLoginManager::sharedManager().hasLogin()) return rows;
    const std::string userId = QMLoginUser::userID().value_or("");
    for (const auto& conversation : QMIMManager::shareManager()->getConversationList(kPrivate)) {
        if (!conversation) continue;
        if (auto row = rowForConversation(*conversation, userId)) rows.push_back(row);
    }
    return rows;
}

void QMPrivateMessageViewController::privateMessageDidReceived() {
    userModels = getAllLocalSession();
    if (tableView) tableView->reloadData();
    if (refreshUnreadBlock) refreshUnreadBlock();
}

void QMPrivateMessageViewController::clearAllUnreadCount() {
    auto manager = QMIMManager::shareManager();
    for (const auto& row : userModels) manager->clearMessagesUnreadStatus(kPrivate, row->targetId);
    privateMessageDidReceived();
}

NSInteger QMPrivateMessageViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(userModels.size());
}

std::shared_ptr<UITableViewCell> QMPrivateMessageViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                              const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMMessageCenterTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMMessageCenterTableViewCellIdentifier, indexPath));
    const auto& row = userModels.at(std::size_t(indexPath.row));
    cell->setUserModel(row);
    cell->setUnreadCount(row->unreadCount);
    return cell;
}

std::optional<CGFloat> QMPrivateMessageViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 72;
}

void QMPrivateMessageViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<QMPrivateMessageViewController>());
        return;
    }
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= userModels.size()) return;
    const auto& row = userModels[std::size_t(indexPath.row)];
    auto chat = std::make_shared<QMChatListViewController>();
    auto target = std::make_shared<QMIMTargetInfo>(row->targetId, row->senderName, kPrivate);
    target->targetPic = row->senderAvatar;
    target->targetdubbingRank = long(row->dubbingRank);
    chat->targetInfo = target;
    chat->privateUnreadCount = long(row->unreadCount);
    chat->refreshUnreadCount = guarded(this, [](QMPrivateMessageViewController& screen) { screen.privateMessageDidReceived(); });
    if (auto nav = navigationController()) nav->pushViewController(chat, true);
}

std::optional<bool> QMPrivateMessageViewController::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return true;
}

std::optional<std::string> QMPrivateMessageViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
    UITableView&, const NSIndexPath&) {
    return std::string("删除");
}

void QMPrivateMessageViewController::tableViewCommitEditingStyle(UITableView& table, UITableViewCellEditingStyle style,
                                                                 const NSIndexPath& indexPath) {
    if (style != UITableViewCellEditingStyle::Delete) return;
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= userModels.size()) return;
    const std::string target = userModels[std::size_t(indexPath.row)]->targetId;
    auto manager = QMIMManager::shareManager();
    manager->clearMessages(kPrivate, target);
    manager->removeConversation(kPrivate, target);
    userModels.erase(userModels.begin() + indexPath.row);
    table.deleteRowsAtIndexPaths({indexPath}, UITableViewRowAnimation::Automatic);
}
