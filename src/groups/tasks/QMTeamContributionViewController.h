#pragma once
// The contribution page of a group's main page: first the viewer's own weekly standing (a tap
// opens the weekly ranking), then the members ranked by today's contribution, 10 at a time
// (a tap opens the member's works of the day). Both lists are asked again each time the page
// comes on screen and on a pull-down. An avatar opens that user's personal page.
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

struct QMTeamContributionIds {
    static constexpr UIViewId<UITableView> table{"dayContribution.table"};
};

class QMTeamContributionViewController : public QMCommonViewController,
                                         public UITableViewDataSource,
                                         public UITableViewDelegate {
public:
    static constexpr long kPageRows = 10;
    static constexpr const char* kMemberCellIdentifier = "QMTeamContributionTableViewCell";

    std::string teamId;

    std::shared_ptr<QMTeamContributionService> teamContributionService;
    std::vector<std::shared_ptr<QMContributionModel>> contributionArray;
    std::shared_ptr<QMPersonContributionModel> personContributionModel;
    std::shared_ptr<UITableView> tableView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // A page of today's ranking: from the start when refreshing, else after the rows held.
    void queryTeamContribution(bool refresh);
    // The viewer's own standing.
    void queryPersonageContribution();
    void jumpToOtherInfoViewController(const std::string& userId);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void listArrived(const QMReply<QMContributionPageModel>& reply, bool refresh);
    void standingArrived(const Json& reply);
};
