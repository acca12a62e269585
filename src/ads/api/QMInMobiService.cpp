#include "src/ads/api/QMInMobiService.h"

#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/graphics/UIImage.h"

namespace {
std::vector<std::string> trackerList(const Json& ad, const char* event) {
    std::vector<std::string> out;
    const Json* urls = nullptr;
    if (ad.contains("eventTracking") && ad["eventTracking"].is_object() && ad["eventTracking"].contains(event) &&
        ad["eventTracking"][event].is_object() && ad["eventTracking"][event].contains("urls"))
        urls = &ad["eventTracking"][event]["urls"];
    if (!urls || !urls->is_array()) return out;
    for (const auto& url : *urls)
        if (url.is_string()) out.push_back(url.get<std::string>());
    return out;
}
}  // namespace

SplashScreenDataClass::SplashScreenDataClass() : main_image(std::make_shared<Json>(Json::object())) {}

std::shared_ptr<QMInMobiService> QMInMobiService::shareInstance() {
    static auto shared = std::make_shared<QMInMobiService>();
    return shared;
}

void QMInMobiService::configInMobi(const std::shared_ptr<QMInMobiServiceDelegate>& d, const std::string& agent) {
    delegate = d;
    auto me = self<QMInMobiService>();
    InmobiSplashAdCache::setInitParamsWithCacheSize(10, 1500, me, 0);
    inmobiSplashAdCache = InmobiSplashAdCache::getSharedInstance();
    inmobiSplashAdCache->getAdFromInmobiSplashAdCache(me);
    userAgent = agent;
}

void QMInMobiService::fetchAdsFromInmobiServer(InmobiSplashAdCache&) {}

std::shared_ptr<SplashScreenDataClass> QMInMobiService::extractInmobiSplashAdFromResponseFromAdDictionary(
    const Json& ad, const std::map<std::string, Bytes>& imageData) {
    std::optional<Bytes> decoded;
    if (ad.is_object() && ad.contains("pubContent") && ad["pubContent"].is_string())
        decoded = Base64::decode(ad["pubContent"].get<std::string>());
    Json content = decoded ? Json::parse(std::string(decoded->begin(), decoded->end()), nullptr, false) : Json();
    if (!content.is_object()) {
        Log::info("The Pubcontent in Ad failed to Parse");
        return nullptr;
    }
    auto data = std::make_shared<SplashScreenDataClass>();
    if (content.contains("screenshots") && content["screenshots"].is_object()) *data->main_image = content["screenshots"];
    if (content.contains("landingURL") && content["landingURL"].is_string()) data->landingURL = content["landingURL"].get<std::string>();
    data->click_trackers = trackerList(ad, "8");
    data->render_trackers = trackerList(ad, "18");
    const Json& image = *data->main_image;
    if (image.contains("url") && image["url"].is_string()) {
        auto it = imageData.find(image["url"].get<std::string>());
        if (it != imageData.end()) data->mainImageData = it->second;
    }
    return data;
}

void QMInMobiService::onFill(const std::shared_ptr<InmobiSplashAd>& ad) {
    const Json advert = ad ? Json::parse(ad->adResponse, nullptr, false) : Json();
    splashData = extractInmobiSplashAdFromResponseFromAdDictionary(advert, ad ? ad->imageData : std::map<std::string, Bytes>{});
    auto d = delegate.lock();
    auto image = splashData && !splashData->mainImageData.empty() ? UIImage::imageWithData(splashData->mainImageData) : nullptr;
    if (!image) {
        // Unreadable content or picture: nothing to show.
        if (d) d->onNoFill();
        return;
    }
    for (const auto& url : splashData->render_trackers) inmobiSplashAdCache->pingTracker(url);
    if (d) d->onFill(image, splashData->landingURL);
}

void QMInMobiService::onNoFill() {
    if (auto d = delegate.lock()) d->onNoFill();
}

void QMInMobiService::onSplashAdClicked() {
    if (!splashData || !inmobiSplashAdCache) return;
    for (const auto& url : splashData->click_trackers) inmobiSplashAdCache->pingTracker(url);
}
