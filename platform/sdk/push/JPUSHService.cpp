#include "platform/sdk/push/JPUSHService.h"

#include "platform/sdk/common/VendorStartLog.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIWindow.h"

#include "platform/core/Log.h"
#include "platform/sdk/push/JPushLoopback.h"
#include "platform/store/FileIO.h"
#include "platform/store/Sandbox.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <thread>

namespace {

struct PushData {
    bool setUp = false;
    std::string appKey, channel, registrationId;
    bool production = false;
    unsigned long types = 0;
    Bytes token;
    std::set<std::string> tags;
    std::string alias;
    Json lastHandled;
    long badge = 0;
    bool network = true;
};

// The device's connection to a push host: one poll held open at a time.
struct PushPoller {
    std::string host;
    int port = 0;
    std::string token;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable wake;
    std::unique_ptr<httplib::Client> client;
    std::thread thread;

    ~PushPoller() { stop(); }
    void stop() {
        stopping = true;
        {
            std::lock_guard lock(mutex);
            if (client) client->stop();
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }
    bool pause(double seconds) {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping.load(); });
        return !stopping;
    }
    void run() {
        long long ack = 0;
        {
            std::lock_guard lock(mutex);
            client = std::make_unique<httplib::Client>(host, port);
            client->set_connection_timeout(2, 0);
            client->set_read_timeout(40, 0);
            client->set_keep_alive(true);
            client->set_tcp_nodelay(true);
        }
        while (!stopping) {
            httplib::Client* c;
            {
                std::lock_guard lock(mutex);
                c = client.get();
            }
            std::string body;
            bool oversized = false;
            auto res = c->Get("/push/poll?token=" + token + "&ack=" + std::to_string(ack), httplib::Headers{},
                              [&](const char* data, size_t length) {
                                  if (body.size() + length > 1u << 20) {
                                      oversized = true;
                                      return false;
                                  }
                                  body.append(data, length);
                                  return true;
                              });
            if (stopping) return;
            if (oversized) {
                Log::warn("push connection: refused an oversized reply");
                if (!pause(1)) return;
                continue;
            }
            if (!res || res->status != 200) {
                if (!pause(1)) return;   // the host is away: try again in a moment
                continue;
            }
            Json reply = Json::parse(body, nullptr, false);
            if (!reply.is_object() || !reply.contains("frames") || !reply["frames"].is_array()) {
                Log::warn("push connection: refused a malformed reply");
                if (!pause(1)) return;
                continue;
            }
            for (const auto& frame : reply["frames"]) {
                if (!frame.is_object() || !frame.contains("seq") || !frame["seq"].is_number_integer()) {
                    Log::warn("push connection: refused a push without a sequence number");
                    continue;
                }
                const long long seq = frame["seq"].get<long long>();
                if (seq <= ack) continue;
                ack = seq;
                const Json payload = frame.contains("payload") ? frame["payload"] : Json();
                if (auto problem = jpushPayloadProblem(payload)) {
                    Log::warn("push connection: refused %@", *problem);
                    continue;
                }
                JPushBanners::present(payload);
            }
        }
    }
};

struct PushState : PushData {
    std::mutex mutex;
    std::string serviceHost;
    std::shared_ptr<PushPoller> poller;
};

PushState& pushState() {
    static PushState s;
    return s;
}

void notice(const std::string& name) {
    RunLoop::main().post([name] { NSNotificationCenter::defaultCenter().post(name); });
}

// With a host, the device listens for its pushes once it has a token (called with the lock).
void connectIfReady(PushState& s) {
    if (s.serviceHost.empty() || s.token.empty() || s.poller) return;
    auto poller = std::make_shared<PushPoller>();
    std::string rest = s.serviceHost;
    if (rest.rfind("http://", 0) == 0) rest = rest.substr(7);
    if (auto slash = rest.find('/'); slash != std::string::npos) rest = rest.substr(0, slash);
    auto colon = rest.rfind(':');
    poller->host = colon == std::string::npos ? rest : rest.substr(0, colon);
    poller->port = colon == std::string::npos ? 80 : std::atoi(rest.c_str() + colon + 1);
    poller->token = Crypto::hex(s.token);
    poller->thread = std::thread([p = poller.get()] { p->run(); });
    s.poller = std::move(poller);
}

// Registration needs both the set-up and the device token; the service then logs in.
void registerIfReady(PushData& s) {
    if (!s.setUp || s.token.empty() || !s.registrationId.empty()) return;
    if (!s.network) {
        notice(kJPFNetworkFailedRegisterNotification);
        return;
    }
    s.registrationId = "1a0018970a" + Crypto::hex(s.token).substr(0, 12);
    notice(kJPFNetworkDidRegisterNotification);
    notice(kJPFNetworkDidLoginNotification);
}

}  // namespace

void JPUSHService::registerForRemoteNotificationTypes(unsigned long types) {
    bool ownToken = false;
    {
        std::lock_guard lock(pushState().mutex);
        pushState().types = types;
        ownToken = !pushState().serviceHost.empty() && pushState().token.empty();
    }
    UIApplication::sharedApplication().registerForRemoteNotifications();
    if (!ownToken) return;
    // No system hands this device a token: it keeps one of its own for the installation.
    const std::string path = Sandbox::libraryPath() + "/push-device-token";
    Bytes token = FileIO::readFile(path).value_or(Bytes{});
    if (token.size() != 32) {
        token = Crypto::randomBytes(32).value_or(Bytes{});
        if (token.empty() || !FileIO::writeFileAtomically(path, token, nullptr, 0600)) return;
    }
    JPushTestHandle::deliverDeviceToken(token);
}

