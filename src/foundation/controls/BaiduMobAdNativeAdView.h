#pragma once
// The view that renders one Baidu native advert: its main picture fills the view. The
// network's kit draws the advert and counts its impressions through the advert object.
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class BaiduMobAdNativeAdObject;
class UIImageView;

class BaiduMobAdNativeAdView : public UIView {
public:
    explicit BaiduMobAdNativeAdView(CGRect frame);
    std::shared_ptr<UIImageView> mainImageView;
    std::shared_ptr<BaiduMobAdNativeAdObject> object;

    void setMainImageView(const std::shared_ptr<UIImageView>& view);
    // Shows the advert's main picture and runs `completion` once it is drawn (or failed).
    void loadAndDisplayNativeAdWithObject(const std::shared_ptr<BaiduMobAdNativeAdObject>& adObject,
                                          std::function<void()> completion);
    // Counts an impression of the advert shown, with the network.
    void trackImpression();
};
