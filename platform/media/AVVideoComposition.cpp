#include "platform/media/AVVideoComposition.h"

#include "platform/media/AVAsset.h"

std::shared_ptr<AVMutableVideoCompositionLayerInstruction>
AVMutableVideoCompositionLayerInstruction::videoCompositionLayerInstructionWithAssetTrack(const std::shared_ptr<AVAssetTrack>& track) {
    auto instruction = std::make_shared<AVMutableVideoCompositionLayerInstruction>();
    if (track) instruction->trackID = track->trackID;
    return instruction;
}

std::shared_ptr<AVVideoCompositionCoreAnimationTool>
AVVideoCompositionCoreAnimationTool::videoCompositionCoreAnimationToolWithPostProcessingAsVideoLayer(
    const std::shared_ptr<CALayer>& videoLayer, const std::shared_ptr<CALayer>& animationLayer) {
    auto tool = std::make_shared<AVVideoCompositionCoreAnimationTool>();
    tool->videoLayer = videoLayer;
    tool->animationLayer = animationLayer;
    return tool;
}
