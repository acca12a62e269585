#include "platform/sdk/ads/InMobiFakeServer.h"

#include "platform/core/Text.h"
#include "platform/net/LoopbackHTTPServer.h"

#include <cctype>
#include <mutex>

namespace {

std::string cdata(const std::string& s) { return "<![CDATA[" + s + "]]>"; }

}  // namespace

struct InMobiFakeServer::Impl {
    LoopbackHTTPServer server;
    mutable std::mutex mutex;
    struct Script {
        enum class Kind { Ad, NoFill, Failure } kind = Kind::Ad;
        Ad ad;
        int status = 500;
    };
    std::map<std::string, Script> scripts;
    std::vector<Request> requests;
    std::vector<std::string> hits;
};

InMobiFakeServer::InMobiFakeServer() : impl_(std::make_unique<Impl>()) {
    auto* impl = impl_.get();
    impl->server.route("GET", "/showad/v3/vast", [this, impl](const LoopbackRequest& req, LoopbackResponse& res) {
        Request r;
        for (const auto& [k, v] : req.query) r.query[k] = v;
        for (const auto& [k, v] : req.headers) {
            std::string name = k;
            for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            r.headers[name] = v;
        }
        const std::string placement = req.queryValue("plid").value_or("");
        Impl::Script script;
        {
            std::lock_guard lock(impl->mutex);
            impl->requests.push_back(r);
            auto it = impl->scripts.find(placement);
            if (it != impl->scripts.end()) script = it->second;
        }
        if (placement.empty()) {
            res.status = 400;
            return;
        }
        switch (script.kind) {
        case Impl::Script::Kind::NoFill: res.status = 204; return;
        case Impl::Script::Kind::Failure: res.status = script.status; return;
        case Impl::Script::Kind::Ad:
            res.contentType = "application/xml";
            res.body = vastFor(script.ad);
        }
    });
    impl->server.routePrefix("GET", "/track/", [impl](const LoopbackRequest& req, LoopbackResponse& res) {
        const std::string event = req.path.substr(std::string("/track/").size());
        if (event.empty()) {
            res.status = 404;
            return;
        }
        std::lock_guard lock(impl->mutex);
        impl->hits.push_back(event);
        res.status = 200;
    });
    impl->server.routePrefix("GET", "/media/", [](const LoopbackRequest& req, LoopbackResponse& res) {
        if (req.path.size() == std::string("/media/").size()) {
            res.status = 404;
            return;
        }
        res.contentType = "video/mp4";
        res.body = "not a real video";
    });
    impl->server.start();
}

InMobiFakeServer::~InMobiFakeServer() { impl_->server.stop(); }

std::string InMobiFakeServer::url() const { return impl_->server.baseURL(); }

void InMobiFakeServer::setAd(const std::string& placement, const Ad& ad) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts[placement] = {Impl::Script::Kind::Ad, ad, 0};
}

void InMobiFakeServer::setNoFill(const std::string& placement) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts[placement] = {Impl::Script::Kind::NoFill, Ad{}, 204};
}

void InMobiFakeServer::setFailure(const std::string& placement, int httpStatus) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts[placement] = {Impl::Script::Kind::Failure, Ad{}, httpStatus};
}

std::vector<InMobiFakeServer::Request> InMobiFakeServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::vector<std::string> InMobiFakeServer::trackerHits() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->hits;
}

std::string InMobiFakeServer::vastFor(const Ad& ad) const {
    const std::string base = url() + "/track/";
    auto track = [&](const std::string& event, const std::string& name) {
        return "<Tracking event=\"" + event + "\">" + cdata(base + name) + "</Tracking>";
    };
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VAST version=\"3.0\"><Ad id=\"" + Text::escapeMarkup(ad.id) +
                    "\"><InLine><AdSystem>InMobi</AdSystem><AdTitle>" + Text::escapeMarkup(ad.title) + "</AdTitle>";
    x += "<Impression>" + cdata(base + "impression-1") + "</Impression>";
    x += "<Impression>" + cdata(base + "impression-2") + "</Impression>";
    x += "<Creatives><Creative><Linear><Duration>" + Text::escapeMarkup(ad.duration) + "</Duration><TrackingEvents>";
    x += track("creativeView", "creativeView") + track("start", "start") + track("firstQuartile", "firstQuartile") +
         track("midpoint", "midpoint") + track("thirdQuartile", "thirdQuartile") + track("complete", "complete") +
         track("pause", "pause") + track("resume", "resume");
    x += "</TrackingEvents><VideoClicks><ClickThrough>" + cdata(ad.clickThrough) + "</ClickThrough>";
    x += "<ClickTracking>" + cdata(base + "click-1") + "</ClickTracking><ClickTracking>" + cdata(base + "click-2") +
         "</ClickTracking></VideoClicks><MediaFiles>";
    int n = 0;
    for (const auto& m : ad.mediaFiles) {
        const std::string file = m.url.empty() ? url() + "/media/" + std::to_string(++n) + ".mp4" : m.url;
        x += "<MediaFile delivery=\"progressive\" type=\"" + Text::escapeMarkup(m.type) + "\" width=\"" + std::to_string(m.width) +
             "\" height=\"" + std::to_string(m.height) + "\" bitrate=\"" + std::to_string(m.bitrate) + "\">" + cdata(file) +
             "</MediaFile>";
    }
    x += "</MediaFiles></Linear></Creative>";
    if (ad.endCard) {
        x += "<Creative><CompanionAds><Companion id=\"endCard\" width=\"" + std::to_string(ad.endWidth) + "\" height=\"" +
             std::to_string(ad.endHeight) + "\"><StaticResource creativeType=\"image/jpeg\">" + cdata(ad.endImage) +
             "</StaticResource><TrackingEvents>" + track("creativeView", "endCreativeView") +
             "</TrackingEvents><CompanionClickThrough>" + cdata(ad.clickThrough) +
             "</CompanionClickThrough><CompanionClickTracking>" + cdata(base + "endClick") +
             "</CompanionClickTracking></Companion></CompanionAds></Creative>";
    }
    x += "</Creatives></InLine></Ad></VAST>";
    return x;
}
