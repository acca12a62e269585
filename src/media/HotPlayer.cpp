#include "src/media/HotPlayer.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/NSTimer.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAssetImageGenerator.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AVPlayer.h"
#include "platform/media/VideoFrameImage.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "src/media/player/QMPlayerItemText.h"
#include "src/foundation/utils/BVDateString.h"

#include <cmath>

namespace {

constexpr double kHotOverlayFade = 0.5;
constexpr double kHotAutoHide = 5.0;

std::shared_ptr<UILabel> hotTimeLabel() {
    auto label = std::make_shared<UILabel>();
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(UIColor::whiteColor());
    label->setBackgroundColor(UIColor::clearColor());
    label->setFont(UIFont::systemFontOfSize(11));
    label->adjustsFontSizeToFitWidth = true;
    return label;
}

}  // namespace

std::shared_ptr<HotPlayer> HotPlayer::create(CGRect frame) {
    auto view = std::make_shared<HotPlayer>(frame);
    view->setUpTaps();
    return view;
}

std::shared_ptr<HotPlayer> HotPlayer::create(CGRect frame, const std::string& videoURLStr) {
    auto view = create(frame);
    view->setFrame(frame);
    view->setBackgroundColor(UIColor::blackColor());
    view->setVideoURLStr(videoURLStr);
    view->screenType = 3;
    AVAudioSession::sharedInstance()->setCategory(AVAudioSessionCategoryPlayback);
    return view;
}

HotPlayer::HotPlayer(CGRect frame) : UIView(frame) {}

HotPlayer::~HotPlayer() {
    cancelAutoHideTimer();
    if (player && timeObserver_) player->removeTimeObserver(timeObserver_);
}

void HotPlayer::setUpTaps() {
    auto self = sharedAs<HotPlayer>();
    singleTap_ = std::make_shared<UITapGestureRecognizer>();
    singleTap_->numberOfTapsRequired = 1;
    singleTap_->addTarget(self, [this](const std::shared_ptr<Object>&) { handleSingleTap(); });
    doubleTap_ = std::make_shared<UITapGestureRecognizer>();
    doubleTap_->numberOfTapsRequired = 2;
    doubleTap_->addTarget(self, [this](const std::shared_ptr<Object>&) { handleDoubleTap(); });
    singleTap_->requireGestureRecognizerToFail(doubleTap_);
    addGestureRecognizer(singleTap_);
    addGestureRecognizer(doubleTap_);
}

// ---------------------------------------------------------------- overlay

