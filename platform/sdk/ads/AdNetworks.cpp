#include "platform/sdk/ads/AdNetworks.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"

#include <deque>
#include <map>
#include <mutex>

namespace {

using AdNetworkTestHandle::Network;

struct Script {
    enum class Kind { Fill, Fail, Silence } kind = Kind::Fill;
    std::vector<Json> ads;
    int code = 0;
    double delay = 0.3;
};

struct AdsState {
    std::mutex mutex;
    std::map<std::pair<Network, std::string>, std::deque<Script>> scripts;
    std::vector<AdNetworkTestHandle::Report> reports;
    unsigned long counter = 0;
};

AdsState& adsState() {
    static AdsState s;
    return s;
}

const char* nameOf(Network n) {
    switch (n) {
    case Network::Baidu: return "baidu";
    case Network::GDT: return "gdt";
    case Network::IFly: return "ifly";
    }
    return "";
}

void report(Network n, const std::string& kind, const std::string& placement, const std::string& adId) {
    std::lock_guard lock(adsState().mutex);
    adsState().reports.push_back({nameOf(n), kind, placement, adId});
}

// The script for a load; by default the network fills one advert.
Script nextScript(Network n, const std::string& placement) {
    std::lock_guard lock(adsState().mutex);
    auto& q = adsState().scripts[{n, placement}];
    Script s;
    if (!q.empty()) {
        s = std::move(q.front());
        q.pop_front();
    } else {
        const std::string id = std::string(nameOf(n)) + "-ad-" + std::to_string(++adsState().counter);
        s.ads = {Json{{"adId", id}, {"title", "广告"}, {"desc", "推广"}, {"img", "https://ads.example.com/" + id + ".jpg"},
                      {"image", "https://ads.example.com/" + id + ".jpg"}, {"icon", "https://ads.example.com/icon.png"}}};
    }
    for (auto& ad : s.ads)
        if (!ad.contains("adId")) ad["adId"] = std::string(nameOf(n)) + "-ad-" + std::to_string(++adsState().counter);
    return s;
}

std::string text(const std::shared_ptr<const Json>& p, const std::string& key) {
    if (!p || !p->contains(key) || !(*p)[key].is_string()) return {};
    return (*p)[key].get<std::string>();
}

// Hands a scripted answer, after `delay`, to an advert object that is still alive and still
// has a delegate; otherwise the answer is dropped.
template <class Ad, class Answer>
void answerAfter(std::weak_ptr<Ad> weak, double delay, Answer answer) {
    RunLoop::main().postAfter(delay, [weak = std::move(weak), answer = std::move(answer)] {
        auto me = weak.lock();
        if (!me) return;
        auto d = me->delegate.lock();
        if (!d) return;
        answer(me, d);
    });
}

// The first `count` scripted adverts as a network's native advert objects.
template <class Data>
std::vector<std::shared_ptr<Data>> nativeAds(const Script& s, int count) {
    std::vector<std::shared_ptr<Data>> out;
    for (std::size_t i = 0; i < s.ads.size() && int(i) < count; ++i) {
        auto data = std::make_shared<Data>();
        data->properties = std::make_shared<const Json>(s.ads[i]);
        out.push_back(data);
    }
    return out;
}

}  // namespace

// ---- Baidu ----------------------------------------------------------------------------------

void BaiduMobAdSplash::loadAndDisplayUsingContainerView(const std::shared_ptr<UIView>&) {
    report(Network::Baidu, "load", AdUnitTag, "");
    auto self = std::static_pointer_cast<BaiduMobAdSplash>(shared_from_this());
    std::weak_ptr<BaiduMobAdSplash> weak = self;
    Script s = nextScript(Network::Baidu, AdUnitTag);
    if (s.kind == Script::Kind::Silence) return;
    answerAfter(weak, s.delay, [s](const auto& me, const auto& d) {
        if (d->publisherId().empty() || s.kind == Script::Kind::Fail || s.ads.empty()) {
            d->splashlFailPresentScreen(*me, s.kind == Script::Kind::Fail ? s.code : 0);
            return;
        }
        report(Network::Baidu, "show", me->AdUnitTag, s.ads[0]["adId"].get<std::string>());
        d->splashSuccessPresentScreen(*me);
    });
}

void BaiduMobAdSplash::userTapped() {
    if (!canSplashClick) return;
    report(Network::Baidu, "click", AdUnitTag, "");
    if (auto d = delegate.lock()) d->splashDidClicked(*this);
}

