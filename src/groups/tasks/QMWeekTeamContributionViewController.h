#pragma once
// A group's weekly contribution ranking: the viewer's own row on a highlighted background,
// then the members 10 at a time; an info button beside the title shows the rule of the
// contribution. The viewer's place is taken from the loaded list when he is in it. An avatar
// opens that user's personal page.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMContributionModel;
template <class Model> struct QMReply;
class QMContributionPageModel;
class QMPersonContributionModel;
class QMTeamContributionService;
class UILabel;

struct QMWeekTeamContributionIds {
    static constexpr UIViewId<UITableView> table{"weekContribution.table"};
};

class QMWeekTeamContributionViewController : public QMCommonViewController,
                                             public UITableViewDataSource,
                                             public UITableViewDelegate {
public:
    static constexpr long kPageRows = 10;
    static constexpr const char* kCellIdentifier = "QMWeekTeamContributionTableViewCell";

    // initWeekContributionModel:teamId: keeps the viewer's standing (shared with the daily
    // page) and marks it as not shown from the server.
    QMWeekTeamContributionViewController(std::shared_ptr<QMPersonContributionModel> model, std::string teamId);

    void viewDidLoad() override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;

private:
    void queryTeamWeekContribution(bool refresh);
    // The viewer's place from the loaded list: the first row with his id.
    void myWeekRanking();
    void jumpToOtherInfoViewController(const std::string& userId);
    // The info button: the rule of the contribution in an alert.
    void showRule();
    void listArrived(const QMReply<QMContributionPageModel>& reply, bool refresh);

    std::string teamId;
    std::shared_ptr<QMPersonContributionModel> personContributionModel;
    std::shared_ptr<QMTeamContributionService> teamContributionService;
    std::vector<std::shared_ptr<QMContributionModel>> contributionArray;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UILabel> navTitleLabel;
};
