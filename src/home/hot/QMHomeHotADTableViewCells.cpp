#include "src/home/hot/QMHomeHotADTableViewCells.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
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
#include "src/ads/api/QMInmobiResponseModel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr CGFloat kHotADHeaderHeight = 45;
constexpr CGFloat kHotADRatio = 1.777777777;

void hotADShowEvent(const char* network) { MobClick::event("home_popula_adver", {{"show", network}}); }

std::shared_ptr<UIButton> hotADButton(const QMStyleSheet& css, const std::string& title) {
    auto button = std::make_shared<UIButton>();
    button->setTitle(title);
    button->setTitleColor(css.color_12);
    button->titleLabel()->setFont(css.fontOfH5);
    button->layer().setMasksToBounds(true);
    button->layer().borderWidth = 0.5;
    button->layer().borderColor = css.color_12;
    button->layer().cornerRadius = 4;
    return button;
}

void hotADPicture(const std::shared_ptr<UIImageView>& view, const std::string& url) {
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(view, url, view->bounds().size);
}

}  // namespace

CGFloat QMHomeHotADTableViewCell::rowHeight(CGFloat width) { return width / kHotADRatio + 55; }

void QMHomeHotADTableViewCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    headImage = QMIconImageView::create({10, 7.5, 30, 30}, QMIconImageView::Circle);
    headImage->setBackgroundColor(css->color_7);
    headImage->setBorderWidth(0);
    content->addSubview(headImage);
    preTitleLabel = std::make_shared<UILabel>();
    markView(*preTitleLabel, QMHomeHotADCellIds::letter);
    preTitleLabel->setFont(css->fontOfH2);
    preTitleLabel->setTextColor(UIColor::whiteColor());
    preTitleLabel->setTextAlignment(NSTextAlignment::Center);
    content->addSubview(preTitleLabel);
    userName = std::make_shared<UILabel>();
    markView(*userName, QMHomeHotADCellIds::advertiser);
    userName->setFont(css->fontOfH3);
    userName->setTextColor(css->color_3);
    content->addSubview(userName);
    backView = std::make_shared<UIView>();
    backView->setClipsToBounds(true);
    content->addSubview(backView);
    videoImage = std::make_shared<UIImageView>();
    markView(*videoImage, QMHomeHotADCellIds::picture);
    videoImage->setClipsToBounds(true);
    backView->addSubview(videoImage);
    videoTitle = std::make_shared<UILabel>();
    videoTitle->setFont(css->fontOfH2);
    videoTitle->setTextColor(UIColor::whiteColor());
    backView->addSubview(videoTitle);
    expandButton = hotADButton(*css, "不感兴趣");
    expandButton->setHidden(true);
    content->addSubview(expandButton);
    detailButton = hotADButton(*css, "查看详情");
    markView(*detailButton, QMHomeHotADCellIds::detailButton);
    detailButton->addAction(guarded(this, [](QMHomeHotADTableViewCell& cell) { cell.onDetailButton(); }),
                            UIControlEventTouchUpInside);
    content->addSubview(detailButton);
}

void QMHomeHotADTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    const CGFloat pictureHeight = w / kHotADRatio;
    preTitleLabel->setFrame(headImage->frame());
    detailButton->setFrame({w - 10 - 72, 10.5, 72, 24});
    expandButton->setFrame({w - 10 - 72 - 8 - 72, 10.5, 72, 24});
    userName->setFrame({48, 0, w - 48 - 10 - 72 - 8, kHotADHeaderHeight});
    backView->setFrame({0, kHotADHeaderHeight, w, pictureHeight});
    videoImage->setFrame(backView->bounds());
    videoTitle->setFrame({10, pictureHeight - 30, w - 20, 24});
}

void QMHomeHotADTableViewCell::setTitle(const std::string& title) {
    userName->setText(title);
    preTitleLabel->setText(Utf16::prefixGraphemes(title, 1));
}

void QMHomeHotADTableViewCell::updateAdsWithModel(const std::shared_ptr<QMAdvertModel>& row,
                                                  const std::shared_ptr<UIViewController>& controller) {
    if (!row) return;
    userName->setText(row->name);
    videoTitle->setText(row->title);
    hotADPicture(videoImage, row->pic);
    viewControll = controller;
}

// ---- native advert row -------------------------------------------------------------------------

