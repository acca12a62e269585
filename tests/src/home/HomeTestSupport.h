#pragma once
// Helpers of the home tests: pictures served by the fake API server and views hosted in the
// key window so the driver can touch them.
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIViewController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "tests/support/FakeApiServer.h"

#include <string>

namespace HomeTestSupport {

// Serves a PNG of one colour at `path` and returns its address.
inline std::string servePicture(FakeApiServer& api, const std::string& path, const UIColor& colour,
                                CGSize size = {120, 64}) {
    auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(colour, size));
    std::string body(bytes->begin(), bytes->end());
    api.on(path, [body](const RecordedRequest&, LoopbackResponse& response) {
        response.contentType = "image/png";
        response.body = body;
    });
    return api.url(path);
}

// Adds `view` to the screen's view at `frame`.
inline void host(const std::shared_ptr<UIViewController>& screen, const std::shared_ptr<UIView>& view, CGRect frame) {
    view->setFrame(frame);
    screen->view()->addSubview(view);
    view->layoutIfNeeded();
}

}  // namespace HomeTestSupport
