#include "src/media/player/QMmixAudioPlayer.h"

#include "platform/media/AVPlayer.h"
#include "platform/ui/UIWindow.h"
#include "src/media/player/QMPlayerItemText.h"

std::shared_ptr<QMmixAudioPlayer> QMmixAudioPlayer::create() {
    auto player = std::make_shared<QMmixAudioPlayer>();
    NSNotificationCenter::defaultCenter().addObserver(player, UIApplicationWillEnterForegroundNotification,
                                                      [raw = player.get()](const NSNotification& n) {
                                                          raw->applicationAudioWillEnterForegroundNotification(n);
                                                      });
    return player;
}

QMmixAudioPlayer::QMmixAudioPlayer() = default;

QMmixAudioPlayer::~QMmixAudioPlayer() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

void QMmixAudioPlayer::makeAudioPlayer(const std::string& urlOrPath) {
    isReady = false;
    isFromBackground = false;
    statusModel = std::make_shared<AudioPlayerStatusModel>();
    if (currentItem) removeObserverFromPlayerItem(currentItem);
    auto item = getPlayItemWithURLString(urlOrPath);
    currentItem = item;
    addObserverFromPlayerItem(item);
    if (audioPlayer) audioPlayer->replaceCurrentItemWithPlayerItem(item);
    endToken_ = NSNotificationCenter::defaultCenter().addObserver(
        AVPlayerItemDidPlayToEndTimeNotification,
        guarded(this, [](QMmixAudioPlayer& self, const NSNotification& n) { self.audioPlayDidEnd(n); }), item);
    if (!audioPlayer) audioPlayer = AVPlayer::playerWithPlayerItem(item);
}

std::shared_ptr<AVPlayerItem> QMmixAudioPlayer::getPlayItemWithURLString(const std::string& text) {
    return QMPlayerItemText::playerItem(text);
}

void QMmixAudioPlayer::addObserverFromPlayerItem(const std::shared_ptr<AVPlayerItem>& item) {
    statusObservation_ = item->observe("status", guarded(this, [](QMmixAudioPlayer& self) { self.statusDidChange(); }));
    // Buffering is watched but not acted on: only readiness is reported.
    rangesObservation_ = item->observe("loadedTimeRanges", [] {});
}

void QMmixAudioPlayer::removeObserverFromPlayerItem(const std::shared_ptr<AVPlayerItem>&) {
    endToken_.reset();
    statusObservation_.reset();
    rangesObservation_.reset();
}

void QMmixAudioPlayer::statusDidChange() {
    if (!currentItem) return;
    switch (currentItem->status()) {
    case AVPlayerItemStatus::ReadyToPlay:
        isReady = true;
        statusModel->status = 1;
        if (isFromBackground) {
            isFromBackground = false;
            return;
        }
        if (audioPlayerItemStatusBlock) audioPlayerItemStatusBlock(statusModel);
        break;
    case AVPlayerItemStatus::Failed:
        statusModel->status = 2;
        if (audioPlayerItemStatusBlock) audioPlayerItemStatusBlock(statusModel);
        break;
    case AVPlayerItemStatus::Unknown:
        break;
    }
}

void QMmixAudioPlayer::audioPlayDidEnd(const NSNotification&) {}

void QMmixAudioPlayer::applicationAudioWillEnterForegroundNotification(const NSNotification&) { isFromBackground = true; }
