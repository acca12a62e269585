#pragma once
// The home tab's following feed: the works and talent pages of the users the viewer follows,
// newest first and ten at a time, with the adverts of the "follow_list" position placed among
// them (one per ten rows), a new-friends bar when the server has new recommended friends and
// a more-friends bar when a refresh brought nothing new. A viewer who is not logged in sees a
// login prompt; one whose follows posted nothing a prompt to find friends.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/ads/api/QMThirdPartyAdsLoader.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMAdvertisementModel;
class QMAdvertisementService;
class QMCommonFriendEntranceView;
class QMConcernFeedModel;
class QMULUserModel;
class RefreshFooter;
class RefreshHeader;

struct QMConcernListIds {
    static constexpr UIViewId<UITableView> list{"concernList.tableView"};
    // The bar to the new friends, and the one to find more friends.
    static constexpr UIViewId<QMCommonFriendEntranceView> friendBar{"concernList.topFriendContentView"};
    static constexpr UIViewId<QMCommonFriendEntranceView> moreFriendsBar{"concernList.topAddMoreFriendView"};
};

class QMHomeConcernListViewController : public QMCommonViewController,
                                        public UITableViewDataSource,
                                        public UITableViewDelegate,
                                        public QMThirdPartyAdsLoaderDelegate {
public:
    static constexpr long kRows = 10;
    // A refused or failed advert list is asked again at most this often, this far apart.
    static constexpr int kAdsRetries = 3;
    static constexpr double kAdsRetryDelay = 2.0;
    // The advert position of the following feed ("follow_list").
    static constexpr long kAdsType = 11;
    enum RequestMode : long { kFirstPage = 0, kRefresh = 1, kNextPage = 2 };

    QMHomeConcernListViewController();
    ~QMHomeConcernListViewController() override;

    bool topFriendContentShow = false;
    bool topAddMoreFriendShow = false;
    bool isPullRefresh = false;
    bool needQueryAdsDetailAfterGotAds = false;
    std::function<void()> parentToLogin;
    std::vector<std::shared_ptr<QMConcernFeedModel>> dataArray;
    // Nothing until a reply brings a list, and again from the start of each pull-down.
    std::optional<std::vector<std::shared_ptr<QMAdvertisementModel>>> adsArray;
    // Feed rows (QMConcernFeedModel) with adverts (QMAdvertisementModel) placed among them.
    std::vector<std::shared_ptr<Object>> renderDataArray;
    std::shared_ptr<QMAdvertisementService> adsService;
    // Parallel to adsArray: the loader made for advert i, or nothing while none is made.
    std::vector<std::shared_ptr<QMThirdPartyAdsLoader>> adsLoaderArray;
    long gotCount = 0;
    std::string latestModelID;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void refrehData();
    void loginChangeRefresh();
    void queryAdsData();
    void requestDataFromServer(long mode);
    // Keeps the feed rows of a reply, prepared for display.
    static std::vector<std::shared_ptr<QMConcernFeedModel>> calculateAllThings(
        const std::vector<std::shared_ptr<QMConcernFeedModel>>& rows);
    void loadAdsWithModels();
    void makeRenderDataAndRefresh();
    void loadAdsToCurrentIndex();
    void queryAdsDetailWithModel(const std::shared_ptr<QMAdvertisementModel>& advert, std::size_t index);
    static std::string makeCountStringWithCount(long long count);
    void queryNewFriendsData();
    void updateTopFriendViewWithItems(const std::vector<std::shared_ptr<QMULUserModel>>& users);
    void sentNewFriendsHasRead();
    void showNewFriendList();
    void showTopAddFriendsView(bool show);
    void refreshTableViewTop();
    void toDubbingPage(const std::string& showID);

    // Where the adverts go among `feedRows` rows: the advert indexes placed, in order, with
    // the row index each takes. An advert is placeable when `showable(i)` says so.
    static std::vector<std::pair<std::size_t, std::size_t>> advertPlacement(
        const std::vector<std::shared_ptr<QMAdvertisementModel>>& adverts, std::size_t feedRows);
    static bool canShowAdvert(const QMAdvertisementModel& advert);

    // The placement id of an outside network for this position ("" for none).
    static std::string placementID(long networkCode);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void adsLoaderLoadSuccess(QMThirdPartyAdsLoader& loader, const std::shared_ptr<Object>& ads, unsigned long adsType,
                              const std::shared_ptr<Object>& adModel) override;
    void adsLoaderLoadFailure(QMThirdPartyAdsLoader& loader, const NSError& error, unsigned long adsType) override;

private:
    // The list and the friends strips above it, identified as "concernList.<name>" where tests
    // reach them.
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMCommonFriendEntranceView> topFriendContentView;
    std::shared_ptr<QMCommonFriendEntranceView> topAddMoreFriendView;

    void setupData();
    void setupView();
    void endRefreshing();
    void handleReply(long mode, const QMReply<QMList<QMConcernFeedModel>>& reply);
    void compareNewestItem(const std::vector<std::shared_ptr<QMConcernFeedModel>>& rows);
    void showLogin();
    void pushHidingTabBar(const std::shared_ptr<UIViewController>& screen);
    void loggedOut();
    void retryAdsLater();
    int adsRetries_ = 0;
};
