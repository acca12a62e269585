#include "src/ads/QMHarmightAds.h"

#include "platform/core/Json.h"
#include "platform/core/URL.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMNetWorkManager.h"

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

void QMHarmightAds::reportAdsShow() {
    if (showReported_) return;
    showReported_ = true;
    if (!responseModel || !responseModel->adsModel || !responseModel->adsModel->bannerModel) return;
    for (const auto& url : responseModel->adsModel->bannerModel->impressUrlArray) reportUrlString(url);
}

void QMHarmightAds::reportAdsClick() {
    if (!responseModel || !responseModel->adsModel || !responseModel->adsModel->bannerModel) return;
    for (const auto& url : responseModel->adsModel->bannerModel->clickUrlArray) reportUrlString(url);
}

void QMHarmightAds::reportUrlString(const std::string& url) {
    // A tracker's reply carries nothing the app reads.
    QMNetWorkManager::sharedInstance()->GETFromThirdServerWithUrl(url, Json::object(), nullptr,
                                                                  [](const QMResponseData&) {},
                                                                  [](std::shared_ptr<const Json>, const std::optional<NSError>&) {});
}
