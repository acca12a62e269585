#include "src/media/QMVideoEditProcess.h"
#include "src/foundation/categories/UIImage+Color.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAssetExportSession.h"
#include "platform/media/AVVideoComposition.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/core/Format.h"
#include "src/net/QMLoginUser.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/screens/UIViewController+ActionSheet.h"

#include <cmath>
#include <mutex>
#include <optional>

namespace {

std::shared_ptr<AVAssetTrack> firstTrack(const std::shared_ptr<AVAsset>& asset, const AVMediaType& type) {
    if (!asset) return nullptr;
    auto tracks = asset->tracksWithMediaType(type);
    return tracks.empty() ? nullptr : tracks.front();
}

// The "提示" alert of a call made without what it needs: a developer's mistake, shown so that
// it cannot go unnoticed. It is presented over the front screen of the key window.
void showTip(const std::string& message) {
    auto alert = QMUIAlertController::create(std::string("提示"), message, UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("确定", UIAlertActionStyle::Cancel, nullptr));
    auto window = UIApplication::sharedApplication().keyWindow();
    auto front = window ? window->rootViewController() : nullptr;
    while (front && front->presentedViewController()) front = front->presentedViewController();
    if (!front) {
        Log::error("提示: %@ (no screen to show it on)", message);
        return;
    }
    front->presentViewController(alert, true);
}

void answer(const QMVideoEditProcess::CompleteBlock& block, bool ok) {
    if (block) block(ok);
}

// T = seconds x the time scale, truncated, over that time scale.
CMTime startTimeIn(const CMTime& duration, float seconds) {
    const CMTimeScale scale = duration.timescale > 0 ? duration.timescale : 600;
    return CMTimeMake(static_cast<CMTimeValue>(std::trunc(double(seconds) * scale)), scale);
}

// A composition holding the clip's whole video track, and an empty audio track beside it.
struct ClipComposition {
    std::shared_ptr<AVMutableComposition> composition;
    std::shared_ptr<AVMutableCompositionTrack> audio;
    CMTime videoDuration;
};

// Nothing when the clip has no video track.
std::optional<ClipComposition> compositionWithClipVideo(const std::shared_ptr<AVAsset>& asset) {
    auto sourceVideo = firstTrack(asset, AVMediaTypeVideo);
    if (!sourceVideo) return std::nullopt;
    ClipComposition clip;
    clip.composition = AVMutableComposition::composition();
    auto videoTrack = clip.composition->addMutableTrackWithMediaType(AVMediaTypeVideo, kCMPersistentTrackID_Invalid);
    clip.audio = clip.composition->addMutableTrackWithMediaType(AVMediaTypeAudio, kCMPersistentTrackID_Invalid);
    clip.videoDuration = asset->duration();
    videoTrack->insertTimeRange(CMTimeRangeMake(kCMTimeZero, clip.videoDuration), sourceVideo, kCMTimeZero);
    return clip;
}

// Replaces [start, start + Da) of `track` by the whole audio file (duration Da).
void replaceAudio(const std::shared_ptr<AVMutableCompositionTrack>& track, const std::shared_ptr<AVAsset>& audioAsset,
                  const std::shared_ptr<AVAssetTrack>& newAudio, const CMTime& start) {
    const CMTime audioDuration = audioAsset->duration();
    track->removeTimeRange(CMTimeRangeMake(start, audioDuration));
    track->insertTimeRange(CMTimeRangeMake(kCMTimeZero, audioDuration), newAudio, start);
}

}  // namespace

std::shared_ptr<QMVideoEditProcess> QMVideoEditProcess::sharedInstance() {
    static std::shared_ptr<QMVideoEditProcess> instance = std::make_shared<QMVideoEditProcess>();
    return instance;
}

void QMVideoEditProcess::mergeVideoAssetAndAudiofileToMixVideofile(const std::shared_ptr<AVAsset>& asset,
                                                                   const std::string& audioPath,
                                                                   const std::string& savePath,
                                                                   CompleteBlock completeBlock) {
    auto clip = compositionWithClipVideo(asset);
    if (!clip) {
        Log::error("video composition: no video track to compose");
        answer(completeBlock, false);
        return;
    }
    auto audioAsset = AVAsset::assetWithURL(audioPath);
    if (auto sourceAudio = firstTrack(audioAsset, AVMediaTypeAudio)) {
        // The clip's length bounds the new sound.
        clip->audio->insertTimeRange(CMTimeRangeMake(kCMTimeZero, clip->videoDuration), sourceAudio, kCMTimeZero);
    }
    exportComposition(clip->composition, savePath, std::move(completeBlock),
                      closingCardComposition(asset, CMTimeGetSeconds(audioAsset->duration())));
}

