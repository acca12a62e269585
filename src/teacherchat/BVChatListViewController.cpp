#include "src/teacherchat/BVChatListViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/NSUserDefaults.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/BVChatListCell.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/api/BVChatModelConvertHandler.h"

using UIColor_Hex::colorWithHexString;

namespace {
constexpr const char* kCellName = "BVChatListCell";
}  // namespace

BVChatListViewController::BVChatListViewController(unsigned long type) : showType(type) {}

BVChatListViewController::~BVChatListViewController() = default;

void BVChatListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    // Both transport events move the announced conversation to the top.
    auto& center = NSNotificationCenter::defaultCenter();
    auto handler = guarded(this, [](BVChatListViewController& list, const NSNotification& n) {
        list.refreshChatWindowCacheAndUIWithNotification(n);
    });
    sendToken_ = center.addObserver(kTextChatSendEventNotification, handler);
    recvToken_ = center.addObserver(kTextChatRecvEventNotification, handler);
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, BVChatListIds::table);
    tableView->rowHeight = 80;
    tableView->setBackgroundColor(colorWithHexString("efeff4"));
    tableView->registerClass(kCellName, [](const std::string& identifier) {
        return std::make_shared<BVChatListCell>(UITableViewCellStyle::Default, identifier);
    });
    tableView->setDataSourceAndDelegate(self<BVChatListViewController>());
    view()->addSubview(tableView);
    setTitle(titleString);
    reloadSystemMessage();
    chatListDataSource.clear();
}

void BVChatListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (tableView) tableView->setFrame(view()->bounds());
}

void BVChatListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    reloadDataAndList();
    if (auto d = delegate.lock()) d->cleanNewMessageRedDot();
    reloadSystemMessage();
    inView_ = true;
}

void BVChatListViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    inView_ = false;
}

void BVChatListViewController::reloadDataAndList() {
    reloadChatList();
    if (tableView) tableView->reloadData();
}

void BVChatListViewController::reloadChatList() {
    chatListDataSource.clear();
    for (const auto& w : BVChatCache::chatWindows())
        chatListDataSource.push_back(BVChatModelConvertHandler::convertChatWindowToChatList(std::make_shared<BVChatWindowModel>(w)));
}

void BVChatListViewController::addWindowModel(const std::shared_ptr<BVChatListModel>& model) {
    chatListDataSource.insert(chatListDataSource.begin(), model);
    if (tableView) tableView->reloadData();
}

void BVChatListViewController::updateWindowModel(const std::shared_ptr<BVChatListModel>& model) {
    for (auto it = chatListDataSource.begin(); it != chatListDataSource.end(); ++it)
        if ((*it)->targetUId && (*it)->targetUId == model->targetUId) {
            chatListDataSource.erase(it);
            break;
        }
    addWindowModel(model);
}

void BVChatListViewController::refreshChatWindowCacheAndUIWithNotification(const NSNotification& n) {
    auto it = n.objects.find(kTextChatMessageObjectKey);
    auto message = it == n.objects.end() ? nullptr : std::dynamic_pointer_cast<MessageModel>(it->second);
    if (!message) return;
    auto window = BVChatCache::fetchChatWindowWithUserID(message->userTargetID());
    if (!window) return;
    updateWindowModel(BVChatModelConvertHandler::convertChatWindowToChatList(std::make_shared<BVChatWindowModel>(*window)));
    if (!message->isMsgFromMe() && message->msgType != 3 && !inView_ &&
        message->userTargetID() != BVChatCache::currentTextChatTargetUserID())
        if (auto d = delegate.lock()) d->addMessageRedPoint();
}

void BVChatListViewController::reloadSystemMessage() {
    auto row = std::make_shared<BVChatListModel>();
    if (hasSystemRow()) {
        auto defaults = NSUserDefaults::standardUserDefaults();
        row->targetAvatarImageName = "icon_logo";
        row->targetNickname = showType == 0 ? "Brivo团队" : "Brivo Team";
        const std::string unread = stringValue(defaults->objectForKey("kUnreadSystemMessageCountKey"));
        row->messageCount = unread;
        const long long time = longLongValue(defaults->objectForKey("kCreateSystemMessageTimeKey"));
        row->time = time >= 1 ? time : 0;
        const Json& recent = defaults->objectForKey("kRecentSystemMessageKey");
        row->subContent = recent.is_string() ? recent.get<std::string>()
                                             : std::string(showType == 0 ? "暂无系统消息" : "Welcome to Brivo Team");
    }
    systemListDataSource = {row};
    if (tableView) tableView->reloadData();
}

void BVChatListViewController::clearAllUnreadCount() {
    for (const auto& row : chatListDataSource) BVChatCache::cleanNoReadCountWithUserID(row->targetUId);
}

bool BVChatListViewController::isConversationSection(long section) const {
    return hasSystemRow() ? section == 1 : section == 0;
}

NSInteger BVChatListViewController::numberOfSectionsInTableView(UITableView&) {
    if (!hasSystemRow()) return 1;
    return (systemListDataSource.empty() ? 0 : 1) + (chatListDataSource.empty() ? 0 : 1);
}

NSInteger BVChatListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (isConversationSection(section)) return NSInteger(chatListDataSource.size());
    return NSInteger(systemListDataSource.size());
}

std::shared_ptr<UITableViewCell> BVChatListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                        const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<BVChatListCell>(table.dequeueReusableCellWithIdentifier(kCellName, indexPath));
    if (!cell) cell = std::make_shared<BVChatListCell>(UITableViewCellStyle::Default, kCellName);
    const auto& rows = isConversationSection(indexPath.section) ? chatListDataSource : systemListDataSource;
    if (std::size_t(indexPath.row) < rows.size()) cell->configureViewWithData(rows[std::size_t(indexPath.row)], showType);
    return cell;
}

std::optional<bool> BVChatListViewController::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return isConversationSection(indexPath.section);
}

void BVChatListViewController::tableViewCommitEditingStyle(UITableView& table, UITableViewCellEditingStyle style,
                                                           const NSIndexPath& indexPath) {
    if (style != UITableViewCellEditingStyle::Delete || !isConversationSection(indexPath.section)) return;
    if (std::size_t(indexPath.row) >= chatListDataSource.size()) return;
    BVChatCache::deleteChatWindow(chatListDataSource[std::size_t(indexPath.row)]->targetUId);
    chatListDataSource.erase(chatListDataSource.begin() + indexPath.row);
    if (hasSystemRow() && chatListDataSource.empty()) table.reloadData();
    else table.deleteRowsAtIndexPaths({indexPath}, UITableViewRowAnimation::Fade);
}

std::optional<std::string> BVChatListViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
    UITableView&, const NSIndexPath&) {
    return std::string("删除");
}

std::optional<CGFloat> BVChatListViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    return section == 0 ? 10 : 1;
}

std::shared_ptr<UIView> BVChatListViewController::tableViewViewForFooterInSection(UITableView& table, NSInteger section) {
    auto v = std::make_shared<UIView>(CGRect{0, 0, table.bounds().size.width, section == 0 ? 10.0 : 1.0});
    v->setBackgroundColor(colorWithHexString("efeff4"));
    return v;
}

void BVChatListViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto& rows = isConversationSection(indexPath.section) ? chatListDataSource : systemListDataSource;
    if (std::size_t(indexPath.row) >= rows.size()) return;
    if (auto d = delegate.lock()) d->didSelectSection(indexPath.section, indexPath.row, rows[std::size_t(indexPath.row)]);
}
