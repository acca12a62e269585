#include "src/activities/QMPersonPageUserCompetitionViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/activities/api/QMDubCompetitionService.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"

namespace {
constexpr const char* kHostCellId = "kQMPersonPageHostCompetitionTableViewCellIdentifier";
}  // namespace

void QMPersonPageUserCompetitionViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("举办的大赛");
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->rowHeight = 80;
    tableView->registerClass(kHostCellId, [](const std::string& id) {
        auto cell = QMRouter::to<QMPeopleRoutes>()->hostCompetitionCell(id);
        return cell ? cell : std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, id);
    });
    tableView->setTableFooterView(std::make_shared<UIView>(CGRectMake(0, 0, 0, 0.1)));
    tableView->setDataSourceAndDelegate(self<QMPersonPageUserCompetitionViewController>());
    view()->addSubview(tableView);
    UIScrollView_Refresh::setHeader(tableView, RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.queryDataWithType(1); })));
    UIScrollView_Refresh::setFooter(tableView, RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) { screen.queryDataWithType(2); })));
    if (loadingView) view()->bringSubviewToFront(loadingView);
    showLoadingViewWithCompletedBlock({});
    queryDataWithType(0);
}

void QMPersonPageUserCompetitionViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (tableView) tableView->setFrame(view()->bounds());
}

void QMPersonPageUserCompetitionViewController::queryDataWithType(long mode) {
    auto ending = [](QMPersonPageUserCompetitionViewController& screen) {
        screen.hideLoadingView();
        if (auto header = UIScrollView_Refresh::header(screen.tableView)) header->endRefreshing();
        if (auto footer = UIScrollView_Refresh::footer(screen.tableView)) footer->endRefreshing();
    };
    QMDubCompetitionService::getOriginalCompetitionWithMemberID(
        userID, mode == 2 ? long(competitionArray.size()) : 0, kPageRows,
        guarded(this, [mode, ending](QMPersonPageUserCompetitionViewController& screen, const QMReply<QMList<QMOriginalDubCompetitionListModel>>& reply) {
            ending(screen);
            auto footer = UIScrollView_Refresh::footer(screen.tableView);
            if (!reply.ok()) {
                if (mode == 0) screen.failedLoadingViewWithTitle(reply.msg.value_or(""));
                else screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            if (footer) footer->resetNoMoreData();
            const auto rows = reply.rows();
            if (rows.empty()) {
                if (mode == 2) {
                    if (footer) footer->endRefreshingWithNoMoreData();
                } else {
                    screen.emptyLoadingViewWithTitle(std::string("暂无数据"));
                }
                return;
            }
            if (mode != 2) screen.competitionArray.clear();
            screen.competitionArray.insert(screen.competitionArray.end(), rows.begin(), rows.end());
            // A page shorter than the rows asked for was the last one.
            if (footer && long(rows.size()) < long(kPageRows)) footer->endRefreshingWithNoMoreData();
            screen.tableView->reloadData();
        }),
        guarded(this, [mode, ending](QMPersonPageUserCompetitionViewController& screen, const QMNetReply&) {
            ending(screen);
            if (mode == 0) screen.failedLoadingViewWithTitle(std::string("网络异常"));
            else screen.showHUDHintWithText("网络异常");
        }));
}

void QMPersonPageUserCompetitionViewController::openContest(const std::shared_ptr<QMOriginalDubCompetitionListModel>& contest) {
    if (!contest) return;
    auto page = std::make_shared<QMDubMatchInfoViewController>();
    page->matchId = contest->identifierText();
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}

NSInteger QMPersonPageUserCompetitionViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(competitionArray.size());
}

std::shared_ptr<UITableViewCell> QMPersonPageUserCompetitionViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                          const NSIndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kHostCellId, indexPath);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= competitionArray.size()) return cell;
    auto contest = competitionArray[row];
    QMRouter::to<QMPeopleRoutes>()->showHostCompetition(cell, contest,
           guarded(this, [contest](auto& screen) { screen.openContest(contest); }));
    return cell;
}

void QMPersonPageUserCompetitionViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < competitionArray.size()) openContest(competitionArray[row]);
}
