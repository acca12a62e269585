#include "src/ranks/QMConcernAdsTableViewCell.h"

#include "platform/core/Log.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/controls/BaiduMobAdNativeAdView.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdvertisementService.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"

namespace {
constexpr CGFloat kConcernAdsLeft = 70, kConcernAdsTop = 48;
void concernAdsShowEvent(const char* network) { MobClick::event("home_attention_adver", {{"show", network}}); }
CGRect posterFrame(CGFloat width) { return {kConcernAdsLeft, kConcernAdsTop, width - 85, (width - 85) * 34 / 64}; }
}  // namespace

std::shared_ptr<QMConcernAdsTableViewCell> QMConcernAdsTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMConcernAdsTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

void QMConcernAdsTableViewCell::awakeFromNib() {
    css = QMStyleSheet::currentStyleSheet();
    separatorInset = {0, 0, 0, 0};
    auto content = contentView();
    avatarImageView = QMIconImageView::create({15, 15, 40, 40}, QMIconImageView::Circle);
    avatarImageView->setBorderWidth(0);
    avatarImageView->setBackgroundColor(css->color_7);
    content->addSubview(avatarImageView);
    preTitleLabel = std::make_shared<UILabel>(CGRect{15, 15, 40, 40});
    markView(*preTitleLabel, QMConcernAdsCellIds::letter);
    preTitleLabel->setFont(css->fontOfH1);
    preTitleLabel->setTextColor(UIColor::whiteColor());
    preTitleLabel->setTextAlignment(NSTextAlignment::Center);
    content->addSubview(preTitleLabel);
    nameLabel = std::make_shared<UILabel>();
    markView(*nameLabel, QMConcernAdsCellIds::advertiser);
    nameLabel->setFont(css->fontOfH3);
    nameLabel->setTextColor(css->color_4);
    content->addSubview(nameLabel);
    expandButton = std::make_shared<UIButton>();
    expandButton->setTitle("广告");
    expandButton->setClipsToBounds(true);
    expandButton->layer().borderWidth = 0.5;
    expandButton->layer().borderColor = css->color_7;
    expandButton->layer().cornerRadius = 4;
    expandButton->setTitleColor(css->color_5);
    expandButton->titleLabel()->setFont(css->fontOfH5);
    expandButton->userInteractionEnabled = false;
    content->addSubview(expandButton);
    posterImageView = std::make_shared<UIImageView>();
    markView(*posterImageView, QMConcernAdsCellIds::poster);
    posterImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    posterImageView->setClipsToBounds(true);
    content->addSubview(posterImageView);
    const CGRect baiduFrame = posterFrame(UIScreen::mainScreen()->bounds().size.width);
    baiduAdView = std::make_shared<BaiduMobAdNativeAdView>(baiduFrame);
    baiduAdView->setMainImageView(std::make_shared<UIImageView>(CGRect{0, 0, baiduFrame.size.width, baiduFrame.size.height}));
    baiduAdView->setHidden(true);
    markView(*baiduAdView, QMConcernAdsCellIds::baiduAdvert);
    content->addSubview(baiduAdView);
}

void QMConcernAdsTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    nameLabel->setFrame({kConcernAdsLeft, 15, w - kConcernAdsLeft - 15 - 40 - 10, 20});
    expandButton->setFrame({w - 15 - 40, 15, 40, 20});
    posterImageView->setFrame(posterFrame(w));
    baiduAdView->setFrame(posterFrame(w));
    baiduAdView->mainImageView->setFrame({0, 0, w - 85, (w - 85) * 34 / 64});
}

void QMConcernAdsTableViewCell::setName(const std::string& name) {
    nameLabel->setText(name);
    preTitleLabel->setText(Utf16::prefixGraphemes(name, 1));
}

void QMConcernAdsTableViewCell::updateCellWithThirdPartyAdsModel(const std::shared_ptr<QMAdvertisementModel>& advert) {
    model = advert;
    preTitleLabel->setText("");
    if (!advert) return;
    std::string name, picture;
    bool drawn = false;
    if (advert->mainType == "third_advert") {
        const auto& adsObject = advert->thirdPartyAdsObject;
        const auto& networkObject = advert->thirdPartyModel;
        switch (QMAdvertisementService::getThirdPartyType(advert->subType)) {
            case 1: {
                auto object = std::dynamic_pointer_cast<BaiduMobAdNativeAdObject>(adsObject);
                setName(object ? object->title : std::string());
                posterImageView->setHidden(true);
                baiduAdView->setHidden(false);
                baiduAdView->loadAndDisplayNativeAdWithObject(object, [] { concernAdsShowEvent("baidu"); });
                // One impression per advert item, however often the row is drawn.
                if (!advert->haveReported) {
                    baiduAdView->trackImpression();
                    advert->haveReported = true;
                }
                return;
            }
            case 2: {
                auto data = std::dynamic_pointer_cast<GDTNativeAdData>(adsObject);
                name = data ? data->property("title") : "", picture = data ? data->property("img") : "";
                if (auto gdt = std::dynamic_pointer_cast<GDTNativeAd>(networkObject)) gdt->attachAd(data, self<UIView>());
                concernAdsShowEvent("tencent");
                drawn = true;
                break;
            }
            case 3: {
                auto reply = std::dynamic_pointer_cast<QMHarmightResponseModel>(adsObject);
                auto banner = reply && reply->adsModel ? reply->adsModel->bannerModel : nullptr;
                if (banner) name = banner->title, picture = banner->imageUrlString;
                if (auto exchange = std::dynamic_pointer_cast<QMHarmightAds>(networkObject)) exchange->reportAdsShow();
                concernAdsShowEvent("harmight");
                drawn = true;
                break;
            }
            case 4: {
                auto data = std::dynamic_pointer_cast<IFLYNativeAdData>(adsObject);
                name = data ? data->property("title") : "", picture = data ? data->property("image") : "";
                if (auto table = superTableView_.lock()) {
                    auto ifly = std::dynamic_pointer_cast<IFLYNativeAd>(networkObject);
                    const bool attached = ifly && ifly->attachAd(data, table);
                    Log::info("iFlytek advert attached: %@", attached);
                    concernAdsShowEvent("xunfei");
                }
                drawn = true;
                break;
            }
            default: break;
        }
    } else if (advert->mainType == "custom") {
        name = advert->title, picture = advert->imageUrlString;
        drawn = true;
    }
    if (!drawn) return;
    setName(name);
    posterImageView->setHidden(false);
    baiduAdView->setHidden(true);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(posterImageView, picture, posterImageView->bounds().size);
}

void QMConcernAdsTableViewCell::updateCellWithAdsModel(const std::shared_ptr<QMAdvertModel>& advert) {
    if (!advert) return;
    UIImageView_QMDefaultPlaceholder::qm_setHeaderImageWithCircle(avatarImageView, advert->logoUrlString);
    nameLabel->setText(advert->name);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(posterImageView, advert->pic, posterImageView->bounds().size);
}
