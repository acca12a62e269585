#pragma once
// A video frame of an asset at a given time, as an RGBA picture.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/graphics/Geometry.h"
#include "platform/media/CoreMedia.h"
#include "platform/media/VideoFrame.h"

#include <memory>

class AVAsset;

class AVAssetImageGenerator : public Object {
public:
    static std::shared_ptr<AVAssetImageGenerator> assetImageGeneratorWithAsset(const std::shared_ptr<AVAsset>& asset);
    explicit AVAssetImageGenerator(std::shared_ptr<AVAsset> asset);
    ~AVAssetImageGenerator() override;

    bool appliesPreferredTrackTransform = false;   // turns quarter-turn pictures upright
    CGSize maximumSize{};                           // zero: the natural size
    CMTime requestedTimeToleranceBefore = kCMTimePositiveInfinity;
    CMTime requestedTimeToleranceAfter = kCMTimePositiveInfinity;

    // The picture shown at `requestedTime` (the last frame at or before it); nullptr with the
    // error when the asset has no video or the time lies outside it.
    VideoFramePtr copyCGImageAtTime(const CMTime& requestedTime, CMTime* actualTime, NSError* outError = nullptr);

private:
    struct Impl;
    std::shared_ptr<AVAsset> asset_;
    std::unique_ptr<Impl> impl_;
};
