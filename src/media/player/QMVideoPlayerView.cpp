#include "src/media/player/QMVideoPlayerView.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSTimer.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAudioMix.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AVPlayer.h"
#include "platform/media/VideoFrameImage.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/NSString+plus.h"
#include "src/media/player/QMPlayControlBar.h"
#include "src/media/player/QMloaderURLConnection.h"
#include "src/media/player/QMmixAudioPlayer.h"

#include <cmath>

namespace {

constexpr double kVideoAspect = 1.777777777;
constexpr double kEndCardInlineScale = 0.6;

std::shared_ptr<QMVideoPlayerView>& playerSlot() {
    static std::shared_ptr<QMVideoPlayerView> slot;
    return slot;
}

void showPlayerAlert(const std::string& title, const std::string& message) {
    auto alert = std::make_shared<UIAlertView>(title, message, nullptr, std::string("确定"));
    alert->show();
}

}  // namespace

// ---------------------------------------------------------------- instance

std::shared_ptr<QMVideoPlayerView> QMVideoPlayerView::sharedInstance() {
    auto& slot = playerSlot();
    if (!slot) {
        slot = std::make_shared<QMVideoPlayerView>();
        slot->setUp();
    }
    return slot;
}

void QMVideoPlayerView::resetForTests() {
    if (auto& slot = playerSlot()) {
        slot->killTime();
        slot->removeFromSuperview();
        slot.reset();
    }
}

void QMVideoPlayerView::postWhetherAutoPlay(std::optional<bool> autoPlay) {
    if (autoPlay) NSNotificationCenter::defaultCenter().post(QMWhetherAutoPlayNotification, nullptr, Json(*autoPlay));
    else NSNotificationCenter::defaultCenter().post(QMWhetherAutoPlayNotification);
}

QMVideoPlayerView::QMVideoPlayerView() {
    setBackgroundColor(UIColor::blackColor());
    markView(*this, QMVideoPlayerViewIds::player);
}

QMVideoPlayerView::~QMVideoPlayerView() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (displayLink_) displayLink_->invalidate();
    if (auto owner = timeObserverOwner_.lock(); owner && timeObserver_) owner->removeTimeObserver(timeObserver_);
}

void QMVideoPlayerView::setUp() {
    auto& center = NSNotificationCenter::defaultCenter();
    auto self = sharedAs<QMVideoPlayerView>();
    center.addObserver(self, UIApplicationDidEnterBackgroundNotification, [this](const NSNotification&) { didEnterBackground(); });
    center.addObserver(self, UIApplicationWillEnterForegroundNotification, [this](const NSNotification&) { willEnterForeground(); });
    center.addObserver(self, QMVideoPlayerToPauseNotification, [this](const NSNotification&) { pauseAction(); });
    center.addObserver(self, QMWhetherAutoPlayNotification, [this](const NSNotification& n) { autoPlayNotice(n); });
    isFromBackgroundCallBack = true;
    audioSeekfinsh = true;
    isVideoToolbarHidden = false;
    isAutoPlay = true;
    isSeeking = false;
    isFullScreen_ = false;
    tapToHideNavBar = false;
    curentTimeString = "00:00";
    playerStatus = 2;
    statusModel = std::make_shared<PlayerStatusModel>();
    center.addObserver(self, UIDeviceOrientationDidChangeNotification, [this](const NSNotification&) { orientationDidChange(); });

    // Single and double taps; a double tap also delivers the single taps.
    singleTap_ = std::make_shared<UITapGestureRecognizer>();
    singleTap_->numberOfTapsRequired = 1;
    singleTap_->addTarget(self, [this](const std::shared_ptr<Object>&) { tapPlayerViewAction(singleTap_); });
    addGestureRecognizer(singleTap_);
    doubleTap_ = std::make_shared<UITapGestureRecognizer>();
    doubleTap_->numberOfTapsRequired = 2;
    doubleTap_->addTarget(self, [this](const std::shared_ptr<Object>&) { doubleTapPlayerViewAction(); });
    addGestureRecognizer(doubleTap_);
    singleTap_->delegate = std::static_pointer_cast<UIGestureRecognizerDelegate>(self);
    doubleTap_->delegate = std::static_pointer_cast<UIGestureRecognizerDelegate>(self);

    playControlBar = std::make_shared<QMPlayControlBar>();
    markView(*playControlBar, QMVideoPlayerViewIds::controlBar);
    playSlider = playControlBar->backView->playSlider;
    playControlBar->backView->sliderValueTouchDownBlcok = [](float) {};
    playControlBar->backView->sliderValueChangingBlock = guarded(this, [](QMVideoPlayerView& v, float) { v.sliderDragging(); });
    playControlBar->backView->sliderValueChangedBlock = guarded(this, [](QMVideoPlayerView& v, float value) { v.sliderReleased(value); });
    playControlBar->fullScreenBlock = guarded(this, [](QMVideoPlayerView& v) { v.toChangePlayerOritation(); });
    playControlBar->playButtonClickedBlock = guarded(this, [](QMVideoPlayerView& v, const std::shared_ptr<UIButton>&) { v.changePlayStatus(); });
    playControlBar->blockHide = guarded(this, [](QMVideoPlayerView& v, bool hidden) {
        if (v.playerControlBarBlock) v.playerControlBarBlock(hidden);
        v.isVideoToolbarHidden = hidden;
        if (hidden) v.setHostTitle("");
    });

    onceEnter = true;
    isMixPlay = false;
    isAudoPlayVideo = true;
    lastLoadingStr.clear();
}

