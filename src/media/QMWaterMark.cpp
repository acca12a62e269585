#include "src/media/QMWaterMark.h"

#include "platform/core/Log.h"
#include "platform/media/AVAsset.h"
#include "platform/media/MovieOverlayWriter.h"
#include "platform/media/VideoFrameImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/graphics/UIImage.h"

#include <filesystem>

std::shared_ptr<QMWaterMark> QMWaterMark::sharedInstance() {
    static std::shared_ptr<QMWaterMark> instance = std::make_shared<QMWaterMark>();
    return instance;
}

std::shared_ptr<UIImage> QMWaterMark::imageWithView(const std::shared_ptr<UIView>& view) {
    return ViewRenderer::renderImage(view);
}

float QMWaterMark::overlayAlpha(double seconds, long long wholeSeconds, int& faded) {
    const long long t = static_cast<long long>(seconds);
    if (t < wholeSeconds - 1) return 0.f;
    ++faded;
    return std::min(1.f, float(faded) / 25.f);
}

void QMWaterMark::addTwoFilterToMovieFormURL(const std::string& inputPath, const std::string& outputPath,
                                             const std::shared_ptr<UIView>& waterView, Completion completionBlock) {
    bool idle = true;
    if (!isOver_.compare_exchange_strong(idle, false)) return;

    // The view is drawn once, here on the main thread, at alpha 1; only the overlay's
    // opacity changes from frame to frame.
    VideoFramePtr overlay;
    if (waterView) {
        const CGFloat alpha = waterView->alpha();
        waterView->setAlpha(1);
        if (auto image = ViewRenderer::renderImage(waterView, 1)) overlay = VideoFrameFromUIImage(*image);
        waterView->setAlpha(alpha);
        waterView->setAlpha(0);
    }

    auto asset = AVURLAsset::URLAssetWithURL(inputPath);
    const CMTime d = asset->duration();
    const long long wholeSeconds = (CMTIME_IS_NUMERIC(d) && d.timescale) ? d.value / d.timescale : 0;
    CGSize size{};
    auto videoTracks = asset->tracksWithMediaType(AVMediaTypeVideo);
    if (!videoTracks.empty()) size = videoTracks.front()->naturalSize;

    std::error_code ec;
    std::filesystem::remove(outputPath, ec);
    auto writer = std::make_shared<MovieOverlayWriter>(inputPath, outputPath, size);
    auto faded = std::make_shared<int>(0);
    writer->overlayForFrame = [overlay, wholeSeconds, faded](double seconds, long) {
        MovieOverlayWriter::Overlay o;
        o.image = overlay;
        o.alpha = overlayAlpha(seconds, wholeSeconds, *faded);
        return o;
    };
    movieWriter_ = writer;
    auto self = sharedAs<QMWaterMark>();
    writer->startWithCompletion([self, completionBlock](bool ok, const NSError& error) {
        // A failed render leaves the app idle too, so the next render is accepted.
        self->isOver_ = true;
        if (!ok) Log::error("watermark render failed: " + error.localizedDescription);
        if (completionBlock) completionBlock(ok ? std::nullopt : std::optional<NSError>(error));
    });
}