void QMVideoEditProcess::mergeVideofileAndAudiofileToMixVideofile(const std::string& videoPath,
                                                                  const std::string& audioPath,
                                                                  const std::string& savePath,
                                                                  CompleteBlock completeBlock) {
    auto clip = compositionWithClipVideo(AVAsset::assetWithURL(videoPath));
    if (!clip) {
        answer(completeBlock, false);
        return;
    }
    auto videoAsset = AVAsset::assetWithURL(videoPath);
    auto audioAsset = AVAsset::assetWithURL(audioPath);
    if (auto sourceAudio = firstTrack(audioAsset, AVMediaTypeAudio))
        clip->audio->insertTimeRange(CMTimeRangeMake(kCMTimeZero, audioAsset->duration()), sourceAudio, kCMTimeZero);
    exportComposition(clip->composition, savePath, std::move(completeBlock),
                      closingCardComposition(videoAsset, CMTimeGetSeconds(audioAsset->duration())));
}

void QMVideoEditProcess::mergeVideofileAndAudiofileToMixVideofile(const std::string& videoPath,
                                                                  const std::string& audioPath, float atTime,
                                                                  const std::string& savePath,
                                                                  CompleteBlock completeBlock) {
    auto asset = AVAsset::assetWithURL(videoPath);
    auto clip = compositionWithClipVideo(asset);
    if (!clip) {
        answer(completeBlock, false);
        return;
    }
    if (auto clipAudio = firstTrack(asset, AVMediaTypeAudio))
        clip->audio->insertTimeRange(CMTimeRangeMake(kCMTimeZero, clip->videoDuration), clipAudio, kCMTimeZero);
    auto audioAsset = AVAsset::assetWithURL(audioPath);
    if (auto newAudio = firstTrack(audioAsset, AVMediaTypeAudio)) {
        replaceAudio(clip->audio, audioAsset, newAudio, startTimeIn(clip->videoDuration, atTime));
    }
    exportComposition(clip->composition, savePath, std::move(completeBlock),
                      closingCardComposition(asset, CMTimeGetSeconds(audioAsset->duration())));
}

void QMVideoEditProcess::mergevideoFromMixComposition(const std::shared_ptr<AVMutableComposition>& composition,
                                                      const std::shared_ptr<AVAsset>& asset, const std::string& savePath,
                                                      const std::shared_ptr<AVMutableCompositionTrack>& videoTrack,
                                                      CompleteBlock completeBlock) {
    if (!asset) showTip("mergevideoFromMixComposition");
    // The caller still hears that nothing was written.
    if (!asset || !composition || !videoTrack) {
        answer(completeBlock, false);
        return;
    }
    exportComposition(composition, savePath, std::move(completeBlock),
                      closingCardComposition(asset, CMTimeGetSeconds(asset->duration())));
}

void QMVideoEditProcess::addVideoAudioTrack(const std::string& audioPath, float atTime) {
    if (!videoAsset || !audioTrack) {
        showTip("addVideoAudioTrack");
        return;
    }
    auto audioAsset = AVAsset::assetWithURL(audioPath);
    auto newAudio = firstTrack(audioAsset, AVMediaTypeAudio);
    if (!newAudio) return;
    replaceAudio(audioTrack, audioAsset, newAudio, startTimeIn(videoAsset->duration(), atTime));
}

void QMVideoEditProcess::exportComposition(const std::shared_ptr<AVMutableComposition>& composition,
                                           const std::string& savePath, CompleteBlock completeBlock,
                                           const std::shared_ptr<AVMutableVideoComposition>& videoComposition) {
    auto session = AVAssetExportSession::exportSessionWithAsset(composition, AVAssetExportPresetPassthrough);
    if (!session) {
        dispatch_async(dispatch_get_main_queue(), [completeBlock] { answer(completeBlock, false); });
        return;
    }
    std::string types;
    for (const auto& t : session->supportedFileTypes()) types += t + " ";
    Log::debug("export file types: %@", types);
    session->outputURL = savePath;
    session->outputFileType = AVFileTypeMPEG4;
    session->shouldOptimizeForNetworkUse = true;
    session->videoComposition = videoComposition;
    session->exportAsynchronouslyWithCompletionHandler([session, completeBlock] {
        const bool ok = session->status() == AVAssetExportSessionStatus::Completed;
        if (!ok) Log::error("video composition failed: %@", session->error().localizedDescription);
        dispatch_async(dispatch_get_main_queue(), [completeBlock, ok] { answer(completeBlock, ok); });
    });
}

std::shared_ptr<UIImage> QMVideoEditProcess::imageWithImage(const std::shared_ptr<UIImage>& image, const CGSize& size) {
    return UIImage_Color::imageWithImage(image, size);
}

