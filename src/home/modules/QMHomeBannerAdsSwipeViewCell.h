#pragma once
// One slide of the home banner filled by an outside network: the advert picture with an advert
// mark, or the Baidu native advert view.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class BaiduMobAdNativeAdObject;
class BaiduMobAdNativeAdView;
class UIImageView;

struct QMBannerAdvertSlideIds {
    // What zooms as the banner is pulled: the picture, its mark and the network's advert.
    static constexpr UIViewId<UIView> container{"bannerAdvert.containerView"};
    static constexpr UIViewId<UIImageView> picture{"bannerAdvert.imageView"};
    // The "advert" mark at the right edge.
    static constexpr UIViewId<UIImageView> mark{"bannerAdvert.adsTagImageView"};
    static constexpr UIViewId<BaiduMobAdNativeAdView> baiduAdvert{"bannerAdvert.baiduAdView"};
};

class QMHomeBannerAdsSwipeViewCell : public UIView {
public:
    // The slide's size and the banner's (content) size.
    static std::shared_ptr<QMHomeBannerAdsSwipeViewCell> create(CGSize size, CGSize containerSize);

    long type() const { return type_; }
    // 1 shows the Baidu view and hides picture and mark; 2 to 4 show picture and mark and hide
    // the Baidu view; other codes are stored and change nothing visible.
    void setType(long type);
    const std::string& adImageUrl() const { return adImageUrl_; }
    void setAdImageUrl(const std::string& url);
    // Renders the Baidu advert, runs `completion` once it is drawn and, when asked, counts an
    // impression with the network.
    void showBaiduBannerAdWithData(const std::shared_ptr<BaiduMobAdNativeAdObject>& data, std::function<void()> completion,
                                   bool trackImpression = true);
    // Resizes the content to a new banner height, keeping its aspect ratio and horizontal centre.
    void zoomImageWithNewHeight(CGFloat height);
    void imageClickAction();

    CGSize containerSize;
    std::shared_ptr<UIView> containerView;
    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<UIImageView> adsTagImageView;
    std::shared_ptr<BaiduMobAdNativeAdView> baiduAdView;
    std::function<void()> imageTapBlock;

private:
    long type_ = 0;
    std::string adImageUrl_;
};
