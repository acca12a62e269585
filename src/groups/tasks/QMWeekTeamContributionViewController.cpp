#include "src/groups/tasks/QMWeekTeamContributionViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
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
#include "src/groups/api/QMTeamContributionService.h"
#include "src/groups/tasks/QMWeekTeamContributionTableViewCell.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/groups/api/QMGroupEndpoints.h"

QMWeekTeamContributionViewController::QMWeekTeamContributionViewController(std::shared_ptr<QMPersonContributionModel> model,
                                                                           std::string team)
    : teamId(std::move(team)), personContributionModel(std::move(model)) {
    if (!personContributionModel) personContributionModel = std::make_shared<QMPersonContributionModel>();
    personContributionModel->isShowRanking = false;
}

void QMWeekTeamContributionViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    teamContributionService = std::make_shared<QMTeamContributionService>();
    contributionArray.clear();

    navigationItem()->setTitleView(QMContributionTexts::titleViewWithInfo(
        navTitleLabel, guarded(this, [](QMWeekTeamContributionViewController& s) { s.showRule(); })));
    navTitleLabel->setText(QMLocalization::stringForKey("group_mygroup_weekcontribution"));

    tableView = QMContributionTexts::rankingTable(
        view()->bounds(), guarded(this, [](QMWeekTeamContributionViewController& s) { s.queryTeamWeekContribution(true); }),
        guarded(this, [](QMWeekTeamContributionViewController& s) { s.queryTeamWeekContribution(false); }));
    markView(*tableView, QMWeekTeamContributionIds::table);
    tableView->registerClass(kCellIdentifier, [](const std::string& identifier) -> std::shared_ptr<UITableViewCell> {
        return QMWeekTeamContributionTableViewCell::create(identifier);
    });
    tableView->setDataSourceAndDelegate(self<QMWeekTeamContributionViewController>());
    view()->addSubview(tableView);
    queryTeamWeekContribution(true);
}

void QMWeekTeamContributionViewController::showRule() { QMContributionTexts::showRule("week_contribution_state"); }

void QMWeekTeamContributionViewController::queryTeamWeekContribution(bool refresh) {
    const long start = refresh ? 0 : long(contributionArray.size());
    teamContributionService->queryTeamWeekContributionWithParams(
        QMGroupEndpoints::ContributionPageParams{start, kPageRows, teamId},
        guarded(this, [refresh](QMWeekTeamContributionViewController& s, const QMReply<QMContributionPageModel>& reply) {
            s.listArrived(reply, refresh);
        }),
        guarded(this, [](QMWeekTeamContributionViewController& s, const QMNetReply&) {
            QMContributionTexts::endRefreshing(s.tableView);
            QMContributionTexts::showRequestFailure(s);
        }));
}

void QMWeekTeamContributionViewController::listArrived(const QMReply<QMContributionPageModel>& reply, bool refresh) {
    std::size_t added = 0;
    if (!QMContributionTexts::takePage(*this, tableView, contributionArray, reply, refresh, added)) return;
    myWeekRanking();
    tableView->reloadData();
    QMContributionTexts::showLoadMore(tableView, added > 9);
}

void QMWeekTeamContributionViewController::myWeekRanking() {
    const std::string me = QMLoginUser::userID().value_or("");
    for (std::size_t i = 0; i < contributionArray.size(); ++i) {
        if (contributionArray[i]->uid == me) {
            personContributionModel->persiontop = long(i + 1);
            return;
        }
    }
}

void QMWeekTeamContributionViewController::jumpToOtherInfoViewController(const std::string& userId) {
    if (userId.empty()) return;
    auto page = QMRouter::to<QMPeopleRoutes>()->personHomePage(userId);
    if (auto nav = navigationController(); nav && page) nav->pushViewController(page, true);
}

NSInteger QMWeekTeamContributionViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger QMWeekTeamContributionViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return section == 0 ? 1 : NSInteger(contributionArray.size());
}

std::shared_ptr<UITableViewCell> QMWeekTeamContributionViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                     const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<QMWeekTeamContributionTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    cell->weekLabelTrailingLayout = 10;
    cell->weekContributionLabalTrailingLayout = 8;
    cell->arrowImage->setHidden(true);
    cell->weekContributionIconDidClickBlock = guarded(this, [](QMWeekTeamContributionViewController& s, const std::string& uid) {
        s.jumpToOtherInfoViewController(uid);
    });
    if (indexPath.section == 0) {
        cell->setModel(personContributionModel);
        cell->setBackgroundColor(UIColor_Hex::colorWithHexString("fff7d9"));
        // Exactly one full page loaded: the place is left empty.
        cell->rankingLabel->setText(contributionArray.size() == std::size_t(kPageRows)
                                        ? std::string()
                                        : format("%zd", std::size_t(personContributionModel->persiontop)));
        return cell;
    }
    const auto& row = contributionArray[std::size_t(indexPath.row)];
    cell->setWeekContributionModel(row);
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->rankingLabel->setText(format("%zd", std::size_t(row->rank > 0 ? row->rank : indexPath.row + 1)));
    cell->setNeedsLayout();
    return cell;
}

std::optional<CGFloat> QMWeekTeamContributionViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 70;
}

std::optional<CGFloat> QMWeekTeamContributionViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    return section == 0 ? 10 : 0.01;
}

std::shared_ptr<UIView> QMWeekTeamContributionViewController::tableViewViewForFooterInSection(UITableView&, NSInteger section) {
    return QMContributionTexts::sectionFooter(view()->bounds().size.width, section);
}
