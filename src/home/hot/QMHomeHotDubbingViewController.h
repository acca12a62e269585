#pragma once
// The hot list, page 1 of the home tab ("热门"): popular works of the user's level, ten a page,
// with pull-down refresh and load-more. A row opens the work; its author strip the author's
// page; its follow button follows the author (after a login); its share area opens the share
// panel of five channels and "小组", which sends the work into one of the user's group chats.
// Own adverts the server places among the works open their page.
//
// The adverts of the advert list ("hot_show") are fetched beside every first load and refresh,
// their contents loaded from their networks page by page, and each ready advert placed after
// every tenth work from the first advert's "place" on.
//
// Inline playback: a tap on a row's picture plays its work or video advert in the row on one
// reused HotPlayer; the video moves to a small floating window while its row is out of sight
// and back when the row returns, goes full screen by the player's button, and stops when the
// page disappears or the app goes to the background. On Wi-Fi the InMobi video advert nearest
// the middle of the screen starts by itself; its playback is reported to its trackers.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/ads/api/QMThirdPartyAdsLoader.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/routes/QMGroupsRoutes.h"

#include <memory>
#include <optional>
#include <vector>

class HotPlayer;
class QMAdvertisementModel;
class UIButton;
class UIGestureRecognizer;
class UIImageView;
class QMAdvertisementService;
class QMInmobiResponseModel;
class QMHomeShowRecommendModel;
class QMHomeHotDubbingTableViewCell;
class QMHotDubModel;
class QMLatestDubbingService;
class RefreshFooter;

struct QMHomeHotDubbingIds {
    static constexpr UIViewId<UITableView> list{"homeHotDubbing.tableView"};
};
class RefreshHeader;

class QMHomeHotDubbingViewController : public QMCommonViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public QMMyGroupsSelectViewControllerDelegate,
                                       public QMThirdPartyAdsLoaderDelegate {
public:
    enum RequestMode : unsigned long { kFirstLoad = 0, kRefresh = 1, kLoadMore = 2 };
    static constexpr long kRows = 10;
    ~QMHomeHotDubbingViewController() override;

    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMHotDubModel>> dataArray;
    std::vector<std::shared_ptr<Object>> renderDataArray;
    long gotCount = 0;
    long currentLevel = 0;
    std::shared_ptr<QMHomeShowRecommendModel> shareModel;
    std::shared_ptr<QMLatestDubbingService> dubbingService;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<UIView> shareView;   // the panel while it is open
    // Adverts of the list: nothing while they are fetched again.
    std::shared_ptr<QMAdvertisementService> advertService;
    std::optional<std::vector<std::shared_ptr<QMAdvertisementModel>>> advertLists;
    std::vector<std::shared_ptr<QMThirdPartyAdsLoader>> adsLoaderArray;   // one slot per advert index
    bool needQueryAdsDetailAfterGotAds = false;
    std::shared_ptr<QMInmobiResponseModel> inmobiModel;
    // Last reported quarter of the InMobi advert's playback: 0 none ... 4 complete.
    long videoAdUploadTrackProgress = 0;

    // Inline playback.
    std::shared_ptr<HotPlayer> htPlayer;                  // made on first play, reused, released when taken down
    std::optional<NSIndexPath> currentIndexPath;         // row playing (section 0)
    std::shared_ptr<UITableViewCell> currentCell;        // a work cell or an advert video cell
    std::shared_ptr<UIImageView> animationView;          // the spinner over the row's picture
    bool isSmallScreen = false;
    long lastRow = -1;

    void startPlayVideo(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void startPlayVideoWithIndex(NSInteger row);
    void stopCurrentCellPlay();
    void releaseWMPlayer();
    void toCell();
    void toSmallScreen();
    void toFullScreenWithInterfaceOrientation(long long orientation);
    void startAnimationView();
    void stopViewAnimaition();
    void videoDidBegin();
    void videoDidFinished();
    void closeTheVideo();
    void fullScreenBtnClick(const std::shared_ptr<UIButton>& button);
    void appDidEnterBackgroundNotification();
    // Takes the player and the spinner down at once (a new page arrived).
    void takeDownPlayerWithoutAnimation();
    // Reports the InMobi advert's playback stage for progress `p` (0 to 1), once per stage.
    void uploadVideoAdTrackProgress(double p);
    void uploadVideoAdTrackPlayStatus(long long status);
    // A plain GET of an advert tracking address; the outcome is only logged.
    static void uploadTrackWithUrlString(const std::string& urlString);
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    bool prefersStatusBarHidden() const override { return true; }

    void queryAdvertList();
    void loadAdsWithModels();
    void loadAdsToCurrentIndex();
    void queryAdsDetailWithModel(const std::shared_ptr<QMAdvertisementModel>& advert, std::size_t index);
    void makeRenderDataAndRefresh();
    // The rows with the ready adverts placed among the works.
    static std::vector<std::shared_ptr<Object>> mergedRows(const std::vector<std::shared_ptr<QMHotDubModel>>& works,
                                                           const std::vector<std::shared_ptr<QMAdvertisementModel>>& adverts);
    void showAdWebViewControllerWithTitle(const std::string& title, const std::string& urlString);
    void adsLoaderLoadSuccess(QMThirdPartyAdsLoader& loader, const std::shared_ptr<Object>& adsObject, unsigned long adsType,
                              const std::shared_ptr<Object>& adModel) override;
    void adsLoaderLoadFailure(QMThirdPartyAdsLoader& loader, const NSError& error, unsigned long adsType) override;

    // Stores the level for later requests; it does not reload.
    void setCurrentLevel(long level) { currentLevel = level; }
    // Restarts the list from its first page.
    void refrehData();
    void requestDataFromServer(unsigned long mode);
    void concernUser(const std::string& uid, const std::shared_ptr<QMHomeHotDubbingTableViewCell>& cell);
    // The rows on screen show their follow buttons as their works now stand (hidden for an
    // author followed, back for one no longer followed).
    void refreshVisibleFollowButtons();
    // A follow or unfollow made anywhere (a person page, another list): the user's works in
    // the list take the new state and the rows on screen show it.
    void followDidChange(const std::string& uid, bool following);
    void didClickShareTap(NSInteger row);
    void showGroupViewController();
    void groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController& picker,
                                                 const std::shared_ptr<QMHotGroupModel>& group) override;
    // The share texts of a work for a channel index (0 WeChat ... 4 QZone): (title, desc).
    static std::pair<std::string, std::string> shareTexts(const QMHomeShowRecommendModel& work, long index);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tv, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;

private:
    void endRefreshing();
    void observePlayer();
    void bindPlayTap(const std::shared_ptr<UIView>& backView, NSInteger row);
    void fadeOutAndRelease();
    std::vector<NSNotificationToken> playerTokens_;
    NSNotificationToken followToken_;
    std::string followingFromHere_;   // the author this page's own follow request is for
    long playGeneration_ = 0;   // counts plays, so a fade-out never takes down a later play
    void showSharePanel(const std::shared_ptr<class QMCommonShareContent>& content, bool withGroup,
                        const std::shared_ptr<QMHomeShowRecommendModel>& work);
};
