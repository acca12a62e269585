#include "src/groups/tasks/QMTeamContributionViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMContributionModel.h"
#include "src/groups/tasks/QMContributionTexts.h"
#include "src/groups/api/QMPersonContributionModel.h"
#include "src/groups/tasks/QMProductionViewController.h"
#include "src/groups/api/QMTeamContributionService.h"
#include "src/groups/tasks/QMTeamContributionTableViewCell.h"
#include "src/groups/tasks/QMWeekTeamContributionTableViewCell.h"
#include "src/groups/tasks/QMWeekTeamContributionViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/groups/api/QMGroupEndpoints.h"

namespace {
constexpr const char* kContributionEvent = "group_mygroup_contribution";
}  // namespace

void QMTeamContributionViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    teamContributionService = std::make_shared<QMTeamContributionService>();
    contributionArray.clear();
    personContributionModel = std::make_shared<QMPersonContributionModel>();

    tableView = QMContributionTexts::rankingTable(view()->bounds(), guarded(this, [](QMTeamContributionViewController& s) {
                                                      s.queryTeamContribution(true);
                                                      s.queryPersonageContribution();
                                                  }),
                                                  guarded(this, [](QMTeamContributionViewController& s) { s.queryTeamContribution(false); }));
    markView(*tableView, QMTeamContributionIds::table);
    tableView->registerClass(kMemberCellIdentifier, [](const std::string& identifier) -> std::shared_ptr<UITableViewCell> {
        return QMTeamContributionTableViewCell::create(identifier);
    });
    tableView->setDataSourceAndDelegate(self<QMTeamContributionViewController>());
    view()->addSubview(tableView);
}

void QMTeamContributionViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    queryTeamContribution(true);
    queryPersonageContribution();
}

void QMTeamContributionViewController::queryTeamContribution(bool refresh) {
    const long start = refresh ? 0 : long(contributionArray.size());
    teamContributionService->queryTeamContributionWithParams(
        QMGroupEndpoints::ContributionPageParams{start, kPageRows, teamId, QMLoginUser::userID().value_or("")},
        guarded(this, [refresh](QMTeamContributionViewController& s, const QMReply<QMContributionPageModel>& reply) {
            s.listArrived(reply, refresh);
        }),
        guarded(this, [](QMTeamContributionViewController& s, const QMNetReply&) {
            QMContributionTexts::endRefreshing(s.tableView);
            QMContributionTexts::showRequestFailure(s);
        }));
}

void QMTeamContributionViewController::listArrived(const QMReply<QMContributionPageModel>& reply, bool refresh) {
    std::size_t added = 0;
    if (!QMContributionTexts::takePage(*this, tableView, contributionArray, reply, refresh, added)) return;
    tableView->reloadData();
    QMContributionTexts::showLoadMore(tableView, long(added) >= kPageRows);
}

void QMTeamContributionViewController::queryPersonageContribution() {
    teamContributionService->queryPersonageContributionWithParams(
        QMGroupEndpoints::PersonTopParams{QMLoginUser::userID().value_or(""), "1", teamId},
        guarded(this, [](QMTeamContributionViewController& s, const QMReply<QMRawData>& reply) { s.standingArrived(reply.json()); }),
        guarded(this, [](QMTeamContributionViewController& s, const QMNetReply&) {
            QMContributionTexts::endRefreshing(s.tableView);
            QMContributionTexts::showRequestFailure(s);
        }));
}

void QMTeamContributionViewController::standingArrived(const Json& reply) {
    QMContributionTexts::endRefreshing(tableView);
    if (!QMContributionTexts::accepted(*this, reply)) return;
    const Json& data = jsonAt(reply, "data");
    personContributionModel->avater = stringValue(jsonAt(data, "avater"));
    personContributionModel->nickname = stringValue(jsonAt(data, "nickname"));
    personContributionModel->persionliveness = stringValue(jsonAt(data, "persionliveness"));
    personContributionModel->persiontop = intValue(jsonAt(data, "persiontop"));
    personContributionModel->rank = intValue(jsonAt(data, "rank"));
    personContributionModel->isShowRanking = true;
    tableView->reloadData();
}

void QMTeamContributionViewController::jumpToOtherInfoViewController(const std::string& userId) {
    if (userId.empty()) return;
    MobClick::event(kContributionEvent, {{"click", "user_profile"}});
    auto page = QMRouter::to<QMPeopleRoutes>()->personHomePage(userId);
    if (auto nav = navigationController(); nav && page) nav->pushViewController(page, true);
}

NSInteger QMTeamContributionViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger QMTeamContributionViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return section == 0 ? 1 : NSInteger(contributionArray.size());
}

std::shared_ptr<UITableViewCell> QMTeamContributionViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                 const NSIndexPath& indexPath) {
    auto jump = guarded(this, [](QMTeamContributionViewController& s, const std::string& uid) { s.jumpToOtherInfoViewController(uid); });
    if (indexPath.section == 0) {
        auto mine = QMWeekTeamContributionTableViewCell::create("QMWeekTeamContributionTableViewCell");
        mine->setModel(personContributionModel);
        mine->avatarLeadingLayout = -25;
        mine->rankingLabel->setHidden(true);
        mine->weekContributionIconDidClickBlock = jump;
        return mine;
    }
    auto cell = std::static_pointer_cast<QMTeamContributionTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kMemberCellIdentifier, indexPath));
    cell->setModel(contributionArray[std::size_t(indexPath.row)]);
    // The daily list numbers by position.
    cell->rankingLabel->setText(format("%zd", std::size_t(indexPath.row + 1)));
    cell->contributionIconDidClickBlock = jump;
    return cell;
}

std::optional<CGFloat> QMTeamContributionViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return indexPath.section == 0 ? 70 : 93;
}

std::optional<CGFloat> QMTeamContributionViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    return section == 0 ? 10 : 0.01;
}

std::shared_ptr<UIView> QMTeamContributionViewController::tableViewViewForFooterInSection(UITableView&, NSInteger section) {
    return QMContributionTexts::sectionFooter(view()->bounds().size.width, section);
}

void QMTeamContributionViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, false);
    auto nav = navigationController();
    if (!nav) return;
    if (indexPath.section == 0) {
        MobClick::event(kContributionEvent, {{"click", "weekly_ranking"}});
        nav->pushViewController(std::make_shared<QMWeekTeamContributionViewController>(personContributionModel, teamId), true);
        return;
    }
    if (std::size_t(indexPath.row) >= contributionArray.size()) return;
    MobClick::event(kContributionEvent, {{"click", "see"}});
    nav->pushViewController(std::make_shared<QMProductionViewController>(teamId, contributionArray[std::size_t(indexPath.row)]), true);
}
