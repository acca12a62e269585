#include "src/home/QMHomeMainViewController.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Plist.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/home/hot/QMHomeHotDubbingViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetKeys.h"
#include "src/profile/api/QMPersonCenterService.h"
#include "src/foundation/routes/QMRanksRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMSearchRoutes.h"

#include <algorithm>

namespace {

constexpr const char* kMainLoginDidSuccess = "QMUserLoginDidSuccessNotification";
constexpr const char* kMainDefaultInviteText = "你有一个VIP资格未领取，任意配音并发布一篇作品可自动获取！赶紧去配音吧！";

std::string mainInviteKey() { return QMLoginUser::userID().value_or("") + "_invite_success_key"; }

std::string mainWithoutShi(std::string name) {
    const std::string shi = "市";
    for (auto at = name.find(shi); at != std::string::npos; at = name.find(shi)) name.erase(at, shi.size());
    return name;
}

// The following feed's page where nobody registered the feed: a blank screen.
class BlankFollowingFeed final : public QMFollowingFeedPage {
public:
    std::shared_ptr<UIViewController> screen() const override { return screen_; }
    void refresh() override {}

private:
    std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
};

}  // namespace

QMHomeMainViewController::QMHomeMainViewController() = default;

QMHomeMainViewController::~QMHomeMainViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void QMHomeMainViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    edgesForExtendedLayout = UIRectEdgeTop | UIRectEdgeLeft | UIRectEdgeRight;
    automaticallyAdjustsScrollViewInsets = false;

    homePageViewController = std::make_shared<QMHomePageViewController>();
    homePageViewController->setDelegate(self<QMHomeMainViewController>());
    hotDubbingViewController = std::make_shared<QMHomeHotDubbingViewController>();
    concernViewController = QMRouter::to<QMRanksRoutes>()->followingFeed(guarded(this, [](auto& main) {
        QMLoginManager::sharedManager().showLoginViewSinceController(main.template self<QMHomeMainViewController>());
    }));
    if (!concernViewController) concernViewController = std::make_shared<BlankFollowingFeed>();
    lbsService = std::make_shared<QMLBSService>();

    // The pager fills the view; the tab control is the bar's title view.
    pageViewController = std::make_shared<PagingContainerViewController>();
    pageViewController->dataSource = self<QMHomeMainViewController>();
    pageViewController->delegate = self<QMHomeMainViewController>();
    pageViewController->setSwipeEnabled(true);
    addChildViewController(pageViewController);
    pageViewController->view()->setFrame(view()->bounds());
    pageViewController->view()->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    view()->addSubview(pageViewController->view());
    pageViewController->didMoveToParentViewController(self<QMHomeMainViewController>());

    const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
    tabControlView = QMCMTabControlView::createWithSectionTitles({"配音", "热门", "关注"}, {75, 0, W - 150, 44});
    tabControlView->setHorizonEgdeSpace(5);
    tabControlView->setTopSeperatorHidden(true);
    tabControlView->setBottomSeperatorHidden(true);
    auto& control = *tabControlView->tabControl;
    control.selectionStyle = SegmentedControlSelectionStyle::TextWidthStripe;
    control.segmentWidthStyle = SegmentedControlSegmentWidthStyle::Fixed;
    control.selectionIndicatorEdgeInsets = {0, 6, 0, 13};
    control.setBackgroundColor(UIColor::clearColor());
    tabControlView->setBackgroundColor(UIColor::clearColor());
    control.setSelectedSegmentIndex(0);
    tabControlView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& main, NSInteger index, NSInteger) { main.tabTapped(index); });
    navigationItem()->setTitleView(tabControlView);

    searchButton = std::make_shared<UIButton>(CGRect{0, 0, 44, 26});
    searchButton->setImage(UIImage::imageNamed("home_btn_search"));
    searchButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    searchButton->tag = 1001;
    searchButton->addAction(guarded(this, [](auto& main) { main.onSearchButton(); }), UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(searchButton));
    menuButton = std::make_shared<UIButton>(CGRect{0, 0, 44, 26});
    menuButton->setImage(UIImage::imageNamed("home_icon_screen"));
    menuButton->addAction(guarded(this, [](auto& main) { main.onLeftMenuButton(); }), UIControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItems({UIBarButtonItem::fixedSpace(-15), std::make_shared<UIBarButtonItem>(menuButton)});

    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(self<QMHomeMainViewController>(), kNoticeTagLaunchingAdsPressed,
                       [this](const NSNotification& note) { toAdsPage(note.userInfo()); });
    center.addObserver(self<QMHomeMainViewController>(), kMainLoginDidSuccess, [this](const NSNotification&) { loginSuccessAction(); });

    if (QMLoginManager::sharedManager().hasLogin()) QMLoginManager::sharedManager().refreshVIPStatus();
    startCityLookup();
    if (boolValue(NSUserDefaults::standardUserDefaults()->objectForKey(mainInviteKey()))) needShowInvite = true;
    else loginSuccessAction();
}