void BaiduMobAdSplash::userDismissed() {
    report(Network::Baidu, "dismiss", AdUnitTag, "");
    if (auto d = delegate.lock()) d->splashDidDismissScreen(*this);
}

void BaiduMobAdNativeAdObject::trackImpression(const std::shared_ptr<UIView>&) {
    report(Network::Baidu, "impression", "", adId);
}

void BaiduMobAdNativeAdObject::handleClick(const std::shared_ptr<UIView>&) { report(Network::Baidu, "click", "", adId); }

void BaiduMobAdNative::requestNativeAds() {
    auto d = delegate.lock();
    if (!d) return;
    const std::string placement = d->apId();
    report(Network::Baidu, "load", placement, "");
    std::weak_ptr<BaiduMobAdNative> weak = std::static_pointer_cast<BaiduMobAdNative>(shared_from_this());
    Script s = nextScript(Network::Baidu, placement);
    if (s.kind == Script::Kind::Silence) return;
    answerAfter(weak, s.delay, [s](const auto& me, const auto& d) {
        if (d->publisherId().empty()) return d->nativeAdsFailLoad(1);
        if (s.kind == Script::Kind::Fail) return d->nativeAdsFailLoad(s.code);
        if (s.ads.empty()) return d->nativeAdsFailLoad(0);
        std::vector<std::shared_ptr<BaiduMobAdNativeAdObject>> out;
        for (const auto& ad : s.ads) {
            auto o = std::make_shared<BaiduMobAdNativeAdObject>();
            o->adId = ad.value("adId", "");
            o->title = ad.value("title", "");
            o->text = ad.value("desc", "");
            o->iconImageURLString = ad.value("icon", "");
            o->mainImageURLString = ad.value("img", "");
            out.push_back(o);
        }
        d->nativeAdObjectsSuccessLoad(out);
    });
}

// ---- GDT ------------------------------------------------------------------------------------

GDTSplashAd::GDTSplashAd(std::string appkey, std::string placementId)
    : appkey_(std::move(appkey)), placementId_(std::move(placementId)) {}

void GDTSplashAd::loadAdAndShowInWindow(const std::shared_ptr<UIWindow>& window, const std::shared_ptr<UIView>&) {
    report(Network::GDT, "load", placementId_, "");
    std::weak_ptr<GDTSplashAd> weak = std::static_pointer_cast<GDTSplashAd>(shared_from_this());
    Script s = nextScript(Network::GDT, placementId_);
    const bool noWindow = !window;
    if (s.kind == Script::Kind::Silence) return;
    // A fill that takes longer than the fetch delay is given up as a time-out.
    const bool late = s.delay > fetchDelay;
    answerAfter(weak, late ? fetchDelay : s.delay, [s, noWindow, late](const auto& me, const auto& d) {
        if (noWindow || me->appkey_.empty()) return d->splashAdFailToPresent(*me, NSError(GDTAdErrorDomain, 4001, "参数错误"));
        if (late) return d->splashAdFailToPresent(*me, NSError(GDTAdErrorDomain, 4004, "拉取超时"));
        if (s.kind == Script::Kind::Fail) return d->splashAdFailToPresent(*me, NSError(GDTAdErrorDomain, s.code, "加载失败"));
        if (s.ads.empty()) return d->splashAdFailToPresent(*me, NSError(GDTAdErrorDomain, GDT_AD_NO_FILL, "没有广告"));
        report(Network::GDT, "show", me->placementId_, s.ads[0]["adId"].get<std::string>());
        d->splashAdSuccessPresentScreen(*me);
    });
}

void GDTSplashAd::userTapped() {
    report(Network::GDT, "click", placementId_, "");
    if (auto d = delegate.lock()) d->splashAdClicked(*this);
}

void GDTSplashAd::userClosed() {
    report(Network::GDT, "dismiss", placementId_, "");
    if (auto d = delegate.lock()) {
        d->splashAdWillClosed(*this);
        d->splashAdClosed(*this);
    }
}

std::string GDTNativeAdData::property(const std::string& key) const { return text(properties, key); }

GDTNativeAd::GDTNativeAd(std::string appkey, std::string placementId)
    : appkey_(std::move(appkey)), placementId_(std::move(placementId)) {}

