#include "platform/sdk/push/JPushLoopback.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/push/JPUSHService.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIWindow.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

std::optional<std::string> jpushPayloadProblem(const Json& payload) {
    if (!payload.is_object()) return std::string("a push that is not a JSON object");
    if (jsonText(payload).size() > kJPushMaxPayloadBytes) return std::string("a push over 4096 bytes");
    auto aps = payload.find("aps");
    if (aps == payload.end() || !aps->is_object()) return std::string("a push without an \"aps\" object");
    auto alert = aps->find("alert");
    if (alert != aps->end() && !alert->is_string()) return std::string("a push whose alert is not text");
    auto badge = aps->find("badge");
    if (badge != aps->end() && (!badge->is_number_integer() || badge->get<long long>() < 0))
        return std::string("a push whose badge is not a count");
    return std::nullopt;
}

// ---- the host's side --------------------------------------------------------------------------

struct JPushLoopbackService::Impl {
    struct Device {
        std::deque<std::pair<long long, Json>> outbox;
        long long nextSeq = 1;
    };
    std::function<void(const std::string&)> log;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Device> devices;
    std::atomic<bool> stopping{false};
    double pollHold = 20;

    void say(const std::string& line) {
        if (log) log(line);
    }

    static bool validToken(const std::string& token) {
        if (token.size() < 16 || token.size() > 128) return false;
        for (char c : token)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        return true;
    }

    void poll(const LoopbackRequest& request, LoopbackResponse& response) {
        response.contentType = "application/json";
        const std::string token = request.queryValue("token").value_or("");
        if (!validToken(token)) {
            say("push poll refused: a malformed device token");
            response.status = 400;
            response.body = R"({"error":"malformed device token"})";
            return;
        }
        const long long ack = std::atoll(request.queryValue("ack").value_or("0").c_str());
        std::unique_lock lock(mutex);
        auto& device = devices[token];
        while (!device.outbox.empty() && device.outbox.front().first <= ack) device.outbox.pop_front();
        changed.wait_for(lock, std::chrono::duration<double>(pollHold),
                         [&] { return stopping.load() || !devices[token].outbox.empty(); });
        Json frames = Json::array();
        for (const auto& [seq, payload] : devices[token].outbox) frames.push_back(Json{{"seq", seq}, {"payload", payload}});
        response.body = jsonText(Json{{"frames", std::move(frames)}});
    }
};

JPushLoopbackService::JPushLoopbackService(LoopbackHTTPServer& server, std::function<void(const std::string&)> log)
    : impl_(std::make_shared<Impl>()) {
    impl_->log = std::move(log);
    std::weak_ptr<Impl> weak = impl_;
    server.route("GET", "/push/poll", [weak](const LoopbackRequest& request, LoopbackResponse& response) {
        if (auto self = weak.lock()) self->poll(request, response);
        else response.status = 503;
    });
}

JPushLoopbackService::~JPushLoopbackService() { shutdown(); }

bool JPushLoopbackService::push(const std::string& deviceTokenHex, const Json& payload) {
    if (!Impl::validToken(deviceTokenHex)) {
        impl_->say("push refused: a malformed device token");
        return false;
    }
    if (auto problem = jpushPayloadProblem(payload)) {
        impl_->say("push refused: " + *problem);
        return false;
    }
    {
        std::lock_guard lock(impl_->mutex);
        auto& device = impl_->devices[deviceTokenHex];
        device.outbox.emplace_back(device.nextSeq++, payload);
        // A device that never comes back keeps only its latest pushes.
        while (device.outbox.size() > 100) device.outbox.pop_front();
    }
    impl_->changed.notify_all();
    return true;
}

void JPushLoopbackService::shutdown() {
    impl_->stopping = true;
    impl_->changed.notify_all();
}

void JPushLoopbackService::setPollHold(double seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->pollHold = seconds;
}

// ---- what the system shows ---------------------------------------------------------------------

namespace {

struct BannerState {
    std::mutex mutex;
    std::vector<JPushBanner> banners;
    long nextId = 1;
};

BannerState& banners() {
    static BannerState state;
    return state;
}

}  // namespace

namespace JPushBanners {

std::vector<JPushBanner> shown() {
    std::lock_guard lock(banners().mutex);
    return banners().banners;
}

void open(long id) {
    std::shared_ptr<const Json> payload;
    {
        std::lock_guard lock(banners().mutex);
        auto& list = banners().banners;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->id == id) {
                payload = it->payload;
                list.erase(it);
                break;
            }
    }
    if (!payload) return;
    JPushTestHandle::deliverRemoteNotification(*payload, UIApplicationState::Inactive);
    RunLoop::main().post([] { UIApplication::sharedApplication().setApplicationState(UIApplicationState::Active); });
}

void dismissAll() {
    std::lock_guard lock(banners().mutex);
    banners().banners.clear();
}

void present(const Json& payload) {
    RunLoop::main().post([payload] {
        auto& app = UIApplication::sharedApplication();
        if (app.applicationState() == UIApplicationState::Active) {
            JPushTestHandle::deliverRemoteNotification(payload);
            return;
        }
        const Json& aps = payload["aps"];
        if (aps.contains("badge")) app.applicationIconBadgeNumber = aps["badge"].get<long long>();
        JPushBanner banner;
        const Json& info = NSBundle::mainBundle()->infoDictionary();
        banner.title = info.is_object() && info.contains("CFBundleDisplayName") && info["CFBundleDisplayName"].is_string()
                           ? info["CFBundleDisplayName"].get<std::string>()
                           : std::string("Larkwell");
        banner.text = aps.contains("alert") ? aps["alert"].get<std::string>() : std::string();
        banner.payload = std::make_shared<const Json>(payload);
        std::lock_guard lock(banners().mutex);
        banner.id = banners().nextId++;
        banners().banners.push_back(std::move(banner));
    });
}

}  // namespace JPushBanners
