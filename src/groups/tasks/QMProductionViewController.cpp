#include "src/groups/tasks/QMProductionViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/api/QMContributionModel.h"
#include "src/groups/tasks/QMContributionTexts.h"
#include "src/groups/api/QMPersonContributionModel.h"
#include "src/groups/api/QMProductionModel.h"
#include "src/groups/tasks/QMProductionTableViewCell.h"
#include "src/groups/api/QMTeamContributionService.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/foundation/routes/QMWorksRoutes.h"

QMProductionViewController::QMProductionViewController(std::string team, const std::shared_ptr<QMContributionModel>& member)
    : teamId(std::move(team)) {
    dayContributionModel = std::make_shared<QMPersonContributionModel>();
    if (!member) return;
    userid = member->uid;
    dayContributionModel->avater = member->avatar;
    dayContributionModel->nickname = member->nickname;
    dayContributionModel->persionliveness = member->dailyliveness;
    dayContributionModel->persiontop = integerValue(member->lasttime);
}

void QMProductionViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    teamContributionService = std::make_shared<QMTeamContributionService>();
    productionArray.clear();

    navigationItem()->setTitleView(
        QMContributionTexts::titleViewWithInfo(navTitleLabel, guarded(this, [](QMProductionViewController& s) { s.showRule(); })));
    markView(*navTitleLabel, QMProductionIds::title);

    tableView = QMContributionTexts::rankingTable(view()->bounds(),
                                                  guarded(this, [](QMProductionViewController& s) { s.queryProduction(true); }),
                                                  guarded(this, [](QMProductionViewController& s) { s.queryProduction(false); }));
    markView(*tableView, QMProductionIds::table);
    tableView->registerClass<QMProductionTableViewCell>(QMProductionTableViewCell::kIdentifier);
    tableView->setDataSourceAndDelegate(self<QMProductionViewController>());
    view()->addSubview(tableView);
    queryProduction(true);
}

void QMProductionViewController::showRule() { QMContributionTexts::showRule("production_state"); }

void QMProductionViewController::queryProduction(bool refresh) {
    const long start = refresh ? 0 : long(productionArray.size());
    teamContributionService->queryProductionWithParams(
        QMGroupEndpoints::ContributionPageParams{.start = start, .rows = kPageRows, .groupId = teamId, .memberId = userid},
        guarded(this, [refresh](QMProductionViewController& s, const QMReply<QMProductionPageModel>& reply) {
            s.listArrived(reply, refresh);
        }),
        guarded(this, [](QMProductionViewController& s, const QMNetReply&) {
            QMContributionTexts::endRefreshing(s.tableView);
            QMContributionTexts::showRequestFailure(s);
        }));
}

void QMProductionViewController::listArrived(const QMReply<QMProductionPageModel>& reply, bool refresh) {
    QMContributionTexts::endRefreshing(tableView);
    if (!QMContributionTexts::accepted(*this, QMContributionTexts::pageStatus(reply), reply.msg)) return;
    const auto works = reply.model ? reply.model->data : std::vector<std::shared_ptr<QMProductionModel>>{};
    if (refresh) {
        productionArray.clear();
        QMContributionTexts::resetNoMoreData(tableView);
    }
    productionArray.insert(productionArray.end(), works.begin(), works.end());
    tableView->reloadData();
    navTitleLabel->setText(format(QMLocalization::stringForKey("group_production_number"), (unsigned long)productionArray.size()));
    QMContributionTexts::showLoadMore(tableView, long(works.size()) >= kPageRows);
}

void QMProductionViewController::jumpToOtherInfoViewController(const std::string& userId) {
    if (userId.empty()) return;
    auto page = QMRouter::to<QMPeopleRoutes>()->personHomePage(userId);
    if (auto nav = navigationController(); nav && page) nav->pushViewController(page, true);
}

NSInteger QMProductionViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger QMProductionViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return section == 0 ? 1 : NSInteger(productionArray.size());
}

std::shared_ptr<UITableViewCell> QMProductionViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                           const NSIndexPath& indexPath) {
    if (indexPath.section == 0) {
        auto head = QMMyProductionTableViewCell::create();
        head->setModel(dayContributionModel);
        // Whatever the row hands over, the page shown is the member's.
        head->myProductionIconDidClickBlock = guarded(this, [](QMProductionViewController& s, const std::string&) {
            s.jumpToOtherInfoViewController(s.userid);
        });
        return head;
    }
    auto cell = std::static_pointer_cast<QMProductionTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QMProductionTableViewCell::kIdentifier, indexPath));
    cell->setModel(productionArray[std::size_t(indexPath.row)]);
    return cell;
}

std::optional<CGFloat> QMProductionViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return indexPath.section == 0 ? 70 : 80;
}

std::optional<CGFloat> QMProductionViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    return section == 0 ? 10 : 0.01;
}

std::shared_ptr<UIView> QMProductionViewController::tableViewViewForFooterInSection(UITableView&, NSInteger section) {
    return QMContributionTexts::sectionFooter(view()->bounds().size.width, section);
}

void QMProductionViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, false);
    if (indexPath.section != 1 || std::size_t(indexPath.row) >= productionArray.size()) return;
    auto nav = navigationController();
    if (!nav) return;
    nav->pushViewController(QMRouter::to<QMWorksRoutes>()->workDetail(productionArray[std::size_t(indexPath.row)]->identifier, 3, false), true);
}
