#include "platform/ui/kit/MoviePlayerViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/media/AVPlayer.h"
#include "platform/media/CoreMedia.h"
#include "platform/media/VideoFrameImage.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"

namespace {
// The view that shows the player's current picture.
class MoviePlayerView : public UIView {
public:
    std::weak_ptr<AVPlayerLayer> layer;
    void drawContent(CGContext&) override {
        auto playerLayer = layer.lock();
        if (!playerLayer) return;
        playerLayer->frame = bounds();
        frames_.drawAspectFit(playerLayer->currentFrame(), bounds());
    }

private:
    VideoFrameImageCache frames_;
};
}  // namespace

MoviePlayerViewController::MoviePlayerViewController(std::string contentURL) : contentURL_(std::move(contentURL)) {}

MoviePlayerViewController::~MoviePlayerViewController() {
    if (player_) player_->pause();
}

void MoviePlayerViewController::loadView() { setView(std::make_shared<MoviePlayerView>()); }

void MoviePlayerViewController::viewDidLoad() {
    view()->setBackgroundColor(backgroundColor);
    auto tap = std::make_shared<UITapGestureRecognizer>(TargetAction::block(guarded(this, [](MoviePlayerViewController& s) {
        if (s.isPlaying()) s.pause();
        else s.play();
    })));
    view()->addGestureRecognizer(tap);
    prepareToPlay();
}

void MoviePlayerViewController::prepareToPlay() {
    if (item_ || finished_) return;
    item_ = AVPlayerItem::playerItemWithURL(contentURL_);
    player_ = AVPlayer::playerWithPlayerItem(item_);
    layer_ = AVPlayerLayer::playerLayerWithPlayer(player_);
    if (auto v = std::dynamic_pointer_cast<MoviePlayerView>(view())) v->layer = layer_;
    endToken_ = NSNotificationCenter::defaultCenter().addObserver(
        AVPlayerItemDidPlayToEndTimeNotification,
        guarded(this, [](MoviePlayerViewController& s, const NSNotification&) { s.finish(MPMovieFinishReason::PlaybackEnded); }),
        item_);
    statusObservation_ = item_->observe("status", guarded(this, [](MoviePlayerViewController& s) {
        if (s.item_ && s.item_->status() == AVPlayerItemStatus::Failed) s.finish(MPMovieFinishReason::PlaybackError);
    }));
    // The picture is drawn again ten times a second while the movie plays.
    ticker_ = player_->addPeriodicTimeObserverForInterval(CMTimeMake(1, 10), dispatch_get_main_queue(),
                                                          guarded(this, [](MoviePlayerViewController& s, CMTime) {
                                                              if (s.isViewLoaded()) s.view()->setNeedsDisplay();
                                                          }));
}

void MoviePlayerViewController::play() {
    prepareToPlay();
    if (player_) player_->play();
}

void MoviePlayerViewController::pause() {
    if (player_) player_->pause();
}

bool MoviePlayerViewController::isPlaying() const { return player_ && player_->rate() != 0; }

void MoviePlayerViewController::stop() {
    if (player_) {
        player_->pause();
        if (ticker_) player_->removeTimeObserver(ticker_);
    }
    ticker_.reset();
    endToken_ = {};
    statusObservation_.reset();
}

void MoviePlayerViewController::finish(MPMovieFinishReason reason) {
    if (finished_) return;
    finished_ = true;
    pause();
    NSNotificationCenter::defaultCenter().post(MPMoviePlayerPlaybackDidFinishNotification, self<MoviePlayerViewController>(),
                                               Json{{MPMoviePlayerPlaybackDidFinishReasonUserInfoKey, static_cast<int>(reason)}});
}