std::shared_ptr<QMHomeHotADImageTableViewCell> QMHomeHotADImageTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMHomeHotADImageTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

void QMHomeHotADImageTableViewCell::registerIn(UITableView& table) {
    table.registerClass(kQMHomeHotADImageTableViewCell, [](const std::string& id) { return create(id); });
}

void QMHomeHotADImageTableViewCell::awakeFromNib() {
    QMHomeHotADTableViewCell::awakeFromNib();
    detailButton->userInteractionEnabled = false;
    videoImage->contentMode = UIViewContentMode::ScaleAspectFit;
    const CGFloat w = UIScreen::mainScreen()->bounds().size.width;
    baiduAdView = std::make_shared<BaiduMobAdNativeAdView>(CGRect{0, 0, w, w / kHotADRatio + kHotADHeaderHeight});
    markView(*baiduAdView, QMHomeHotADCellIds::baiduAdvert);
    baiduAdView->setMainImageView(std::make_shared<UIImageView>(CGRect{0, kHotADHeaderHeight, w, w / kHotADRatio}));
    baiduAdView->setHidden(true);
    contentView()->addSubview(baiduAdView);
}

void QMHomeHotADImageTableViewCell::layoutSubviews() {
    QMHomeHotADTableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    baiduAdView->setFrame({0, 0, w, w / kHotADRatio + kHotADHeaderHeight});
    baiduAdView->mainImageView->setFrame({0, kHotADHeaderHeight, w, w / kHotADRatio});
}

void QMHomeHotADImageTableViewCell::updateCellWithThirdPartyAdsModel(const std::shared_ptr<QMAdvertisementModel>& item) {
    model = item;
    preTitleLabel->setText("");
    if (!item) return;
    const long network = QMAdvertisementService::getThirdPartyType(item->subType);
    const auto& adsObject = item->thirdPartyAdsObject;
    const auto& networkObject = item->thirdPartyModel;
    auto showPicture = [this](const std::string& title, const std::string& url) {
        setTitle(title);
        videoImage->setHidden(false);
        baiduAdView->setHidden(true);
        hotADPicture(videoImage, url);
    };
    switch (network) {
        case 1: {
            auto object = std::dynamic_pointer_cast<BaiduMobAdNativeAdObject>(adsObject);
            setTitle(object ? object->title : std::string());
            videoImage->setHidden(true);
            baiduAdView->setHidden(false);
            baiduAdView->loadAndDisplayNativeAdWithObject(object, [] { hotADShowEvent("baidu"); });
            // Every drawing of the row is an impression for the network.
            baiduAdView->trackImpression();
            break;
        }
        case 2: {
            auto data = std::dynamic_pointer_cast<GDTNativeAdData>(adsObject);
            showPicture(data ? data->property("title") : std::string(), data ? data->property("img") : std::string());
            if (auto gdt = std::dynamic_pointer_cast<GDTNativeAd>(networkObject)) gdt->attachAd(data, self<UIView>());
            hotADShowEvent("tencent");
            break;
        }
        case 3: {
            auto reply = std::dynamic_pointer_cast<QMHarmightResponseModel>(adsObject);
            auto banner = reply && reply->adsModel ? reply->adsModel->bannerModel : nullptr;
            showPicture(banner ? banner->title : std::string(), banner ? banner->imageUrlString : std::string());
            hotADShowEvent("harmight");
            if (auto exchange = std::dynamic_pointer_cast<QMHarmightAds>(networkObject)) exchange->reportAdsShow();
            break;
        }
        case 4: {
            auto data = std::dynamic_pointer_cast<IFLYNativeAdData>(adsObject);
            showPicture(data ? data->property("title") : std::string(), data ? data->property("image") : std::string());
            if (auto table = superTableView.lock()) {
                auto ifly = std::dynamic_pointer_cast<IFLYNativeAd>(networkObject);
                const bool attached = ifly && ifly->attachAd(data, table);
                Log::info("iFlytek advert attached: %@", attached);
                hotADShowEvent("xunfei");
            }
            break;
        }
        default: break;
    }
}

void QMHomeHotADImageTableViewCell::onDetailButton() {
    if (onTouchDetailBlock) onTouchDetailBlock("", "");
}

std::string QMHomeHotADImageTableViewCell::showString(long count) {
    if (count > 9999) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f万", double(count) / 10000);
        return text;
    }
    return std::to_string(count);
}