void HotPlayer::buildOverlay() {
    if (backView) return;
    auto self = sharedAs<HotPlayer>();
    backView = std::make_shared<UIView>(bounds());
    markView(*backView, HotPlayerIds::overlay);
    backView->setBackgroundColor(UIColor::clearColor());

    playOrPauseBtn = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*playOrPauseBtn, HotPlayerIds::playPauseButton);
    playOrPauseBtn->setImage(UIImage::imageNamed("hot_icon_suspend_big"), UIControlStateNormal);
    playOrPauseBtn->setImage(UIImage::imageNamed("hot_icon_play_big"), UIControlStateSelected);
    playOrPauseBtn->showsTouchWhenHighlighted = true;
    playOrPauseBtn->addAction(guarded(this, [](HotPlayer& v) { v.PlayOrPause(v.playOrPauseBtn); }), UIControlEventTouchUpInside);

    bottomView = std::make_shared<UIView>();
    bottomShade_ = std::make_shared<UIView>();
    bottomShade_->setBackgroundColor(UIColor::blackColor());
    bottomShade_->setAlpha(0.5);
    bottomView->addSubview(bottomShade_);
    fullScreenBtn = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*fullScreenBtn, HotPlayerIds::fullScreenButton);
    fullScreenBtn->setImage(UIImage::imageNamed("dubbing_icon_full"), UIControlStateNormal);
    fullScreenBtn->setImage(UIImage::imageNamed("dubbing_icon_shrink"), UIControlStateSelected);
    fullScreenBtn->showsTouchWhenHighlighted = true;
    fullScreenBtn->addAction(guarded(this, [](HotPlayer& v) { v.fullScreenAction(v.fullScreenBtn); }), UIControlEventTouchUpInside);
    leftTimeLabel = hotTimeLabel();
    rightTimeLabel = hotTimeLabel();
    progressSlider = std::make_shared<UISlider>();
    progressSlider->minimumValue = 0;
    progressSlider->setValue(0);
    progressSlider->setThumbImage(UIImage::imageNamed("dubbing_icon_point"), UIControlStateNormal);
    progressSlider->minimumTrackTintColor = UIColor::redColor();
    progressSlider->addAction(guarded(this, [](HotPlayer& v) { v.TouchBeganProgress(); }), UIControlEventTouchDown);
    progressSlider->addAction(guarded(this, [](HotPlayer& v) { v.changeProgress(); }), UIControlEventValueChanged);
    progressSlider->addAction(guarded(this, [](HotPlayer& v) { v.updateProgress(); }),
                              UIControlEventTouchUpInside | UIControlEventTouchUpOutside | UIControlEventTouchCancel);
    progressSlider->userInteractionEnabled = progressSliderDragEnable;
    bottomView->addSubview(leftTimeLabel);
    bottomView->addSubview(progressSlider);
    bottomView->addSubview(rightTimeLabel);
    bottomView->addSubview(fullScreenBtn);

    closeBtn = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*closeBtn, HotPlayerIds::closeButton);
    closeBtn->setImage(UIImage::imageNamed("close"), UIControlStateNormal);
    closeBtn->setImage(UIImage::imageNamed("close"), UIControlStateSelected);
    closeBtn->layer().cornerRadius = 15;
    closeBtn->showsTouchWhenHighlighted = true;
    closeBtn->setHidden(true);

    titleView = std::make_shared<UIView>();
    titleGradient_ = CAGradientLayer::layer();
    titleGradient_->colors = {UIColor::blackColor(), UIColor::clearColor()};
    titleGradient_->startPoint = {0, -3};
    titleGradient_->endPoint = {0, 1};
    titleView->layer().addSublayer(titleGradient_);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setTextColor(UIColor::whiteColor());
    titleLabel->setFont(UIFont::systemFontOfSize(17));
    titleLabel->adjustsFontSizeToFitWidth = true;
    titleView->addSubview(titleLabel);

    backView->addSubview(playOrPauseBtn);
    backView->addSubview(bottomView);
    backView->addSubview(closeBtn);
    backView->addSubview(titleView);
    (void)self;
    changeFrame();
}

void HotPlayer::changeFrame() {
    if (!backView) return;
    const CGRect frame = playerLayer ? playerLayer->frame : bounds();
    backView->setFrame(frame);
    const CGSize size = frame.size;
    auto image = UIImage::imageNamed("hot_icon_suspend_big");
    const CGSize buttonSize = (image && image->size().width > 0) ? image->size() : CGSize{60, 60};
    playOrPauseBtn->setFrame({{(size.width - buttonSize.width) / 2, (size.height - buttonSize.height) / 2}, buttonSize});
    bottomView->setFrame({{0, size.height - 40}, {size.width, 40}});
    bottomShade_->setFrame(bottomView->bounds());
    auto full = UIImage::imageNamed("dubbing_icon_full");
    const CGSize fullSize = (full && full->size().width > 0) ? full->size() : CGSize{30, 30};
    fullScreenBtn->setFrame({{size.width - 10 - fullSize.width, (40 - fullSize.height) / 2}, fullSize});
    leftTimeLabel->setFrame({{0, 0}, {60, 40}});
    rightTimeLabel->setFrame({{size.width - fullSize.width - 5 - 60, 0}, {60, 40}});
    progressSlider->setFrame({{60, 0}, {std::max<CGFloat>(0, rightTimeLabel->frame().origin.x - 60), 40}});
    titleView->setFrame({{0, 0}, {size.width, 33}});
    titleLabel->setFrame({{15, 0}, {std::max<CGFloat>(0, size.width - 30), 33}});
    titleGradient_->setFrame(titleView->bounds());
    closeBtn->setFrame({{5, 5}, {30, 30}});
}

