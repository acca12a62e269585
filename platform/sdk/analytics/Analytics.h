#pragma once
// The analytics, statistics and crash-reporting clients. What they would send is kept, in
// order, by one in-memory recorder that tests read.
#include "platform/core/JsonFwd.h"

#include <map>
#include <string>
#include <vector>

// The analytics client (page views and events).
class MobClick {
public:
    enum ReportPolicy { REALTIME = 0, BATCH = 1, SEND_INTERVAL = 6 };
    static void setAppVersion(const std::string& version);
    static void setCrashReportEnabled(bool enabled);
    static void setLogEnabled(bool enabled);
    // The app key is a deployment setting; an empty key starts nothing.
    static void startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channelId);
    static void beginLogPageView(const std::string& pageName);
    static void endLogPageView(const std::string& pageName);
    static void event(const std::string& eventId);
    static void event(const std::string& eventId, const std::string& label);
    static void event(const std::string& eventId, const std::map<std::string, std::string>& attributes);
};

// The mobile-statistics client.
class BaiduMobStat {
public:
    static BaiduMobStat& defaultStat();
    std::string shortAppVersion;
    std::string adid;
    std::string channelId;
    void startWithAppId(const std::string& appId);
    void logEvent(const std::string& eventId, const std::string& label, const std::map<std::string, std::string>& attributes = {});
    void pageviewStartWithName(const std::string& name);
    void pageviewEndWithName(const std::string& name);
};

// The crash reporter: started with its app id; crashes and non-fatal reports are recorded.
class CrashReporter {
public:
    struct Config {
        bool crashTracking = true;
        std::string version;   // empty: the application's own version
        std::string channel;
    };
    static void startWithAppId(const std::string& appId);
    static void startWithAppId(const std::string& appId, const Config& config);
    static void setUserIdentifier(const std::string& userId);
    // A non-fatal exception report: name, reason and user information.
    static void reportException(const std::string& name, const std::string& reason, const Json& userInfo);
};

namespace AnalyticsRecorder {

struct Entry {
    std::string client;
    std::string kind;
    std::string name;
    std::string detail;    // JSON text: attributes, label, reason and user info, settings
};

std::vector<Entry> entries();
std::vector<Entry> entries(const std::string& client, const std::string& kind);
// Seconds of clock time each page was shown, by page name, for pages that began and ended.
std::map<std::string, double> pageDurations(const std::string& client = "MobClick");
void reset();

}  // namespace AnalyticsRecorder
