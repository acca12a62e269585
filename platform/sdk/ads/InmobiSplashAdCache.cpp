#include "platform/sdk/ads/InmobiSplashAdCache.h"

#include "platform/core/RunLoop.h"

#include <deque>
#include <mutex>
#include <optional>

namespace {

struct CacheAnswer {
    bool fill = false;
    std::string adJson;
    std::map<std::string, Bytes> images;
};

struct CacheState {
    std::mutex mutex;
    InmobiSplashAdCacheTestHandle::InitParams params;
    std::weak_ptr<InmobiAdCacheRequestDelegate> requestDelegate;
    std::deque<CacheAnswer> answers;
    std::vector<std::string> pings;
};

CacheState& cacheState() {
    static CacheState state;
    return state;
}

}  // namespace

void InmobiSplashAdCache::setInitParamsWithCacheSize(int cacheSize, int timeoutMilliseconds,
                                                     const std::shared_ptr<InmobiAdCacheRequestDelegate>& delegate, int logLevel) {
    std::lock_guard lock(cacheState().mutex);
    cacheState().params = {cacheSize, timeoutMilliseconds, logLevel, true};
    cacheState().requestDelegate = delegate;
}

std::shared_ptr<InmobiSplashAdCache> InmobiSplashAdCache::getSharedInstance() {
    static auto shared = std::make_shared<InmobiSplashAdCache>();
    return shared;
}

void InmobiSplashAdCache::getAdFromInmobiSplashAdCache(const std::shared_ptr<InmobiSplashAdCacheDelegate>& delegate) {
    CacheAnswer answer;
    std::shared_ptr<InmobiAdCacheRequestDelegate> requester;
    {
        std::lock_guard lock(cacheState().mutex);
        if (cacheState().params.set && !cacheState().answers.empty()) {
            answer = std::move(cacheState().answers.front());
            cacheState().answers.pop_front();
        }
        requester = cacheState().requestDelegate.lock();
    }
    // An empty cache asks its owner to fetch more, then answers with no fill.
    if (requester && !answer.fill) requester->fetchAdsFromInmobiServer(*this);
    std::weak_ptr<InmobiSplashAdCacheDelegate> weak = delegate;
    RunLoop::main().post([weak, answer = std::move(answer)] {
        auto d = weak.lock();
        if (!d) return;
        if (!answer.fill) return d->onNoFill();
        auto ad = std::make_shared<InmobiSplashAd>();
        ad->adResponse = answer.adJson;
        ad->imageData = answer.images;
        d->onFill(ad);
    });
}

void InmobiSplashAdCache::pingTracker(const std::string& url) {
    std::lock_guard lock(cacheState().mutex);
    cacheState().pings.push_back(url);
}

namespace InmobiSplashAdCacheTestHandle {

void fillNext(const std::string& adJson, const std::map<std::string, Bytes>& images) {
    std::lock_guard lock(cacheState().mutex);
    cacheState().answers.push_back({true, adJson, images});
}

void noFillNext() {
    std::lock_guard lock(cacheState().mutex);
    cacheState().answers.push_back({});
}

InitParams initParams() {
    std::lock_guard lock(cacheState().mutex);
    return cacheState().params;
}

std::vector<std::string> pingedTrackers() {
    std::lock_guard lock(cacheState().mutex);
    return cacheState().pings;
}

void reset() {
    std::lock_guard lock(cacheState().mutex);
    cacheState().params = {};
    cacheState().requestDelegate.reset();
    cacheState().answers.clear();
    cacheState().pings.clear();
}

}  // namespace InmobiSplashAdCacheTestHandle
