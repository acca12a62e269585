#pragma once
// One page of the rank container: the popularity (rank type 0) or high-score (1) list of
// works for today or this week, nationwide or for a city. The first three stand on the
// podium header, the others are rows numbered from 4; the my-rank bar under the table shows
// the logged-in viewer's standing. A tap opens the work.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMBaseService;
class QMHomeShowRecommendModel;
class QMRankBottomView;
class QMRankTableHeaderView;
class QMRankTopInfoModel;
class RefreshFooter;
class RefreshHeader;

class QMRankListViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kRows = 20;

    QMRankListViewController();

    long rankType = 0;
    long timeType = 1;   // 1 today, 2 this week
    long areaID = 0;     // 0 nationwide, else a city's location id
    long start = 0;      // entries received since the last first page, podium included
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> items;
    std::shared_ptr<QMRankTopInfoModel> topInfoModel;
    std::function<void()> touchRuleDescBlock;

    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMRankTableHeaderView> headerView;
    std::shared_ptr<QMRankBottomView> bottomView;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<QMBaseService> commonService;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void queryData();
    void queryDataWithStart(long start, long rows);
    void showLoadingQueryData();
    void updateHeaderInfoWithItems(const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& rows);
    // Sends the like (1) or its withdrawal (0). A like that fails or is refused puts the row's
    // count and state back as they were, silently.
    void updateLikeStatusForModel(const std::shared_ptr<QMHomeShowRecommendModel>& row, long isSupport);
    void updateBottomInfoWithTopModel(const std::shared_ptr<QMRankTopInfoModel>& standing, bool isEmpty);
    void showDubbingVC(const std::shared_ptr<QMHomeShowRecommendModel>& row);
    void showDubbingViewController(const std::optional<std::string>& showID);
    void showRuleViewController();
    void goDubbingViewController();
    void showMoreViewController();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    bool bottomViewShown() const { return bottomViewHeight_ > 0; }

private:
    void handleReply(long requestStart, long status, const std::optional<std::string>& msg, const struct QMResponseData& data);
    void endRefreshing();
    void showLogin();
    CGFloat bottomViewHeight_ = 0;
};
