#include "tests/src/activities/ActivitiesFixtures.h"

#include "platform/graphics/UIImage.h"
#include "src/foundation/categories/UIImage+Color.h"

#include <algorithm>

namespace activities_test {

std::string pngBody(const UIColor& color, double width, double height) {
    auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(color, {width, height}));
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

PictureServer::PictureServer() : server_(std::make_unique<LoopbackHTTPServer>()) { server_->start(); }

PictureServer::~PictureServer() { server_->stop(); }

std::string PictureServer::serve(const std::string& path, const UIColor& color, double width, double height) {
    const std::string body = pngBody(color, width, height);
    server_->route("GET", path, [body](const LoopbackRequest&, LoopbackResponse& response) {
        response.contentType = "image/png";
        response.body = body;
    });
    return server_->baseURL() + path;
}

std::string PictureServer::missing(const std::string& path) { return server_->baseURL() + path; }

void startAnalytics() {
    AnalyticsRecorder::reset();
    MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
}

std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
        out.push_back(e.name + (e.detail == "{}" || e.detail.empty() ? "" : " " + e.detail));
    return out;
}

bool sentEvent(const std::string& name) {
    const auto all = events();
    return std::find(all.begin(), all.end(), name) != all.end();
}

}  // namespace activities_test
