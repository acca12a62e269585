#include "src/im/QMMyGroupsViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/net/QMNetKeys.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/im/QMMessageCenterSystemTableViewCell.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/model/QMIMConversationModel.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/groups/api/QMMyGroupsModel.h"
#include "src/im/QMMyGroupsTableViewCell.h"
#include "src/im/QMPersonalMessageViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/profile/api/QMPersonCenterService.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/groups/api/QMGroupEndpoints.h"

#include <climits>

namespace {

constexpr unsigned long kGroup = 3;
constexpr const char* kDeleteGroupNotification = "Notice_Tag_DeleteGroup";
constexpr long kVisitorsListType = 10003;

bool hasLogin() { return QMLoginManager::sharedManager().hasLogin(); }

bool emptyOr(const std::optional<std::string>& value, const char* also = nullptr) {
    return !value || value->empty() || (also && *value == also);
}

}  // namespace

QMMyGroupsViewController::~QMMyGroupsViewController() = default;

void QMMyGroupsViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    auto me = self<QMMyGroupsViewController>();
    setTitle("消息");
    discoverButton = UIButton::buttonWithType(UIButtonType::Custom);
    discoverButton->setFrame(CGRectMake(0, 0, 62, 40));
    discoverButton->setTitle(std::string("发现群组"));
    discoverButton->setTitleColor(css->color_1);
    discoverButton->titleLabel()->setFont(css->fontOfH2);
    discoverButton->addTarget(me, &QMMyGroupsViewController::discoverGroups, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-5), std::make_shared<UIBarButtonItem>(discoverButton)});

    service = std::make_shared<QMTeamTaskService>();
    personService = std::make_shared<QMPersonCenterService>();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMMyGroupsIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setBackgroundColor(css->color_9);
    tableView->registerClass(kQMMessageCenterSystemTableViewCellIdentifier, &QMMessageCenterSystemTableViewCell::make);
    tableView->registerClass(kQMMyGroupsTableViewCellIdentifier, &QMMyGroupsTableViewCell::make);
    tableView->registerClass(kQMGroupSeeMoreTableViewCellIdentifier, &QMGroupSeeMoreTableViewCell::make);
    tableView->setDataSourceAndDelegate(me);
    view()->addSubview(tableView);
    view()->bringSubviewToFront(loadingView);
    installTabbarDot();

    if (hasLogin()) {
        showLoadingViewWithCompletedBlock({});
        getUnreadMessageCount();
        refreshUnreadMessageCount();
    }

    auto& center = NSNotificationCenter::defaultCenter();
    auto reload = guarded(this, [](QMMyGroupsViewController& screen, const NSNotification&) { screen.getMyGroups(true); });
    for (const char* name : {kDeleteGroupNotification, kQMUserLoginDidChangeNotification, kNoticeTagGroupWaitProcess})
        tokens_.push_back(center.addObserver(name, reload));
    tokens_.push_back(center.addObserver(kQMIMGroupMessageNotification, guarded(this, [](QMMyGroupsViewController& screen, const NSNotification&) {
        screen.getSessionListFromGotyeWithGroups(screen.myGroupsArray);
        screen.sortMyGroupsWithLastMessage();
        screen.incompleteGroupsWithGroups(screen.myGroupsArray);
        screen.makeIncompleteEventDictionary();
        screen.refreshUnreadMessageCount();
        screen.tableView->reloadData();
    })));
    tokens_.push_back(center.addObserver(kQMIMQuitGroupNotification, guarded(this, [](QMMyGroupsViewController& screen, const NSNotification& notice) {
        auto group = std::dynamic_pointer_cast<QMIMNoticeText>(notice.object);
        if (!group) return;
        screen.getMyGroups(true);
        auto manager = QMIMManager::shareManager();
        manager->clearMessages(kGroup, group->text);
        manager->removeConversation(kGroup, group->text);
    })));
    tokens_.push_back(center.addObserver(kQMUserLoginoutDidChangeNotification, guarded(this, [](QMMyGroupsViewController& screen, const NSNotification&) {
        screen.loggedOut();
        screen.hasIncomplete = false;
    })));
    tokens_.push_back(center.addObserver(kTextChatRecvEventNotification, guarded(this, [](QMMyGroupsViewController& screen, const NSNotification&) {
        if (hasLogin()) screen.refreshUnreadMessageCount();
    })));
    tokens_.push_back(center.addObserver(kQMIMPrivateMessageNotification, guarded(this, [](QMMyGroupsViewController& screen, const NSNotification&) {
        screen.refreshUnreadMessageCount();
    })));
    installRefreshHeader();
}

void QMMyGroupsViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (tableView) tableView->setFrame(view()->bounds());
}

void QMMyGroupsViewController::installTabbarDot() {
    if (tabbarDot) return;
    auto tabs = tabBarController();
    if (!tabs) return;
    auto bar = tabs->tabBar();
    const auto& items = bar->items();
    if (items.size() < 3) return;
    const double itemCount = double(items.size());
    double imageWidth = 0;
    if (auto image = items[2]->selectedImage) imageWidth = image->size().width;
    tabbarDot = std::make_shared<UIView>(
        CGRect{view()->bounds().size.width / (2 * itemCount) * 5 + imageWidth / 2, 5, 10, 10});
    tabbarDot->layer().cornerRadius = 5;
    tabbarDot->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_10);
    tabbarDot->setHidden(true);
    bar->addSubview(tabbarDot);
}

void QMMyGroupsViewController::installRefreshHeader() {
    if (!refreshHeader_)
        refreshHeader_ = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMMyGroupsViewController& screen) {
            screen.getMyGroups(true);
        }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader_);
}

void QMMyGroupsViewController::removeRefreshHeader() { UIScrollView_Refresh::setHeader(tableView, nullptr); }

void QMMyGroupsViewController::loggedOut() {
    incompleteGroups.clear();
    myGroupsArray.clear();
    removeRefreshHeader();
    setTotalUnreadCount(0);
}

void QMMyGroupsViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    installTabbarDot();
    if (hasLogin()) {
        installRefreshHeader();
        getMyGroups(true);
        getUnreadMessageCount();
    } else {
        loggedOut();
    }
    tableView->reloadData();
}

void QMMyGroupsViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    if (auto tabs = tabBarController())
        if (tabs->tabBar()->isHidden()) showTabBar();
}

void QMMyGroupsViewController::discoverGroups() {
    MobClick::event("group_find_groups");
    auto discover = QMRouter::to<QMGroupsRoutes>()->discoverGroups();
    if (!discover) return;
    discover->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(discover, true);
}

void QMMyGroupsViewController::didClickSearchButton() { searchButtonTaped(); }

void QMMyGroupsViewController::searchButtonTaped() {
    auto search = QMRouter::to<QMGroupsRoutes>()->searchGroups();
    if (!search) return;
    search->setTitle("搜索小组");
    search->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(search, true);
}

// --- loading ---

void QMMyGroupsViewController::getMyGroups(bool refresh, bool) {
    const long long start = refresh ? 0 : (long long)myGroupsArray.size();
    const QMPageParams params{long(start), LONG_MAX};
    service->getMyGroupListWithParams(
        params,
        guarded(this, &QMMyGroupsViewController::onMyGroups), guarded(this, &QMMyGroupsViewController::onMyGroupsFailed));
}

void QMMyGroupsViewController::onMyGroups(const QMReply<QMMyGroupsModel>& answer) {
    hideLoadingView();
    if (auto header = UIScrollView_Refresh::header(tableView)) header->endRefreshing();
    stopProgressHUD();
    if (!answer.ok()) {
        showHUDHintWithText(answer.msg.value_or(""));
        return;
    }
    auto reply = answer.model;
    if (!reply) reply = std::make_shared<QMMyGroupsModel>();
    model = reply;
    getSessionListFromGotyeWithGroups(reply->myGroupsArray);
    myGroupsArray = orderedByLastMessage(reply->myGroupsArray);
    if (!isFirstRequest) {
        isFirstRequest = true;
        QMIMManager::shareManager()->resetOldBlockedGroups(myGroupsArray);
    }
    // The pending matters are rebuilt before the counts, so the total never takes a pending
    // count the reply has already taken back.
    incompleteGroupsWithGroups(myGroupsArray);
    makeIncompleteEventDictionary();
    refreshUnreadMessageCount();
    tableView->reloadData();
    QMIMManager::shareManager()->savePendingMsgCount(reply->unreadCount);
    clearLocalConversations(reply->myGroupsArray);
}