void GDTNativeAd::loadAd(int count) {
    report(Network::GDT, "load", placementId_, "");
    std::weak_ptr<GDTNativeAd> weak = std::static_pointer_cast<GDTNativeAd>(shared_from_this());
    Script s = nextScript(Network::GDT, placementId_);
    if (s.kind == Script::Kind::Silence) return;
    answerAfter(weak, s.delay, [s, count](const auto& me, const auto& d) {
        if (count <= 0 || me->appkey_.empty()) return d->nativeAdFailToLoad(NSError(GDTAdErrorDomain, 4001, "参数错误"));
        if (s.kind == Script::Kind::Fail) return d->nativeAdFailToLoad(NSError(GDTAdErrorDomain, s.code, "加载失败"));
        if (s.ads.empty()) return d->nativeAdFailToLoad(NSError(GDTAdErrorDomain, GDT_AD_NO_FILL, "没有广告"));
        d->nativeAdSuccessToLoad(nativeAds<GDTNativeAdData>(s, count));
    });
}

void GDTNativeAd::attachAd(const std::shared_ptr<GDTNativeAdData>& data, const std::shared_ptr<UIView>& view) {
    if (!data || !view) return;
    report(Network::GDT, "attach", placementId_, data->property("adId"));
    report(Network::GDT, "impression", placementId_, data->property("adId"));
}

void GDTNativeAd::clickAd(const std::shared_ptr<GDTNativeAdData>& data) {
    if (!data) return;
    report(Network::GDT, "click", placementId_, data->property("adId"));
}

// ---- iFlytek ---------------------------------------------------------------------------------

std::string IFLYNativeAdData::property(const std::string& key) const { return text(properties, key); }

IFLYNativeAd::IFLYNativeAd(std::string appId, std::string adunitId)
    : appId_(std::move(appId)), adunitId_(std::move(adunitId)) {}

void IFLYNativeAd::loadAd(int count) {
    report(Network::IFly, "load", adunitId_, "");
    std::weak_ptr<IFLYNativeAd> weak = std::static_pointer_cast<IFLYNativeAd>(shared_from_this());
    Script s = nextScript(Network::IFly, adunitId_);
    if (s.kind == Script::Kind::Silence) return;
    answerAfter(weak, s.delay, [s, count](const auto& me, const auto& d) {
        if (count <= 0 || me->appId_.empty() || me->adunitId_.empty()) return d->nativeAdFailToLoad(AdError{70001, "参数错误"});
        if (s.kind == Script::Kind::Fail) return d->nativeAdFailToLoad(AdError{s.code, "加载失败"});
        if (s.ads.empty()) return d->nativeAdReceived({});
        d->nativeAdReceived(nativeAds<IFLYNativeAdData>(s, count));
    });
}

bool IFLYNativeAd::attachAd(const std::shared_ptr<IFLYNativeAdData>& data, const std::shared_ptr<UIView>& view) {
    if (!data || !view) return false;
    report(Network::IFly, "attach", adunitId_, data->property("adId"));
    report(Network::IFly, "impression", adunitId_, data->property("adId"));
    return true;
}

void IFLYNativeAd::clickAd(const std::shared_ptr<IFLYNativeAdData>& data) {
    if (!data) return;
    report(Network::IFly, "click", adunitId_, data->property("adId"));
}

// ---- test handle -------------------------------------------------------------------------------

namespace AdNetworkTestHandle {

void fillNext(Network network, const std::string& placement, const std::vector<Json>& ads, double delay) {
    std::lock_guard lock(adsState().mutex);
    Script s;
    s.ads = ads;
    s.delay = delay;
    adsState().scripts[{network, placement}].push_back(std::move(s));
}

void failNext(Network network, const std::string& placement, int code, double delay) {
    std::lock_guard lock(adsState().mutex);
    Script s;
    s.kind = Script::Kind::Fail;
    s.code = code;
    s.delay = delay;
    adsState().scripts[{network, placement}].push_back(std::move(s));
}

void silenceNext(Network network, const std::string& placement) {
    std::lock_guard lock(adsState().mutex);
    Script s;
    s.kind = Script::Kind::Silence;
    adsState().scripts[{network, placement}].push_back(std::move(s));
}

std::vector<Report> reports() {
    std::lock_guard lock(adsState().mutex);
    return adsState().reports;
}

void reset() {
    std::lock_guard lock(adsState().mutex);
    adsState().scripts.clear();
    adsState().reports.clear();
    adsState().counter = 0;
}

}  // namespace AdNetworkTestHandle
