#pragma once
// The media player: items that load on a worker thread and report their status, and a
// player whose time follows the main run loop's clock (so a test that advances the virtual
// clock by two seconds sees the current time move by two seconds at rate 1). Observers,
// seek completions and the played-to-end notice are delivered on the main thread.
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/graphics/Geometry.h"
#include "platform/media/CoreMedia.h"
#include "platform/media/VideoFrame.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AVAsset;
class AVAudioMix;
class AVPlayer;
class DispatchQueue;

inline constexpr const char* AVPlayerItemDidPlayToEndTimeNotification = "AVPlayerItemDidPlayToEndTimeNotification";
inline constexpr const char* AVPlayerItemFailedToPlayToEndTimeNotification = "AVPlayerItemFailedToPlayToEndTimeNotification";
inline constexpr const char* AVPlayerItemTimeJumpedNotification = "AVPlayerItemTimeJumpedNotification";

enum class AVPlayerItemStatus { Unknown = 0, ReadyToPlay = 1, Failed = 2 };
enum class AVPlayerStatus { Unknown = 0, ReadyToPlay = 1, Failed = 2 };
enum class AVPlayerActionAtItemEnd { Advance = 0, Pause = 1, None = 2 };

// Keeps a key-value observation alive; dropping it ends the observation.
using NSKeyValueObservation = std::shared_ptr<void>;

// Key-value observation for the few properties the app watches ("status",
// "loadedTimeRanges", "rate", "playbackBufferEmpty", "playbackLikelyToKeepUp").
class KeyValueObservable {
public:
    // The block runs on the main thread after the value changed.
    [[nodiscard]] NSKeyValueObservation observe(const std::string& keyPath, std::function<void()> block);

protected:
    void didChangeValueForKey(const std::string& keyPath);

private:
    struct Entry {
        std::string keyPath;
        std::function<void()> block;
    };
    std::mutex observersMutex_;
    std::vector<std::weak_ptr<Entry>> observers_;
};

class AVPlayerItem : public Object, public KeyValueObservable {
public:
    static std::shared_ptr<AVPlayerItem> playerItemWithAsset(const std::shared_ptr<AVAsset>& asset);
    static std::shared_ptr<AVPlayerItem> playerItemWithURL(const std::string& url);
    explicit AVPlayerItem(std::shared_ptr<AVAsset> asset);
    ~AVPlayerItem() override;

    std::shared_ptr<AVAsset> asset() const { return asset_; }
    AVPlayerItemStatus status() const { return status_; }
    NSError error() const { return error_; }
    // Indefinite until the item is ready.
    CMTime duration() const;
    CMTime currentTime() const;
    std::vector<CMTimeRange> loadedTimeRanges() const { return loaded_; }
    std::vector<CMTimeRange> seekableTimeRanges() const;
    CGSize presentationSize() const { return presentationSize_; }
    bool isPlaybackLikelyToKeepUp() const { return status_ == AVPlayerItemStatus::ReadyToPlay; }
    bool isPlaybackBufferEmpty() const { return status_ != AVPlayerItemStatus::ReadyToPlay; }

    // Seeks; the completion runs on the main queue with false when another seek or
    // cancelPendingSeeks() overtook it, or the item is not ready.
    void seekToTime(const CMTime& time, std::function<void(bool finished)> completion = nullptr);
    void seekToTime(const CMTime& time, const CMTime& toleranceBefore, const CMTime& toleranceAfter,
                    std::function<void(bool finished)> completion = nullptr);
    void cancelPendingSeeks();

    std::shared_ptr<AVAudioMix> audioMix;

    // Tests: tells the "status" observers now, whatever the status, as the platform may
    // report a status that has not moved on (still unknown).
    void reportStatusForTests() { didChangeValueForKey("status"); }

    // Used by the player.
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend class AVPlayer;
    void startLoading();
    void finishLoading(bool ok, const NSError& error, CMTime duration, CGSize size, std::vector<double> keyFrames);
    std::shared_ptr<AVAsset> asset_;
    AVPlayerItemStatus status_ = AVPlayerItemStatus::Unknown;
    NSError error_;
    std::vector<CMTimeRange> loaded_;
    CGSize presentationSize_{};
    std::unique_ptr<Impl> impl_;
};

class AVPlayer : public Object, public KeyValueObservable {
public:
    static std::shared_ptr<AVPlayer> playerWithPlayerItem(const std::shared_ptr<AVPlayerItem>& item);
    static std::shared_ptr<AVPlayer> playerWithURL(const std::string& url);
    AVPlayer();
    ~AVPlayer() override;

    AVPlayerStatus status() const { return AVPlayerStatus::ReadyToPlay; }
    std::shared_ptr<AVPlayerItem> currentItem() const { return item_; }
    void replaceCurrentItemWithPlayerItem(const std::shared_ptr<AVPlayerItem>& item);

    void play() { setRate(1.0f); }
    void pause() { setRate(0.0f); }
    float rate() const { return rate_; }
    void setRate(float rate);
    AVPlayerActionAtItemEnd actionAtItemEnd = AVPlayerActionAtItemEnd::Pause;

    CMTime currentTime() const;
    void seekToTime(const CMTime& time, std::function<void(bool finished)> completion = nullptr);
    void seekToTime(const CMTime& time, const CMTime& toleranceBefore, const CMTime& toleranceAfter,
                    std::function<void(bool finished)> completion = nullptr);

    float volume() const { return volume_; }
    void setVolume(float volume);
    bool isMuted() const { return muted_; }
    void setMuted(bool muted) {
        syncAudio();
        muted_ = muted;
    }
    // The gain a track of the current item plays at: volume, mute and the item's audio mix.
    float effectiveVolumeForTrack(std::int32_t trackID) const;

    // Calls `block` with the current time every `interval` of media time while playing, and
    // when the time jumps (seek, start, stop). `queue` must be the main queue (or empty).
    [[nodiscard]] std::shared_ptr<void> addPeriodicTimeObserverForInterval(const CMTime& interval,
                                                                           const std::shared_ptr<DispatchQueue>& queue,
                                                                           std::function<void(CMTime)> block);
    // Calls `block` when playback crosses one of `times`.
    [[nodiscard]] std::shared_ptr<void> addBoundaryTimeObserverForTimes(const std::vector<CMTime>& times,
                                                                        const std::shared_ptr<DispatchQueue>& queue,
                                                                        std::function<void()> block);
    void removeTimeObserver(const std::shared_ptr<void>& observer);

    // Used by items.
    void itemDidChange(AVPlayerItem& item);
    // Sends the sound of the current item played up to now to AudioDevice.
    void syncAudio();

private:
    struct TimeObserver;
    struct AudioOut;
    std::unique_ptr<AudioOut> audio_;
    NSNotificationToken interruptionToken_;
    void reschedule();
    void fireTimeJump();
    double nowSeconds() const;
    std::shared_ptr<AVPlayerItem> item_;
    float rate_ = 0;
    float volume_ = 1;
    bool muted_ = false;
    std::vector<std::shared_ptr<TimeObserver>> observers_;
};

// Shows the player's current picture: the renderer asks for currentFrame().
class AVPlayerLayer : public Object {
public:
    static std::shared_ptr<AVPlayerLayer> playerLayerWithPlayer(const std::shared_ptr<AVPlayer>& player);
    ~AVPlayerLayer() override;
    std::shared_ptr<AVPlayer> player;
    CGRect frame{};
    std::string videoGravity = "AVLayerVideoGravityResizeAspect";
    bool isReadyForDisplay() const;
    // The decoded picture at the player's current time (nullptr without a ready video item).
    VideoFramePtr currentFrame();

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};
