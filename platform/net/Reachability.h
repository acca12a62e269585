#pragma once
// Network reachability monitor of the HTTP client facility: one process-wide monitor
// (sharedManager) that the app shell starts at launch and screens consult.
//
// Before monitoring starts the status is Unknown. On Linux the network counts as reachable
// over Wi-Fi when any non-loopback interface is up with an address, and as not reachable
// otherwise (there is no cellular link); the monitor re-checks every few seconds on the main
// run loop. Tests decide the status with setStatusForTests(), which also stops the checks.
//
// Every change of status, once monitoring runs, calls the status block and posts
// kReachabilityChangedNotification (userInfo {"status": <number>}) on the main thread.
#include "platform/core/Object.h"

#include <functional>
#include <memory>

enum class NetworkReachabilityStatus : long {
    Unknown = -1,
    NotReachable = 0,
    ReachableViaWWAN = 1,
    ReachableViaWiFi = 2,
};

inline constexpr const char* kReachabilityChangedNotification = "kReachabilityChangedNotification";

class Reachability : public Object {
public:
    using StatusBlock = std::function<void(NetworkReachabilityStatus)>;

    static std::shared_ptr<Reachability> sharedManager();

    void startMonitoring();
    void stopMonitoring();
    // The same as startMonitoring, under the name of the classic reachability helper.
    void startNotifier() { startMonitoring(); }
    bool isMonitoring() const { return monitoring_; }

    NetworkReachabilityStatus networkReachabilityStatus() const { return status_; }
    bool isReachable() const { return isReachableViaWWAN() || isReachableViaWiFi(); }
    bool isReachableViaWWAN() const { return status_ == NetworkReachabilityStatus::ReachableViaWWAN; }
    bool isReachableViaWiFi() const { return status_ == NetworkReachabilityStatus::ReachableViaWiFi; }

    // Called on the main thread with every new status (replaces an earlier block).
    void setReachabilityStatusChangeBlock(StatusBlock block) { block_ = std::move(block); }

    // Must be called on the main thread. Fixes the status (monitoring or not) and reports the
    // change as the monitor would, when monitoring runs.
    static void setStatusForTests(NetworkReachabilityStatus status);
    // A new shared manager: not monitoring, status unknown, nothing fixed (between tests).
    static void resetForTests();

    // What the machine's interfaces say right now (no notification).
    static NetworkReachabilityStatus currentSystemStatus();

    // Seconds between two checks of the interfaces while monitoring.
    static constexpr double kCheckInterval = 5.0;

private:
    void update(NetworkReachabilityStatus status);
    void report();
    void scheduleCheck();

    NetworkReachabilityStatus status_ = NetworkReachabilityStatus::Unknown;
    bool monitoring_ = false;
    bool fixedForTests_ = false;
    StatusBlock block_;
};

// Text of a status, as the reachability helper described it ("Reachable via WiFi").
const char* NetworkReachabilityStatusString(NetworkReachabilityStatus status);
