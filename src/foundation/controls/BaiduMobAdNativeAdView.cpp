#include "src/foundation/controls/BaiduMobAdNativeAdView.h"

#include "platform/sdk/ads/AdNetworks.h"
#include "platform/ui/UIImageView.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"

BaiduMobAdNativeAdView::BaiduMobAdNativeAdView(CGRect frame) { setFrame(frame); }

void BaiduMobAdNativeAdView::setMainImageView(const std::shared_ptr<UIImageView>& view) {
    if (mainImageView) mainImageView->removeFromSuperview();
    mainImageView = view;
    if (view) addSubview(view);
}

void BaiduMobAdNativeAdView::loadAndDisplayNativeAdWithObject(const std::shared_ptr<BaiduMobAdNativeAdObject>& adObject,
                                                              std::function<void()> completion) {
    object = adObject;
    if (!adObject || !mainImageView) {
        if (completion) completion();
        return;
    }
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(
        mainImageView, adObject->mainImageURLString, nullptr,
        [completion](const std::shared_ptr<UIImage>&, const std::optional<NSError>&, auto&&...) {
            if (completion) completion();
        });
}

void BaiduMobAdNativeAdView::trackImpression() {
    if (object) object->trackImpression(self<UIView>());
}
