#include "src/ranks/QMUserRankListViewController.h"

#include "platform/ui/UINavigationController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/ranks/QMRankBottomView.h"
#include "src/ranks/api/QMRankListService.h"
#include "src/ranks/QMRankTableHeaderView.h"
#include "src/ranks/QMUserRankListTableViewCell.h"
#include "src/model/QMHomeShowRecommendModel.h"

void QMUserRankListViewController::setUpPage() {
    tableView->registerClass(kQMUserRankListTableViewCellIdentifier,
                             [](const std::string& id) { return QMUserRankListTableViewCell::create(id); });
    headerView->touchUserIconBlock = guarded(this, [](auto& page, const Entry& entry) {
        if (entry) page.showUserHomePageWithUID(entry->uid);
    });
    bottomView->touchUserIconBlock = [](const std::optional<std::string>&) {};
}

void QMUserRankListViewController::sendQuery(long requestStart, long rows, Reply reply, std::function<void()> failure) {
    QMRankListService::queryUserRankWithStart(
        requestStart, rows, areaID,
        std::move(reply), [failure = std::move(failure)](const QMNetReply&) { failure(); });
}

std::shared_ptr<UITableViewCell> QMUserRankListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                           const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMUserRankListTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMUserRankListTableViewCellIdentifier, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < items.size()) cell->updateCellInfo(items[row], indexPath.row);
    return cell;
}

void QMUserRankListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < items.size() && items[row]) showUserHomePageWithUID(items[row]->uid);
}

void QMUserRankListViewController::showUserHomePageWithUID(const std::string& uid) {
    auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(uid);
    if (!person) return;
    person->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}
