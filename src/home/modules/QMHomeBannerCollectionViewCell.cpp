#include "src/home/modules/QMHomeBannerCollectionViewCell.h"

#include "platform/core/Json.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdvertisementService.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/home/modules/QMHomeBannerAdsSwipeViewCell.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMPagingSwipeView.h"
#include "src/foundation/screens/NSArray+Extension.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/home/api/QMHomeSectionModel.h"

namespace {
long bannerNetwork(const QMAdvertisementModel& advert) { return QMAdvertisementService::getThirdPartyType(advert.subType); }
bool bannerIsAdvert(const QMAdvertisementModel& advert) { return advert.mainType == "third_advert"; }
void bannerShowEvent(const char* network) { MobClick::event("home_banner_adver", {{"show", network}}); }
std::shared_ptr<QMHarmightResponseBannerModel> bannerHarmight(const std::shared_ptr<Object>& data) {
    auto reply = std::dynamic_pointer_cast<QMHarmightResponseModel>(data);
    return reply && reply->adsModel ? reply->adsModel->bannerModel : nullptr;
}
}  // namespace

// --- own slide ---

std::shared_ptr<QMHomeBannerImageSwipeViewCell> QMHomeBannerImageSwipeViewCell::create(CGSize size, CGSize picture) {
    auto slide = std::make_shared<QMHomeBannerImageSwipeViewCell>();
    slide->setFrame({0, 0, size.width, size.height});
    slide->imageSize = picture;
    slide->imageView = std::make_shared<UIImageView>(CGRect{0, 0, picture.width, picture.height});
    slide->imageView->contentMode = UIViewContentMode::ScaleAspectFill;
    slide->imageView->setClipsToBounds(true);
    slide->addSubview(slide->imageView);
    return slide;
}

void QMHomeBannerImageSwipeViewCell::setImageURL(const std::string& url) {
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(imageView, url, imageView->bounds().size);
}

void QMHomeBannerImageSwipeViewCell::zoomImageWithNewHeight(CGFloat height) {
    if (imageSize.height <= 0) return;
    const CGFloat w = imageSize.width;
    const CGFloat newWidth = w * height / imageSize.height;
    const CGFloat x = imageView->center().x - w / 2 - (newWidth - w) / 2;
    imageView->setFrame({x, 0, newWidth, height});
}

// --- banner ---

QMHomeBannerCollectionViewCell::~QMHomeBannerCollectionViewCell() = default;

void QMHomeBannerCollectionViewCell::loadLayout() {
    QMHomeBaseCollectionViewCell::loadLayout();
    auto content = contentView();
    bannerView = std::make_shared<UIView>();
    content->insertSubview(bannerView, 0);
    swipeView = std::make_shared<QMPagingSwipeView>(CGRectZero);
    bannerView->addSubview(swipeView);
    arcMaskImageView = std::make_shared<UIImageView>();
    arcMaskImageView->setHidden(true);
    bannerView->addSubview(arcMaskImageView);
    pageControl = std::make_shared<UIPageControl>();
    content->addSubview(pageControl);
    content->bringSubviewToFront(titleLabel);
}

void QMHomeBannerCollectionViewCell::awakeFromNib() {
    QMHomeBaseCollectionViewCell::awakeFromNib();
    iconImageView->setHidden(true);
    titleLabel->setTextColor(UIColor::whiteColor());
    setupView();
}

void QMHomeBannerCollectionViewCell::setupView() {
    auto css = QMStyleSheet::currentStyleSheet();
    swipeView->pagingEnabled = true;
    swipeView->wrapEnabled = true;
    auto me = self<QMHomeBannerCollectionViewCell>();
    swipeView->dataSource = std::static_pointer_cast<SwipeViewDataSource>(me);
    swipeView->delegate = std::static_pointer_cast<SwipeViewDelegate>(me);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(me, &QMHomeBannerCollectionViewCell::slideTapped);
    swipeView->addGestureRecognizer(tap);
    bannerPage = 0;
    pageControl->currentPageIndicatorTintColor = css->color_1;
    pageControl->pageIndicatorTintColor = css->colorOfLighterText;
    pageControl->setCurrentPage(0);
}

