#include "src/people/friends/QMAddressListViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/PinyinSorter.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/UIApplicationSettingsURL.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/people/api/QMPeopleSettings.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/api/QMAddressBookFriendModel.h"
#include "src/people/api/QMAddressBookManager.h"
#include "src/people/api/QMAddressBookModel.h"
#include "src/people/friends/QMAddressBookNoAuthView.h"
#include "src/people/friends/QMAddressTableViewCell.h"
#include "src/people/api/QMFriendFollow.h"
#include "src/foundation/controls/QMPersonHomePageSectionHeaderView.h"

void QMAddressListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("通讯录好友");
    setupData();
    setupView();
}

void QMAddressListViewController::setupData() {
    auto manager = QMAddressBookManager::sharedManager();
    firstSectionItems = manager->unFollows();
    secondSectionItems.clear();
    indexArray.clear();
    letterResultAarray.clear();
    if (manager->authStatus == 3) {
        secondSectionItems = manager->addressBooks();
        for (auto& group : PinyinSorter::groups(secondSectionItems, [](const auto& c) { return c->displayName; })) {
            indexArray.push_back(group.title);
            letterResultAarray.emplace_back(group.items.begin(), group.items.end());
        }
        if (!firstSectionItems.empty()) {
            indexArray.insert(indexArray.begin(), kRegisteredSectionTitle);
            letterResultAarray.emplace(letterResultAarray.begin(), firstSectionItems.begin(), firstSectionItems.end());
        }
        return;
    }
    noAuthView = QMAddressBookNoAuthView::create(view()->bounds());
    markView(*noAuthView, QMAddressListIds::noPermission);
    noAuthView->touchSettingButtonBlock = [](const std::shared_ptr<UIButton>&) {
        UIApplication::sharedApplication().openURL(UIApplicationOpenSettingsURLString);
    };
    view()->addSubview(noAuthView);
}

void QMAddressListViewController::setupView() {
    auto css = QMStyleSheet::currentStyleSheet();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->setTintColor(css->color_1);
    tableView->rowHeight = 60;
    markView(*tableView, QMAddressListIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->setBackgroundColor(css->color_9);
    view()->setBackgroundColor(css->color_9);
    tableView->registerHeaderFooterClass("QMPersonHomePageSectionHeaderView", [](const std::string& id) {
        return std::make_shared<QMPersonHomePageSectionHeaderView>(id);
    });
    tableView->registerClass(QMAddressTableViewCell::kReuseIdentifier,
                             [](const std::string& id) { return QMAddressTableViewCell::create(id); });
    tableView->setDataSourceAndDelegate(self<QMAddressListViewController>());
    view()->addSubview(tableView);
    if (noAuthView) view()->bringSubviewToFront(noAuthView);
}

void QMAddressListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (tableView)
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

void QMAddressListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    tableView->setFrame(view()->bounds());
    if (noAuthView) noAuthView->setFrame(view()->bounds());
}

std::shared_ptr<QMBaseModel> QMAddressListViewController::itemAt(const NSIndexPath& indexPath) const {
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= letterResultAarray.size()) return nullptr;
    const auto& rows = letterResultAarray[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return nullptr;
    return rows[static_cast<std::size_t>(indexPath.row)];
}

NSInteger QMAddressListViewController::numberOfSectionsInTableView(UITableView&) {
    return static_cast<NSInteger>(indexArray.size());
}

NSInteger QMAddressListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section < 0 || static_cast<std::size_t>(section) >= letterResultAarray.size()) return 0;
    return static_cast<NSInteger>(letterResultAarray[static_cast<std::size_t>(section)].size());
}

std::optional<CGFloat> QMAddressListViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 25; }

std::shared_ptr<UIView> QMAddressListViewController::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    auto header = std::dynamic_pointer_cast<QMPersonHomePageSectionHeaderView>(
        table.dequeueReusableHeaderFooterViewWithIdentifier("QMPersonHomePageSectionHeaderView"));
    if (!header || section < 0 || static_cast<std::size_t>(section) >= indexArray.size()) return header;
    auto css = QMStyleSheet::currentStyleSheet();
    header->contentView()->setBackgroundColor(css->color_9);
    header->setBackgroundColor(css->color_9);
    header->setLeftViewHidden(true);
    header->titleLabel->setFont(css->fontOfH5);
    header->titleLabel->setTextColor(css->color_4);
    const auto& title = indexArray[static_cast<std::size_t>(section)];
    header->titleLabel->setText(title == kRegisteredSectionTitle ? "已经加入英语Tovimo的朋友" : title);
    return header;
}

std::vector<std::string> QMAddressListViewController::sectionIndexTitlesForTableView(UITableView&) { return indexArray; }

NSInteger QMAddressListViewController::tableViewSectionForSectionIndexTitle(UITableView&, const std::string&, NSInteger index) {
    return index;
}

