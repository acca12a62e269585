#pragma once
// The dubbing contests a user hosts ("举办的大赛"), 20 to a page with pull-down refresh and
// load-more; a row or its join button opens the contest's page.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMOriginalDubCompetitionListModel;

class QMPersonPageUserCompetitionViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kPageRows = 20;
    std::string userID;
    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMOriginalDubCompetitionListModel>> competitionArray;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // 0 first load, 1 pull-down refresh, 2 load more.
    void queryDataWithType(long mode);

    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;

private:
    void openContest(const std::shared_ptr<QMOriginalDubCompetitionListModel>& contest);
};
