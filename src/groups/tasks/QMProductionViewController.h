#pragma once
// A member's works of the day in a group, opened from the daily contribution ranking: a head
// row with the member's avatar, name, today's contribution and the time of the latest work,
// then the works 10 at a time, each opening its detail. The title counts the works loaded; an
// info button beside it shows the rule of the list.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMContributionModel;
template <class Model> struct QMReply;
class QMProductionPageModel;
class QMPersonContributionModel;
class QMProductionModel;
class QMTeamContributionService;
class UILabel;

struct QMProductionIds {
    static constexpr UIViewId<UITableView> table{"groupWorks.table"};
    static constexpr UIViewId<UILabel> title{"groupWorks.title"};
};

class QMProductionViewController : public QMCommonViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate {
public:
    static constexpr long kPageRows = 10;

    // initProductionVCTeamId:contributionModel:, from the member's row of the daily ranking.
    QMProductionViewController(std::string teamId, const std::shared_ptr<QMContributionModel>& member);

    void viewDidLoad() override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void queryProduction(bool refresh);
    void jumpToOtherInfoViewController(const std::string& userId);
    void showRule();
    void listArrived(const QMReply<QMProductionPageModel>& reply, bool refresh);

    std::string teamId;
    std::string userid;
    std::shared_ptr<UILabel> navTitleLabel;
    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMProductionModel>> productionArray;
    std::shared_ptr<QMTeamContributionService> teamContributionService;
    // The head row's holder: the member's avatar, nickname, daily contribution and, as
    // `persiontop`, the time of the latest work.
    std::shared_ptr<QMPersonContributionModel> dayContributionModel;
};
