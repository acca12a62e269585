#include "src/teacherchat/BVStuChatListViewController.h"

#include "platform/core/Format.h"
#include "platform/ui/UILabel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/teacherchat/BVChatCache.h"

#include <algorithm>

namespace {
constexpr const char* kRowIdentifier = "BVStuChatListCell";
}  // namespace

BVStuChatListViewController::~BVStuChatListViewController() = default;

void BVStuChatListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto me = self<BVStuChatListViewController>();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->rowHeight = 72;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->registerClass(kRowIdentifier, [](const std::string& identifier) {
        return std::make_shared<UITableViewCell>(UITableViewCellStyle::Subtitle, identifier);
    });
    tableView->setDataSourceAndDelegate(me);
    view()->addSubview(tableView);
    receiveToken_ = NSNotificationCenter::defaultCenter().addObserver(
        kTextChatRecvEventNotification, guarded(this, [](BVStuChatListViewController& screen, const NSNotification&) {
            screen.reloadList();
            if (screen.refreshUnreadBlock) screen.refreshUnreadBlock();
        }));
    reloadList();
}

void BVStuChatListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    reloadList();
}

void BVStuChatListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (tableView) tableView->setFrame(view()->bounds());
}

void BVStuChatListViewController::reloadList() {
    windows_ = BVChatCache::chatWindows();
    std::stable_sort(windows_.begin(), windows_.end(),
                     [](const BVChatWindowModel& a, const BVChatWindowModel& b) { return a.timestamp > b.timestamp; });
    if (tableView) tableView->reloadData();
}

void BVStuChatListViewController::clearAllUnreadCount() {
    reloadList();
    if (refreshUnreadBlock) refreshUnreadBlock();
}

NSInteger BVStuChatListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(windows_.size());
}

std::shared_ptr<UITableViewCell> BVStuChatListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                           const NSIndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kRowIdentifier, indexPath);
    const auto& window = windows_.at(std::size_t(indexPath.row));
    auto css = QMStyleSheet::currentStyleSheet();
    cell->textLabel()->setText(window.noReadCount > 0 ? format("%s (%ld)", window.userName.c_str(), window.noReadCount)
                                                      : window.userName);
    cell->textLabel()->setFont(css->fontOfH2);
    cell->detailTextLabel()->setText(window.recentMessageContent);
    cell->detailTextLabel()->setTextColor(css->color_5);
    return cell;
}