void QMVideoPlayerView::setSuperController(const std::shared_ptr<UIViewController>& host) { superController_ = host; }

void QMVideoPlayerView::resetVideoStauts() {
    isMixPlay = false;
    UIView::setHidden(false);
    isFromBackgroundCallBack = true;
    onceEnter = true;
    audioSeekfinsh = true;
    isAudoPlayVideo = true;
    playerStatus = 2;
    playerVoiceToMute(false);
    didPlayToEndBlock = nullptr;
    playerItemStatusBlock = nullptr;
    playerViewTappedBlock = nullptr;
    if (waterMarkView) waterMarkView->removeFromSuperview();
    playerLoadProgress = nullptr;
    waterMarkView.reset();
    playSlider->userInteractionEnabled = true;
}

// ---------------------------------------------------------------- sources

void QMVideoPlayerView::setSourceFilePathSring(const std::string& path) {
    lastLoadingStr.clear();
    if (path.empty()) return;
    localSourcePath = path;
    prepareToPlayAsset(AVURLAsset::URLAssetWithURL(path));
}

void QMVideoPlayerView::setSourceHttpURLString(const std::string& url, const std::string& courseid) {
    if (!NSString_plus::isKindOfURL(url)) return;
    if (url == lastLoadingStr) {
        setCurrentTime(0);
        playSlider->setValue(0);
        return;
    }
    lastLoadingStr = url;
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::LightContent);
    if (auto host = superController(); host && host->navigationController()) {
        NSStringAttributes attributes;
        attributes.foregroundColor = UIColor::whiteColor();
        attributes.font = UIFont::systemFontOfSize(15);
        host->navigationController()->navigationBar()->setTitleTextAttributes(attributes);
    }
    resouerLoader = std::make_shared<QMloaderURLConnection>();
    resouerLoader->setVideoKey(courseid);
    // The asset is made on the "streaming" form of the clip's URL, so every byte goes through
    // the loader and its cache file.
    videoURLAsset = AVURLAsset::URLAssetWithURL(resouerLoader->getSchemeVideoURL(url));
    videoURLAsset->resourceLoader()->setDelegate(resouerLoader);
    prepareToPlayAsset(videoURLAsset);
}

void QMVideoPlayerView::playWithAssert(const std::shared_ptr<AVAsset>& asset) {
    if (asset) prepareToPlayAsset(asset);
}