void QMHomeBannerCollectionViewCell::layoutCellViews() {
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    const CGSize before = swipeView->frame().size;
    bannerView->setFrame({0, 0, w, h});
    swipeView->setFrame(bannerView->bounds());
    // Slides made before the cell had its size are as small as the banner was then: make them
    // again at the banner's size.
    if (!(before == swipeView->frame().size) && !items.empty()) refreshSwipeView();
    arcMaskImageView->setFrame({0, h - 12, w, 12});
    pageControl->setFrame({w - 15 - pageControl->sizeForNumberOfPages(pageControl->numberOfPages()).width, h - 30,
                           pageControl->sizeForNumberOfPages(pageControl->numberOfPages()).width, 30});
    titleLabel->setFrame({12, h - 30, w * 0.6, 30});
    subtitleLabel->setFrame(CGRectZero);
    numLabel->setFrame(CGRectZero);
}

void QMHomeBannerCollectionViewCell::updateCellInfo(const std::shared_ptr<Object>& item) {
    auto section = std::dynamic_pointer_cast<QMHomeSectionModel>(item);
    if (!section) return;
    QMHomeBaseCollectionViewCell::updateCellInfo(item);
    items.clear();
    for (const auto& advert : section->sliders) {
        if (!advert) continue;
        if (bannerIsAdvert(*advert) && !advert->thirdPartyAdsObject) continue;   // not loaded: left out
        items.push_back(advert);
    }
    pageControl->setNumberOfPages(NSInteger(items.size()));
    pageControl->setCurrentPage(bannerPage);
    updateTitleForIndex(bannerPage);
    swipeView->setPagingAutoscrollDuration(items.size() >= 2 ? 3.0 : 0);
    refreshSwipeView();
    setNeedsLayout();
}

void QMHomeBannerCollectionViewCell::refreshSwipeView() { swipeView->reloadData(); }

void QMHomeBannerCollectionViewCell::updateTitleForIndex(long index) {
    const auto advert = NSArray_Extension::mr_objectAtIndex(items, index);
    if (!advert) return;
    if (!bannerIsAdvert(*advert)) {
        titleLabel->setText(advert->title);
        return;
    }
    switch (bannerNetwork(*advert)) {
        case 1:
            if (auto baidu = std::dynamic_pointer_cast<BaiduMobAdNativeAdObject>(advert->thirdPartyAdsObject))
                titleLabel->setText(baidu->title);
            break;
        case 2:
            if (auto gdt = std::dynamic_pointer_cast<GDTNativeAdData>(advert->thirdPartyAdsObject))
                titleLabel->setText(gdt->property("title"));
            break;
        case 3:
            if (auto banner = bannerHarmight(advert->thirdPartyAdsObject)) titleLabel->setText(banner->title);
            break;
        case 4:
            if (auto ifly = std::dynamic_pointer_cast<IFLYNativeAdData>(advert->thirdPartyAdsObject))
                titleLabel->setText(ifly->property("title"));
            break;
        default:
            break;
    }
}

NSInteger QMHomeBannerCollectionViewCell::numberOfItemsInSwipeView(SwipeView&) { return NSInteger(items.size()); }

std::shared_ptr<UIView> QMHomeBannerCollectionViewCell::swipeViewViewForItemAtIndex(SwipeView&, NSInteger index,
                                                                                   std::shared_ptr<UIView> reusing) {
    const auto advert = NSArray_Extension::mr_objectAtIndex(items, index);
    if (!advert) return nullptr;
    if (bannerIsAdvert(*advert)) return advertSlide(advert, std::move(reusing));
    auto slide = std::dynamic_pointer_cast<QMHomeBannerImageSwipeViewCell>(reusing);
    if (slide && !(slide->frame().size == swipeView->frame().size)) slide = nullptr;
    if (slide) slide->zoomImageWithNewHeight(bannerView->frame().size.height);
    else slide = QMHomeBannerImageSwipeViewCell::create(swipeView->frame().size, bannerView->frame().size);
    slide->setImageURL(advert->imageUrlString);
    return slide;
}

