#include "platform/sdk/callkit/ZmfView.h"

#include "platform/graphics/CGContext.h"
#include "platform/sdk/callkit/Zmf.h"

#include <functional>

UIColor ZmfView::pictureColour(const std::string& source) {
    const std::size_t h = std::hash<std::string>{}(source);
    return UIColor::colorWithHue(static_cast<CGFloat>(h % 360) / 360.0, 0.6, 0.8, 1.0);
}

void ZmfView::drawContent(CGContext& context) {
    const auto sources = Zmf_VideoRenderSources(this);
    if (sources.empty() || !Zmf_VideoRenderIsRunning(this)) return;
    const CGRect b = bounds();
    const CGFloat w = b.size.width / static_cast<CGFloat>(sources.size());
    const bool frozen = Zmf_VideoRenderIsFrozen(this);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const CGRect part{b.origin.x + w * static_cast<CGFloat>(i), b.origin.y, w, b.size.height};
        context.setFillColor(pictureColour(sources[i]));
        context.fillRect(part);
        if (frozen) {
            context.setFillColor(UIColor::colorWithWhite(0, 0.5));
            context.fillRect(part);
        }
    }
}
