#include "platform/sdk/callkit/ZmfView.h"

#include "platform/device/DeviceInfo.h"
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

CGRect ZmfView::pictureRect(CGSize picture, CGRect part, int mode) {
    if (picture.width <= 0 || picture.height <= 0 || part.size.width <= 0 || part.size.height <= 0) return part;
    const bool pictureUpright = picture.height >= picture.width;
    const bool partUpright = part.size.height >= part.size.width;
    const CGFloat across = part.size.width / picture.width, down = part.size.height / picture.height;
    // Covering takes the larger scale (the overflow is cut), showing it whole the smaller.
    const bool cover = mode == ZmfRenderFullScreen || pictureUpright == partUpright;
    const CGFloat scale = cover ? std::max(across, down) : std::min(across, down);
    const CGSize size{picture.width * scale, picture.height * scale};
    return {{part.origin.x + (part.size.width - size.width) / 2, part.origin.y + (part.size.height - size.height) / 2}, size};
}

void ZmfView::drawContent(CGContext& context) {
    const auto sources = Zmf_VideoRenderSources(this);
    if (sources.empty() || !Zmf_VideoRenderIsRunning(this)) return;
    const CGRect b = bounds();
    const CGFloat w = b.size.width / static_cast<CGFloat>(sources.size());
    const bool frozen = Zmf_VideoRenderIsFrozen(this);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const CGRect part{b.origin.x + w * static_cast<CGFloat>(i), b.origin.y, w, b.size.height};
        // A call's remote video shows its latest picture, a camera what it sees.
        CGImageRef frame = Zmf_VideoSourceFrame(sources[i]);
        if (!frame && sources[i] == ZmfVideoCaptureFront) frame = DeviceCamera::picture(true);
        if (!frame && sources[i] == ZmfVideoCaptureBack) frame = DeviceCamera::picture(false);
        if (frame) {
            context.setFillColor(UIColor::blackColor());
            context.fillRect(part);
            context.saveGState();
            context.clipToRect(part);
            const CGSize size{CGFloat(frame->width()), CGFloat(frame->height())};
            context.drawImage(pictureRect(size, part, Zmf_VideoRenderSourceMode(this, sources[i])), *frame);
            context.restoreGState();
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
