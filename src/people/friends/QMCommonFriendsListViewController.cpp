#include "src/people/friends/QMCommonFriendsListViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/people/api/QMFriendsService.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMFriendFollow.h"

void QMCommonFriendsListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    items.clear();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->rowHeight = 60;
    markView(*tableView, QMCommonFriendsListIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->setBackgroundColor(css->color_9);
    view()->setBackgroundColor(css->color_9);
    tableView->setDataSourceAndDelegate(self<QMCommonFriendsListViewController>());
    view()->addSubview(tableView);
    UIScrollView_Refresh::setFooter(tableView, RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) {
        screen.queryData();
    })));
    showLoadingViewWithCompletedBlock(nullptr);
    // Only a tap beside the failed state's button retries; the button itself has no action.
    loadingView->tapViewBlock = guarded(this, [](auto& screen, const std::shared_ptr<Object>&) { screen.queryData(); });
    queryData();
}

void QMCommonFriendsListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (tableView) {
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    }
}

void QMCommonFriendsListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    tableView->setFrame(view()->bounds());
}

void QMCommonFriendsListViewController::queryData() {
    QMFriendsService::getFriendsListType(
        friendType, start, kPageRows,
        guarded(this, [](auto& screen, const QMReply<QMList<QMULUserModel>>& reply) {
            screen.hideLoadingView();
            auto footer = UIScrollView_Refresh::footer(screen.tableView);
            if (footer) footer->endRefreshing();
            if (!reply.ok() || reply.dataMissing) {
                if (screen.start == 0) screen.failedLoadingViewWithTitle(std::nullopt);
                return;
            }
            // Data that is not a list counts as an empty page.
            auto page = reply.list ? reply.rows() : std::vector<std::shared_ptr<QMULUserModel>>{};
            if (screen.start == 0) screen.items.clear();
            screen.start += kPageRows;
            if (page.empty()) {
                if (footer) footer->endRefreshingWithNoMoreData();
            } else {
                screen.items.insert(screen.items.end(), page.begin(), page.end());
                // A page shorter than the rows asked for was the last one.
                if (long(page.size()) < long(kPageRows) && footer) footer->endRefreshingWithNoMoreData();
            }
            screen.tableView->reloadData();
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            // The footer keeps loading until the next reply; a tap on the failed state asks
            // for the same page again.
            screen.failedLoadingViewWithTitle(std::nullopt);
        }));
}

void QMCommonFriendsListViewController::showUserHomePageWithUid(const std::string& uid) {
    auto person = QMPersonHomePageViewController::create(uid);
    if (!person) return;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}

NSInteger QMCommonFriendsListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(items.size());
}

std::shared_ptr<UITableViewCell> QMCommonFriendsListViewController::tableViewCellForRowAtIndexPath(UITableView&,
                                                                                                  const NSIndexPath& indexPath) {
    auto cell = QMULCommonTableViewCell::create(UITableViewCellStyle::Default, QMULCommonTableViewCell::kReuseIdentifier);
    cell->clickDelegate = self<QMCommonFriendsListViewController>();
    const auto row = static_cast<std::size_t>(indexPath.row);
    cell->setLineViewHidden(row + 1 == items.size());
    if (row < items.size()) cell->reloadData(items[row], indexPath);
    return cell;
}

void QMCommonFriendsListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < items.size()) showUserHomePageWithUid(std::to_string(items[row]->ulUid));
}

void QMCommonFriendsListViewController::ULCommonTableViewCellOnClickFollowIndexPath(QMULCommonTableViewCell&,
                                                                                    const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= items.size()) return;
    QMFriendFollow::follow(items[row], guarded(this, [](auto& screen, const std::optional<std::string>& hint) {
        if (hint) screen.showHUDHintWithText(*hint);
        screen.tableView->reloadData();
    }));
}