std::shared_ptr<AVMutableVideoComposition> QMVideoEditProcess::closingCardComposition(const std::shared_ptr<AVAsset>& asset,
                                                                                     double audioSeconds) {
    auto track = firstTrack(asset, AVMediaTypeVideo);
    if (!track || track->naturalSize.width <= 0) return nullptr;
    const CMTime videoDuration = asset->duration();
    const double dv = CMTimeGetSeconds(videoDuration);
    const CGSize natural = track->naturalSize;
    const float k = static_cast<float>(natural.width / 640.0);

    auto layerInstruction = AVMutableVideoCompositionLayerInstruction::videoCompositionLayerInstructionWithAssetTrack(track);
    layerInstruction->setTransform(CGAffineTransformConcat(track->preferredTransform, CGAffineTransformMakeScale(1 / k, 1 / k)),
                                   kCMTimeZero);
    layerInstruction->setOpacity(0, videoDuration);
    auto instruction = AVMutableVideoCompositionInstruction::videoCompositionInstruction();
    const CMTime audioDuration = CMTimeMakeWithSeconds(std::max(0.0, audioSeconds), videoDuration.timescale > 0 ? videoDuration.timescale : 600);
    instruction->timeRange = CMTimeRangeMake(kCMTimeZero, CMTimeMaximum(videoDuration, audioDuration));
    instruction->layerInstructions = {layerInstruction};

    auto composition = AVMutableVideoComposition::videoComposition();
    composition->instructions = {instruction};
    composition->frameDuration = CMTimeMake(1, 24);
    composition->renderSize = CGSizeMake(natural.width / k, natural.height / k);
    applyVideoEffectsToComposition(composition, composition->renderSize, static_cast<float>(dv - 2), static_cast<float>(dv));
    return composition;
}

void QMVideoEditProcess::applyVideoEffectsToComposition(const std::shared_ptr<AVMutableVideoComposition>& composition,
                                                        const CGSize& size, float from, float to) {
    (void)to;
    if (!composition) return;
    const double w = size.width, h = size.height;
    auto overlay = CALayer::layer();
    overlay->setFrame(CGRectMake(0, 0, w, h));

    auto backdrop = CALayer::layer();
    backdrop->setFrame(CGRectMake(0, 0, w, h));
    backdrop->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed("backMask.png")));
    overlay->addSublayer(backdrop);

    auto card = CALayer::layer();
    card->setFrame(CGRectMake((w - 370) / 2, h / 2 - 55, 370, 110));
    const std::string avatarPath = Sandbox::cachesPath() + "/avatar.png";
    auto avatar = NSFileManager::defaultManager()->fileExistsAtPath(avatarPath) ? UIImage::imageWithContentsOfFile(avatarPath) : nullptr;
    if (avatar && !avatar->isBlank()) {
        card->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed("avatarBack.png")));
        auto avatarLayer = CALayer::layer();
        avatarLayer->setFrame(CGRectMake(40, 23, 64, 64));
        avatarLayer->contents = imageWithImage(avatar, CGSizeMake(64, 64));
        avatarLayer->cornerRadius = 5;
        avatarLayer->setMasksToBounds(true);
        // Bitmaps lie upside down in the video's upward space: half a turn sets the face upright.
        avatarLayer->transform = CATransform3DMakeRotation(M_PI, 0, 0, 1);
        card->addSublayer(avatarLayer);
    } else {
        card->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed("logoMask.png")));
    }
    overlay->addSublayer(card);

    auto text = CATextLayer::layer();
    text->setFrame(CGRectMake((w - 370) / 2 + 135, h / 2 - 81, 300, 80));
    text->string = format("by . %@", QMLoginUser::nickname().value_or(""));
    text->fontSize = 26;
    text->alignmentMode = "left";
    text->foregroundColor = UIColor::whiteColor();
    overlay->addSublayer(text);

    overlay->setOpacity(0);
    auto fade = CABasicAnimation::animationWithKeyPath("opacity");
    fade->fromValue = 0.0;
    fade->toValue = 1.0;
    fade->beginTime = from;
    fade->duration = 1;
    fade->fillMode = kCAFillModeForwards;
    fade->removedOnCompletion = false;
    overlay->addAnimation(fade, "animateOpacity");

    auto parent = CALayer::layer();
    auto video = CALayer::layer();
    parent->setFrame(CGRectMake(0, 0, w, h));
    video->setFrame(CGRectMake(0, 0, w, h));
    parent->addSublayer(video);
    parent->addSublayer(overlay);
    composition->animationTool =
        AVVideoCompositionCoreAnimationTool::videoCompositionCoreAnimationToolWithPostProcessingAsVideoLayer(video, parent);
}