void QMMyGroupsViewController::onMyGroupsFailed(const QMNetReply&) {
    if (auto header = UIScrollView_Refresh::header(tableView)) header->endRefreshing();
    stopProgressHUD();
    const std::string text = QMLocalization::stringForKey("network_error");
    showHUDHintWithText(text);
    failedLoadingViewWithTitle(text);
}

void QMMyGroupsViewController::getSessionListFromGotyeWithGroups(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) {
    auto manager = QMIMManager::shareManager();
    for (const auto& group : groups)
        if (group) group->conversation = manager->getConversation(kGroup, group->identifier);
}

std::vector<std::shared_ptr<QMHotGroupModel>> QMMyGroupsViewController::orderedByLastMessage(
    const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) {
    auto timeOf = [](const QMHotGroupModel& group) -> std::optional<long long> {
        if (!group.conversation) return std::nullopt;
        return group.conversation->lastestMessage ? group.conversation->lastestMessage->createTime : 0;
    };
    std::vector<std::shared_ptr<QMHotGroupModel>> ordered;
    for (const auto& group : groups) {
        if (!group) continue;
        const auto t = timeOf(*group);
        auto at = ordered.end();
        if (t) {
            at = std::find_if(ordered.begin(), ordered.end(), [&](const std::shared_ptr<QMHotGroupModel>& other) {
                const auto u = timeOf(*other);
                return !u || *u <= *t;
            });
        }
        ordered.insert(at, group);
    }
    return ordered;
}

void QMMyGroupsViewController::sortMyGroupsWithLastMessage() { myGroupsArray = orderedByLastMessage(myGroupsArray); }

void QMMyGroupsViewController::clearLocalConversations(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) {
    if (clearLocalconversations || groups.empty()) return;
    clearLocalconversations = true;
    needClearHandleGroupsArray = groups;
    std::vector<std::string> kept;
    for (const auto& group : groups)
        if (group) kept.push_back(group->identifier);
    std::weak_ptr<QMMyGroupsViewController> weak = self<QMMyGroupsViewController>();
    dispatch_async(dispatch_get_global_queue(), [weak, kept] {
        auto manager = QMIMManager::shareManager();
        bool removed = false;
        for (const auto& conversation : manager->getConversationList(kGroup)) {
            if (!conversation || std::find(kept.begin(), kept.end(), conversation->targetId) != kept.end()) continue;
            manager->clearMessages(kGroup, conversation->targetId);
            manager->removeConversation(kGroup, conversation->targetId);
            removed = true;
        }
        dispatch_async(dispatch_get_main_queue(), [weak, removed] {
            auto screen = weak.lock();
            if (!screen) return;
            if (removed) screen->refreshUnreadMessageCount();
            screen->needClearHandleGroupsArray.clear();
        });
    });
}

bool QMMyGroupsViewController::isIncompleteGroup(const QMHotGroupModel& group) {
    if (group.level != "1" && group.level != "2") return false;
    return group.imageUrlString.empty() || emptyOr(group.desc, "暂无小组介绍") || group.groupName.empty() ||
           emptyOr(group.tagString, "[]");
}

void QMMyGroupsViewController::incompleteGroupsWithGroups(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) {
    incompleteGroups.clear();
    for (const auto& group : groups)
        if (group && isIncompleteGroup(*group)) incompleteGroups.push_back(group);
}

void QMMyGroupsViewController::makeIncompleteEventDictionary() {
    const long long unread = model ? model->unreadCount : 0;
    const long long undo = model ? model->undoCount : 0;
    const long long incomplete = (long long)incompleteGroups.size();
    if (unread == 0 && undo == 0 && incomplete == 0) {
        // Nothing pending: the row goes and no earlier count stays behind to light the tab dot.
        hasIncomplete = false;
        incompleteDictionary.clear();
        return;
    }
    hasIncomplete = true;
    incompleteDictionary = {{"unread", unread}, {"undo", undo}, {"incomplete", incomplete}};
}

