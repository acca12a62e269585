#include "platform/sdk/callkit/ZmfView.h"

#include "platform/graphics/CGContext.h"
#include "platform/sdk/callkit/Zmf.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {
// The live render views (main thread only).
std::set<ZmfView*>& liveViews() {
    static std::set<ZmfView*> views;
    return views;
}
}  // namespace

ZmfView::ZmfView() { liveViews().insert(this); }
ZmfView::ZmfView(CGRect frame) : UIView(frame) { liveViews().insert(this); }
ZmfView::~ZmfView() { liveViews().erase(this); }

void ZmfView::videoFrameArrived(const std::string& source) {
    for (ZmfView* view : liveViews()) {
        const auto sources = Zmf_VideoRenderSources(view);
        if (std::find(sources.begin(), sources.end(), source) != sources.end()) view->setNeedsDisplay();
    }
}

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
        if (auto frame = Zmf_VideoSourceFrame(sources[i])) {
            context.drawImage(part, *frame);
        } else {
            context.setFillColor(pictureColour(sources[i]));
            context.fillRect(part);
        }
        if (frozen) {
            context.setFillColor(UIColor::colorWithWhite(0, 0.5));
            context.fillRect(part);
        }
    }
}
