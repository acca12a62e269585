#include "src/ads/QMConcernAdsTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/ads/QMAdvertisementModel.h"
#include "src/ads/QMAdvertisementService.h"
#include "src/ads/QMHarmightAds.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"

namespace {
void concernAdsShowEvent(const char* network) { MobClick::event("home_attention_adver", {{"show", network}}); }
}  // namespace

std::shared_ptr<QMConcernAdsTableViewCell> QMConcernAdsTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMConcernAdsTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->setUp();
    return cell;
}

void QMConcernAdsTableViewCell::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    separatorInset = {0, 0, 0, 0};
    auto content = contentView();
    iconImageView = std::make_shared<UIImageView>(CGRect{15, 15, 40, 40});
    iconImageView->layer().cornerRadius = 20;
    iconImageView->layer().setMasksToBounds(true);
    iconImageView->setBackgroundColor(css->color_8);
    content->addSubview(iconImageView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    content->addSubview(titleLabel);
    tagLabel = std::make_shared<UILabel>();
    tagLabel->setFont(css->fontOfH4);
    tagLabel->setTextColor(css->color_5);
    tagLabel->setText("广告");
    content->addSubview(tagLabel);
    adsImageView = std::make_shared<UIImageView>();
    adsImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    adsImageView->layer().setMasksToBounds(true);
    content->addSubview(adsImageView);
}

void QMConcernAdsTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    titleLabel->setFrame({70, 15, w - 85, 20});
    tagLabel->setFrame({70, 37, 60, 16});
    adsImageView->setFrame({70, 58, w - 85, (w - 85) * 34 / 64});
}

void QMConcernAdsTableViewCell::updateCellWithThirdPartyAdsModel(const std::shared_ptr<QMAdvertisementModel>& advert) {
    model_ = advert;
    if (!advert) return;
    std::string title = advert->title, picture = advert->imageUrlString;
    if (advert->mainType == "third_advert") {
        const auto& adsObject = advert->thirdPartyAdsObject;
        const auto& networkObject = advert->thirdPartyModel;
        switch (QMAdvertisementService::getThirdPartyType(advert->subType)) {
            case 1:
                if (auto object = std::dynamic_pointer_cast<BaiduMobAdNativeAdObject>(adsObject)) {
                    title = object->title;
                    picture = object->mainImageURLString;
                    object->trackImpression(self<UIView>());
                }
                concernAdsShowEvent("baidu");
                break;
            case 2: {
                auto data = std::dynamic_pointer_cast<GDTNativeAdData>(adsObject);
                if (data) title = data->property("title"), picture = data->property("img");
                if (auto gdt = std::dynamic_pointer_cast<GDTNativeAd>(networkObject)) gdt->attachAd(data, self<UIView>());
                concernAdsShowEvent("tencent");
                break;
            }
            case 3: {
                auto reply = std::dynamic_pointer_cast<QMHarmightResponseModel>(adsObject);
                auto banner = reply && reply->adsModel ? reply->adsModel->bannerModel : nullptr;
                if (banner) title = banner->title, picture = banner->imageUrlString;
                if (auto exchange = std::dynamic_pointer_cast<QMHarmightAds>(networkObject)) exchange->reportAdsShow();
                concernAdsShowEvent("harmight");
                break;
            }
            case 4: {
                auto data = std::dynamic_pointer_cast<IFLYNativeAdData>(adsObject);
                if (data) title = data->property("title"), picture = data->property("image");
                auto ifly = std::dynamic_pointer_cast<IFLYNativeAd>(networkObject);
                if (auto table = superTableView_.lock(); ifly && table) ifly->attachAd(data, table);
                concernAdsShowEvent("xunfei");
                break;
            }
            default: break;
        }
    }
    titleLabel->setText(title);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(adsImageView, picture, adsImageView->bounds().size);
    setNeedsLayout();
}