NSInteger QMHomeMainViewController::selectedIndex() const { return pageViewController ? pageViewController->currentIndex() : 0; }

UIStatusBarStyle QMHomeMainViewController::preferredStatusBarStyle() const {
    return selectedIndex() == 0 ? UIStatusBarStyle::LightContent : UIStatusBarStyle::Default;
}

void QMHomeMainViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    UIApplication::sharedApplication().setStatusBarStyle(preferredStatusBarStyle());
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    if (selectedIndex() == 0) homePageViewController->didScrollView();
}

void QMHomeMainViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    appeared_ = true;
    showFilterGuideIfDue();
    showInviteNoticeIfPending();
}

void QMHomeMainViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    appeared_ = false;
    removeFilterGuideView();
    resetBarOverlay();
}

// --- pages ---

void QMHomeMainViewController::tabTapped(NSInteger index) {
    static const char* const kEvents[] = {"home_dubbing", "home_hot_dubbing", "home_my_follow"};
    if (index >= 0 && index < 3) MobClick::event(kEvents[index]);
    pageViewController->setCurrentIndex(index, true);
}

void QMHomeMainViewController::changedFromIndex(long index) {
    if (!tabControlView) return;
    pageViewController->setCurrentIndex(index == 0 || index == 1 ? index : 2, false);
    if (index == 1) hotDubbingViewController->refrehData();
    else if (index == 0) homePageViewController->refrehData();
    else concernViewController->refresh();
}

NSInteger QMHomeMainViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) { return 3; }

std::shared_ptr<UIViewController> QMHomeMainViewController::pagingContainerViewControllerAtIndex(PagingContainerViewController&,
                                                                                                 NSInteger index) {
    if (index == 1) return hotDubbingViewController;
    if (index == 0) return homePageViewController;
    return concernViewController->screen();
}

void QMHomeMainViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index, NSInteger) {
    tabControlView->setTabControlViewSelectedIndex(index);
    didChangeSelectedIndex(index);
}

void QMHomeMainViewController::homePageViewControllerDidChangeLevel(QMHomePageViewController&, long level) {
    hotDubbingViewController->setCurrentLevel(level);
}

void QMHomeMainViewController::homePageViewControllerDidScrollOffset(QMHomePageViewController&, CGPoint offset) {
    scrollviewDidScrollOffset(offset.y);
}

void QMHomeMainViewController::filterViewControllerDidChangeSetting(QMHomeFilterViewController&) {
    homePageViewController->refrehData();
}

void QMHomeMainViewController::pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
    if (!screen) return;
    screen->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(screen, animated);
}

// --- bar ---

// The bar's own background gives way to a white overlay of the given alpha; reset brings the
// bar's own background back.
void QMHomeMainViewController::setBarOverlayAlpha(CGFloat alpha) { barOverlay_.setAlpha(navigationController().get(), alpha); }

void QMHomeMainViewController::resetBarOverlay() { barOverlay_.reset(navigationController().get()); }

CGFloat QMHomeMainViewController::barAlphaForOffset(CGFloat y) {
    if (y <= 40) return 0;
    return std::min<CGFloat>(1, 1 - (104 - y) / 64);
}

void QMHomeMainViewController::scrollviewDidScrollOffset(CGFloat y) {
    setBarOverlayAlpha(barAlphaForOffset(y));
    setNavgationControlWhite(y < 40);
}

