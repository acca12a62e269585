#include "src/home/QMHomePageViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/WebImage.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdvertService.h"
#include "src/ads/api/QMAdvertisementService.h"
#include "src/ads/api/QMThirdPartyAdsLoader.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/home/api/QMHomeDataModel.h"
#include "src/home/api/QMHomeService.h"
#include "src/home/modules/QMHomeBannerCollectionViewCell.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/net/QMLoginUser.h"

#include <algorithm>

namespace {
constexpr const char* kHomeLoginDidChange = "QMUserLoginDidChangeNotification";
}

QMHomePageViewController::QMHomePageViewController() = default;

QMHomePageViewController::~QMHomePageViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void QMHomePageViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    automaticallyAdjustsScrollViewInsets = false;

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->minimumLineSpacing = 1;
    layout->minimumInteritemSpacing = 1;
    layout->sectionInset = {0, 0, 0, 0};
    collectionView = std::make_shared<UICollectionView>(view()->bounds(), layout);
    collectionView->accessibilityIdentifier = "homePage.collectionView";
    collectionView->setBackgroundColor(UIColor::whiteColor());
    collectionView->alwaysBounceVertical = true;
    QMHomeViewModel::registerViews(*collectionView);
    collectionView->setDataSourceAndDelegate(self<QMHomePageViewController>());
    view()->addSubview(collectionView);

    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& page) { page.queryData(true); }));
    UIScrollView_Refresh::setHeader(collectionView, refreshHeader);
    loadingView->clickButtonBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) { page.showLoadingQueryData(); });
    // A tap anywhere on the loading view retries as its button does.
    loadingView->setTapGestureEnabled(true);
    loadingView->tapViewBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) { page.showLoadingQueryData(); });

    talkMatchImageView = std::make_shared<UIImageView>();
    talkMatchImageView->accessibilityIdentifier = "homePage.talkMatchImageView";
    talkMatchImageView->setHidden(true);
    talkMatchImageView->userInteractionEnabled = false;
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMHomePageViewController>(), &QMHomePageViewController::clickTalkMatchImageTap);
    talkMatchImageView->addGestureRecognizer(tap);
    view()->addSubview(talkMatchImageView);

    topMaskImageView = std::make_shared<UIImageView>(UIImage::imageNamed("home_img_bannermask"));
    topMaskImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    topMaskImageView->setClipsToBounds(true);
    topMaskImageView->userInteractionEnabled = false;
    view()->addSubview(topMaskImageView);

    service = std::make_shared<QMHomeService>();
    viewModel = QMHomeViewModel::create(collectionView, {}, self<QMHomePageViewController>());
    viewModel->setHideMyAlbumGuideViewBlock(guarded(this, [](auto& page) { page.hideMyCourseGuideView(); }));

    queryData(false);
    checkUpdateVersion();

    activityService = std::make_shared<QMActivityService>();
    advertService = std::make_shared<QMAdvertService>();
    NSNotificationCenter::defaultCenter().addObserver(self<QMHomePageViewController>(), kHomeLoginDidChange,
                                                      [this](const NSNotification&) { showLoadingQueryData(); });
    // A work just published belongs in the page's latest works: the page asks again, quietly
    // (what it shows stays up should the request fail).
    NSNotificationCenter::defaultCenter().addObserver(self<QMHomePageViewController>(), "QMUserDubbingDidUploadSuccessNotification",
                                                      guarded(this, [](auto& page, const NSNotification&) { page.queryData(true); }));
}

void QMHomePageViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    // While the textbook guide shows, the list ends above the strip the guide sits in, so the
    // guide covers none of the list's courses or buttons; the list takes the whole page again
    // once the guide has gone.
    CGRect list = b;
    if (myCourseGuideImageView) list.size.height = std::max<CGFloat>(0, b.size.height - 2 * kMyCourseGuideCentreAboveBottom);
    collectionView->setFrame(list);
    talkMatchImageView->setFrame({b.size.width - 81, b.size.height - 20 - 81, 81, 81});
    topMaskImageView->setFrame({0, 0, b.size.width, 64});
    if (myCourseGuideImageView)
        myCourseGuideImageView->setCenter({UIScreen::mainScreen()->bounds().size.width / 2, b.size.height - kMyCourseGuideCentreAboveBottom});
}

void QMHomePageViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    if (!observingCommentTip_) {
        observingCommentTip_ = true;
        NSNotificationCenter::defaultCenter().addObserver(self<QMHomePageViewController>(), "kAppUseTimeCommentTipDidShowNotification",
                                                          [this](const NSNotification&) { showCommentAlert(); });
    }
    collectionView->reloadData();
}

void QMHomePageViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    showTabBar();
    showCommentAlert();
    advertService->dowloadHomeScreenAdvert(self<QMHomePageViewController>(), false);
    if (viewModel->numberOfSections() > 0) initGuideView();
    activityService->popActivityWithController(self<QMHomePageViewController>(), 10001, [](bool) {});
}

void QMHomePageViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (observingCommentTip_) {
        observingCommentTip_ = false;
        NSNotificationCenter::defaultCenter().removeObserver(this, "kAppUseTimeCommentTipDidShowNotification");
    }
}

void QMHomePageViewController::refrehData() { queryData(false); }

void QMHomePageViewController::didScrollView() {
    if (collectionView) scrollViewDidScroll(*collectionView);
}

void QMHomePageViewController::showLoadingQueryData() {
    loadingView->showAnimated(true, guarded(this, [](auto& page, bool) { page.queryData(false); }));
}

void QMHomePageViewController::queryData(bool refresh) {
    service->queryDataWithSuccessBlock(
        guarded(this, [refresh](auto& page, const QMReply<QMHomeDataModel>& reply) {
            page.handleReply(reply, refresh);
        }),
        guarded(this, [refresh](auto& page, const QMNetReply&) {
            page.refreshHeader->endRefreshing();
            if (refresh) return;
            if (page.viewModel->numberOfSections() == 0) page.loadingView->failed();
            else page.loadingView->hide();
        }));
}

void QMHomePageViewController::handleReply(const QMReply<QMHomeDataModel>& reply, bool refresh) {
    refreshHeader->endRefreshing();
    if (reply.ok()) {
        dataIsFromCache = reply.fromCache;
        const auto& home = reply.model;
        if (home) {
            currentLevel = home->currentLevel;
            viewModel->setCurrentLevel(home->currentLevel);
            if (auto d = delegate.lock()) d->homePageViewControllerDidChangeLevel(*this, home->currentLevel);
        }
        if (home && !home->lists.empty()) {
            sections = home->lists;
            loadingView->hide();
            parseHomeModuleData(sections);
        } else if (!refresh) {
            if (viewModel->numberOfSections() == 0) loadingView->emptyWithTitle(std::nullopt, std::nullopt);
            else loadingView->hide();
        }
    } else {
        loadingView->failedWithTitle(reply.msg);
    }
    dispatch_async(dispatch_get_main_queue(), guarded(this, [](auto& page) {
        page.collectionView->reloadData();
        dispatch_after(1.0, dispatch_get_main_queue(), guarded(&page, [](auto& later) {
            if (later.viewModel->numberOfSections() > 0) later.initGuideView();
        }));
    }));
}

bool QMHomePageViewController::talkMatchVisible(const Json& showType, bool isVIP) {
    if (isNull(showType)) return true;
    switch (integerValue(showType)) {
        case 0: return true;
        case 1: return isVIP;
        case 2: return !isVIP;
        default: return false;
    }
}

void QMHomePageViewController::parseHomeModuleData(const std::vector<std::shared_ptr<QMHomeSectionModel>>& lists) {
    static const std::vector<std::string> kSupported = {"slider", "channel", "best_show", "course", "album", "show",
                                                        "month_hot_course", "my_album", "pelmo", "ad"};
    std::vector<std::shared_ptr<QMHomeSectionModel>> kept;
    for (const auto& section : lists) {
        if (!section || std::find(kSupported.begin(), kSupported.end(), section->module) == kSupported.end()) continue;
        const std::string& m = section->module;
        if (m == "pelmo") {
            if (QMLoginUser::isUserType(5)) kept.push_back(section);
        } else if (m == "ad") {
            adHomeSectionModel = section;
            const Json& activity = section->activity;
            const std::string pic = stringValue(jsonAt(activity, "pic"));
            const bool show = talkMatchVisible(jsonAt(activity, "show_type"), QMLoginUser::VIPStatus().value_or(false)) &&
                              jsonAt(activity, "pic").is_string() && !pic.empty();
            talkMatchImageView->setHidden(!show);
            talkMatchImageView->userInteractionEnabled = show;
            if (show) UIImageView_WebCache::setImageWithURL(talkMatchImageView, pic);
        } else if (m == "slider") {
            if (section->sliders.empty()) continue;
            section->filtSliders();
            checkSliderAndLoadThirdPartyAds(section);
            kept.push_back(section);
        } else if (m == "channel") {
            if (section->channels.empty()) continue;
            section->filtChannels();
            kept.push_back(section);
        } else {
            kept.push_back(section);
        }
    }
    std::optional<NSIndexPath> textbook;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i]->module == "my_album") textbook = NSIndexPath::indexPathForItem(0, static_cast<NSInteger>(i));
    viewModel->setMyAlbumIndexPath(textbook);
    viewModel->setSectionModels(std::move(kept));
}

