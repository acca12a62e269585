#include "platform/sdk/analytics/Analytics.h"
#include "platform/core/JsonText.h"

#include "platform/sdk/common/VendorStartLog.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"

#include <mutex>

namespace {

struct Data {
    std::vector<AnalyticsRecorder::Entry> entries;
    std::map<std::string, bool> started;
    std::map<std::string, std::vector<std::pair<std::string, double>>> openPages;   // client -> page, start
    std::map<std::string, std::map<std::string, double>> durations;
    std::string appVersion;
    bool crashReports = true;
    std::string userId;
};

struct AnalyticsState : Data {
    std::mutex mutex;
};

AnalyticsState& analyticsState() {
    static AnalyticsState s;
    return s;
}

void record(const std::string& client, const std::string& kind, const std::string& name, const Json& detail) {
    std::lock_guard lock(analyticsState().mutex);
    analyticsState().entries.push_back({client, kind, name, jsonText(detail)});
}

bool started(const std::string& client) {
    std::lock_guard lock(analyticsState().mutex);
    return analyticsState().started[client];
}

void begin(const std::string& client, const std::string& page) {
    if (page.empty()) return;
    {
        std::lock_guard lock(analyticsState().mutex);
        analyticsState().openPages[client].emplace_back(page, Clock::uptime());
    }
    record(client, "pageBegin", page, Json::object());
}

void end(const std::string& client, const std::string& page) {
    if (page.empty()) return;
    {
        std::lock_guard lock(analyticsState().mutex);
        auto& open = analyticsState().openPages[client];
        // The latest view of that page ends; an end without a begin is recorded all the same.
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (it->first == page) {
                analyticsState().durations[client][page] += Clock::uptime() - it->second;
                open.erase(std::next(it).base());
                break;
            }
    }
    record(client, "pageEnd", page, Json::object());
}

}  // namespace

void MobClick::setAppVersion(const std::string& version) {
    std::lock_guard lock(analyticsState().mutex);
    analyticsState().appVersion = version;
}

void MobClick::setCrashReportEnabled(bool enabled) {
    std::lock_guard lock(analyticsState().mutex);
    analyticsState().crashReports = enabled;
}

void MobClick::setLogEnabled(bool) {}

void MobClick::startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channelId) {
    if (appKey.empty()) return;
    {
        std::lock_guard lock(analyticsState().mutex);
        analyticsState().started["MobClick"] = true;
        VendorStartLog::record("MobClick", appKey);
    }
    record("MobClick", "start", appKey, Json{{"policy", reportPolicy}, {"channel", channelId}});
}

void MobClick::beginLogPageView(const std::string& pageName) {
    if (started("MobClick")) begin("MobClick", pageName);
}

void MobClick::endLogPageView(const std::string& pageName) {
    if (started("MobClick")) end("MobClick", pageName);
}

void MobClick::event(const std::string& eventId) {
    if (started("MobClick") && !eventId.empty()) record("MobClick", "event", eventId, Json::object());
}

void MobClick::event(const std::string& eventId, const std::string& label) {
    if (started("MobClick") && !eventId.empty()) record("MobClick", "event", eventId, Json{{"label", label}});
}

void MobClick::event(const std::string& eventId, const std::map<std::string, std::string>& attributes) {
    if (started("MobClick") && !eventId.empty()) record("MobClick", "event", eventId, Json(attributes));
}

BaiduMobStat& BaiduMobStat::defaultStat() {
    static BaiduMobStat stat;
    return stat;
}

void BaiduMobStat::startWithAppId(const std::string& appId) {
    if (appId.empty()) return;
    {
        std::lock_guard lock(analyticsState().mutex);
        analyticsState().started["BaiduMobStat"] = true;
        VendorStartLog::record("BaiduMobStat", appId);
    }
    record("BaiduMobStat", "start", appId,
           Json{{"shortAppVersion", shortAppVersion}, {"adid", adid}, {"channelId", channelId}});
}

void BaiduMobStat::logEvent(const std::string& eventId, const std::string& label,
                            const std::map<std::string, std::string>& attributes) {
    if (started("BaiduMobStat") && !eventId.empty())
        record("BaiduMobStat", "event", eventId, Json{{"label", label}, {"attributes", attributes}});
}

void BaiduMobStat::pageviewStartWithName(const std::string& name) {
    if (started("BaiduMobStat")) begin("BaiduMobStat", name);
}

void BaiduMobStat::pageviewEndWithName(const std::string& name) {
    if (started("BaiduMobStat")) end("BaiduMobStat", name);
}

void CrashReporter::startWithAppId(const std::string& appId) { startWithAppId(appId, Config{}); }

void CrashReporter::startWithAppId(const std::string& appId, const Config& config) {
    if (appId.empty()) return;
    {
        std::lock_guard lock(analyticsState().mutex);
        analyticsState().started["CrashReporter"] = true;
        VendorStartLog::record("CrashReporter", appId);
    }
    record("CrashReporter", "start", appId,
           Json{{"crashTracking", config.crashTracking}, {"version", config.version}, {"channel", config.channel}});
}

void CrashReporter::setUserIdentifier(const std::string& userId) {
    std::lock_guard lock(analyticsState().mutex);
    analyticsState().userId = userId;
}

void CrashReporter::reportException(const std::string& name, const std::string& reason, const Json& userInfo) {
    if (!started("CrashReporter")) return;
    std::string user;
    {
        std::lock_guard lock(analyticsState().mutex);
        user = analyticsState().userId;
    }
    record("CrashReporter", "exception", name, Json{{"reason", reason}, {"userInfo", userInfo}, {"userIdentifier", user}});
}

namespace AnalyticsRecorder {

std::vector<Entry> entries() {
    std::lock_guard lock(analyticsState().mutex);
    return analyticsState().entries;
}

std::vector<Entry> entries(const std::string& client, const std::string& kind) {
    std::vector<Entry> out;
    for (auto& e : entries())
        if (e.client == client && (kind.empty() || e.kind == kind)) out.push_back(e);
    return out;
}

std::map<std::string, double> pageDurations(const std::string& client) {
    std::lock_guard lock(analyticsState().mutex);
    return analyticsState().durations[client];
}

void reset() {
    std::lock_guard lock(analyticsState().mutex);
    static_cast<Data&>(analyticsState()) = Data{};
}

}  // namespace AnalyticsRecorder
