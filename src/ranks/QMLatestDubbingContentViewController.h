#pragma once
// A feed page of one kind, fixed before its view loads: 0 the following feed (the users the
// viewer follows, with the new-friends bar on top, only for a logged-in viewer), 1 the nearby
// feed (around the viewer's place, asked for on every reload, with distances) and 2 the
// nationwide feed. Ten items at a time with pull-down refresh and load-more. Works show in the
// feed work cell, talent pages in the talent cell; on the nearby and nationwide feeds other
// users' rows have a follow button. A guest's follow tap, and a guest's tap on the empty or
// failed look, ask for the login. The page reloads whenever the login changes.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMCommonFriendEntranceView;
class QMLBSService;
class QMLatestDubbingService;
class QMLatestFeedModel;
class RefreshFooter;
class RefreshHeader;

struct QMFeedPageIds {
    static constexpr UIViewId<UITableView> list{"feedPage.tableView"};
    // The following feed's bar to the new friends.
    static constexpr UIViewId<QMCommonFriendEntranceView> friendBar{"feedPage.topFriendContentView"};
};

class QMLatestDubbingContentViewController : public QMCommonViewController,
                                             public UITableViewDataSource,
                                             public UITableViewDelegate {
public:
    static constexpr long kRows = 10;
    enum Kind : unsigned long { kFollowing = 0, kNearby = 1, kCountry = 2 };
    enum LoadType : long { kFirstLoad = 0, kPullDown = 1, kLoadMore = 2 };
    // Height of the new-friends bar over the following feed.
    static constexpr CGFloat kFriendBarHeight = 45;

    QMLatestDubbingContentViewController();
    ~QMLatestDubbingContentViewController() override;
    void setType(unsigned long kind) { type = kind; }
    void setParentToLogin(std::function<void()> block) { parentToLogin = std::move(block); }

    unsigned long type = kCountry;
    // Shows the login screen from the hosting screen; without one the page shows it itself.
    std::function<void()> parentToLogin;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMCommonFriendEntranceView> topFriendContentView;   // following feed only
    std::vector<std::shared_ptr<QMLatestFeedModel>> dataArray;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<QMLatestDubbingService> dubbingService;
    std::shared_ptr<QMLBSService> lbsService;
    // The viewer's last place (nearby feed); 0 until one has arrived.
    double currentLongtitude = 0;
    double currentLatitude = 0;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // Reloads from the first row (after finding the place on the nearby feed).
    void loginChangeRefresh();
    void requestDataFromServer(long loadType);
    // Prepares a received page in place: distance (nearby feed), time text, kind object and
    // count texts.
    const std::vector<std::shared_ptr<QMLatestFeedModel>>& calculateAllThings(
        const std::vector<std::shared_ptr<QMLatestFeedModel>>& rows) const;
    static std::string makeCountStringWithCount(long long count);
    // The distance text: under 100 m "100m内", under 500 m "500m内", else "%.2fkm".
    static std::string distanceText(double metres);
    // Row heights for a screen width: talent rows and work rows (any other kind as a work).
    static CGFloat talentRowHeight(CGFloat screenWidth);
    static CGFloat workRowHeight(CGFloat screenWidth);
    void showNewFriendList();
    void toDubbingPage(const std::string& showID);
    // Follows (or unfollows) the user; the row index is not used.
    void concernUserWithUserID(const std::string& userID, NSInteger index, bool concern);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    // `arrived` counts the rows of the reply, adverts of the following feed included.
    void handleReply(long loadType, const QMNetReply& reply, std::vector<std::shared_ptr<QMLatestFeedModel>> rows,
                     std::size_t arrived);
    void endRefreshing();
    void showLogin();
    void pushHidingTabBar(const std::shared_ptr<UIViewController>& screen);
};
