#pragma once
// A feed page of one kind: 0 following, 1 nearby ("feeds_near" around the viewer), 2
// nationwide ("feeds_lists"), ten items at a time with pull-down and load-more. Works show in
// the feed work cell (the distance on the nearby page, a follow button on works of other
// users on the nearby and nationwide pages), talent pages in the talent cell, whose picture
// presents the talent page.
//
// Least form: the loading, rows, follows and taps the latest feed container needs; completed
// by the feature of the latest feeds.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMLBSService;
class QMLatestDubbingService;
class QMLatestFeedModel;
class RefreshFooter;
class RefreshHeader;

class QMLatestDubbingContentViewController : public QMCommonViewController,
                                             public UITableViewDataSource,
                                             public UITableViewDelegate {
public:
    static constexpr long kRows = 10;
    enum Kind : long { kFollowing = 0, kNearby = 1, kCountry = 2 };

    QMLatestDubbingContentViewController();
    void setType(long kind) { type = kind; }
    void setParentToLogin(std::function<void()> block) { parentToLogin = std::move(block); }

    long type = kCountry;
    std::function<void()> parentToLogin;
    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMLatestFeedModel>> dataArray;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<QMLatestDubbingService> dubbingService;
    std::shared_ptr<QMLBSService> lbsService;
    std::optional<std::pair<double, double>> location;   // latitude, longitude

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void queryData(bool nextPage);
    // The distance text between two places: under 100 m "100m内", under 500 m "500m内", else
    // "%.2fkm".
    static std::string distanceText(double metres);
    void concernUser(const std::string& userID);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void firstLoad();
    void requestPage(bool nextPage);
    void handleReply(bool nextPage, long status, const std::optional<std::string>& msg,
                     std::vector<std::shared_ptr<QMLatestFeedModel>> items);
    void endRefreshing();
    void showLogin();
};