// ---- video advert row --------------------------------------------------------------------------

std::shared_ptr<QMHomeHotADVideoTableViewCell> QMHomeHotADVideoTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMHomeHotADVideoTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

void QMHomeHotADVideoTableViewCell::registerIn(UITableView& table) {
    table.registerClass(kQMHomeHotADVideoTableViewCell, [](const std::string& id) { return create(id); });
}

void QMHomeHotADVideoTableViewCell::awakeFromNib() {
    QMHomeHotADTableViewCell::awakeFromNib();
    videoImage->contentMode = UIViewContentMode::ScaleAspectFill;
    videoPlayImage = std::make_shared<UIImageView>(UIImage::imageNamed("hot_icon_play_big"));
    markView(*videoPlayImage, QMHomeHotADCellIds::playMark);
    backView->addSubview(videoPlayImage);
}

void QMHomeHotADVideoTableViewCell::layoutSubviews() {
    QMHomeHotADTableViewCell::layoutSubviews();
    const CGRect b = backView->bounds();
    videoPlayImage->setFrame({(b.size.width - 60) / 2, (b.size.height - 60) / 2, 60, 60});
}

void QMHomeHotADVideoTableViewCell::videoViewWithAdModel(const std::shared_ptr<QMAdvertisementModel>& item,
                                                         const std::shared_ptr<UIViewController>& controller) {
    if (!item) return;
    adModel = item;
    viewControll = controller;
    // The show event names InMobi for every video advert, the app's own included.
    hotADShowEvent("inmobi");
    if (item->mainType == "video") {
        inmobiModel.reset();
        hotADPicture(videoImage, item->imageUrlString);
        setTitle(item->title);
        return;
    }
    auto reply = std::dynamic_pointer_cast<QMInmobiResponseModel>(item->thirdPartyAdsObject);
    if (!reply) return;
    inmobiModel = reply;
    hotADPicture(videoImage, reply->endImageUrlString);
    setTitle(reply->title);
    // The impression and creative-view trackers go out each time the row is drawn: a row
    // scrolled away and back is a new impression.
    dispatch_async(dispatch_get_main_queue(), guarded(this, [](QMHomeHotADVideoTableViewCell& cell) { cell.uploadTrackInThread(); }));
}

void QMHomeHotADVideoTableViewCell::uploadTrackInThread() {
    if (!inmobiModel) return;
    for (const auto& url : inmobiModel->impressionArray) uploadTrackWithUrlString(url);
    uploadTrackWithUrlString(inmobiModel->createTracking);
}

void QMHomeHotADVideoTableViewCell::uploadTrackWithUrlString(const std::string& urlString) {
    if (urlString.empty()) return;
    BVUtil::GETFromThirdServerWithUrl(urlString, Json::object(), nullptr, [](const QMResponseData&) {},
                                      [](std::shared_ptr<const Json>, const std::optional<NSError>&) {});
}

void QMHomeHotADVideoTableViewCell::onDetailButton() {
    if (!onTouchDetailBlock) return;
    if (adModel && adModel->mainType == "video") onTouchDetailBlock(adModel->title, adModel->tintUrlString);
    else if (inmobiModel) onTouchDetailBlock(inmobiModel->title, inmobiModel->clickUrlString);
    else onTouchDetailBlock("", "");
}

void QMHomeHotADVideoTableViewCell::startAnimation() {
    videoPlayImage->setImage(UIImage::imageNamed("hot_icon_loading_big"));
    auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->toValue = 2 * M_PI;
    spin->duration = 0.5;
    spin->cumulative = true;
    spin->repeatCount = 10;
    videoPlayImage->layer().addAnimation(spin, "rotationAnimation");
}

void QMHomeHotADVideoTableViewCell::stopAnimation() {
    videoPlayImage->layer().removeAllAnimations();
    videoPlayImage->setImage(UIImage::imageNamed("hot_icon_play_big"));
}

void QMHomeHotADVideoTableViewCell::updateAdsWithModel(const std::shared_ptr<QMAdvertModel>& row,
                                                       const std::shared_ptr<UIViewController>& controller) {
    QMHomeHotADTableViewCell::updateAdsWithModel(row, controller);
    videoPlayImage->setHidden(false);
}
