#include "src/groups/discovery/QMAllRecommondedGroupsViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMHotGroupTableViewCell.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"

unsigned long QMAllRecommondedGroupsViewController::typeForModule(const std::string& module) {
    if (module == "categoryGroup") return 1;
    if (module == "userTagGroup") return 2;
    if (module == "backstageGroup") return 3;
    return 0;
}

void QMAllRecommondedGroupsViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    css = QMStyleSheet::currentStyleSheet();
    service = std::make_shared<QMTeamTaskService>();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMAllRecommondedGroupsIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;   // fills the view below the bar
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->rowHeight = 80;
    tableView->registerClass<QMHotGroupTableViewCell>(kQMHotGroupTableViewCellIdentifier);
    tableView->setDataSourceAndDelegate(self<QMAllRecommondedGroupsViewController>());
    footer = RefreshFooter::footerWithRefreshingBlock(
        guarded(this, [](QMAllRecommondedGroupsViewController& screen) { screen.queryDataWithRequestType(NextPage); }));
    UIScrollView_Refresh::setFooter(tableView, footer);
    view()->addSubview(tableView);
    loadingView->clickButtonBlock = guarded(this, [](QMAllRecommondedGroupsViewController& screen, const std::shared_ptr<Object>&) {
        screen.showLoadingViewWithCompletedBlock(
            guarded(&screen, [](QMAllRecommondedGroupsViewController& s, bool) { s.queryDataWithRequestType(FirstPage); }));
    });
    if (type < 1 || type > 3) {
        // Nothing can be asked for a section of unknown kind.
        emptyLoadingViewWithTitle(std::nullopt);
        return;
    }
    showLoadingViewWithCompletedBlock(
        guarded(this, [](QMAllRecommondedGroupsViewController& screen, bool) { screen.queryDataWithRequestType(FirstPage); }));
}

void QMAllRecommondedGroupsViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (tableView) {
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    }
}

void QMAllRecommondedGroupsViewController::queryDataWithRequestType(unsigned long kind) {
    const long start = kind == NextPage ? long(groupsArray.size()) : 0;
    auto success = guarded(this, [kind](QMAllRecommondedGroupsViewController& screen, const QMReply<QMList<QMRecommondedGroupModel>>& reply) {
        screen.hideLoadingView();
        screen.footer->endRefreshing();
        if (!reply.ok()) {
            Log::info("recommended groups refused: %@", reply.msg.value_or(""));
            return;
        }
        const auto groups = reply.rows();
        bool noMore = long(groups.size()) < kPageSize;
        if (kind == FirstPage) {
            screen.groupsArray = groups;
        } else {
            for (const auto& group : groups) {
                if (screen.groupsArray.size() >= kMaxGroups) break;
                screen.groupsArray.push_back(group);
            }
            noMore = noMore || screen.groupsArray.size() >= kMaxGroups;
        }
        // The footer takes its place below the reloaded rows.
        screen.tableView->reloadData();
        if (noMore) screen.footer->endRefreshingWithNoMoreData();
    });
    auto failure = guarded(this, [kind](QMAllRecommondedGroupsViewController& screen, const QMNetReply&) {
        screen.footer->endRefreshing();
        if (kind == FirstPage) {
            screen.failedLoadingViewWithTitle(std::string("error"));
        } else {
            screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }
    });
    switch (type) {
        case 1: service->getCategoryRecommondedGroupsWithCategoryID(categoryID, start, kPageSize, success, failure); break;
        case 2: service->getUserRecommondedGroupsWithStartIndex(start, kPageSize, success, failure); break;
        case 3: service->getBackendRecommondedGroupsWithStartIndex(start, kPageSize, success, failure); break;
        default: footer->endRefreshing(); break;
    }
}

NSInteger QMAllRecommondedGroupsViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(groupsArray.size());
}

std::shared_ptr<UITableViewCell> QMAllRecommondedGroupsViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                    const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMHotGroupTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMHotGroupTableViewCellIdentifier, indexPath));
    cell->updateCellWithGroupModel(groupsArray[std::size_t(indexPath.row)]);
    cell->seperatorLabel->setHidden(indexPath.row + 1 == NSInteger(groupsArray.size()));
    return cell;
}

std::optional<CGFloat> QMAllRecommondedGroupsViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 80;
}

void QMAllRecommondedGroupsViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row >= NSInteger(groupsArray.size())) return;
    auto profile = std::make_shared<QMGroupJoinApplyViewController>();
    profile->model = groupsArray[std::size_t(indexPath.row)]->placeholderGroupRecord();
    if (auto nav = navigationController()) nav->pushViewController(profile, true);
}
