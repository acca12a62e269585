#pragma once
// Export of an asset or composition to a file. The pass-through preset copies the coded
// packets of every track unchanged into an MPEG-4 or QuickTime file (index at the front when
// optimised for network use); each track is bounded by its range in the composition.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/media/CoreMedia.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AVAsset;
class AVAudioMix;

using AVFileType = std::string;
inline const AVFileType AVFileTypeMPEG4 = "public.mpeg-4";
inline const AVFileType AVFileTypeQuickTimeMovie = "com.apple.quicktime-movie";
inline const AVFileType AVFileTypeAppleM4A = "com.apple.m4a-audio";

inline const std::string AVAssetExportPresetPassthrough = "AVAssetExportPresetPassthrough";

enum class AVAssetExportSessionStatus {
    Unknown = 0,
    Waiting = 1,
    Exporting = 2,
    Completed = 3,
    Failed = 4,
    Cancelled = 5,
};

// A video composition (AVVideoComposition.h) travels with an export; the pass-through preset
// does not render it.
class AVVideoComposition;

class AVAssetExportSession : public Object {
public:
    static std::shared_ptr<AVAssetExportSession> exportSessionWithAsset(const std::shared_ptr<AVAsset>& asset,
                                                                        const std::string& presetName);
    AVAssetExportSession(std::shared_ptr<AVAsset> asset, std::string presetName);
    ~AVAssetExportSession() override;

    std::string outputURL;            // file path or "file://" URL; must not exist yet
    AVFileType outputFileType;
    bool shouldOptimizeForNetworkUse = false;
    CMTimeRange timeRange = CMTimeRange{kCMTimeZero, kCMTimePositiveInfinity};
    std::shared_ptr<AVAudioMix> audioMix;
    std::shared_ptr<AVVideoComposition> videoComposition;

    const std::string& presetName() const { return preset_; }
    std::shared_ptr<AVAsset> asset() const { return asset_; }
    std::vector<AVFileType> supportedFileTypes() const;

    // Runs the export on its own thread; the handler is called there when it ends.
    void exportAsynchronouslyWithCompletionHandler(std::function<void()> handler);
    void cancelExport();

    AVAssetExportSessionStatus status() const;
    NSError error() const;     // meaningful when the status is Failed
    float progress() const;    // 0 ... 1

    static std::vector<std::string> allExportPresets();

private:
    void run();
    std::shared_ptr<AVAsset> asset_;
    std::string preset_;
    mutable std::mutex mutex_;
    AVAssetExportSessionStatus status_ = AVAssetExportSessionStatus::Unknown;
    NSError error_;
    std::atomic<float> progress_{0};
    std::atomic<bool> cancelled_{false};
    std::function<void()> handler_;
};