void QMVideoPlayerView::prepareToPlayAsset(const std::shared_ptr<AVAsset>& asset) {
    statusModel->status = 0;
    if (playerItem) {
        endToken_.reset();
        statusObservation_.reset();
        rangesObservation_.reset();
    }
    playerItem = AVPlayerItem::playerItemWithAsset(asset);
    playControlBar->backView->videoProgressView->setProgress(0);
    statusObservation_ = playerItem->observe("status", guarded(this, [](QMVideoPlayerView& v) { v.itemStatusDidChange(); }));
    rangesObservation_ = playerItem->observe("loadedTimeRanges", guarded(this, [](QMVideoPlayerView& v) { v.loadedTimeRangesDidChange(); }));
    if (avVideoPlayer) avVideoPlayer->replaceCurrentItemWithPlayerItem(playerItem);
    endToken_ = NSNotificationCenter::defaultCenter().addObserver(
        AVPlayerItemDidPlayToEndTimeNotification, guarded(this, [](QMVideoPlayerView& v, const NSNotification&) { v.playerItemDidReachEnd(); }),
        playerItem);
    if (!avVideoPlayer) {
        avVideoPlayer = AVPlayer::playerWithPlayerItem(playerItem);
        playerLayer = AVPlayerLayer::playerLayerWithPlayer(avVideoPlayer);
        const CGFloat w = UIScreen::mainScreen()->bounds().size.width;
        playerLayer->frame = {{0, 0}, {w, w / kVideoAspect}};
        if (!playControlBar->superview()) addSubview(playControlBar);
        setNeedsLayout();
    }
    if (avVideoPlayer->rate() != 1 && !lastLoadingStr.empty()) {
        if (currentTime() == duration()) setCurrentTime(0);
        if (isAudoPlayVideo) avVideoPlayer->play();
    }
    setNeedsDisplay();
}

void QMVideoPlayerView::layoutSubviews() {
    UIView::layoutSubviews();
    // The bar: as wide as the view, 35 high, along its bottom.
    if (playControlBar->superview().get() == this) {
        const CGSize size = bounds().size;
        playControlBar->setFrame({{0, size.height - 35}, {size.width, 35}});
    }
    // The spinner may come up before the view has its size: it stays at the centre.
    if (activotyIndicatorView && activotyIndicatorView->superview().get() == this)
        activotyIndicatorView->setCenter({bounds().size.width / 2, bounds().size.height / 2});
}

// ---------------------------------------------------------------- item life

void QMVideoPlayerView::itemStatusDidChange() {
    if (!playerItem) return;
    switch (playerItem->status()) {
    case AVPlayerItemStatus::ReadyToPlay: {
        statusModel->status = 1;
        if (isMixPlay) playerVoiceToMute(true);
        if (waterMarkView) waterMarkView->removeFromSuperview();
        hideSpinner();
        const CMTime d = playerItem->duration();
        const float seconds = d.timescale ? float(double(d.value) / double(d.timescale)) : 0.f;
        totalTimeString = convertTime(seconds);
        playControlBar->setPlayTimeWithString(totalTimeString);
        const CMTime now = playerItem->currentTime();
        playControlBar->setPlayTimeWithCurrentTime(now.timescale ? now.value / now.timescale : 0, d.timescale ? d.value / d.timescale : 0);
        startTimeObserver();
        if (playerStatus != 0) {
            if (isFromBackgroundCallBack) {
                playSlider->setValue(0);
                if (isAudoPlayVideo) playAction();
            } else {
                pauseAction();
            }
        }
        break;
    }
    case AVPlayerItemStatus::Failed: {
        statusModel->status = 2;
        statusModel->message = playerItem->error();
        assetFailedToPrepareForPlayback(playerItem->error());
        break;
    }
    case AVPlayerItemStatus::Unknown:
        statusModel->status = 0;
        showPlayerAlert("Unknown Error", "Unknown");
        break;
    }
    if (playerItemStatusBlock) playerItemStatusBlock(statusModel);
}