void HotPlayer::layoutSubviews() {
    UIView::layoutSubviews();
    if (backView) changeFrame();
}

void HotPlayer::setPlayTitle(const std::string& title) {
    buildOverlay();
    titleLabel->setText(title);
}

void HotPlayer::setProgressSliderDragEnable(bool enable) {
    progressSliderDragEnable = enable;
    if (progressSlider) progressSlider->userInteractionEnabled = enable;
}

void HotPlayer::setScreenType(long long type) {
    screenType = type;
    buildOverlay();
    closeBtn->removeTarget(nullptr);
    if (type == 1 || type == 2) {
        closeBtn->setHidden(false);
        titleView->setHidden(true);
        if (type == 1) closeBtn->addAction(guarded(this, [](HotPlayer& v) { v.colseTheVideo(v.closeBtn); }), UIControlEventTouchUpInside);
        else closeBtn->addAction(guarded(this, [](HotPlayer& v) { v.colseDetailVideo(v.closeBtn); }), UIControlEventTouchUpInside);
    } else {
        titleView->setHidden(false);
        closeBtn->setHidden(true);
    }
}

// ---------------------------------------------------------------- clip

void HotPlayer::setVideoURLStr(const std::string& text) {
    setAlpha(0);
    videoURLStr = text;
    buildOverlay();
    backView->setAlpha(0);
    endToken_.reset();
    statusObservation_.reset();
    rangesObservation_.reset();
    currentItem = QMPlayerItemText::playerItem(text);
    statusObservation_ = currentItem->observe("status", guarded(this, [](HotPlayer& v) { v.itemStatusDidChange(); }));
    rangesObservation_ = currentItem->observe("loadedTimeRanges", guarded(this, [](HotPlayer& v) { v.loadedRangesDidChange(); }));
    if (player) player->replaceCurrentItemWithPlayerItem(currentItem);
    endToken_ = NSNotificationCenter::defaultCenter().addObserver(
        AVPlayerItemDidPlayToEndTimeNotification, guarded(this, [](HotPlayer& v, const NSNotification&) { v.moviePlayDidEnd(); }),
        currentItem);
    if (!player) {
        player = AVPlayer::playerWithPlayerItem(currentItem);
        playerLayer = AVPlayerLayer::playerLayerWithPlayer(player);
        playerLayer->frame = bounds();
        if (!backView->superview()) addSubview(backView);
        changeFrame();
    }
    playOrPauseBtn->setSelected(false);
    if (player->rate() != 1) {
        if (currentTime() == duration()) setCurrentTime(0);
        player->play();
    }
    playerStatus = 1;
    if (playerStatusDidChangeBlock) playerStatusDidChangeBlock(1);
    if (status) status(0);
}

void HotPlayer::itemStatusDidChange() {
    if (!currentItem || currentItem->status() != AVPlayerItemStatus::ReadyToPlay) return;
    const double seconds = CMTimeGetSeconds(currentItem->duration());
    if (seconds > 0.0001) progressSlider->maximumValue = float(seconds);
    NSNotificationCenter::defaultCenter().post(kHotPlayerBeginPlayNotificationKey);
    playerStatus = 2;
    addScrubberTimer();
    if (status) status(1);
}

void HotPlayer::loadedRangesDidChange() {
    playerStatus = 3;
    if (alpha() == 0) {
        if (status) status(2);
        UIView::animateWithDuration(0.5, [this] { setAlpha(1); });
    }
}

