#include "src/media/QMVideoEditProcess.h"
#include "src/foundation/categories/UIImage+Color.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAssetExportSession.h"

#include <cmath>
#include <mutex>

namespace {

std::shared_ptr<AVAssetTrack> firstTrack(const std::shared_ptr<AVAsset>& asset, const AVMediaType& type) {
    if (!asset) return nullptr;
    auto tracks = asset->tracksWithMediaType(type);
    return tracks.empty() ? nullptr : tracks.front();
}

void answer(const QMVideoEditProcess::CompleteBlock& block, bool ok) {
    if (block) block(ok);
}

// T = seconds x the time scale, truncated, over that time scale.
CMTime startTimeIn(const CMTime& duration, float seconds) {
    const CMTimeScale scale = duration.timescale > 0 ? duration.timescale : 600;
    return CMTimeMake(static_cast<CMTimeValue>(std::trunc(double(seconds) * scale)), scale);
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
    auto sourceVideo = firstTrack(asset, AVMediaTypeVideo);
    if (!sourceVideo) {
        Log::error("video composition: no video track to compose");
        answer(completeBlock, false);
        return;
    }
    auto audioAsset = AVAsset::assetWithURL(audioPath);
    auto composition = AVMutableComposition::composition();
    auto videoTrack = composition->addMutableTrackWithMediaType(AVMediaTypeVideo, kCMPersistentTrackID_Invalid);
    auto compositionAudio = composition->addMutableTrackWithMediaType(AVMediaTypeAudio, kCMPersistentTrackID_Invalid);
    const CMTime videoDuration = asset->duration();
    videoTrack->insertTimeRange(CMTimeRangeMake(kCMTimeZero, videoDuration), sourceVideo, kCMTimeZero);
    if (auto sourceAudio = firstTrack(audioAsset, AVMediaTypeAudio)) {
        // The clip's length bounds the new sound.
        compositionAudio->insertTimeRange(CMTimeRangeMake(kCMTimeZero, videoDuration), sourceAudio, kCMTimeZero);
    }
    exportComposition(composition, savePath, std::move(completeBlock));
}

void QMVideoEditProcess::mergeVideofileAndAudiofileToMixVideofile(const std::string& videoPath,
                                                                  const std::string& audioPath,
                                                                  const std::string& savePath,
                                                                  CompleteBlock completeBlock) {
    auto asset = AVAsset::assetWithURL(videoPath);
    auto sourceVideo = firstTrack(asset, AVMediaTypeVideo);
    if (!sourceVideo) {
        answer(completeBlock, false);
        return;
    }
    auto audioAsset = AVAsset::assetWithURL(audioPath);
    auto composition = AVMutableComposition::composition();
    auto videoTrack = composition->addMutableTrackWithMediaType(AVMediaTypeVideo, kCMPersistentTrackID_Invalid);
    auto compositionAudio = composition->addMutableTrackWithMediaType(AVMediaTypeAudio, kCMPersistentTrackID_Invalid);
    videoTrack->insertTimeRange(CMTimeRangeMake(kCMTimeZero, asset->duration()), sourceVideo, kCMTimeZero);
    if (auto sourceAudio = firstTrack(audioAsset, AVMediaTypeAudio))
        compositionAudio->insertTimeRange(CMTimeRangeMake(kCMTimeZero, audioAsset->duration()), sourceAudio, kCMTimeZero);
    exportComposition(composition, savePath, std::move(completeBlock));
}

void QMVideoEditProcess::mergeVideofileAndAudiofileToMixVideofile(const std::string& videoPath,
                                                                  const std::string& audioPath, float atTime,
                                                                  const std::string& savePath,
                                                                  CompleteBlock completeBlock) {
    auto asset = AVAsset::assetWithURL(videoPath);
    auto sourceVideo = firstTrack(asset, AVMediaTypeVideo);
    if (!sourceVideo) {
        answer(completeBlock, false);
        return;
    }
    auto audioAsset = AVAsset::assetWithURL(audioPath);
    auto composition = AVMutableComposition::composition();
    auto videoTrack = composition->addMutableTrackWithMediaType(AVMediaTypeVideo, kCMPersistentTrackID_Invalid);
    auto compositionAudio = composition->addMutableTrackWithMediaType(AVMediaTypeAudio, kCMPersistentTrackID_Invalid);
    const CMTime videoDuration = asset->duration();
    videoTrack->insertTimeRange(CMTimeRangeMake(kCMTimeZero, videoDuration), sourceVideo, kCMTimeZero);
    if (auto clipAudio = firstTrack(asset, AVMediaTypeAudio))
        compositionAudio->insertTimeRange(CMTimeRangeMake(kCMTimeZero, videoDuration), clipAudio, kCMTimeZero);
    if (auto newAudio = firstTrack(audioAsset, AVMediaTypeAudio)) {
        const CMTime start = startTimeIn(videoDuration, atTime);
        const CMTime audioDuration = audioAsset->duration();
        compositionAudio->removeTimeRange(CMTimeRangeMake(start, audioDuration));
        compositionAudio->insertTimeRange(CMTimeRangeMake(kCMTimeZero, audioDuration), newAudio, start);
    }
    exportComposition(composition, savePath, std::move(completeBlock));
}

void QMVideoEditProcess::mergevideoFromMixComposition(const std::shared_ptr<AVMutableComposition>& composition,
                                                      const std::shared_ptr<AVAsset>& asset, const std::string& savePath,
                                                      const std::shared_ptr<AVMutableCompositionTrack>& videoTrack,
                                                      CompleteBlock completeBlock) {
    if (!asset || !composition || !videoTrack) {
        Log::error("mergevideoFromMixComposition");
        answer(completeBlock, false);
        return;
    }
    exportComposition(composition, savePath, std::move(completeBlock));
}

void QMVideoEditProcess::addVideoAudioTrack(const std::string& audioPath, float atTime) {
    if (!videoAsset || !audioTrack) {
        Log::error("addVideoAudioTrack");
        return;
    }
    auto audioAsset = AVAsset::assetWithURL(audioPath);
    auto newAudio = firstTrack(audioAsset, AVMediaTypeAudio);
    if (!newAudio) return;
    const CMTime start = startTimeIn(videoAsset->duration(), atTime);
    const CMTime audioDuration = audioAsset->duration();
    audioTrack->removeTimeRange(CMTimeRangeMake(start, audioDuration));
    audioTrack->insertTimeRange(CMTimeRangeMake(kCMTimeZero, audioDuration), newAudio, start);
}

void QMVideoEditProcess::exportComposition(const std::shared_ptr<AVMutableComposition>& composition,
                                           const std::string& savePath, CompleteBlock completeBlock) {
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
    session->exportAsynchronouslyWithCompletionHandler([session, completeBlock] {
        const bool ok = session->status() == AVAssetExportSessionStatus::Completed;
        if (!ok) Log::error("video composition failed: %@", session->error().localizedDescription);
        dispatch_async(dispatch_get_main_queue(), [completeBlock, ok] { answer(completeBlock, ok); });
    });
}

std::shared_ptr<UIImage> QMVideoEditProcess::imageWithImage(const std::shared_ptr<UIImage>& image, const CGSize& size) {
    return UIImage_Color::imageWithImage(image, size);
}
