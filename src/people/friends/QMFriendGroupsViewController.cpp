#include "src/people/friends/QMFriendGroupsViewController.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/controls/QMCommonFriendEntranceView.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/friends/QMCommonFriendsListViewController.h"
#include "src/people/api/QMFriendFollow.h"
#include "src/people/api/QMFriendTypeDataModel.h"
#include "src/foundation/controls/QMPersonHomePageSectionHeaderView.h"

namespace {
constexpr CGFloat kFriendGroupsEntranceHeight = 70;
constexpr CGFloat kFriendGroupsNoHeight = 0.001;
}  // namespace

void QMFriendGroupsViewController::setUpGroupsView(const std::string& entranceTitle, const std::string& iconName,
                                                   std::function<void()> onTap) {
    auto css = QMStyleSheet::currentStyleSheet();
    const CGFloat w = view()->bounds().size.width;
    topFriendContentView = QMCommonFriendEntranceView::create({0, 0, w, kFriendGroupsEntranceHeight});
    topFriendContentView->setTitle(entranceTitle);
    topFriendContentView->setBottomLineColor(css->color_9);
    topFriendContentView->setBottomLineHeight(10);
    topFriendContentView->setLeftIconHidden(false);
    topFriendContentView->leftIconImageView->setImage(UIImage::imageNamed(iconName));
    topFriendContentView->setTouchContentViewBlock(std::move(onTap));
    markView(*topFriendContentView, QMFriendGroupsIds::entrance);

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    tableView->rowHeight = 60;
    markView(*tableView, QMFriendGroupsIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->setTableHeaderView(topFriendContentView);
    tableView->setBackgroundColor(css->color_9);
    view()->setBackgroundColor(css->color_9);
    tableView->registerHeaderFooterClass("QMPersonHomePageSectionHeaderView", [](const std::string& id) {
        return std::make_shared<QMPersonHomePageSectionHeaderView>(id);
    });
    tableView->registerHeaderFooterClass("QMPersonInfoSectionFooterView", [](const std::string& id) {
        return QMPersonInfoSectionFooterView::create(id);
    });
    tableView->setDataSourceAndDelegate(self<QMFriendGroupsViewController>());
    view()->addSubview(tableView);
}

void QMFriendGroupsViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (topFriendContentView)
        topFriendContentView->setFrame({0, 0, view()->bounds().size.width, kFriendGroupsEntranceHeight});
    if (tableView)
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

void QMFriendGroupsViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (tableView) tableView->setFrame(view()->bounds());
}

void QMFriendGroupsViewController::showMoreUserListWithType(long long type, const std::string& name) {
    auto list = std::make_shared<QMCommonFriendsListViewController>();
    list->setTitle(name);
    list->friendType = type;
    if (auto nav = navigationController()) nav->pushViewController(list, true);
}

void QMFriendGroupsViewController::showUserHomePageWithUid(const std::string& uid) {
    auto person = QMPersonHomePageViewController::create(uid);
    if (!person) return;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}

std::size_t QMFriendGroupsViewController::rowsIn(NSInteger section) const {
    if (section < 0 || static_cast<std::size_t>(section) >= sectionItems.size()) return 0;
    const auto& group = sectionItems[static_cast<std::size_t>(section)];
    return group ? group->lists.size() : 0;
}

std::shared_ptr<QMULUserModel> QMFriendGroupsViewController::userAt(const NSIndexPath& indexPath) const {
    const auto rows = rowsIn(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= rows) return nullptr;
    return sectionItems[static_cast<std::size_t>(indexPath.section)]->lists[row];
}

NSInteger QMFriendGroupsViewController::numberOfSectionsInTableView(UITableView&) {
    return static_cast<NSInteger>(sectionItems.size());
}

NSInteger QMFriendGroupsViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return static_cast<NSInteger>(rowsIn(section));
}

std::optional<CGFloat> QMFriendGroupsViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return rowsIn(section) > 0 ? 32 : kFriendGroupsNoHeight;
}

std::optional<CGFloat> QMFriendGroupsViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    const auto rows = static_cast<long long>(rowsIn(section));
    if (rows >= maxRowsInSection) return 50;
    return rows > 0 ? 10 : kFriendGroupsNoHeight;
}

std::shared_ptr<UIView> QMFriendGroupsViewController::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    if (rowsIn(section) == 0) return nullptr;
    auto header = std::dynamic_pointer_cast<QMPersonHomePageSectionHeaderView>(
        table.dequeueReusableHeaderFooterViewWithIdentifier("QMPersonHomePageSectionHeaderView"));
    if (header) header->titleLabel->setText(sectionItems[static_cast<std::size_t>(section)]->name);
    return header;
}

std::shared_ptr<UIView> QMFriendGroupsViewController::tableViewViewForFooterInSection(UITableView& table, NSInteger section) {
    if (static_cast<long long>(rowsIn(section)) < maxRowsInSection) return nullptr;
    auto footer = std::dynamic_pointer_cast<QMPersonInfoSectionFooterView>(
        table.dequeueReusableHeaderFooterViewWithIdentifier("QMPersonInfoSectionFooterView"));
    if (!footer) return nullptr;
    footer->setBottomGrayViewHeight(10);
    const auto group = sectionItems[static_cast<std::size_t>(section)];
    footer->setToucButtonBlock(guarded(this, [type = group->type, name = group->name](auto& screen, const std::shared_ptr<UIButton>&) {
        screen.showMoreUserListWithType(type, name);
    }));
    return footer;
}

std::shared_ptr<UITableViewCell> QMFriendGroupsViewController::tableViewCellForRowAtIndexPath(UITableView&,
                                                                                             const NSIndexPath& indexPath) {
    auto cell = QMULCommonTableViewCell::create(UITableViewCellStyle::Default, QMULCommonTableViewCell::kReuseIdentifier);
    cell->clickDelegate = self<QMFriendGroupsViewController>();
    cell->setLineViewHidden(static_cast<std::size_t>(indexPath.row) + 1 == rowsIn(indexPath.section));
    cell->reloadData(userAt(indexPath), indexPath);
    return cell;
}

void QMFriendGroupsViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (auto user = userAt(indexPath)) showUserHomePageWithUid(std::to_string(user->ulUid));
}

void QMFriendGroupsViewController::ULCommonTableViewCellOnClickFollowIndexPath(QMULCommonTableViewCell&,
                                                                               const NSIndexPath& indexPath) {
    QMFriendFollow::follow(userAt(indexPath), guarded(this, [](auto& screen, const std::optional<std::string>& hint) {
        if (hint) screen.showHUDHintWithText(*hint);
        screen.tableView->reloadData();
    }));
}
