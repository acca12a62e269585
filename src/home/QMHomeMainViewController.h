#pragma once
// The first tab's root ("首页"): a pager of three pages (0 the home page of modules, 1 the hot
// list, 2 the following feed) under a three-title tab control in the navigation bar, with the
// search button on the right and the filter button on the left. The bar turns from clear with
// white controls to white with dark controls as the home page scrolls. Besides it stores the
// device's city as the area id of the requests, opens a tapped launch advert, shows a pending
// invitation notice once, and points at the filter button until the user taps the guide.
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/screens/QMBarOverlay.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/home/QMHomePageViewController.h"
#include "src/home/filter/QMHomeFilterViewController.h"
#include "src/foundation/routes/QMRanksRoutes.h"

#include <memory>
#include <optional>
#include <string>

class QMCMTabControlView;
class QMHomeHotDubbingViewController;
class QMLBSService;
class UIButton;

inline constexpr const char* kFirstInstallHomePageGuideFilterButtonKey = "kFirstInstallHomePageGuideFilterButton";
inline constexpr const char* kInviteSuccessMessageKey = "kInviteSuccessMessage";
inline constexpr const char* kNoticeTagLaunchingAdsPressed = "Notice_Tag_LaunchingAdsPressed";

class QMHomeMainViewController : public QMCommonViewController,
                                 public PagingContainerDataSource,
                                 public PagingContainerDelegate,
                                 public QMHomePageViewControllerDelegate,
                                 public QMHomeFilterViewControllerDelegate {
public:
    QMHomeMainViewController();
    ~QMHomeMainViewController() override;

    std::shared_ptr<QMCMTabControlView> tabControlView;
    std::shared_ptr<PagingContainerViewController> pageViewController;
    std::shared_ptr<UIButton> searchButton, menuButton;
    std::shared_ptr<QMHomePageViewController> homePageViewController;
    std::shared_ptr<QMHomeHotDubbingViewController> hotDubbingViewController;
    std::shared_ptr<QMFollowingFeedPage> concernViewController;
    std::shared_ptr<UIView> filterGuideView;
    std::shared_ptr<UIImageView> filterGuideImageView;
    bool appeared_ = false;   // between did appear and will disappear
    std::shared_ptr<QMLBSService> lbsService;
    bool needShowInvite = false;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    UIStatusBarStyle preferredStatusBarStyle() const override;

    // Back to home: shows page `index` (0 the home page, 1 the hot list, any other the feed)
    // without animation and reloads it.
    void changedFromIndex(long index);
    NSInteger selectedIndex() const;

    // Bar colours by the home page's offset.
    void scrollviewDidScrollOffset(CGFloat offsetY);
    void setNavgationControlWhite(bool white);
    void setBarOverlayAlpha(CGFloat alpha);
    void resetBarOverlay();
    void didChangeSelectedIndex(NSInteger index);
    // The alpha of the white bar for an offset: 0 up to 40, 1 from 104.
    static CGFloat barAlphaForOffset(CGFloat offsetY);

    void onSearchButton();
    void onLeftMenuButton();
    void showHomeFilterViewController();
    void showFilterGuideView();
    void removeFilterGuideView();
    // The filter guide while it is due: shown over the course page (配音) only, where the
    // courses it offers to filter are; the hot and follow pages' first rows stay uncovered.
    void showFilterGuideIfDue();
    void onTapFilterGuide();

    // The city lookup's last step: the area id of a city name (without "市"), if listed.
    static std::optional<std::string> areaIDForCity(const std::string& cityName);
    void getLocationProvinces(const std::string& cityName);
    static bool isSpecialCitys(const std::string& province);
    // The launch advert's page.
    void toAdsPage(const Json& userInfo);
    // Asks whether an invitation notice is due.
    void loginSuccessAction();

    void pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);

    // --- pager ---
    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container,
                                                                           NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index, NSInteger previous) override;

    // --- pages ---
    void homePageViewControllerDidChangeLevel(QMHomePageViewController& page, long level) override;
    void homePageViewControllerDidScrollOffset(QMHomePageViewController& page, CGPoint offset) override;
    void filterViewControllerDidChangeSetting(QMHomeFilterViewController& filter) override;

private:
    void startCityLookup();
    void showInviteNoticeIfPending();
    void tabTapped(NSInteger index);
    bool controlsWhite_ = true;
    QMBarOverlay barOverlay_;
};