void QMHomeMainViewController::setNavgationControlWhite(bool white) {
    controlsWhite_ = white;
    auto css = QMStyleSheet::currentStyleSheet();
    auto nav = navigationController();
    UIApplication::sharedApplication().setStatusBarStyle(white ? UIStatusBarStyle::LightContent : UIStatusBarStyle::Default);
    if (nav) nav->navigationBar()->shadowImage = white ? std::make_shared<UIImage>() : nullptr;
    searchButton->setImage(UIImage::imageNamed(white ? "home_icon_searchwhite" : "home_btn_search"));
    menuButton->setImage(UIImage::imageNamed(white ? "home_icon_screenwhite" : "home_icon_screen"));
    auto& control = *tabControlView->tabControl;
    const UIColor text = white ? UIColor::whiteColor() : css->color_5;
    const UIColor selected = white ? UIColor::whiteColor() : css->color_1;
    control.selectionIndicatorColor = selected;
    control.titleTextAttributes.font = css->fontOfH1;
    control.titleTextAttributes.foregroundColor = text;
    control.selectedTitleTextAttributes.font = css->fontOfBoldH1;
    control.selectedTitleTextAttributes.foregroundColor = selected;
    control.setNeedsDisplay();
    if (nav) nav->navigationBar()->setNeedsDisplay();
}

void QMHomeMainViewController::didChangeSelectedIndex(NSInteger index) {
    auto nav = navigationController();
    if (index == 1 || index == 2) {
        // The guide leaves with the course page (its key stays unset) and comes back with it.
        removeFilterGuideView();
        UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::Default);
        setBarOverlayAlpha(1);
        setNavgationControlWhite(false);
        return;
    }
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::LightContent);
    if (!filterGuideView) showFilterGuideIfDue();
    homePageViewController->didScrollView();
    if (nav) nav->navigationBar()->shadowImage = std::make_shared<UIImage>();
}

// --- buttons ---

void QMHomeMainViewController::onSearchButton() {
    MobClick::event("home_search");
    auto search = QMRouter::to<QMSearchRoutes>()->search();
    if (!search) return;
    search->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(search, false);
}

void QMHomeMainViewController::onLeftMenuButton() { showHomeFilterViewController(); }

void QMHomeMainViewController::showHomeFilterViewController() {
    auto filter = std::make_shared<QMHomeFilterViewController>();
    filter->setTitle("筛选");
    filter->setDelegate(self<QMHomeMainViewController>());
    if (auto stack = QMRouter::to<QMAppRoutes>()->navigationStack(filter)) presentViewController(stack, true);
}

void QMHomeMainViewController::showFilterGuideIfDue() {
    if (!appeared_ || selectedIndex() != 0) return;
    if (!NSUserDefaults::standardUserDefaults()->boolForKey(kFirstInstallHomePageGuideFilterButtonKey)) showFilterGuideView();
}

void QMHomeMainViewController::showFilterGuideView() {
    removeFilterGuideView();
    auto window = UIApplication::sharedApplication().keyWindow();
    if (!window) return;
    filterGuideImageView = std::make_shared<UIImageView>(UIImage::imageNamed("prompt_img_screen"));
    filterGuideImageView->setFrame({4, 62, 189, 76});
    filterGuideImageView->userInteractionEnabled = true;
    filterGuideView = std::make_shared<UIView>(CGRect{10, 28, 35, 28});
    filterGuideView->setBackgroundColor(UIColor::clearColor());
    filterGuideView->setClipsToBounds(true);
    filterGuideView->layer().borderWidth = 1;
    filterGuideView->layer().borderColor = UIColor_Hex::colorWithHexString("95E194");
    auto inner = std::make_shared<UIView>(CGRect{2, 2, 35 - 4, 28 - 4});
    inner->setBackgroundColor(UIColor::clearColor());
    inner->setClipsToBounds(true);
    inner->layer().borderWidth = 1;
    inner->layer().borderColor = QMStyleSheet::currentStyleSheet()->color_1;
    inner->userInteractionEnabled = false;
    filterGuideView->addSubview(inner);
    for (const auto& target : {filterGuideView, std::static_pointer_cast<UIView>(filterGuideImageView)}) {
        auto tap = std::make_shared<UITapGestureRecognizer>();
        tap->addTarget(self<QMHomeMainViewController>(), &QMHomeMainViewController::onTapFilterGuide);
        target->addGestureRecognizer(tap);
    }
    window->addSubview(filterGuideImageView);
    window->addSubview(filterGuideView);
}