void HotPlayer::addScrubberTimer() {
    const double seconds = CMTimeGetSeconds(currentItem->duration());
    double interval = 0.1;
    const double width = progressSlider->bounds().size.width;
    if (std::isfinite(seconds) && width > 0) interval = 0.5 * seconds / width;
    // One scrubber observer: the one of an earlier clip goes first.
    if (timeObserver_) player->removeTimeObserver(timeObserver_);
    timeObserver_ = player->addPeriodicTimeObserverForInterval(CMTimeMakeWithSeconds(interval, 1000000000), dispatch_get_main_queue(),
                                                              guarded(this, [](HotPlayer& v, CMTime) { v.syncScrubber(); }));
}

void HotPlayer::syncScrubber() {
    if (!currentItem || currentItem->status() != AVPlayerItemStatus::ReadyToPlay) {
        if (progressSlider) progressSlider->minimumValue = 0;
        return;
    }
    const double total = CMTimeGetSeconds(currentItem->duration());
    if (!std::isfinite(total) || total <= 0) return;
    const double elapsed = CMTimeGetSeconds(player->currentTime());
    leftTimeLabel->setText(timeText(elapsed));
    rightTimeLabel->setText(timeText(total));
    if (!isTouchDownProgress) {
        const float min = progressSlider->minimumValue, max = progressSlider->maximumValue;
        progressSlider->setValue(float(min + (max - min) * elapsed / total));
    }
    if (progressChangeBlock) progressChangeBlock(elapsed / total);
}

std::string HotPlayer::timeText(double seconds) {
    return BVDateString::hmsDateForSeconds(seconds > 0 ? static_cast<std::uint64_t>(seconds) : 0);
}

void HotPlayer::moviePlayDidEnd() {
    player->seekToTime(kCMTimeZero, guarded(this, [](HotPlayer& v, bool) {
        v.progressSlider->setValue(0, true);
        v.playOrPauseBtn->setSelected(true);
        NSNotificationCenter::defaultCenter().post(kHotPlayerFinishedPlayNotificationKey);
    }));
    playerStatus = 6;
    if (playerStatusDidChangeBlock) playerStatusDidChangeBlock(6);
}

void HotPlayer::PlayOrPause(const std::shared_ptr<UIButton>& button) {
    button->setSelected(!button->isSelected());
    if (!player) return;
    if (player->rate() == 1) {
        MobClick::event("home_hot_dubbing_pause");
        player->pause();
        playerStatus = 4;
        if (playerStatusDidChangeBlock) playerStatusDidChangeBlock(4);
    } else {
        if (currentTime() == duration()) setCurrentTime(0);
        player->play();
        MobClick::event("home_hot_dubbing_play");
        const long long before = playerStatus;
        playerStatus = 3;
        if (playerStatusDidChangeBlock) playerStatusDidChangeBlock(before == 4 ? 5 : 3);
    }
}

void HotPlayer::play() {
    playerStatus = 3;
    buildOverlay();
    PlayOrPause(playOrPauseBtn);
}

void HotPlayer::stop() {
    playerStatus = 6;
    if (player) player->pause();
    if (playOrPauseBtn) playOrPauseBtn->setSelected(true);
}

double HotPlayer::duration() const {
    if (!currentItem || currentItem->status() != AVPlayerItemStatus::ReadyToPlay) return 0;
    return CMTimeGetSeconds(currentItem->asset()->duration());
}

double HotPlayer::currentTime() const { return player ? CMTimeGetSeconds(player->currentTime()) : 0; }

void HotPlayer::setCurrentTime(double seconds) {
    if (player) player->seekToTime(CMTimeMakeWithSeconds(seconds, 1));
}

void HotPlayer::fullScreenAction(const std::shared_ptr<UIButton>& button) {
    if (!backView || backView->alpha() == 0) return;
    button->setSelected(!button->isSelected());
    NSNotificationCenter::defaultCenter().post(kHotPlayerFullScreenBtnNotificationKey, button);
}

void HotPlayer::colseTheVideo(const std::shared_ptr<UIButton>& button) {
    if (player) player->pause();
    playerStatus = 4;
    NSNotificationCenter::defaultCenter().post(kHotPlayerCloseVideoNotificationKey, button);
}

