// What the learner touches on the shared player: full screen in landscape (forced through the
// device orientation), single and double taps on the picture, and scrubbing with the bar.
#include "platform/graphics/UIImage.h"
#include "platform/media/AVPlayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "src/media/player/QMPlayControlBar.h"
#include "src/media/player/QMVideoPlayerView.h"

#include <cmath>

namespace {

constexpr double kInlineAspect = 1.777777777;

// Replaces the constraints that place `view` in its superview by top, left, width and height.
void pinPlayerView(const std::shared_ptr<UIView>& view, CGFloat width, CGFloat height) {
    auto superview = view->superview();
    if (!superview) return;
    std::vector<std::shared_ptr<NSLayoutConstraint>> old;
    for (auto& c : superview->constraints())
        if (c->firstItem() == view || c->secondItem() == view) old.push_back(c);
    for (auto& c : view->constraints())
        if (c->firstItem() == view && !c->secondItem()) old.push_back(c);
    NSLayoutConstraint::deactivateConstraints(old);
    NSLayoutConstraint::activateConstraints({
        topAnchor(view).constraintEqualToAnchor(topAnchor(superview)),
        leftAnchor(view).constraintEqualToAnchor(leftAnchor(superview)),
        widthAnchor(view).constraintEqualToConstant(width),
        heightAnchor(view).constraintEqualToConstant(height),
    });
    view->setFrame({{0, 0}, {width, height}});
    superview->setNeedsLayout();
}

}  // namespace

void QMVideoPlayerView::toChangePlayerOritation() {
    auto& device = UIDevice::currentDevice();
    const auto o = device.orientation();
    const bool toFull = o == UIDeviceOrientation::Portrait || o == UIDeviceOrientation::PortraitUpsideDown;
    if (toFull) {
        playControlBar->fullScreenButton->setImage(UIImage::imageNamed("player_smallScreen"), UIControlStateNormal);
        UIApplication::sharedApplication().setStatusBarHidden(true);
        device.setOrientation(UIDeviceOrientation::LandscapeLeft);
    } else {
        playControlBar->fullScreenButton->setImage(UIImage::imageNamed("dubbing_icon_full"), UIControlStateNormal);
        UIApplication::sharedApplication().setStatusBarHidden(false);
        device.setOrientation(UIDeviceOrientation::Portrait);
    }
}

void QMVideoPlayerView::orientationDidChange() {
    if (!superview()) return;
    const auto orientation = UIApplication::sharedApplication().statusBarOrientation();
    if (orientation == UIInterfaceOrientation::Portrait) applyInlineLayout();
    else if (orientation == UIInterfaceOrientation::LandscapeRight) applyFullScreenLayout();
    if (playerChangeOrientationToFull) playerChangeOrientationToFull(isFullScreen_);
}

void QMVideoPlayerView::applyInlineLayout() {
    UIApplication::sharedApplication().setStatusBarHidden(false);
    playControlBar->fullScreenButton->setImage(UIImage::imageNamed("dubbing_icon_full"), UIControlStateNormal);
    isFullScreen_ = false;
    const CGFloat w = UIScreen::mainScreen()->bounds().size.width;
    pinPlayerView(sharedAs<UIView>(), w, w / kInlineAspect);
    if (playerLayer) playerLayer->frame = {{0, 0}, {w, w / kInlineAspect}};
    placeEndCard(false);
    setNeedsLayout();
    setNeedsDisplay();
}

void QMVideoPlayerView::applyFullScreenLayout() {
    isFullScreen_ = true;
    UIApplication::sharedApplication().setStatusBarHidden(true);
    playControlBar->fullScreenButton->setImage(UIImage::imageNamed("player_smallScreen"), UIControlStateNormal);
    const CGRect screen = UIScreen::mainScreen()->bounds();
    pinPlayerView(sharedAs<UIView>(), screen.size.width, screen.size.height);
    if (playerLayer) playerLayer->frame = screen;
    placeEndCard(true);
    setNeedsLayout();
    setNeedsDisplay();
}

void QMVideoPlayerView::setShowFullScreen(bool show) {
    playControlBar->fullScreenButton->setHidden(!show);
    playSlider->userInteractionEnabled = show;
    showFullScreen_ = show;
}

void QMVideoPlayerView::doubleTapPlayerViewAction() {
    if (showFullScreen_) toChangePlayerOritation();
}

void QMVideoPlayerView::tapPlayerViewAction(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    isVideoToolbarHidden = !isVideoToolbarHidden;
    if (playerViewTappedBlock) playerViewTappedBlock(recognizer);
    setHostTitle(isVideoToolbarHidden ? videoTitleStr : "");
    playControlBar->showBottomBarWithIsHidden(!isVideoToolbarHidden);
}

void QMVideoPlayerView::sliderDragging() {
    if (!playControlBar->fullScreenButton->isHidden()) pauseAction();
}

void QMVideoPlayerView::sliderReleased(float value) {
    const CMTime d = playerItemDuration();
    if (!CMTIME_IS_VALID(d)) return;
    const double seconds = CMTimeGetSeconds(d);
    if (!std::isfinite(seconds)) return;
    isSeeking = true;
    const float min = playSlider->minimumValue, max = playSlider->maximumValue;
    const double target = seconds * (value - min) / (max - min);
    avVideoPlayer->seekToTime(CMTimeMakeWithSeconds(target, 1000000000), kCMTimeZero, kCMTimeZero,
                              guarded(this, [](QMVideoPlayerView& v, bool finished) {
                                  if (!finished) return;
                                  v.isSeeking = false;
                                  if (v.statusModel->status == 1) {
                                      v.playerStatus = 1;
                                      v.playControlBar->setPlayButtonPauseImage();
                                      if (v.avVideoPlayer) v.avVideoPlayer->play();
                                  } else {
                                      v.playSlider->setValue(0);
                                  }
                              }));
}
