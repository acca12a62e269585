#include "platform/sdk/push/JPUSHService.h"

#include "platform/sdk/common/VendorStartLog.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIWindow.h"

#include "platform/core/Log.h"
#include "platform/sdk/common/LoopbackPoll.h"
#include "platform/sdk/push/JPushLoopback.h"
#include "platform/store/FileIO.h"
#include "platform/store/Sandbox.h"

#include <mutex>
#include <regex>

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

struct PushState : PushData {
    std::mutex mutex;
    std::string serviceHost;
    std::shared_ptr<LoopbackPoller> poller;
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
    // The device's connection to the push host: a host that is away is tried again each second.
    LoopbackPoller::Setup poll;
    poll.address = LoopbackAddress::parse(s.serviceHost);
    poll.path = [token = Crypto::hex(s.token)](long long ack, bool) { return "/push/poll?token=" + token + "&ack=" + std::to_string(ack); };
    poll.frame = [](const Json& frame) {
        const Json payload = frame.contains("payload") ? frame["payload"] : Json();
        if (auto problem = jpushPayloadProblem(payload)) Log::warn("push connection: refused %@", *problem);
        else JPushBanners::present(payload);
        return true;
    };
    poll.log = [](const std::string& line) { Log::warn("push connection: %@", line); };
    auto poller = LoopbackPoller::start(std::move(poll));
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
    std::shared_ptr<LoopbackPoller> old;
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
    std::shared_ptr<LoopbackPoller> old;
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
