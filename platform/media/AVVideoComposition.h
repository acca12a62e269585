#pragma once
// Video compositions: how a composition's video tracks are laid into the frames of an export
// (instructions over time ranges, per-track transforms and opacities, frame duration and
// render size) and, through the animation tool, a Core Animation layer tree drawn over the
// video. An export session carries one; the pass-through preset copies the tracks and does
// not render it. The layer tree of the animation tool can be drawn at any media time by the
// renderer of the views (ViewRenderer::renderLayerAtMediaTime).
#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"
#include "platform/media/AVAsset.h"
#include "platform/media/CoreMedia.h"

#include <memory>
#include <vector>

class AVAssetTrack;
class CALayer;

class AVVideoCompositionLayerInstruction : public Object {
public:
    CMPersistentTrackID trackID = kCMPersistentTrackID_Invalid;
    // Ramps set at a time: the value holds from that time on.
    std::vector<std::pair<CMTime, CGAffineTransform>> transforms;
    std::vector<std::pair<CMTime, float>> opacities;
};

class AVMutableVideoCompositionLayerInstruction : public AVVideoCompositionLayerInstruction {
public:
    static std::shared_ptr<AVMutableVideoCompositionLayerInstruction> videoCompositionLayerInstructionWithAssetTrack(
        const std::shared_ptr<AVAssetTrack>& track);
    void setTransform(const CGAffineTransform& transform, const CMTime& atTime) { transforms.emplace_back(atTime, transform); }
    void setOpacity(float opacity, const CMTime& atTime) { opacities.emplace_back(atTime, opacity); }
};

class AVMutableVideoCompositionInstruction : public Object {
public:
    static std::shared_ptr<AVMutableVideoCompositionInstruction> videoCompositionInstruction() {
        return std::make_shared<AVMutableVideoCompositionInstruction>();
    }
    CMTimeRange timeRange{kCMTimeZero, kCMTimeZero};
    std::vector<std::shared_ptr<AVVideoCompositionLayerInstruction>> layerInstructions;
};

// The video is rendered into `videoLayer`, which sits in `animationLayer` (the parent) with the
// overlay layers above it. Layer geometry is in the video's upward coordinates (origin at the
// lower left).
class AVVideoCompositionCoreAnimationTool : public Object {
public:
    static std::shared_ptr<AVVideoCompositionCoreAnimationTool> videoCompositionCoreAnimationToolWithPostProcessingAsVideoLayer(
        const std::shared_ptr<CALayer>& videoLayer, const std::shared_ptr<CALayer>& animationLayer);
    std::shared_ptr<CALayer> videoLayer;
    std::shared_ptr<CALayer> animationLayer;
};

// Animations of the tool's layers whose beginTime is this value start at media time 0.
inline constexpr double AVCoreAnimationBeginTimeAtZero = 1e-100;

class AVVideoComposition : public Object {
public:
    CMTime frameDuration = kCMTimeZero;
    CGSize renderSize{};
    std::vector<std::shared_ptr<AVMutableVideoCompositionInstruction>> instructions;
    std::shared_ptr<AVVideoCompositionCoreAnimationTool> animationTool;
};

class AVMutableVideoComposition : public AVVideoComposition {
public:
    static std::shared_ptr<AVMutableVideoComposition> videoComposition() { return std::make_shared<AVMutableVideoComposition>(); }
};
