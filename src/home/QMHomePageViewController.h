#pragma once
// The home page, page 0 of the home tab: the server's modules (banners, channel entrances,
// works, courses, albums, the user's textbook, the brand zone) in one collection laid out by
// the home view model. It shows the cached page first and then the network page, keeps only the
// modules it can show, loads outside-network adverts into the banner (for the network page
// only), shows the floating activity picture of the "ad" module, refreshes on pull-down, and
// reports the user's level and its scroll offset to the container.
//
// Beside the list it checks the version (storing the server clock offset and the review switch),
// shows the textbook guide once, and asks once per version for a rating. A screen of this class
// or a subclass keeps the tab bar when a link or a push opens it.
#include "platform/ui/UICollectionView.h"
#include "src/activities/api/QMActivityService.h"
#include "src/ads/api/QMThirdPartyAdsLoader.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/home/modules/QMHomeCollectionSource.h"
#include "src/home/modules/QMHomeViewModel.h"
#include "src/net/QMEndpoint.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMHomeDataModel;
// The textbook guide's centre stands this far above the bottom of the page's view.
inline constexpr CGFloat kMyCourseGuideCentreAboveBottom = 44.5;

class QMHomePageViewController;
class QMHomeSectionModel;
class QMAdvertService;
class QMHomeService;
class QMHomeViewModel;
class RefreshHeader;
class UIImageView;

class QMHomePageViewControllerDelegate {
public:
    virtual ~QMHomePageViewControllerDelegate() = default;
    virtual void homePageViewControllerDidChangeLevel(QMHomePageViewController& page, long level) { (void)page, (void)level; }
    virtual void homePageViewControllerDidScrollOffset(QMHomePageViewController& page, CGPoint offset) {
        (void)page, (void)offset;
    }
};

class QMHomePageViewController : public QMCommonViewController,
                                 public QMHomeViewModelHost,
                                 public QMHomeCollectionSource,
                                 public QMPopActivityViewControllerDelegate,
                                 public QMThirdPartyAdsLoaderDelegate {
public:
    QMHomePageViewController();
    ~QMHomePageViewController() override;

    std::weak_ptr<QMHomePageViewControllerDelegate> delegate;
    std::shared_ptr<QMHomeViewModel> viewModel;
    std::shared_ptr<QMHomeService> service;
    std::shared_ptr<QMActivityService> activityService;
    std::shared_ptr<QMAdvertService> advertService;
    long currentLevel = 0;
    std::vector<std::shared_ptr<QMHomeSectionModel>> sections;   // the reply's modules before filtering
    std::shared_ptr<QMHomeSectionModel> adHomeSectionModel;       // the last "ad" module
    std::vector<std::shared_ptr<Object>> adsLoaderArray;          // per banner item: its loader or nothing
    bool dataIsFromCache = false;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<UIImageView> myCourseGuideImageView;          // the textbook guide while shown

    void setDelegate(const std::shared_ptr<QMHomePageViewControllerDelegate>& d) { delegate = d; }
    void setCurrentLevel(long level) { currentLevel = level; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }

    // Reloads the page (the container and the view model call it).
    void refrehData() override;
    // Reports the current offset again as if the list had scrolled.
    void didScrollView();
    void queryData(bool refresh);
    void showLoadingQueryData();
    void parseHomeModuleData(const std::vector<std::shared_ptr<QMHomeSectionModel>>& lists);
    void checkSliderAndLoadThirdPartyAds(const std::shared_ptr<QMHomeSectionModel>& slider);
    // A network advert arrived for the banner item of `loader`; the first banner section takes it.
    void adsLoaderLoadSuccess(QMThirdPartyAdsLoader& loader, const std::shared_ptr<Object>& adsObject, unsigned long adsType,
                              const std::shared_ptr<Object>& adModel) override;
    void adsLoaderLoadFailure(QMThirdPartyAdsLoader& loader, const NSError& error, unsigned long adsType) override;
    void clickTalkMatchImageTap();
    // Whether the floating picture shows for a "show_type", given the member flag.
    static bool talkMatchVisible(const Json& showType, bool isVIP);

    // --- version check, textbook guide, rating prompt ---
    void checkUpdateVersion();
    void showCommentAlert();
    void initGuideView();
    void showMyCourseGuideView();
    void onTapMyCourseGuideView();
    void hideMyCourseGuideView();
    // The App Store page was opened (the update and rating alerts); the address is a setting.
    void openAppStorePage();

    // --- collection view ---
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    QMHomeViewModel& homeViewModel() const override { return *viewModel; }

    void popActivityViewControllerClosed(const std::shared_ptr<QMActivityLocalModel>& record) override;

private:
    // The views, identified as "homePage.<name>" where tests reach them.
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UIImageView> talkMatchImageView;   // the floating activity picture
    std::shared_ptr<UIImageView> topMaskImageView;

    void handleReply(const QMReply<QMHomeDataModel>& reply, bool refresh);
    void pushScreen(const std::shared_ptr<UIViewController>& screen);
    bool observingCommentTip_ = false;
};
