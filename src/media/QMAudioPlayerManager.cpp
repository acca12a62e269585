#include "src/media/QMAudioPlayerManager.h"

#include "platform/core/Dispatch.h"
#include "platform/media/AVPlayer.h"
#include "src/media/player/QMPlayerItemText.h"

QMAudioPlayerManager::QMAudioPlayerManager() = default;

QMAudioPlayerManager::~QMAudioPlayerManager() {
    if (audioPlayer && timeObserver_) audioPlayer->removeTimeObserver(timeObserver_);
}

void QMAudioPlayerManager::setAudioPlayerWithUrl(const std::string& urlOrPath) {
    isReady = false;
    statusModel = std::make_shared<QMAudioPlayerStatusModel>();
    endToken_.reset();
    statusObservation_.reset();
    rangesObservation_.reset();
    currentItem = QMPlayerItemText::playerItem(urlOrPath);
    statusObservation_ = currentItem->observe("status", guarded(this, [](QMAudioPlayerManager& m) { m.statusDidChange(); }));
    rangesObservation_ = currentItem->observe("loadedTimeRanges", [] {});
    if (audioPlayer) audioPlayer->replaceCurrentItemWithPlayerItem(currentItem);
    else audioPlayer = AVPlayer::playerWithPlayerItem(currentItem);
    endToken_ = NSNotificationCenter::defaultCenter().addObserver(
        AVPlayerItemDidPlayToEndTimeNotification,
        guarded(this, [](QMAudioPlayerManager& m, const NSNotification& n) { m.audioPlayDidEnd(n); }), currentItem);
    playerProgress = 0;
    // One progress observer: a new item replaces the previous one's.
    if (timeObserver_) audioPlayer->removeTimeObserver(timeObserver_);
    timeObserver_ = audioPlayer->addPeriodicTimeObserverForInterval(CMTimeMakeWithSeconds(0.1, 500000000), dispatch_get_main_queue(),
                                                                    guarded(this, [](QMAudioPlayerManager& m, CMTime) {
                                                                        if (!m.isSeeking) m.syncProgress();
                                                                    }));
}

void QMAudioPlayerManager::statusDidChange() {
    if (!currentItem) return;
    if (currentItem->status() == AVPlayerItemStatus::ReadyToPlay) {
        isReady = true;
    } else if (currentItem->status() == AVPlayerItemStatus::Failed) {
        statusModel->status = 6;
        if (audioPlayerItemStatusBlock) audioPlayerItemStatusBlock(statusModel);
    }
}

void QMAudioPlayerManager::syncProgress() {
    if (!isReady || !currentItem) return;
    auto whole = [](const CMTime& t) -> long long {
        if (!CMTIME_IS_NUMERIC(t) || t.timescale == 0) return 0;
        return t.value / t.timescale;
    };
    const long long elapsed = whole(currentItem->currentTime());
    const long long total = whole(currentItem->duration());
    playerProgress = (total > 0 && elapsed <= total) ? double(elapsed) / double(total) : 0;
    if (playerProgressBlock) playerProgressBlock(playerProgress);
}

void QMAudioPlayerManager::startPlay() {
    statusModel->status = 3;
    if (audioPlayer) audioPlayer->play();
}

void QMAudioPlayerManager::pause() {
    statusModel->status = 4;
    if (audioPlayer) audioPlayer->pause();
}

void QMAudioPlayerManager::stop() {
    statusModel->status = 5;
    if (audioPlayer) audioPlayer->pause();
}

void QMAudioPlayerManager::seekToTime(const CMTime& time) {
    if (!audioPlayer) return;
    isSeeking = true;
    audioPlayer->seekToTime(time, guarded(this, [](QMAudioPlayerManager& m, bool) { m.isSeeking = false; }));
}

void QMAudioPlayerManager::audioPlayDidEnd(const NSNotification&) {
    statusModel->status = 5;
    if (audioPlayerItemStatusBlock) audioPlayerItemStatusBlock(statusModel);
}
