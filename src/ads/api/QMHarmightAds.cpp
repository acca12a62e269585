#include "src/ads/api/QMHarmightAds.h"

#include "platform/core/Json.h"
#include "platform/core/URL.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/net/HTTPClient.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIViewController.h"
#include "src/ads/api/QMHarmightAdsService.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/web/QMCommonWebViewController.h"

namespace {
// Tracker lists keep only texts that parse as addresses, in reply order.
Json harmightValidAddresses(const Json& value) {
    Json out = Json::array();
    if (!value.is_array()) return out;
    for (const auto& element : value) {
        if (element.is_string() && NSURL::URLWithString(element.get<std::string>())) out.push_back(element);
    }
    return out;
}
Json harmightSame(const Json& value) { return value; }
}  // namespace

QM_MODEL_TABLE(QMHarmightResponseBannerModel, QMBaseModel) {
    QM_FIELD(t, type, "mtype");
    QM_FIELD(t, title, "title");
    QM_FIELD(t, desc, "desc");
    QM_FIELD(t, pageUrlString, "landing");
    QM_FIELD(t, width, "w");
    QM_FIELD(t, height, "h");
    QM_FIELD(t, imageUrlString, "image_url");
    QM_FIELD(t, packageName, "package_name");
    QM_TRANSFORMED(t, impressUrlArray, "impress", harmightValidAddresses, harmightSame);
    QM_TRANSFORMED(t, clickUrlArray, "click", harmightValidAddresses, harmightSame);
}

QM_MODEL_TABLE(QMHarmightResponseAdsModel, QMBaseModel) {
    QM_FIELD(t, impId, "impid");
    QM_FIELD(t, price, "price");
    QM_FIELD(t, actionType, "lattr");
    QM_MODEL_FIELD(t, bannerModel, "banner_ad");
}

QM_MODEL_TABLE(QMHarmightResponseModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_MODEL_FIELD(t, adsModel, "ad");
}

QMHarmightAds::QMHarmightAds() : userAgent(QMHarmightAdsService::userAgent()) {}

std::shared_ptr<QMHarmightResponseBannerModel> QMHarmightAds::banner() const {
    return responseModel && responseModel->adsModel ? responseModel->adsModel->bannerModel : nullptr;
}

void QMHarmightAds::queryHarmightAdsWithID(const std::string& spaceID, unsigned long type, double width, double height) {
    QMHarmightAdsService::queryAdsFromHarmightWithSpaceID(
        spaceID, long(type), width, height,
        guarded(this, [](QMHarmightAds& me, long status, const std::string&, const std::shared_ptr<QMHarmightResponseModel>& model) {
            if (status == 1) me.responseModel = model;
            if (auto d = me.delegate.lock()) d->harmightAdsLoadSuccess(me, me.responseModel);
        }),
        guarded(this, [](QMHarmightAds& me, std::shared_ptr<const Json>, const NSError& error) {
            if (auto d = me.delegate.lock()) d->harmightAdsLoadFail(me, error);
        }));
}

void QMHarmightAds::showInView(const std::shared_ptr<UIView>& view) {
    if (!view) return;
    auto imageView = std::make_shared<UIImageView>(CGRect{0, 0, 0, 0});
    view->addSubview(imageView);
    view->sendSubviewToBack(imageView);
    imageView->setFrame(view->bounds());
    imageView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    auto advert = banner();
    std::weak_ptr<UIView> host = view;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(
        imageView, advert ? advert->imageUrlString : std::string(), nullptr,
        guarded(this, [host](QMHarmightAds& me, const std::shared_ptr<UIImage>& image, const std::optional<NSError>& error,
                             ImageCacheType, const std::string&) {
            if (!image) {
                if (auto d = me.delegate.lock())
                    d->harmightAdsLoadFail(me, error.value_or(NSError(kHarmightErrorDomain, 1, "The advert picture did not load")));
                return;
            }
            me.reportAdsShow();
            if (auto view = host.lock()) {
                view->userInteractionEnabled = true;
                view->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
                    guarded(&me, [](QMHarmightAds& ads, const std::shared_ptr<UIGestureRecognizer>& tap) { ads.adsClickAction(tap); })));
            }
            if (auto d = me.delegate.lock()) d->harmightAdsShowSuccess(me);
        }));
}

void QMHarmightAds::adsClickAction(const std::shared_ptr<UIGestureRecognizer>&) {
    reportAdsClick();
    if (auto d = delegate.lock(); d && d->harmightAdsClicked(*this, responseModel)) return;
    auto screen = currentViewController.lock();
    if (!screen) return;
    auto web = std::make_shared<QMCommonWebViewController>();
    if (auto advert = banner()) {
        web->titleStr = advert->title;
        web->urlString = advert->pageUrlString;
    }
    screen->presentViewController(web, true, nullptr);
}

void QMHarmightAds::reportAdsShow() {
    if (showReported_) return;
    showReported_ = true;
    if (auto advert = banner())
        for (const auto& url : advert->impressUrlArray) reportUrlString(url);
}

void QMHarmightAds::reportAdsClick() {
    if (auto advert = banner())
        for (const auto& url : advert->clickUrlArray) reportUrlString(url);
}

void QMHarmightAds::reportUrlString(const std::string& url) {
    auto request = HTTPRequest::GET(url);
    if (!userAgent.empty()) request.headers.set("User-Agent", userAgent);
    // The tracker's answer carries nothing the app reads; it is only logged.
    HTTPClient::shared().dataTask(std::move(request), [](const HTTPResponse& response, const std::optional<NSError>&) {
        Log::info("%@", response.text());
    });
}
