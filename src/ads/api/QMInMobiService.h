#pragma once
// The InMobi splash-advert cache: set up once with a delegate and the web user agent, it asks
// the network's cache kit for one splash advert. A filled advert (its content Base64 JSON
// inside the advert, its picture among the kit's image bytes) pings its render trackers and
// reaches the delegate as a picture and a landing address; anything else is no fill. A click
// pings its click trackers. A toolkit piece: no screen of the app uses it today.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/sdk/ads/InmobiSplashAdCache.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class UIImage;

// One splash advert of the cache.
class SplashScreenDataClass : public Object {
public:
    SplashScreenDataClass();
    std::shared_ptr<Json> main_image;          // the content's "screenshots" ("url" names the picture)
    std::string landingURL;
    std::vector<std::string> click_trackers;   // "eventTracking" "8"
    std::vector<std::string> render_trackers;  // "eventTracking" "18"
    Bytes mainImageData;
};

class QMInMobiServiceDelegate {
public:
    virtual ~QMInMobiServiceDelegate() = default;
    virtual void onFill(const std::shared_ptr<UIImage>& image, const std::string& url) = 0;
    virtual void onNoFill() = 0;
};

class QMInMobiService : public Object, public InmobiAdCacheRequestDelegate, public InmobiSplashAdCacheDelegate {
public:
    static std::shared_ptr<QMInMobiService> shareInstance();

    std::weak_ptr<QMInMobiServiceDelegate> delegate;
    std::shared_ptr<InmobiSplashAdCache> inmobiSplashAdCache;
    std::shared_ptr<SplashScreenDataClass> splashData;   // the advert being shown
    std::string userAgent;

    // Sets up the kit (10 adverts, 1500 ms, log level 0) and asks it for an advert.
    void configInMobi(const std::shared_ptr<QMInMobiServiceDelegate>& delegate, const std::string& userAgent);
    void onSplashAdClicked();
    // The advert of the kit's dictionaries, or nothing when its content does not read.
    static std::shared_ptr<SplashScreenDataClass> extractInmobiSplashAdFromResponseFromAdDictionary(
        const Json& ad, const std::map<std::string, Bytes>& imageData);

    void fetchAdsFromInmobiServer(InmobiSplashAdCache& cache) override;
    void onFill(const std::shared_ptr<InmobiSplashAd>& ad) override;
    void onNoFill() override;
};
