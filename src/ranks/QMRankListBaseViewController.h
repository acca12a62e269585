#pragma once
// What the list pages of the rank container share: the table with the podium as its header,
// the my-rank bar pinned under it (only for a logged-in viewer of a non-empty list), pull-down
// refresh and pull-up paging by the entries received so far, the first three entries of a
// first page on the podium and the others as rows numbered from 4, the empty look, and the
// bar's invitation that goes back to the home tab. Each page says what it asks for, what a
// row shows and where a tap leads.
//
// A reply asked for a period or area that the page no longer holds is dropped, so a slow
// answer for the old choice never fills the list after the owner switched it.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMHomeShowRecommendModel;
class QMRankBottomView;
class QMRankTableHeaderView;
class QMRankTopInfoModel;
class RefreshFooter;
class RefreshHeader;
class QMRankMainModel;

struct QMRankListIds {
    static constexpr UIViewId<UITableView> list{"rankList.tableView"};
    static constexpr UIViewId<QMRankTableHeaderView> header{"rankList.headerView"};
    static constexpr UIViewId<QMRankBottomView> bottomBar{"rankList.bottomView"};
};

class QMRankListBaseViewController : public QMCommonViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate {
public:
    using Entry = std::shared_ptr<QMHomeShowRecommendModel>;
    static constexpr long kRows = 20;
    static constexpr CGFloat kHeaderHeight = 215;
    static constexpr CGFloat kBottomViewHeight = 60;

    long rankType = 0;   // 0 popularity, 1 high score, 2 clock-in
    long timeType = 1;   // 1 today, 2 this week
    long areaID = 0;     // 0 nationwide, else a city's location id; sent from the next queryData
    long start = 0;      // entries received for the current list, podium included
    std::vector<Entry> items;   // from the fourth place on
    std::shared_ptr<QMRankTopInfoModel> topInfoModel;
    std::function<void()> touchRuleDescBlock;

    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMRankTableHeaderView> headerView;
    std::shared_ptr<QMRankBottomView> bottomView;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void setRankType(long value) { rankType = value; }
    void setTimeType(long value) { timeType = value; }
    void setAreaID(long value) { areaID = value; }
    void setTouchRuleDescBlock(std::function<void()> block) { touchRuleDescBlock = std::move(block); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Reloads from the first entry.
    void queryData();
    void queryDataWithStart(long start, long rows);
    // The loading view's tap: the loading look, then a reload.
    void showLoadingQueryData();
    void updateHeaderInfoWithItems(const std::vector<Entry>& entries);
    void updateBottomInfoWithTopModel(const std::shared_ptr<QMRankTopInfoModel>& standing, bool isEmpty);
    bool bottomViewShown() const { return bottomViewHeight_ > 0; }

    void showRuleViewController();
    // The bar's button, enabled only while the viewer is not ranked: back to the home tab.
    void showMoreViewController();
    void goDubbingViewController();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;

protected:
    // What a request was asked for; a reply whose choice is no longer the page's is dropped.
    struct Choice {
        long timeType = 0;
        long areaID = 0;
        bool operator==(const Choice&) const = default;
    };
    virtual Choice currentChoice() const { return {timeType, areaID}; }

    using Reply = QMSuccess<QMRankMainModel>;
    // One request for `rows` entries from `requestStart`; exactly one of the blocks is called,
    // on the main queue, unless the page has gone.
    virtual void sendQuery(long requestStart, long rows, Reply reply, std::function<void()> failure) = 0;
    // The rows' cell class, registered on the table; the header's and bar's blocks.
    virtual void setUpPage() = 0;
    // A reply whose status is not accepted leaves everything as it was (the page shows why).
    virtual bool acceptReply(const QMNetReply& reply) {
        (void)reply;
        return true;
    }
    // A request that failed in transport.
    virtual void showFailure();

    void endRefreshing();

private:
    void handleReply(long requestStart, const std::shared_ptr<QMRankMainModel>& reply);
    CGFloat bottomViewHeight_ = 0;
};
