#pragma once
// One slide of the home banner filled by an outside network: the advert picture with an advert
// mark, or the Baidu native advert view.
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>

class BaiduMobAdNativeAdObject;
class BaiduMobAdNativeAdView;
class UIImageView;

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