void QMHomeMainViewController::removeFilterGuideView() {
    if (filterGuideView) filterGuideView->removeFromSuperview();
    if (filterGuideImageView) filterGuideImageView->removeFromSuperview();
    filterGuideView = nullptr;
    filterGuideImageView = nullptr;
}

void QMHomeMainViewController::onTapFilterGuide() {
    removeFilterGuideView();
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, kFirstInstallHomePageGuideFilterButtonKey);
    defaults->synchronize();
    showHomeFilterViewController();
}

// --- city ---

void QMHomeMainViewController::startCityLookup() {
    lbsService->latitudeLongtitudeBlock = [](double latitude, double longitude) {
        QMLoginManager::sharedManager().setLatitude(latitude);
        QMLoginManager::sharedManager().setLongtitude(longitude);
    };
    lbsService->appleCountryCity(guarded(this, [](auto& main, const std::string&, const std::optional<std::string>& city) {
                                     if (city) main.getLocationProvinces(mainWithoutShi(*city));
                                 }),
                                 [] {});
}

bool QMHomeMainViewController::isSpecialCitys(const std::string& province) {
    return province == "北京" || province == "上海" || province == "天津" || province == "重庆";
}

std::optional<std::string> QMHomeMainViewController::areaIDForCity(const std::string& cityName) {
    auto path = NSBundle::mainBundle()->pathForResource("ProvincesAndCities", "plist");
    auto provinces = path ? Plist::readFile(*path) : std::nullopt;
    if (!provinces || !provinces->is_array()) return std::nullopt;
    for (const auto& province : *provinces) {
        const std::string state = stringValue(jsonAt(province, "State"));
        if (isSpecialCitys(state)) {
            if (state == cityName) return stringValue(jsonAt(province, "cityId"));
            continue;
        }
        const Json& cities = jsonAt(province, "Cities");
        if (!cities.is_array()) continue;
        for (const auto& city : cities)
            if (stringValue(jsonAt(city, "city")) == cityName) return stringValue(jsonAt(city, "cityId"));
    }
    return std::nullopt;
}

void QMHomeMainViewController::getLocationProvinces(const std::string& cityName) {
    auto area = areaIDForCity(cityName);
    if (!area) return;
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(*area, kQMUserLocationCityAreaIDKey);
    defaults->synchronize();
}

// --- launch advert, invitation ---

void QMHomeMainViewController::toAdsPage(const Json& info) {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = stringValue(jsonAt(info, "title"));
    if (!isNull(jsonAt(info, "url_string"))) web->urlString = stringValue(jsonAt(info, "url_string"));
    else web->htmlString = stringValue(jsonAt(info, "html"));
    if (!isNull(jsonAt(info, "need_share"))) {
        web->needShare = true;
        web->shareTitle = stringValue(jsonAt(info, "title"));
        web->shareMessage = stringValue(jsonAt(info, "share_content"));
        web->shareImageUrl = stringValue(jsonAt(info, "share_img"));
    } else {
        web->needShare = false;
    }
    pushViewController(web, true);
}

void QMHomeMainViewController::loginSuccessAction() {
    QMPersonCenterService::getInviteInfoWithSuccess(
        guarded(this, [](auto& main, const QMReply<QMRawData>& reply) {
            const Json& invite = reply.json();
            if (!reply.ok() || integerValue(jsonAt(invite, "if_remind")) != 1) return;
            main.needShowInvite = true;
            auto defaults = NSUserDefaults::standardUserDefaults();
            defaults->setObject(1, mainInviteKey());
            defaults->setObject(jsonAt(invite, "message"), kInviteSuccessMessageKey);
            defaults->synchronize();
        }),
        nullptr);
}

void QMHomeMainViewController::showInviteNoticeIfPending() {
    if (!needShowInvite) return;
    needShowInvite = false;
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(0, mainInviteKey());
    defaults->synchronize();
    const auto stored = defaults->stringForKey(kInviteSuccessMessageKey);
    auto alert = UIAlertController::alertControllerWithTitle(stored && !stored->empty() ? *stored : kMainDefaultInviteText,
                                                             std::nullopt, UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("知道了", UIAlertActionStyle::Default, nullptr));
    presentViewController(alert, true);
}
