#pragma once
// Assets and tracks: a media file, an http(s) URL, or a custom-scheme URL whose bytes a
// resource-loader delegate supplies; mutable compositions built from time ranges of tracks.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/graphics/Geometry.h"
#include "platform/media/AVMediaType.h"
#include "platform/media/CoreMedia.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using CMPersistentTrackID = std::int32_t;
inline constexpr CMPersistentTrackID kCMPersistentTrackID_Invalid = 0;

// Errors of the media services (the platform's AVFoundation error domain and codes).
inline constexpr const char* AVFoundationErrorDomain = "AVFoundationErrorDomain";
inline constexpr long AVErrorUnknown = -11800;
inline constexpr long AVErrorOutOfMemory = -11801;
inline constexpr long AVErrorFileAlreadyExists = -11823;
inline constexpr long AVErrorNoDataCaptured = -11805;
inline constexpr long AVErrorFileFailedToParse = -11829;
inline constexpr long AVErrorFileFormatNotRecognized = -11828;
inline constexpr long AVErrorContentIsUnavailable = -11863;
inline constexpr long AVErrorDecodeFailed = -11821;
inline constexpr long AVErrorInvalidSourceMedia = -11822;
inline constexpr long AVErrorExportFailed = -11820;
inline constexpr long AVErrorOperationNotSupportedForAsset = -11838;
inline constexpr long AVErrorMediaServicesWereReset = -11819;

class AVAsset;
class AVAssetResourceLoader;
struct AVAssetTrackSource;  // where a track's packets come from (internal)

class AVAssetTrack : public Object {
public:
    CMPersistentTrackID trackID = kCMPersistentTrackID_Invalid;
    AVMediaType mediaType;
    CGSize naturalSize{};                      // video: the coded picture size
    CGAffineTransform preferredTransform{};    // video: the rotation the file asks for
    CMTimeRange timeRange = kCMTimeRangeZero;  // where the track's media lies in the asset
    float nominalFrameRate = 0;
    float estimatedDataRate = 0;               // bits per second
    std::weak_ptr<AVAsset> asset;

    bool hasMediaCharacteristic(const std::string&) const { return false; }

    // Internal: the file stream behind a track of a URL asset (empty for composition tracks).
    std::shared_ptr<const AVAssetTrackSource> source;
};

enum class AVKeyValueStatus { Unknown = 0, Loading = 1, Loaded = 2, Failed = 3, Cancelled = 4 };

class AVAsset : public Object {
public:
    // An asset for a file path, "file://", http(s) or custom-scheme URL.
    static std::shared_ptr<AVAsset> assetWithURL(const std::string& url);

    virtual CMTime duration();
    virtual std::vector<std::shared_ptr<AVAssetTrack>> tracks();
    std::vector<std::shared_ptr<AVAssetTrack>> tracksWithMediaType(const AVMediaType& type);
    std::shared_ptr<AVAssetTrack> trackWithTrackID(CMPersistentTrackID trackID);
    virtual bool isPlayable();
    bool isExportable() { return isPlayable(); }

    // Loads "duration", "tracks", "playable" ... on a worker thread; the handler runs there.
    virtual void loadValuesAsynchronouslyForKeys(const std::vector<std::string>& keys, std::function<void()> handler);
    virtual AVKeyValueStatus statusOfValueForKey(const std::string& key, NSError* outError = nullptr);
    virtual void cancelLoading() {}
};

class AVURLAsset : public AVAsset {
public:
    static std::shared_ptr<AVURLAsset> URLAssetWithURL(const std::string& url,
                                                       const std::map<std::string, std::string>& options = {});
    explicit AVURLAsset(std::string url);
    ~AVURLAsset() override;

    const std::string& URL() const { return url_; }
    // The loader that answers data requests of custom-scheme URLs.
    std::shared_ptr<AVAssetResourceLoader> resourceLoader();

    CMTime duration() override;
    std::vector<std::shared_ptr<AVAssetTrack>> tracks() override;
    bool isPlayable() override;
    void loadValuesAsynchronouslyForKeys(const std::vector<std::string>& keys, std::function<void()> handler) override;
    AVKeyValueStatus statusOfValueForKey(const std::string& key, NSError* outError = nullptr) override;
    void cancelLoading() override;

    // Reads the container and its tracks once (blocks; thread-safe). False with the error
    // when the media cannot be read.
    bool load(NSError* outError = nullptr);
    bool isCancelled() const;

private:
    std::string url_;
    std::shared_ptr<AVAssetResourceLoader> loader_;
    mutable std::mutex mutex_;
    bool loaded_ = false, failed_ = false, cancelled_ = false;
    NSError error_;
    CMTime duration_ = kCMTimeInvalid;
    std::vector<std::shared_ptr<AVAssetTrack>> tracks_;
};

// One piece of a composition track: media of `sourceTrack` over `sourceRange`, placed at
// `targetRange`; an empty segment (no track) is silence or a blank picture.
struct AVCompositionTrackSegment {
    std::shared_ptr<AVAssetTrack> sourceTrack;
    CMTimeRange sourceRange = kCMTimeRangeZero;
    CMTimeRange targetRange = kCMTimeRangeZero;
    bool isEmpty() const { return !sourceTrack; }
};

class AVMutableCompositionTrack : public AVAssetTrack {
public:
    // Places `range` of `ofTrack` at `atTime`, moving later media back. The range is cut to
    // the media the source has. False (with the error) when the track has no media there.
    bool insertTimeRange(const CMTimeRange& range, const std::shared_ptr<AVAssetTrack>& ofTrack, const CMTime& atTime,
                         NSError* outError = nullptr);
    void insertEmptyTimeRange(const CMTimeRange& range);
    // Removes the media of `range`, moving later media forward.
    void removeTimeRange(const CMTimeRange& range);
    const std::vector<AVCompositionTrackSegment>& segments() const { return segments_; }

private:
    void splitAt(const CMTime& t);
    void updateRange();
    std::vector<AVCompositionTrackSegment> segments_;
};

class AVMutableComposition : public AVAsset {
public:
    static std::shared_ptr<AVMutableComposition> composition() { return std::make_shared<AVMutableComposition>(); }

    // `preferredTrackID` kCMPersistentTrackID_Invalid picks the next free id.
    std::shared_ptr<AVMutableCompositionTrack> addMutableTrackWithMediaType(const AVMediaType& type,
                                                                           CMPersistentTrackID preferredTrackID);
    void removeTrack(const std::shared_ptr<AVAssetTrack>& track);
    // Inserts every track of `asset` over `range` at `atTime` into tracks of the same type.
    bool insertTimeRange(const CMTimeRange& range, const std::shared_ptr<AVAsset>& asset, const CMTime& atTime,
                         NSError* outError = nullptr);
    void removeTimeRange(const CMTimeRange& range);
    CGSize naturalSize{};

    CMTime duration() override;
    std::vector<std::shared_ptr<AVAssetTrack>> tracks() override;
    bool isPlayable() override { return true; }

private:
    std::vector<std::shared_ptr<AVMutableCompositionTrack>> tracks_;
};