void QMHomePageViewController::checkSliderAndLoadThirdPartyAds(const std::shared_ptr<QMHomeSectionModel>& slider) {
    adsLoaderArray.assign(slider->sliders.size(), nullptr);
    for (std::size_t i = 0; i < slider->sliders.size(); ++i) {
        const auto& item = slider->sliders[i];
        if (!item || item->mainType != "third_advert") continue;
        const long network = QMAdvertisementService::getThirdPartyType(item->subType);
        auto loader = QMThirdPartyAdsLoader::create();
        loader->setController(self<QMHomePageViewController>());
        loader->setDelegate(self<QMHomePageViewController>());
        adsLoaderArray[i] = loader;
        if (network >= 1 && network <= 4 && !dataIsFromCache)
            loader->loadThirdPartyAdsWithType(static_cast<unsigned long>(network),
                                              QMThirdPartyAdsLoader::placementId("home_banner", static_cast<unsigned long>(network)));
    }
}

void QMHomePageViewController::adsLoaderLoadFailure(QMThirdPartyAdsLoader&, const NSError& error, unsigned long adsType) {
    Log::info("home banner advert of network %@ failed: %@", adsType, error.localizedDescription);
}

void QMHomePageViewController::adsLoaderLoadSuccess(QMThirdPartyAdsLoader& loaderRef, const std::shared_ptr<Object>& adObject,
                                                    unsigned long, const std::shared_ptr<Object>& adModel) {
    const Object* loader = &loaderRef;
    for (const auto& section : sections) {
        if (!section || section->module != "slider") continue;
        for (std::size_t i = 0; i < adsLoaderArray.size(); ++i) {
            if (adsLoaderArray[i].get() != loader) continue;
            if (i < section->sliders.size() && section->sliders[i]) {
                section->sliders[i]->thirdPartyAdsObject = adObject;
                section->sliders[i]->thirdPartyModel = adModel;
            }
            break;
        }
        break;
    }
    dispatch_async(dispatch_get_main_queue(), guarded(this, [](auto& page) {
        if (page.collectionView->numberOfSections() > 0) page.collectionView->reloadData();
    }));
}

void QMHomePageViewController::clickTalkMatchImageTap() {
    MobClick::event("start_suspension");
    const Json activity = adHomeSectionModel ? adHomeSectionModel->activity : Json();
    auto web = std::make_shared<QMCommonWebViewController>();
    web->hidesBottomBarWhenPushed = true;
    web->titleStr = "英语Tovimo";
    web->urlString = stringValue(jsonAt(activity, "url"));
    if (stringValue(jsonAt(activity, "is_share")) == "1") {
        web->needShare = true;
        web->shareTitle = stringValue(jsonAt(activity, "title"));
        web->shareUrl = stringValue(jsonAt(activity, "url"));
        web->shareMessage = stringValue(jsonAt(activity, "content"));
        web->shareImageUrl = stringValue(jsonAt(activity, "share_pic"));
    }
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

void QMHomePageViewController::pushScreen(const std::shared_ptr<UIViewController>& screen) {
    if (!screen) return;
    screen->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void QMHomePageViewController::popActivityViewControllerClosed(const std::shared_ptr<QMActivityLocalModel>& record) {
    activityService->setIsShowing(false);
    activityService->saveActivityLocalModel(record);
}

// --- collection view: every answer comes from the view model ---

void QMHomePageViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (auto d = delegate.lock()) d->homePageViewControllerDidScrollOffset(*this, scrollView.contentOffset());
}
