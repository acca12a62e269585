#pragma once
// Lays a clip's video track and a new audio file into one composition and exports it with the
// pass-through preset: the file carries the clip's own coded picture (size and frame rate
// unchanged) under the new sound. Completion comes on the main queue, except for a missing
// asset or video track, which is answered at once on the calling thread.
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <string>

class AVAsset;
class AVAssetTrack;
class AVMutableVideoComposition;
class AVMutableComposition;
class AVMutableCompositionTrack;
class UIImage;
struct CGSize;

class QMVideoEditProcess : public Object {
public:
    using CompleteBlock = std::function<void(bool success)>;

    static std::shared_ptr<QMVideoEditProcess> sharedInstance();

    // Used only by addVideoAudioTrack.
    std::shared_ptr<AVAsset> videoAsset;
    std::shared_ptr<AVMutableCompositionTrack> audioTrack;

    // The clip's video for its whole duration Dv with the audio file's [0, Dv) under it.
    void mergeVideoAssetAndAudiofileToMixVideofile(const std::shared_ptr<AVAsset>& asset, const std::string& audioPath,
                                                   const std::string& savePath, CompleteBlock completeBlock);
    // As above with the video read from a file and the audio file's whole duration.
    void mergeVideofileAndAudiofileToMixVideofile(const std::string& videoPath, const std::string& audioPath,
                                                  const std::string& savePath, CompleteBlock completeBlock);
    // Keeps the clip's own audio and replaces it from `atTime` seconds by the audio file.
    void mergeVideofileAndAudiofileToMixVideofile(const std::string& videoPath, const std::string& audioPath, float atTime,
                                                  const std::string& savePath, CompleteBlock completeBlock);
    // Exports a composition the caller prepared. Without an asset it shows the "提示" alert;
    // without an asset, composition or track the completion gets NO at once.
    void mergevideoFromMixComposition(const std::shared_ptr<AVMutableComposition>& composition,
                                      const std::shared_ptr<AVAsset>& asset, const std::string& savePath,
                                      const std::shared_ptr<AVMutableCompositionTrack>& videoTrack,
                                      CompleteBlock completeBlock);
    // Replaces [T, T + Da) of `audioTrack` by the audio file, T from `atTime` in the video's
    // time scale. Without `videoAsset` or `audioTrack` it only shows the "提示" alert.
    void addVideoAudioTrack(const std::string& audioPath, float atTime);

    // The video composition of the closing card that the merges attach to their export: the
    // clip's first video track over [0, max(Dv, Da)) scaled to a render size 640 wide (k =
    // w / 640), frames of 1/24 s, and the card (applyVideoEffectsToComposition) fading in from
    // Dv - 2 s. The pass-through export does not render it: the file keeps the clip's own coded
    // picture, and players lay their own end card over a finished dubbing. Nothing without a
    // video track.
    static std::shared_ptr<AVMutableVideoComposition> closingCardComposition(const std::shared_ptr<AVAsset>& asset,
                                                                             double audioSeconds);
    // Lays the closing card over the video of `composition` at render size `size`: backdrop,
    // card with the user's avatar (Caches/"avatar.png", turned upright) or the logo, "by . %@"
    // with the user's nickname; the overlay's opacity goes from 0 to 1 over 1 s from `from`
    // seconds and stays. `to` is not used.
    static void applyVideoEffectsToComposition(const std::shared_ptr<AVMutableVideoComposition>& composition, const CGSize& size,
                                               float from, float to);
    // The image redrawn into a non-opaque bitmap of `size` at the screen's scale.
    static std::shared_ptr<UIImage> imageWithImage(const std::shared_ptr<UIImage>& image, const CGSize& size);

private:
    void exportComposition(const std::shared_ptr<AVMutableComposition>& composition, const std::string& savePath,
                           CompleteBlock completeBlock,
                           const std::shared_ptr<AVMutableVideoComposition>& videoComposition = nullptr);
};
