#pragma once
// The audio side of a work played as a muted clip under the dubber's own audio: loads the
// work audio (a URL or a file path) into a player and reports its readiness. Playing,
// pausing and keeping it in step with the picture are the shared player view's business.
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <string>

class AVPlayer;
class AVPlayerItem;

class AudioPlayerStatusModel : public Object {
public:
    long long status = 0;   // 0 unknown (new item), 1 ready to play, 2 failed
    std::string message;    // a text slot the player never fills
};

class QMmixAudioPlayer : public Object {
public:
    using StatusBlock = std::function<void(const std::shared_ptr<AudioPlayerStatusModel>&)>;
    static std::shared_ptr<QMmixAudioPlayer> create();
    QMmixAudioPlayer();
    ~QMmixAudioPlayer() override;

    std::shared_ptr<AVPlayer> audioPlayer;
    std::shared_ptr<AVPlayerItem> currentItem;
    bool isReady = false;
    bool isFromBackground = false;
    std::shared_ptr<AudioPlayerStatusModel> statusModel = std::make_shared<AudioPlayerStatusModel>();
    StatusBlock audioPlayerItemStatusBlock;

    void makeAudioPlayer(const std::string& urlOrPath);
    static std::shared_ptr<AVPlayerItem> getPlayItemWithURLString(const std::string& text);
    void addObserverFromPlayerItem(const std::shared_ptr<AVPlayerItem>& item);
    void removeObserverFromPlayerItem(const std::shared_ptr<AVPlayerItem>& item);
    void audioPlayDidEnd(const NSNotification& notification);
    void applicationAudioWillEnterForegroundNotification(const NSNotification& notification);

private:
    void statusDidChange();
    std::shared_ptr<void> statusObservation_;
    std::shared_ptr<void> rangesObservation_;
    NSNotificationToken endToken_;
};