void JPUSHService::setServiceHost(const std::string& baseURL) {
    std::shared_ptr<PushPoller> old;
    {
        std::lock_guard lock(pushState().mutex);
        pushState().serviceHost = baseURL;
        old = std::move(pushState().poller);
        connectIfReady(pushState());
    }
    if (old) old->stop();
}

void JPUSHService::setupWithOption(const Json&, const std::string& appKey, const std::string& channel,
                                   bool apsForProduction, const std::string&) {
    static const std::regex kKey("^[0-9a-f]{24}$");
    if (!std::regex_match(appKey, kKey)) return;
    VendorStartLog::record("JPUSHService", appKey);
    std::lock_guard lock(pushState().mutex);
    auto& s = pushState();
    s.setUp = true;
    s.appKey = appKey;
    s.channel = channel;
    s.production = apsForProduction;
    notice(kJPFNetworkDidSetupNotification);
    registerIfReady(s);
}

void JPUSHService::registerDeviceToken(const Bytes& deviceToken) {
    if (deviceToken.empty()) return;
    std::lock_guard lock(pushState().mutex);
    pushState().token = deviceToken;
    registerIfReady(pushState());
    connectIfReady(pushState());
}

std::string JPUSHService::registrationID() {
    std::lock_guard lock(pushState().mutex);
    return pushState().registrationId;
}

void JPUSHService::setTags(const std::set<std::string>& tags, const std::string& alias, TagsAliasCallback callback) {
    int code = JPushTagsOK;
    {
        std::lock_guard lock(pushState().mutex);
        auto& s = pushState();
        if (!s.setUp) code = JPushTagsNotSetUp;
        else if (!s.network) code = JPushTagsTimeout;
        else if (alias.size() > 40) code = JPushAliasInvalid;
        else
            for (const auto& t : tags)
                if (t.empty() || t.size() > 40) code = JPushTagsInvalid;
        if (code == JPushTagsOK) {
            s.tags = tags;
            s.alias = alias;
        }
    }
    if (callback) RunLoop::main().post([callback, code, tags, alias] { callback(code, tags, alias); });
}

void JPUSHService::handleRemoteNotification(const Json& remoteInfo) {
    std::lock_guard lock(pushState().mutex);
    pushState().lastHandled = remoteInfo;
}

void JPUSHService::setBadge(long value) {
    std::lock_guard lock(pushState().mutex);
    pushState().badge = value < 0 ? 0 : value;
}

void JPUSHService::resetBadge() { setBadge(0); }

namespace JPushTestHandle {

void reset() {
    std::shared_ptr<PushPoller> old;
    {
        std::lock_guard lock(pushState().mutex);
        static_cast<PushData&>(pushState()) = PushData{};
        pushState().serviceHost.clear();
        old = std::move(pushState().poller);
    }
    if (old) old->stop();
    JPushBanners::dismissAll();
}
bool isSetUp() {
    std::lock_guard lock(pushState().mutex);
    return pushState().setUp;
}
std::string appKey() {
    std::lock_guard lock(pushState().mutex);
    return pushState().appKey;
}
std::string channel() {
    std::lock_guard lock(pushState().mutex);
    return pushState().channel;
}
bool isProduction() {
    std::lock_guard lock(pushState().mutex);
    return pushState().production;
}
unsigned long notificationTypes() {
    std::lock_guard lock(pushState().mutex);
    return pushState().types;
}
std::set<std::string> tags() {
    std::lock_guard lock(pushState().mutex);
    return pushState().tags;
}
std::string alias() {
    std::lock_guard lock(pushState().mutex);
    return pushState().alias;
}
Json lastHandledNotification() {
    std::lock_guard lock(pushState().mutex);
    return pushState().lastHandled;
}
long badge() {
    std::lock_guard lock(pushState().mutex);
    return pushState().badge;
}
void setNetworkAvailable(bool available) {
    std::lock_guard lock(pushState().mutex);
    pushState().network = available;
    notice(available ? kJPFNetworkDidLoginNotification : kJPFNetworkDidCloseNotification);
    if (available) registerIfReady(pushState());
}
std::atomic<int>& fetchResultSlot() {
    static std::atomic<int> result{-1};
    return result;
}
void deliverRemoteNotification(const Json& payload) {
    fetchResultSlot() = -1;
    RunLoop::main().post([payload] {
        auto d = UIApplication::sharedApplication().delegate();
        if (auto r = std::dynamic_pointer_cast<RemoteNotificationReceiver>(d))
            r->didReceiveRemoteNotificationFetch(payload, [](int result) { fetchResultSlot() = result; });
    });
}
void deliverRemoteNotification(const Json& payload, UIApplicationState state) {
    RunLoop::main().post([state] { UIApplication::sharedApplication().setApplicationStateQuietly(state); });
    deliverRemoteNotification(payload);
}
int lastFetchResult() { return fetchResultSlot(); }
void failRegistration(const NSError& error) {
    RunLoop::main().post([error] {
        auto d = UIApplication::sharedApplication().delegate();
        if (auto r = std::dynamic_pointer_cast<RemoteNotificationReceiver>(d))
            r->didFailToRegisterForRemoteNotificationsWithError(error);
    });
}
void deliverDeviceToken(const Bytes& token) {
    RunLoop::main().post([token] {
        auto d = UIApplication::sharedApplication().delegate();
        if (auto r = std::dynamic_pointer_cast<RemoteNotificationReceiver>(d))
            r->didRegisterForRemoteNotificationsWithDeviceToken(token);
    });
}
void postNetworkNotice(const std::string& name) { notice(name); }

}  // namespace JPushTestHandle