void HotPlayer::colseDetailVideo(const std::shared_ptr<UIButton>& button) {
    NSNotificationCenter::defaultCenter().post(kHotPlayerPopDetailNotificationKey, sharedAs<HotPlayer>());
    NSNotificationCenter::defaultCenter().post(kHotPlayerCloseDetailVideoNotificationKey, button);
}

void HotPlayer::releaseWMPlayer() {
    if (currentItem) {
        statusObservation_.reset();
        rangesObservation_.reset();
        endToken_.reset();
        currentItem->cancelPendingSeeks();
        currentItem->asset()->cancelLoading();
    }
    if (player) {
        player->pause();
        if (timeObserver_) player->removeTimeObserver(timeObserver_);
        timeObserver_.reset();
    }
    playerStatus = 4;
    removeFromSuperview();
    if (player) player->replaceCurrentItemWithPlayerItem(nullptr);
    player.reset();
    currentItem.reset();
    if (playOrPauseBtn) playOrPauseBtn->removeFromSuperview();
    playOrPauseBtn.reset();
    playerLayer.reset();
}

// ---------------------------------------------------------------- taps and slider

void HotPlayer::handleSingleTap() {
    if (!backView) return;
    const CGFloat target = backView->alpha() != 0 ? 0 : 1;
    UIView::animateWithDuration(kHotOverlayFade, [this, target] { backView->setAlpha(target); },
                                guarded(this, [](HotPlayer& v, bool) {
                                    if (v.backView && v.backView->alpha() == 1) v.startAutoHideTimer();
                                    else v.cancelAutoHideTimer();
                                }));
}

bool HotPlayer::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    auto around = recognizer.view();
    if (dynamic_cast<UITapGestureRecognizer*>(&recognizer) && around && around.get() != this &&
        !around->isDescendantOfView(sharedAs<UIView>()))
        return false;
    return UIView::gestureRecognizerShouldBegin(recognizer);
}

void HotPlayer::handleDoubleTap() {
    if (playOrPauseBtn) PlayOrPause(playOrPauseBtn);
}

void HotPlayer::startAutoHideTimer() {
    cancelAutoHideTimer();
    handleBackTime_ = NSTimer::scheduledTimer(kHotAutoHide, false, guarded(this, [](HotPlayer& v, NSTimer&) {
        v.handleBackTime_.reset();
        v.handleSingleTap();
    }), RunLoopMode::Default);
}

void HotPlayer::cancelAutoHideTimer() {
    if (handleBackTime_) handleBackTime_->invalidate();
    handleBackTime_.reset();
}

void HotPlayer::TouchBeganProgress() { cancelAutoHideTimer(); }

void HotPlayer::changeProgress() { isTouchDownProgress = true; }

void HotPlayer::updateProgress() {
    if (player) player->seekToTime(CMTimeMakeWithSeconds(std::floor(progressSlider->value()), 1));
    UIView::animateWithDuration(kHotOverlayFade, [this] { backView->setAlpha(0); });
    isTouchDownProgress = false;
}

void HotPlayer::thumbnailImageRequest(double seconds) {
    const std::string url = QMPlayerItemText::isNetworkURL(videoURLStr) ? QMPlayerItemText::percentEscaped(videoURLStr) : videoURLStr;
    auto generator = AVAssetImageGenerator::assetImageGeneratorWithAsset(AVURLAsset::URLAssetWithURL(url));
    NSError error;
    auto frame = generator->copyCGImageAtTime(CMTimeMake(int64_t(std::llround(seconds * 10)), 10), nullptr, &error);
    if (!frame || frame->empty()) {
        Log::info("thumbnail at %@ s failed: %@", seconds, error.localizedDescription);
        return;
    }
    std::make_shared<ALAssetsLibrary>()->writeImageToSavedPhotosAlbum(UIImageFromVideoFrame(*frame), nullptr);
}

void HotPlayer::drawContent(CGContext&) {
    if (!playerLayer) return;
    frameImages_.drawAspectFit(playerLayer->currentFrame(), playerLayer->frame);
}
