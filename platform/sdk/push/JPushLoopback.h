#pragma once
// Remote notifications over a loopback connection: the push service's host side
// (JPushLoopbackService, served by the demo server under "/push/") and what the system does
// with a push that arrives for this device (JPUSHService::setServiceHost starts the device's
// connection once it has a device token).
//
//   GET /push/poll?token=<device token, hex>&ack=N -> {"frames": [{"seq", "payload"}]}
//        held until a push newer than N waits (or about 20 s); N confirms every one up to it.
//
// A payload is a JSON object of at most 4096 bytes with an "aps" object ("alert", "badge",
// "sound") beside the application's own keys; anything else is refused and logged. What the
// system does with one: an active application's delegate gets it at once; otherwise it shows as
// a banner and its "aps" badge becomes the icon badge, and opening the banner hands it to the
// delegate with the application inactive (opened from the notification).
#include "platform/core/JsonFwd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LoopbackHTTPServer;

inline constexpr std::size_t kJPushMaxPayloadBytes = 4096;

// Checks a payload; the reason it is refused, or nothing when it is fine.
std::optional<std::string> jpushPayloadProblem(const Json& payload);

class JPushLoopbackService {
public:
    JPushLoopbackService(LoopbackHTTPServer& server, std::function<void(const std::string&)> log);
    ~JPushLoopbackService();
    JPushLoopbackService(const JPushLoopbackService&) = delete;
    JPushLoopbackService& operator=(const JPushLoopbackService&) = delete;

    // Queues a push for the device; false (logged) when the token or the payload is refused.
    bool push(const std::string& deviceTokenHex, const Json& payload);
    // Wakes held polls and refuses new ones: call it before stopping the server.
    void shutdown();
    void setPollHold(double seconds);

    struct Impl;
private:
    std::shared_ptr<Impl> impl_;
};

// Pushes the system shows as banners while the application is not active, newest last.
struct JPushBanner {
    long id = 0;
    std::string title;   // the application's name
    std::string text;    // "aps" "alert"
    std::shared_ptr<const Json> payload;
};

namespace JPushBanners {
std::vector<JPushBanner> shown();
// The user opens a banner: it goes, the application's delegate gets its payload as opened
// from the notification, and the application becomes active.
void open(long id);
void dismissAll();
// Shows a payload the way the system does (active: to the delegate; otherwise a banner).
void present(const Json& payload);
}  // namespace JPushBanners
