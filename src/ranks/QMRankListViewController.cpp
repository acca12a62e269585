#include "src/ranks/QMRankListViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMLoginManager.h"
#include "src/ranks/QMRankBottomView.h"
#include "src/ranks/api/QMRankEndpoints.h"
#include "src/ranks/api/QMRankListService.h"
#include "src/ranks/QMRankListTableViewCell.h"
#include "src/ranks/QMRankTableHeaderView.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWorksRoutes.h"

QMRankListViewController::QMRankListViewController() : commonService(std::make_shared<QMBaseService>()) {}

void QMRankListViewController::setUpPage() {
    tableView->registerClass(kQMRankListTableViewCellIdentifier,
                             [](const std::string& id) { return QMRankListTableViewCell::create(id); });
    headerView->touchUserIconBlock = guarded(this, [](auto& page, const Entry& row) { page.showDubbingVC(row); });
    headerView->touchUserSupportBlock = guarded(this, [](auto& page, const Entry& row, long state) {
        page.updateLikeStatusForModel(row, state);
    });
    headerView->enterLoginVCBlock = guarded(this, [](auto& page) { page.showLogin(); });
    bottomView->touchUserIconBlock = guarded(this, [](auto& page, const std::optional<std::string>& showID) {
        page.showDubbingViewController(showID);
    });
}

void QMRankListViewController::sendQuery(long requestStart, long rows, Reply reply, std::function<void()> failure) {
    QMRankListService::queryDataWithParams(
        QMRankEndpoints::ShowRankParams{{requestStart, rows, areaID}, timeType, rankType}, std::move(reply), [failure = std::move(failure)](const QMNetReply&) { failure(); });
}

bool QMRankListViewController::acceptReply(const QMNetReply& reply) {
    if (reply.ok()) return true;
    loadingView->failedWithTitle(reply.msg);
    return false;
}

void QMRankListViewController::showFailure() {
    if (items.empty()) loadingView->failed();
    else loadingView->hide();
}

void QMRankListViewController::updateLikeStatusForModel(const Entry& row, long isSupport) {
    QMRankListTableViewCell::sendLike(*commonService, row, isSupport, guarded(this, [](auto& page) {
        page.tableView->reloadData();
        page.headerView->refreshValues();
    }));
}

std::shared_ptr<UITableViewCell> QMRankListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                       const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMRankListTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMRankListTableViewCellIdentifier, indexPath));
    cell->rankType = rankType;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < items.size()) cell->updateCellInfo(items[row], indexPath.row);
    cell->didLikeBlock = guarded(this, [](auto& page, const Entry& model, long state) { page.updateLikeStatusForModel(model, state); });
    cell->enterLoginVCBlock = guarded(this, [](auto& page) { page.showLogin(); });
    return cell;
}

void QMRankListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < items.size()) showDubbingVC(items[row]);
}

void QMRankListViewController::showLogin() {
    QMLoginManager::sharedManager().showLoginViewSinceController(self<QMRankListViewController>());
}

void QMRankListViewController::showDubbingVC(const Entry& row) {
    if (!row) return;
    auto detail = QMRouter::to<QMWorksRoutes>()->workDetail(static_cast<long>(longLongValue(row->showID)), 0, false);
    if (!detail) return;
    detail->setTitle(row->courseTitle);
    detail->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

void QMRankListViewController::showDubbingViewController(const std::optional<std::string>& showID) {
    const long id = showID ? static_cast<long>(longLongValue(*showID)) : 0;
    if (id <= 0) return;
    auto detail = QMRouter::to<QMWorksRoutes>()->workDetail(id, 0, false);
    if (!detail) return;
    detail->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}