std::shared_ptr<UITableViewCell> QMAddressListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                            const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMAddressTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QMAddressTableViewCell::kReuseIdentifier, indexPath));
    if (!cell) return nullptr;
    const auto rows = static_cast<std::size_t>(tableViewNumberOfRowsInSection(table, indexPath.section));
    cell->setBottomLineHidden(static_cast<std::size_t>(indexPath.row) + 1 == rows);
    auto item = itemAt(indexPath);
    if (auto user = std::dynamic_pointer_cast<QMAddressBookFriendModel>(item)) {
        UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(cell->iconImageView, user->avatar, {40, 40});
        cell->titleLabel->setText(user->displayName);
        cell->subtitleLabel->setText(format("Tovimo昵称：%@", user->nickname));
        cell->subtitleLabel->setHidden(false);
        cell->titleCenterYOffset = -7;
        cell->setFollowButtonStatusIsFollowing(user->isFollowing, user->isFollowed);
        std::weak_ptr<QMAddressTableViewCell> weakCell = cell;
        std::weak_ptr<QMAddressBookFriendModel> weakUser = user;
        cell->touchButtonBlock = guarded(this, [weakCell, weakUser](auto& screen) {
            auto tapped = weakUser.lock();
            if (!tapped || tapped->isFollowing == 1) return;
            if (auto row = weakCell.lock()) row->setFollowButtonStatusIsFollowing(1, 0);
            tapped->isFollowing = 1;
            screen.addFansWithFansUid(tapped->identifiter);
        });
    } else if (auto contact = std::dynamic_pointer_cast<QMAddressBookModel>(item)) {
        UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(cell->iconImageView, "", {40, 40});
        cell->titleLabel->setText(contact->displayName);
        cell->subtitleLabel->setHidden(true);
        cell->titleCenterYOffset = 0;
        cell->setFollowButtonStatusInvite();
        std::weak_ptr<QMAddressBookModel> weakContact = contact;
        cell->touchButtonBlock = guarded(this, [weakContact](auto& screen) {
            if (auto invited = weakContact.lock()) screen.sendMessageToUser(invited);
        });
    }
    cell->setNeedsLayout();
    return cell;
}

void QMAddressListViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (auto user = std::dynamic_pointer_cast<QMAddressBookFriendModel>(itemAt(indexPath))) showUserHomePageWithUid(user->identifiter);
    table.deselectRowAtIndexPath(indexPath, true);
}

std::vector<std::shared_ptr<QMAddressBookFriendModel>> QMAddressListViewController::stillUnfollowed() const {
    std::vector<std::shared_ptr<QMAddressBookFriendModel>> users;
    for (const auto& user : firstSectionItems)
        if (user->isFollowing != 1) users.push_back(user);
    return users;
}

void QMAddressListViewController::addFansWithFansUid(const std::string& uid) {
    // Every user followed from this screen leaves the matcher's list, not only the last one;
    // an emptied list is handed over too, so that its file goes.
    auto remaining = stillUnfollowed();
    remaining.erase(std::remove_if(remaining.begin(), remaining.end(), [&](const auto& u) { return u->identifiter == uid; }),
                    remaining.end());
    QMAddressBookManager::sharedManager()->updateUnFollows(remaining);
    QMFriendFollow::sendFollow(uid, guarded(this, [uid](auto& screen, const std::optional<std::string>& hint) {
        if (!hint) return;
        screen.showHUDHintWithText(*hint);
        // Refused or failed: the user is not followed after all. He shows his follow button
        // again and returns to the matcher's unfollowed list.
        for (const auto& user : screen.firstSectionItems)
            if (user->identifiter == uid) user->isFollowing = 0;
        QMAddressBookManager::sharedManager()->updateUnFollows(screen.stillUnfollowed());
        screen.tableView->reloadData();
    }));
}

std::string QMAddressListViewController::invitationBody() {
    return format("学口语就上英语Tovimo！在“Tovimo”里搜索ID：%@（%@），关注我哦，下载地址：%@", QMLoginUser::peiyinNumber().value_or(""),
                  QMLoginUser::nickname().value_or(""), QMPeopleSettings::inviteDownloadLink());
}

void QMAddressListViewController::sendMessageToUser(const std::shared_ptr<QMAddressBookModel>& contact) {
    if (!contact) return;
    if (!MFMessageComposeViewController::canSendText()) {
        Log::info("模拟器不支持发送短信");
        return;
    }
    auto composer = std::make_shared<MFMessageComposeViewController>();
    composer->recipients = contact->phoneNumbers;
    composer->body = invitationBody();
    composer->messageComposeDelegate = self<QMAddressListViewController>();
    presentViewController(composer, true);
}

void QMAddressListViewController::messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController& controller,
                                                                                  MessageComposeResult result) {
    controller.dismissViewControllerAnimated(true);
    if (result == MessageComposeResultSent) showHUDHintWithText("发送成功");
    else if (result == MessageComposeResultFailed) showHUDHintWithText("发送失败");
}

void QMAddressListViewController::showUserHomePageWithUid(const std::string& uid) {
    auto person = QMPersonHomePageViewController::create(uid);
    if (!person) return;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}