void QMVideoPlayerView::assetFailedToPrepareForPlayback(const NSError& error) {
    if (playerErrorHandleBlock) playerErrorHandleBlock(error);
    endToken_.reset();
    statusObservation_.reset();
    rangesObservation_.reset();
    if (auto owner = timeObserverOwner_.lock(); owner && timeObserver_) owner->removeTimeObserver(timeObserver_);
    timeObserver_.reset();
    playerItem.reset();
    if (avVideoPlayer) avVideoPlayer->pause();
    avVideoPlayer.reset();
    playerLayer.reset();
    lastLoadingStr.clear();
    setNeedsDisplay();
}

void QMVideoPlayerView::playAction() {
    if (statusModel->status != 1) return;
    if (waterMarkView) waterMarkView->removeFromSuperview();
    if (!isAutoPlay && onceEnter) {
        NSNotificationCenter::defaultCenter().post(QMNotWifiPlayNotification);
        if (!activotyIndicatorView && !avVideoPlayer) showSpinner();
        playControlBar->setPlayButtonPauseImage();
        playerStatus = 1;
        onceEnter = false;
    }
    if (!isFromBackgroundCallBack) {
        pauseAction();
        return;
    }
    if (statusModel->status == 1) {
        auto session = AVAudioSession::sharedInstance();
        NSError error;
        if (!session->setCategory(AVAudioSessionCategoryPlayback, &error)) Log::info(format("audio session category: %@", error.localizedDescription));
        if (!session->setActive(true, &error)) Log::info(format("audio session activation: %@", error.localizedDescription));
        if (avVideoPlayer && avVideoPlayer->currentItem()) avVideoPlayer->play();
        playControlBar->setPlayButtonPauseImage();
        playerStatus = 1;
    }
}

void QMVideoPlayerView::pauseAction() {
    playControlBar->setPlayButtonPlayImage();
    playerStatus = 0;
    if (statusModel->status == 1) {
        if (avVideoPlayer) avVideoPlayer->pause();
        if (mixAudioPlayer && mixAudioPlayer->audioPlayer) mixAudioPlayer->audioPlayer->pause();
    }
}

void QMVideoPlayerView::changePlayStatus() {
    if (playerStatus == 2) {
        if (waterMarkView) waterMarkView->removeFromSuperview();
        if (avVideoPlayer && avVideoPlayer->currentItem() &&
            avVideoPlayer->currentItem()->status() == AVPlayerItemStatus::ReadyToPlay) {
            avVideoPlayer->seekToTime(kCMTimeZero, guarded(this, [](QMVideoPlayerView& v, bool) {
                v.playerStatus = 1;
                if (v.avVideoPlayer) v.avVideoPlayer->play();
                v.playControlBar->setPlayButtonPauseImage();
            }));
        }
    }
    if (playerStatus != 0) pauseAction();
    else playAction();
}

void QMVideoPlayerView::playerItemDidReachEnd() {
    playControlBar->playbutton->setSelected(false);
    playerStatus = 2;
    audioSeekfinsh = true;
    playControlBar->setPlayButtonPlayImage();
    if (mixAudioPlayer && mixAudioPlayer->audioPlayer) mixAudioPlayer->audioPlayer->pause();
    if (waterMarkView) {
        const auto orientation = UIApplication::sharedApplication().statusBarOrientation();
        if (orientation == UIInterfaceOrientation::Portrait) placeEndCard(false);
        else if (orientation == UIInterfaceOrientation::LandscapeRight) placeEndCard(true);
        addSubview(waterMarkView);
        bringSubviewToFront(playControlBar);
        waterMarkView->setAlpha(0);
        auto card = waterMarkView;
        UIView::animateWithDuration(2.0, [card] { card->setAlpha(1); });
    }
    if (didPlayToEndBlock) didPlayToEndBlock(avVideoPlayer);
}

void QMVideoPlayerView::placeEndCard(bool fullSize) {
    if (!waterMarkView || !playerLayer) return;
    const CGRect layer = playerLayer->frame;
    waterMarkView->setTransform(fullSize ? CGAffineTransformIdentity
                                         : CGAffineTransformMakeScale(kEndCardInlineScale, kEndCardInlineScale));
    waterMarkView->setCenter({layer.origin.x + layer.size.width / 2, layer.origin.y + layer.size.height / 2});
}