std::shared_ptr<UIView> QMHomeBannerCollectionViewCell::advertSlide(const std::shared_ptr<QMAdvertisementModel>& advert,
                                                                    std::shared_ptr<UIView> reusing) {
    auto slide = std::dynamic_pointer_cast<QMHomeBannerAdsSwipeViewCell>(reusing);
    if (slide && !(slide->frame().size == swipeView->frame().size)) slide = nullptr;
    if (slide) slide->zoomImageWithNewHeight(bannerView->frame().size.height);
    else slide = QMHomeBannerAdsSwipeViewCell::create(swipeView->frame().size, bannerView->frame().size);
    const long network = bannerNetwork(*advert);
    slide->setType(network);
    switch (network) {
        case 1: {
            // The network counts an impression once per advert item, as for the other networks;
            // the analytics show event follows every build of the slide.
            const bool firstShow = !advert->haveReported;
            slide->showBaiduBannerAdWithData(std::dynamic_pointer_cast<BaiduMobAdNativeAdObject>(advert->thirdPartyAdsObject),
                                             [] { bannerShowEvent("baidu"); }, firstShow);
            advert->haveReported = true;
            break;
        }
        case 2: {
            auto data = std::dynamic_pointer_cast<GDTNativeAdData>(advert->thirdPartyAdsObject);
            slide->setAdImageUrl(data ? data->property("img") : std::string());
            if (!advert->haveReported) {
                bannerShowEvent("tencent");
                if (auto gdt = std::dynamic_pointer_cast<GDTNativeAd>(advert->thirdPartyModel)) gdt->attachAd(data, slide);
                advert->haveReported = true;
            }
            break;
        }
        case 3: {
            auto banner = bannerHarmight(advert->thirdPartyAdsObject);
            slide->setAdImageUrl(banner ? banner->imageUrlString : std::string());
            if (!advert->haveReported) {
                bannerShowEvent("harmight");
                if (auto exchange = std::dynamic_pointer_cast<QMHarmightAds>(advert->thirdPartyModel)) exchange->reportAdsShow();
                advert->haveReported = true;
            }
            break;
        }
        case 4: {
            auto data = std::dynamic_pointer_cast<IFLYNativeAdData>(advert->thirdPartyAdsObject);
            slide->setAdImageUrl(data ? data->property("image") : std::string());
            if (!advert->haveReported) {
                bannerShowEvent("xunfei");
                auto ifly = std::dynamic_pointer_cast<IFLYNativeAd>(advert->thirdPartyModel);
                advert->haveReported = ifly && ifly->attachAd(data, swipeView);
            }
            break;
        }
        default:
            break;
    }
    return slide;
}

void QMHomeBannerCollectionViewCell::swipeViewCurrentItemIndexDidChange(SwipeView& view) {
    bannerPage = int(view.currentItemIndex());
    pageControl->setCurrentPage(bannerPage);
    updateTitleForIndex(bannerPage);
}

void QMHomeBannerCollectionViewCell::slideTapped() { didSelectItemAtIndex(swipeView->currentItemIndex()); }

void QMHomeBannerCollectionViewCell::didSelectItemAtIndex(long index) {
    // The banners come from a reply, which may have shown fewer since the page was turned.
    const auto advert = NSArray_Extension::mr_objectAtIndex(items, index);
    if (advert && cellSelectedBlock) cellSelectedBlock(self<QMHomeBaseCollectionViewCell>(), advert);
}
