// The shared player's clock: the periodic observer that feeds the control bar and keeps a
// work's audio in step with its muted clip, buffering progress, the segment loop used while
// dubbing, muting, and work play.
#include "platform/core/Dispatch.h"
#include "platform/core/NSTimer.h"
#include "platform/core/TimeZone.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAudioMix.h"
#include "platform/media/AVPlayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControls.h"
#include "src/media/player/QMPlayControlBar.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/media/player/QMmixAudioPlayer.h"

#include <cmath>

namespace {

constexpr double kWorkAudioTolerance = 0.3;
constexpr double kWorkAudioLead = 0.04;

double timingSeconds(const CMTime& t) { return CMTimeGetSeconds(t); }

}  // namespace

CMTime QMVideoPlayerView::playerItemDuration() const {
    auto item = avVideoPlayer ? avVideoPlayer->currentItem() : nullptr;
    if (item && statusModel->status == 1 && playerItem && playerItem->status() == AVPlayerItemStatus::ReadyToPlay)
        return item->duration();
    return kCMTimeInvalid;
}

void QMVideoPlayerView::startTimeObserver() {
    const CMTime d = playerItemDuration();
    if (!CMTIME_IS_VALID(d) || CMTIME_IS_INDEFINITE(d)) {
        playSlider->minimumValue = 0;
        return;
    }
    double interval = 0.1;
    const double seconds = timingSeconds(d);
    const double width = playSlider->bounds().size.width;
    if (std::isfinite(seconds) && width > 0) interval = 0.5 * seconds / width;
    // One observer at a time: the one of the previous item goes first.
    if (auto owner = timeObserverOwner_.lock(); owner && timeObserver_) owner->removeTimeObserver(timeObserver_);
    timeObserver_ = avVideoPlayer->addPeriodicTimeObserverForInterval(
        CMTimeMakeWithSeconds(interval, 500000000), dispatch_get_main_queue(),
        guarded(this, [](QMVideoPlayerView& v, CMTime) {
            if (!v.isSeeking) v.syncScrubber();
        }));
    timeObserverOwner_ = avVideoPlayer;
}

void QMVideoPlayerView::syncScrubber() {
    if (statusModel->status != 1 || !playerItem || !avVideoPlayer) return;
    if (waterMarkView) waterMarkView->removeFromSuperview();
    const CMTime now = playerItem->currentTime();
    const long long s = now.timescale ? now.value / now.timescale : 0;
    if (s >= 1 && !superview()) {
        avVideoPlayer->pause();
        if (mixAudioPlayer && mixAudioPlayer->audioPlayer) mixAudioPlayer->audioPlayer->pause();
        return;
    }
    const double v = timingSeconds(avVideoPlayer->currentItem()->currentTime());
    if (isMixPlay && playerStatus == 1) realignWorkAudio(v);
    curentTimeString = convertTime(double(s));
    playControlBar->setPlayTimeWithString(totalTimeString);
    const CMTime d = playerItemDuration();
    playControlBar->setPlayTimeWithCurrentTime(s, d.timescale ? d.value / d.timescale : 0);
    const double seconds = CMTIME_IS_VALID(d) ? timingSeconds(d) : NAN;
    if (std::isfinite(seconds) && seconds > 0) {
        const float min = playSlider->minimumValue, max = playSlider->maximumValue;
        playSlider->setValue(float(min + (max - min) * timingSeconds(avVideoPlayer->currentTime()) / seconds));
    } else {
        playSlider->minimumValue = 0;
    }
}

void QMVideoPlayerView::realignWorkAudio(double videoSeconds) {
    auto audio = mixAudioPlayer ? mixAudioPlayer->audioPlayer : nullptr;
    if (!audio || !audio->currentItem()) return;
    const double a = timingSeconds(audio->currentItem()->currentTime());
    const double gap = videoSeconds - a;
    if ((gap >= -kWorkAudioTolerance && gap <= kWorkAudioTolerance) || !audioSeekfinsh) return;
    audioSeekfinsh = false;
    auto item = audio->currentItem();
    if (item->status() == AVPlayerItemStatus::ReadyToPlay) {
        const CMTime d = item->asset()->duration();
        const CMTimeScale scale = d.timescale > 0 ? d.timescale : 1000000000;
        audio->seekToTime(CMTimeMakeWithSeconds(videoSeconds + kWorkAudioLead, scale), kCMTimeZero, kCMTimeZero,
                          guarded(this, [](QMVideoPlayerView& v, bool) {
                              if (v.playerStatus == 1 && v.mixAudioPlayer && v.mixAudioPlayer->audioPlayer) {
                                  v.mixAudioPlayer->audioPlayer->play();
                                  v.audioSeekfinsh = true;
                              }
                          }));
    } else {
        audioSeekfinsh = true;
    }
    hideSpinner();
}

double QMVideoPlayerView::availableDuration() const {
    if (statusModel->status != 1 || !playerItem) return 0;
    auto ranges = playerItem->loadedTimeRanges();
    if (ranges.empty()) return 0;
    return double(float(timingSeconds(ranges.front().start)) + float(timingSeconds(ranges.front().duration)));
}

