#pragma once
// Plays the audio explanations of a study strategy: one item at a time from a URL or a file
// path, without a view. It reports the end of an item and a failure to load through the
// status block and the fraction played, in whole-second steps, ten times a second. Each user
// makes its own manager.
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Object.h"
#include "platform/media/CoreMedia.h"

#include <functional>
#include <memory>
#include <string>

class AVPlayer;
class AVPlayerItem;

class QMAudioPlayerStatusModel : public Object {
public:
    // 0 a new item was set, 3 playing, 4 paused, 5 stopped or played to the end, 6 failed to load
    long long status = 0;
    std::string message;   // a text slot the manager never fills
};

class QMAudioPlayerManager : public Object {
public:
    using StatusBlock = std::function<void(const std::shared_ptr<QMAudioPlayerStatusModel>&)>;
    QMAudioPlayerManager();
    ~QMAudioPlayerManager() override;

    std::shared_ptr<AVPlayer> audioPlayer;
    std::shared_ptr<AVPlayerItem> currentItem;
    std::shared_ptr<QMAudioPlayerStatusModel> statusModel = std::make_shared<QMAudioPlayerStatusModel>();
    bool isReady = false;
    bool isSeeking = false;
    double playerProgress = 0;
    StatusBlock audioPlayerItemStatusBlock;
    std::function<void(double)> playerProgressBlock;

    void setAudioPlayerWithUrl(const std::string& urlOrPath);
    void startPlay();
    void pause();
    void stop();
    void seekToTime(const CMTime& time);
    void setPlayerProgress(double progress) { playerProgress = progress; }
    void audioPlayDidEnd(const NSNotification& notification);

private:
    void statusDidChange();
    void syncProgress();
    std::shared_ptr<void> statusObservation_, rangesObservation_;
    NSNotificationToken endToken_;
    std::shared_ptr<void> timeObserver_;
};
