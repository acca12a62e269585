#pragma once
// Small helpers the activity, clock-in and talent tests share: pictures served by the fake API
// server, and the analytics events sent so far.
#include "platform/core/Types.h"
#include "platform/graphics/UIColor.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/net/LoopbackHTTPServer.h"

#include <memory>

#include <string>
#include <vector>

namespace activities_test {

// Friday 14 July 2017, 10:40 in UTC+8, and that day's start in UTC+8.
inline constexpr long long kNow = 1500000000;
inline constexpr long long kToday = 1499961600;

// A PNG of one colour, `width` x `height` points.
std::string pngBody(const UIColor& color, double width = 40, double height = 40);

// Pictures on a plain HTTP loopback server of their own, as the image hosts serve them.
class PictureServer {
public:
    PictureServer();
    ~PictureServer();
    // Serves a PNG at `path` ("/pic/medal.png") and returns its full URL.
    std::string serve(const std::string& path, const UIColor& color, double width = 40, double height = 40);
    // A URL on this server that answers 404.
    std::string missing(const std::string& path);

private:
    std::unique_ptr<LoopbackHTTPServer> server_;
};

// Starts the analytics client afresh, so events() sees what follows.
void startAnalytics();

// "name" or "name {attributes}" for each analytics event sent so far.
std::vector<std::string> events();
bool sentEvent(const std::string& name);

}  // namespace activities_test