void QMVideoPlayerView::loadedTimeRangesDidChange() {
    if (!playerItem) return;
    const double loaded = availableDuration();
    const CMTime d = playerItem->duration();
    // While the duration is unknown nothing counts as buffered.
    const float total = (CMTIME_IS_NUMERIC(d) && d.timescale) ? float(double(d.value) / double(d.timescale)) : 0.f;
    const float fraction = total > 0 ? float(loaded) / total : 0.f;
    playControlBar->backView->videoProgressView->setProgress(fraction);
    if (playerLoadProgress) playerLoadProgress(double(fraction));
    playControlBar->backView->setNeedsDisplay();
}

double QMVideoPlayerView::getVideoProgress() const {
    return double(playControlBar->backView->videoProgressView->progress());
}

std::string QMVideoPlayerView::convertTime(double seconds) {
    const long long total = seconds > 0 ? static_cast<long long>(seconds) : 0;
    const long long h = (total / 3600) % 24, m = (total % 3600) / 60, s = total % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
    return text;
}

// ---------------------------------------------------------------- segment loop

void QMVideoPlayerView::seekWithTimeBeginTime(float begin, float end) {
    if (statusModel->status == 0 || !playerItem) return;
    const CMTime d = playerItem->asset()->duration();
    const CMTime target = CMTimeMakeWithSeconds(begin, d.timescale > 0 ? d.timescale : 600);
    if (waterMarkView) waterMarkView->removeFromSuperview();
    if (statusModel->status == 1 && avVideoPlayer) {
        avVideoPlayer->seekToTime(target, kCMTimeZero, kCMTimeZero, guarded(this, [begin, end](QMVideoPlayerView& v, bool) {
            v.playAction();
            v.makeSegementPlay(true, begin, end);
        }));
    }
}

void QMVideoPlayerView::makeSegementPlay(bool on, float from, float to) {
    if (displayLink_) displayLink_->invalidate();
    displayLink_.reset();
    segementPlayFrom = from;
    segementPlayEnd = to;
    if (!on) return;
    displayLink_ = CADisplayLink::create(guarded(this, [](QMVideoPlayerView& v, CADisplayLink&) { v.segmentTick(); }));
    displayLink_->frameInterval = 3;
    displayLink_->addToRunLoop(RunLoopMode::Common);
}

void QMVideoPlayerView::segmentTick() {
    if (!avVideoPlayer || !avVideoPlayer->currentItem()) return;
    const CMTime now = avVideoPlayer->currentItem()->currentTime();
    if (!CMTIME_IS_NUMERIC(now) || !now.timescale) return;
    const float c = float(double(now.value) / double(now.timescale));
    if (c <= segementPlayFrom - 0.4f || c >= segementPlayEnd + 0.05f)
        avVideoPlayer->seekToTime(CMTimeMakeWithSeconds(segementPlayFrom, 1000000000), kCMTimeZero, kCMTimeZero);
}

void QMVideoPlayerView::killTime() {
    if (displayLink_) displayLink_->invalidate();
    displayLink_.reset();
}

// ---------------------------------------------------------------- mute and work play

void QMVideoPlayerView::playerVoiceToMute(bool mute) {
    if (statusModel->status != 1) return;
    auto asset = getPlayerAsset();
    if (!asset || !avVideoPlayer) return;
    const float volume = mute ? 0.f : 1.f;
    auto mix = AVMutableAudioMix::audioMix();
    for (auto& track : asset->tracksWithMediaType(AVMediaTypeAudio)) {
        auto parameters = AVMutableAudioMixInputParameters::audioMixInputParametersWithTrack(track);
        parameters->setVolume(volume, kCMTimeZero);
        mix->inputParameters.push_back(parameters);
        avVideoPlayer->setVolume(volume);
    }
    avVideoPlayer->currentItem()->audioMix = mix;
}

void QMVideoPlayerView::initAudioPlayer(const std::string& audio, const std::string& video, const std::string& courseid) {
    currentPlayerURL = video;
    currentCouserId = courseid;
    if (!mixAudioPlayer) {
        mixAudioPlayer = QMmixAudioPlayer::create();
        mixAudioPlayer->audioPlayerItemStatusBlock = guarded(this, [](QMVideoPlayerView& v, const std::shared_ptr<AudioPlayerStatusModel>& model) {
            if (model->status == 1) {
                RunLoop::main().post(guarded(&v, [](QMVideoPlayerView& view) {
                    view.setSourceHttpURLString(view.currentPlayerURL, view.currentCouserId);
                    view.audioSeekfinsh = true;
                    if (view.statusModel->status == 1) view.playAction();
                }));
            } else if (model->status == 2) {
                auto alert = std::make_shared<UIAlertView>("提示", "操作失败,无效音频", nullptr, std::string("确定"));
                alert->show();
            }
        });
    }
    mixAudioPlayer->makeAudioPlayer(audio);
}
