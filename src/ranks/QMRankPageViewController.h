#pragma once
// The rank screen of the community: the popularity rank "人气榜", the high-score rank "高分榜"
// and the clock-in rank "学霸榜" under tabs, each for today or this week (the clock-in rank has
// no period) and nationwide or for one city. The first three places stand on the podium
// header, the places from 4 on are rows, and the my-rank bar at the bottom shows the viewer's
// own standing. Each tab keeps its entries, page counter and standing, so switching back to a
// loaded tab shows it again without a request.
//
// Every reply is filed under the tab it was asked for; a reply asked before the last change
// of period or city is dropped, so a slow answer for the old choice never fills a list.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMBaseService;
class QMCMTabControlView;
class QMHomeShowRecommendModel;
class QMLBSService;
class QMLocationModel;
class QMRankBottomView;
class QMRankTableHeaderView;
class QMRankTopInfoModel;
class QMSwitchLocationModel;
class QMSwitchLocationService;
class RefreshFooter;
class RefreshHeader;
class UIButton;
class UILabel;
class UIVisualEffectView;
class QMRankMainModel;

// The area label and the date button stand in the navigation bar, the others in the page's view.
struct QMRankPageIds {
    static constexpr UIViewId<UILabel> areaLabel{"rankPage.areaLabel"};
    static constexpr UIViewId<UIButton> dateButton{"rankPage.dateButton"};
    static constexpr UIViewId<UITableView> tableView{"rankPage.tableView"};
    static constexpr UIViewId<QMRankTableHeaderView> headerView{"rankPage.headerView"};
    // The strip pinned over the list once the podium's own strip scrolls away.
    static constexpr UIViewId<QMCMTabControlView> tabControlView{"rankPage.tabControlView"};
    static constexpr UIViewId<UIVisualEffectView> blurView{"rankPage.blurView"};
    static constexpr UIViewId<QMRankBottomView> bottomView{"rankPage.bottomView"};
};

class QMRankPageViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    using Entry = std::shared_ptr<QMHomeShowRecommendModel>;
    enum : long { kTabPopular = 0, kTabScore = 1, kTabClockIn = 2 };
    static constexpr CGFloat kHeaderHeight = 260;
    static constexpr CGFloat kPinnedStripOffset = 215;
    static constexpr double kTabLoadDelay = 1.0;

    QMRankPageViewController();

    long tabType = kTabPopular;
    long timeType = 1;   // 1 today, 2 this week
    long areaID = 0;     // 0 nationwide, else a city id
    bool noAutoLocate = true;
    std::string currentCityName;
    std::shared_ptr<QMLocationModel> cityModel;
    std::shared_ptr<QMSwitchLocationModel> switchLocationModel;
    std::vector<Entry> popularArray, scoreArray, clockInArray;
    long popularStart = 0, scoreStart = 0, clockInStart = 0;
    std::shared_ptr<QMRankTopInfoModel> popularTopInfoModel, scoreTopInfoModel, clockInTopInfoModel;
    std::shared_ptr<QMBaseService> commonService;
    std::shared_ptr<QMLBSService> lbsService;
    std::shared_ptr<QMSwitchLocationService> switchLocationService;

    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void setNoAutoLocate(bool value) { noAutoLocate = value; }
    // Per tab state (0, 1, 2).
    std::vector<Entry>& entriesOfTab(long tab);
    long& startOfTab(long tab);
    std::shared_ptr<QMRankTopInfoModel>& topInfoOfTab(long tab);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void headerRefreshAction();
    void footerLoadMoreAction();
    void onRgihtButton();
    void tabControlViewDidChangeSelectedIndex(long selectedIndex, long prevSelectedIndex);
    void onleftChangeAreaButton();
    void selectCityAction(const std::shared_ptr<QMLocationModel>& city);
    void updateLikeStatusForModel(const Entry& entry, long isSupport);
    void showRuleViewController();
    void showMoreViewController();

    void queryDataPopular();
    void queryDataScore();
    void queryDataClockIn();
    void queryDataWithStart(long pageIndex, long rows, long rankType);
    void parseRankData(const std::shared_ptr<QMRankMainModel>& reply, long pageIndex, long rankType);

    void updateHeaderInfoWithItems(const std::vector<Entry>& entries);
    void updateBottomInfoWithTopModel(const std::shared_ptr<QMRankTopInfoModel>& standing, bool isEmpty);
    bool bottomViewShown() const { return bottomViewHeight_ > 0; }

    void showDubbingVC(const Entry& entry);
    void showDubbingViewController(const std::optional<std::string>& showID);
    void showUserHomePageWithUID(const std::string& uid);
    void showWebVCWith(const std::string& url, const std::optional<std::string>& title);
    void showSwitchLoacationViewController();
    void goDubbingViewController();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

private:
    // The views, identified as "rankPage.<name>".
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMRankTableHeaderView> headerView;
    std::shared_ptr<QMRankBottomView> bottomView;
    std::shared_ptr<UIVisualEffectView> blurView;
    std::shared_ptr<QMCMTabControlView> tabControlView;   // the pinned strip
    std::shared_ptr<UIButton> dateButton;
    std::shared_ptr<UILabel> areaLabel;
    std::shared_ptr<UIView> titleView;

    void setupData();
    void buildTitleView();
    void buildViews();
    void locateThenLoad();
    void queryFirstPage(long tab);
    void emptyAllTabs();
    void endRefreshing();
    void showLogin();
    void openEntry(const Entry& entry);
    void handleReply(long pageIndex, long tab, unsigned long choice, const QMReply<QMRankMainModel>& reply);
    CGFloat bottomViewHeight_ = 0;
    // Grows with every change of period or city; a reply asked under an older value is dropped.
    unsigned long choice_ = 0;
};
