#pragma once
// InMobi's splash-advert cache kit: set up once with its cache size, time-out and request
// delegate; asked for an advert, it answers the answer delegate on the main queue with one
// advert (its JSON text and the image bytes by image address) or with no fill. Trackers are
// pinged through the kit. The test handle decides the next answer and records the pings.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class InmobiSplashAd : public Object {
public:
    std::string adResponse;                     // the advert as JSON text
    std::map<std::string, Bytes> imageData;     // image bytes by image address
};

class InmobiSplashAdCache;

// The kit asks its owner to fetch adverts for the cache (the app leaves this to the kit).
class InmobiAdCacheRequestDelegate {
public:
    virtual ~InmobiAdCacheRequestDelegate() = default;
    virtual void fetchAdsFromInmobiServer(InmobiSplashAdCache& cache) = 0;
};

class InmobiSplashAdCacheDelegate {
public:
    virtual ~InmobiSplashAdCacheDelegate() = default;
    virtual void onFill(const std::shared_ptr<InmobiSplashAd>& ad) = 0;
    virtual void onNoFill() = 0;
};

class InmobiSplashAdCache : public Object {
public:
    static void setInitParamsWithCacheSize(int cacheSize, int timeoutMilliseconds,
                                           const std::shared_ptr<InmobiAdCacheRequestDelegate>& delegate, int logLevel);
    static std::shared_ptr<InmobiSplashAdCache> getSharedInstance();
    // One answer on the main queue: onFill or onNoFill (no fill before the kit was set up).
    void getAdFromInmobiSplashAdCache(const std::shared_ptr<InmobiSplashAdCacheDelegate>& delegate);
    void pingTracker(const std::string& url);
};

namespace InmobiSplashAdCacheTestHandle {
struct InitParams {
    int cacheSize = 0, timeoutMilliseconds = 0, logLevel = -1;
    bool set = false;
};
// The next request fills with this advert JSON and these images, or gets no fill.
void fillNext(const std::string& adJson, const std::map<std::string, Bytes>& images);
void noFillNext();
InitParams initParams();
std::vector<std::string> pingedTrackers();
void reset();
}  // namespace InmobiSplashAdCacheTestHandle