void QMMyGroupsViewController::getUnreadMessageCount() {
    personService->getMessageCenterInfoWithSuccess(
        guarded(this, [](QMMyGroupsViewController& screen, const QMReply<QMMessageCenterMainModel>& reply) {
            screen.hideLoadingView();
            if (!reply.ok()) return;
            auto counts = reply.model;
            if (!counts) return;
            screen.messageCountModel = counts;
            screen.refreshUnreadMessageCount();
        }),
        guarded(this, [](QMMyGroupsViewController&, const QMNetReply&) {}));
}

void QMMyGroupsViewController::refreshUnreadMessageCount() {
    auto manager = QMIMManager::shareManager();
    groupUnreadCount = manager->getUnreadCount(std::vector<int>{int(kGroup)}) + (model ? model->unreadCount : 0) -
                       manager->getBlockedGroupsUnReadMsgCount();
    privateUnreadCount = manager->getUnreadCount(std::vector<int>{1});
    foreignUnreadCount = BVChatCache::allNoForeignReadCount();
    const auto pending = incompleteDictionary.find("unread");
    long long total = (pending == incompleteDictionary.end() ? 0 : pending->second) + groupUnreadCount +
                      privateUnreadCount + foreignUnreadCount;
    if (messageCountModel)
        total += messageCountModel->supportsCount + messageCountModel->fansCount + messageCountModel->commentCount +
                 messageCountModel->myVisitorsCount;
    setTotalUnreadCount(total);
}

void QMMyGroupsViewController::setTotalUnreadCount(long long total) {
    totalUnreadCount = total;
    if (hasLogin()) {
        if (tabbarDot) tabbarDot->setHidden(total <= 0);
        if (tableView) tableView->reloadData();
    } else if (tabbarDot) {
        tabbarDot->setHidden(true);
    }
}

// --- table ---

NSInteger QMMyGroupsViewController::numberOfSectionsInTableView(UITableView&) { return 3; }

NSInteger QMMyGroupsViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section == 0) return hasLogin() && hasIncomplete ? 6 : 5;
    if (section == 1) return hasLogin() ? NSInteger(myGroupsArray.size()) : 0;
    return 1;
}

QMMyGroupsViewController::MessageRow QMMyGroupsViewController::messageRowAt(NSInteger row) const {
    if (!(hasLogin() && hasIncomplete)) row += 1;
    return MessageRow(row);
}

std::shared_ptr<UITableViewCell> QMMyGroupsViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                        const NSIndexPath& indexPath) {
    if (indexPath.section == 1) {
        auto cell = std::dynamic_pointer_cast<QMMyGroupsTableViewCell>(
            table.dequeueReusableCellWithIdentifier(kQMMyGroupsTableViewCellIdentifier, indexPath));
        cell->setModel(myGroupsArray.at(std::size_t(indexPath.row)));
        cell->separatorView->setHidden(std::size_t(indexPath.row) + 1 == myGroupsArray.size());
        return cell;
    }
    if (indexPath.section == 2)
        return table.dequeueReusableCellWithIdentifier(kQMGroupSeeMoreTableViewCellIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<QMMessageCenterSystemTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMMessageCenterSystemTableViewCellIdentifier, indexPath));
    struct Look {
        const char* icon;
        std::string title;
    };
    const MessageRow row = messageRowAt(indexPath.row);
    const Look looks[] = {{"group_img_unprogress", "待处理事项"},
                          {"group_img_letter", "私信"},
                          {"group_img_like", QMLocalization::stringForKey("support")},
                          {"group_img_fans", "新增粉丝"},
                          {"group_img_comment", QMLocalization::stringForKey("comment_reply")},
                          {"group_img_viewed", "谁看过我"}};
    const auto& look = looks[int(row)];
    cell->iconImageView->setImage(UIImage::imageNamed(look.icon));
    cell->titleLabel->setText(look.title);
    cell->setBottomViewHiden(row == MessageRow::Visitors);
    long long count = 0;
    const auto pending = incompleteDictionary.find("unread");
    switch (row) {
    case MessageRow::Pending: count = pending == incompleteDictionary.end() ? 0 : pending->second; break;
    case MessageRow::Letters: count = privateUnreadCount + foreignUnreadCount; break;
    case MessageRow::Likes: count = messageCountModel ? messageCountModel->supportsCount : 0; break;
    case MessageRow::Fans: count = messageCountModel ? messageCountModel->fansCount : 0; break;
    case MessageRow::Comments: count = messageCountModel ? messageCountModel->commentCount : 0; break;
    case MessageRow::Visitors: count = messageCountModel ? messageCountModel->myVisitorsCount : 0; break;
    }
    if (!hasLogin()) count = 0;
    cell->setUnreadCount(count);
    return cell;
}