std::shared_ptr<AVPlayerItem> QMVideoPlayerView::getPlayerItem() const {
    return statusModel->status == 1 && avVideoPlayer ? avVideoPlayer->currentItem() : nullptr;
}

std::shared_ptr<AVAsset> QMVideoPlayerView::getPlayerAsset() const {
    auto item = getPlayerItem();
    return item ? item->asset() : nullptr;
}

double QMVideoPlayerView::currentTime() const {
    if (!avVideoPlayer) return std::nan("");
    return CMTimeGetSeconds(avVideoPlayer->currentTime());
}

void QMVideoPlayerView::setCurrentTime(double seconds) {
    if (avVideoPlayer) avVideoPlayer->seekToTime(CMTimeMakeWithSeconds(seconds, 1));
}

double QMVideoPlayerView::duration() const {
    auto item = avVideoPlayer ? avVideoPlayer->currentItem() : nullptr;
    if (!item || item->status() != AVPlayerItemStatus::ReadyToPlay) return 0;
    return CMTimeGetSeconds(item->asset()->duration());
}

void QMVideoPlayerView::videoChangetime(float seconds) {
    if (avVideoPlayer && avVideoPlayer->currentItem() && avVideoPlayer->currentItem()->status() == AVPlayerItemStatus::ReadyToPlay)
        avVideoPlayer->seekToTime(CMTimeMakeWithSeconds(seconds, 1000000000));
}

void QMVideoPlayerView::setNewWaterMarkView(const std::shared_ptr<UIView>& view) {
    if (waterMarkView) waterMarkView->removeFromSuperview();
    waterMarkView = view;
}

// ---------------------------------------------------------------- spinner, notices

void QMVideoPlayerView::showSpinner() {
    activotyIndicatorView = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White);
    activotyIndicatorView->setFrame({{0, 0}, {15, 15}});
    activotyIndicatorView->setCenter({bounds().size.width / 2, bounds().size.height / 2});
    addSubview(activotyIndicatorView);
    activotyIndicatorView->startAnimating();
}

void QMVideoPlayerView::hideSpinner() {
    if (!activotyIndicatorView) return;
    activotyIndicatorView->setHidden(true);
    activotyIndicatorView->stopAnimating();
}

void QMVideoPlayerView::autoPlayNotice(const NSNotification& notification) {
    const Json& flag = notification.userInfo();
    if (flag.is_boolean()) {
        if (flag.get<bool>()) {
            if (!activotyIndicatorView && !avVideoPlayer) showSpinner();
            isAutoPlay = true;
        } else {
            isAutoPlay = false;
        }
    } else {
        hideSpinner();
    }
}

void QMVideoPlayerView::didEnterBackground() {
    isFromBackgroundCallBack = false;
    isPlayingWhenEnterBack = isPlaying();
    pauseAction();
}

void QMVideoPlayerView::willEnterForeground() {
    isFromBackgroundCallBack = true;
    UIApplication::sharedApplication().setStatusBarHidden(false);
    if (isPlayingWhenEnterBack) playAction();
    if (isFullScreen_) toChangePlayerOritation();
}

void QMVideoPlayerView::setHostTitle(const std::string& title) {
    if (auto host = superController()) host->setTitle(title);
}

bool QMVideoPlayerView::gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer& recognizer,
                                                                                         UIGestureRecognizer& other) {
    auto mine = [this](UIGestureRecognizer& r) { return &r == singleTap_.get() || &r == doubleTap_.get(); };
    return mine(recognizer) && mine(other);
}

// ---------------------------------------------------------------- drawing

void QMVideoPlayerView::drawContent(CGContext& context) {
    (void)context;
    if (!playerLayer) return;
    // Aspect fit inside the layer's frame.
    frameImages_.drawAspectFit(playerLayer->currentFrame(), playerLayer->frame);
}
