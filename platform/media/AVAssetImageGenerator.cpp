#include "platform/media/AVAssetImageGenerator.h"

#include "platform/media/AVAsset.h"
#include "platform/media/MediaInternal.h"

#include <cmath>

using namespace media_internal;

struct AVAssetImageGenerator::Impl {
    std::unique_ptr<VideoDecoder> decoder;
};

std::shared_ptr<AVAssetImageGenerator> AVAssetImageGenerator::assetImageGeneratorWithAsset(const std::shared_ptr<AVAsset>& asset) {
    return std::make_shared<AVAssetImageGenerator>(asset);
}

AVAssetImageGenerator::AVAssetImageGenerator(std::shared_ptr<AVAsset> asset) : asset_(std::move(asset)), impl_(std::make_unique<Impl>()) {}
AVAssetImageGenerator::~AVAssetImageGenerator() = default;

namespace {

std::shared_ptr<VideoFrame> turned(const VideoFrame& in, const CGAffineTransform& t) {
    // Quarter turns only, as cameras record them.
    bool cw = t.b > 0.5 && t.c < -0.5, ccw = t.b < -0.5 && t.c > 0.5, half = t.a < -0.5 && t.d < -0.5;
    if (!cw && !ccw && !half) return std::make_shared<VideoFrame>(in);
    auto out = std::make_shared<VideoFrame>();
    out->time = in.time;
    out->width = half ? in.width : in.height;
    out->height = half ? in.height : in.width;
    out->rgba.resize(in.rgba.size());
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            int nx, ny;
            if (cw) { nx = in.height - 1 - y; ny = x; }
            else if (ccw) { nx = y; ny = in.width - 1 - x; }
            else { nx = in.width - 1 - x; ny = in.height - 1 - y; }
            std::copy_n(&in.rgba[(size_t(y) * in.width + x) * 4], 4, &out->rgba[(size_t(ny) * out->width + nx) * 4]);
        }
    return out;
}

std::shared_ptr<VideoFrame> scaledToFit(const VideoFrame& in, CGSize max) {
    if (max.width <= 0 || max.height <= 0 || (in.width <= max.width && in.height <= max.height)) return std::make_shared<VideoFrame>(in);
    double k = std::min(max.width / in.width, max.height / in.height);
    auto out = std::make_shared<VideoFrame>();
    out->time = in.time;
    out->width = std::max(1, int(std::lround(in.width * k)));
    out->height = std::max(1, int(std::lround(in.height * k)));
    out->rgba.resize(size_t(out->width) * out->height * 4);
    for (int y = 0; y < out->height; ++y)
        for (int x = 0; x < out->width; ++x) {
            int sx = std::min(in.width - 1, int(x / k)), sy = std::min(in.height - 1, int(y / k));
            std::copy_n(&in.rgba[(size_t(sy) * in.width + sx) * 4], 4, &out->rgba[(size_t(y) * out->width + x) * 4]);
        }
    return out;
}

}  // namespace

VideoFramePtr AVAssetImageGenerator::copyCGImageAtTime(const CMTime& requestedTime, CMTime* actualTime, NSError* outError) {
    auto fail = [&](const std::string& text) -> VideoFramePtr {
        if (outError) *outError = avError(AVErrorDecodeFailed, text);
        return nullptr;
    };
    if (!asset_ || !CMTIME_IS_NUMERIC(requestedTime)) return fail("Cannot Decode");
    auto tracks = asset_->tracksWithMediaType(AVMediaTypeVideo);
    if (tracks.empty()) return fail("Cannot Decode: no video");
    auto track = tracks[0];
    double t = CMTimeGetSeconds(requestedTime);
    std::shared_ptr<const AVAssetTrackSource> src = track->source;
    if (auto comp = std::dynamic_pointer_cast<AVMutableCompositionTrack>(track)) {
        src.reset();
        for (const auto& s : comp->segments())
            if (s.sourceTrack && CMTimeRangeContainsTime(s.targetRange, requestedTime)) {
                src = s.sourceTrack->source;
                t = CMTimeGetSeconds(CMTimeAdd(s.sourceRange.start, CMTimeSubtract(requestedTime, s.targetRange.start)));
            }
    }
    if (!src || t < 0 || t > CMTimeGetSeconds(asset_->duration()) + 1e-6) return fail("Cannot Decode: the time lies outside the video");
    if (!impl_->decoder) {
        impl_->decoder = std::make_unique<VideoDecoder>(src);
        if (!impl_->decoder->open()) {
            impl_->decoder.reset();
            return fail("Cannot Decode");
        }
    }
    double shown = 0;
    auto frame = impl_->decoder->frameAt(t, &shown);
    if (!frame) return fail("Cannot Decode");
    if (actualTime) *actualTime = frame->time;
    if (appliesPreferredTrackTransform) return scaledToFit(*turned(*frame, track->preferredTransform), maximumSize);
    return scaledToFit(*frame, maximumSize);
}
