#include "src/home/modules/QMHomeBannerAdsSwipeViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "src/foundation/controls/BaiduMobAdNativeAdView.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"

std::shared_ptr<QMHomeBannerAdsSwipeViewCell> QMHomeBannerAdsSwipeViewCell::create(CGSize size, CGSize content) {
    auto slide = std::make_shared<QMHomeBannerAdsSwipeViewCell>();
    slide->setFrame({0, 0, size.width, size.height});
    slide->containerSize = content;
    const CGRect fill{0, 0, content.width, content.height};
    slide->containerView = std::make_shared<UIView>();
    slide->containerView->setFrame(fill);
    markView(*slide->containerView, QMBannerAdvertSlideIds::container);
    slide->imageView = std::make_shared<UIImageView>(fill);
    slide->imageView->contentMode = UIViewContentMode::ScaleAspectFit;
    markView(*slide->imageView, QMBannerAdvertSlideIds::picture);
    slide->containerView->addSubview(slide->imageView);
    slide->adsTagImageView = std::make_shared<UIImageView>(CGRect{content.width - 48, 0, 18, 36});
    slide->adsTagImageView->setImage(UIImage::imageNamed("home_img_marketing"));
    markView(*slide->adsTagImageView, QMBannerAdvertSlideIds::mark);
    slide->containerView->addSubview(slide->adsTagImageView);
    slide->baiduAdView = std::make_shared<BaiduMobAdNativeAdView>(fill);
    slide->baiduAdView->setMainImageView(std::make_shared<UIImageView>(fill));
    markView(*slide->baiduAdView, QMBannerAdvertSlideIds::baiduAdvert);
    slide->containerView->addSubview(slide->baiduAdView);
    slide->addSubview(slide->containerView);
    return slide;
}

void QMHomeBannerAdsSwipeViewCell::setType(long type) {
    type_ = type;
    if (type == 1) {
        baiduAdView->setHidden(false);
        imageView->setHidden(true);
        adsTagImageView->setHidden(true);
    } else if (type >= 2 && type <= 4) {
        baiduAdView->setHidden(true);
        imageView->setHidden(false);
        adsTagImageView->setHidden(false);
    }
}

void QMHomeBannerAdsSwipeViewCell::setAdImageUrl(const std::string& url) {
    adImageUrl_ = url;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(imageView, url, nullptr, {});
}

void QMHomeBannerAdsSwipeViewCell::showBaiduBannerAdWithData(const std::shared_ptr<BaiduMobAdNativeAdObject>& data,
                                                             std::function<void()> completion, bool trackImpression) {
    baiduAdView->loadAndDisplayNativeAdWithObject(data, std::move(completion));
    if (trackImpression) baiduAdView->trackImpression();
}

void QMHomeBannerAdsSwipeViewCell::zoomImageWithNewHeight(CGFloat height) {
    if (containerSize.height <= 0) return;
    const CGFloat newWidth = containerSize.width * height / containerSize.height;
    const CGFloat centreX = containerView->center().x;
    containerView->setFrame({centreX - newWidth / 2, 0, newWidth, height});
    imageView->setFrame({0, 0, newWidth, height});
    baiduAdView->setFrame({0, 0, newWidth, height});
    if (baiduAdView->mainImageView) baiduAdView->mainImageView->setFrame({0, 0, newWidth, height});
}

void QMHomeBannerAdsSwipeViewCell::imageClickAction() {
    if (imageTapBlock) imageTapBlock();
}