std::optional<CGFloat> QMMyGroupsViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return indexPath.section == 1 ? 60 : 50;
}

std::optional<CGFloat> QMMyGroupsViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }

std::optional<CGFloat> QMMyGroupsViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    if (section == 0) return 10;
    if (section == 1) return hasLogin() && !myGroupsArray.empty() ? 10 : 0.1;
    return 0.1;
}

void QMMyGroupsViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.section == 2) {
        discoverGroups();
        return;
    }
    if (indexPath.section == 1) {
        if (indexPath.row < 0 || std::size_t(indexPath.row) >= myGroupsArray.size()) return;
        openGroup(myGroupsArray[std::size_t(indexPath.row)]);
        return;
    }
    if (!hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<QMMyGroupsViewController>());
        return;
    }
    openMessageRow(messageRowAt(indexPath.row));
}

void QMMyGroupsViewController::openMessageRow(MessageRow row) {
    std::shared_ptr<UIViewController> next;
    auto commonList = [&](unsigned long type, const char* title, long long& count) {
        count = 0;
        return QMRouter::to<QMAppRoutes>()->communityMessages(type, title);
    };
    long long ignored = 0;
    switch (row) {
    case MessageRow::Pending: {
        next = QMRouter::to<QMGroupsRoutes>()->pendingGroups(incompleteGroups);
        QMIMManager::shareManager()->savePendingMsgCount(0);
        break;
    }
    case MessageRow::Letters:
        MobClick::event("tab_info_message");
        next = std::make_shared<QMPersonalMessageViewController>();
        break;
    case MessageRow::Likes:
        MobClick::event("tab_info_thumbsup");
        next = commonList(1, "新增点赞", messageCountModel ? messageCountModel->supportsCount : ignored);
        break;
    case MessageRow::Fans:
        MobClick::event("tab_info_new_fans");
        next = commonList(2, "新增粉丝", messageCountModel ? messageCountModel->fansCount : ignored);
        break;
    case MessageRow::Comments:
        MobClick::event("tab_info_comments");
        next = commonList(0, "评论回复", messageCountModel ? messageCountModel->commentCount : ignored);
        break;
    case MessageRow::Visitors: {
        MobClick::event("tab_info_visit");
        QMUserListOptions visitors;
        visitors.listType = kVisitorsListType;
        visitors.userID = QMLoginUser::userID().value_or("");
        visitors.title = "谁看过我";
        visitors.fromPersonCenterVisitors = true;
        next = QMRouter::to<QMPeopleRoutes>()->userList(visitors);
        break;
    }
    }
    if (!next) return;
    next->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(next, true);
}

void QMMyGroupsViewController::regroup() {
    refreshUnreadMessageCount();
    getSessionListFromGotyeWithGroups(myGroupsArray);
    sortMyGroupsWithLastMessage();
    incompleteGroupsWithGroups(myGroupsArray);
    makeIncompleteEventDictionary();
    tableView->reloadData();
}

void QMMyGroupsViewController::openGroup(const std::shared_ptr<QMHotGroupModel>& group) {
    MobClick::event("group_Mygroup_groupfile", std::map<std::string, std::string>{{"click", "nickname"}});
    std::weak_ptr<QMMyGroupsViewController> weak = self<QMMyGroupsViewController>();
    auto page = QMRouter::to<QMGroupsRoutes>()->groupChat(group, [weak] {
        dispatch_async(dispatch_get_main_queue(), [weak] {
            if (auto screen = weak.lock()) screen->regroup();
        });
    });
    if (!page) return;
    page->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(page, true);
    if (group->conversation && group->conversation->lastestMessage)
        QMIMManager::shareManager()->clearRemindMessage(group->conversation->lastestMessage->targetId);
}
