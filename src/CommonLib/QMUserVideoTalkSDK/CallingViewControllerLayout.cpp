// The call screen's sub-views and where they sit, the controls shown and hidden by a tap, the
// message bar's two places, the lesson panel's height, the resets that follow a call state, the
// floating window over the whiteboard, the first-use guide, the statistics panel and screenshots.
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/FileIO.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewRenderer.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVCommonCreate.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallActionView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallStatusView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/GuideWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcDoodleManager.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/CommonLib/QMUserVideoTalkSDK/WaitingView.h"
#include "src/foundation/controls/QMUILabel.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "src/teacherchat/api/BVChatCache.h"

#include <cmath>
#include <filesystem>

namespace {

constexpr CGFloat kMessageBarHeight = 45;

CGFloat mainScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }

}  // namespace

void CallingViewController::initUISubView() {
    auto root = view();
    const CGRect b = root->bounds();
    const CGFloat w = b.size.width;
    auto me = self<CallingViewController>();

    callDetailView = std::make_shared<CallDetailView>();
    markView(*callDetailView, CallingIds::panel);
    callDetailView->setFrame(CGRect{0, 35, w, 50});
    callDetailView->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    callView->addSubview(callDetailView);
    callDetailView->initSubView();
    callDetailView->setDetailActionTypeDelegate(self<detailViewEvent>());

    waitingView = std::make_shared<WaitingView>(CGRect{0, 70, w, 100});
    markView(*waitingView, CallingIds::waiting);
    waitingView->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    callView->addSubview(waitingView);
    waitingView->initSubView();

    microCourseView = std::make_shared<MicroCourseView>(CGRect{0, 70 + 100 + 20, w, 50});
    markView(*microCourseView, CallingIds::lesson);
    microCourseView->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    microCourseView->build();
    microCourseView->changeFrameDelegate = self<microCourseDidChangeFrameDelegate>();
    microCourseView->setHidden(true);
    callView->addSubview(microCourseView);

    callingView = std::make_shared<VideoCallingView>(CGRect{0, b.size.height - 112, w, 112});
    markView(*callingView, CallingIds::controls);
    callingView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
    callingView->setCallingViewEventDelegate(self<callingViewEvent>());
    callView->addSubview(callingView);
    callingView->initSubView();

    const CGFloat inset = (mainScreenWidth() - 225) / 5;
    callMessageView = std::make_shared<CallMessageView>(
        CGRect{inset, callingView->frame().origin.y - 15 - kMessageBarHeight, w - 2 * inset, kMessageBarHeight});
    markView(*callMessageView, CallingIds::message);
    callView->addSubview(callMessageView);
    callMessageView->initSubView();
    callMessageView->contransitDelegate = self<needChangeContranst>();
    callMessageView->setHidden(true);
    // A tap on the message opens the chat without the keyboard.
    auto messageTap = std::make_shared<UITapGestureRecognizer>();
    messageTap->addTarget(me, [weak = std::weak_ptr<CallingViewController>(me)](const std::shared_ptr<Object>&) {
        auto screen = weak.lock();
        if (!screen) return;
        QMVideoTalkLog("callMessageTapAction iMMessageActionNeedOpenKeyboard");
        screen->iMMessageActionNeedOpenKeyboard(false);
    });
    callMessageView->addGestureRecognizer(messageTap);

    coverView = std::make_shared<UIView>(b);
    coverView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    coverView->setBackgroundColor(UIColor::colorWithWhite(0, 0.6));
    coverView->setHidden(true);
    root->insertSubview(coverView, 0);

    statusView = std::make_shared<UIButton>(CGRect{(w - 120) / 2, 10, 120, 30});
    statusView->autoresizingMask = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin;
    markView(*statusView, CallingIds::statisticsArea);
    std::weak_ptr<CallingViewController> weak = me;
    statusView->addTarget(me, [weak](const std::shared_ptr<Object>&) {
        if (auto screen = weak.lock()) screen->statistics();
    }, UIControlEventTouchUpInside);
    root->addSubview(statusView);
    root->bringSubviewToFront(statusView);

    maskImageViewTop = std::make_shared<UIImageView>(UIImage::imageNamed("shadow"));
    maskImageViewTop->setFrame(CGRect{0, 0, w, 110});
    markView(*maskImageViewTop, CallingIds::topShadow);
    maskImageViewTop->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    callView->insertSubviewBelow(maskImageViewTop, callDetailView);
    maskImageViewBottom = std::make_shared<UIImageView>(UIImage::imageNamed("shadowBottom"));
    maskImageViewBottom->setFrame(CGRect{0, b.size.height - 110, w, 110});
    maskImageViewBottom->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
    callView->insertSubviewBelow(maskImageViewBottom, callingView);
    setMaskImageViewHidden(true);
}

CGFloat CallingViewController::actionBarTop() const { return callingView ? callingView->frame().origin.y : 0; }

// ---- the controls ---------------------------------------------------------------------------

void CallingViewController::setMaskImageViewHidden(bool hidden) {
    if (maskImageViewTop) maskImageViewTop->setHidden(hidden);
    if (maskImageViewBottom) maskImageViewBottom->setHidden(hidden);
}

void CallingViewController::resetCallHidden(bool hidden) {
    callHidden_ = hidden;
    if (!callDetailView) return;
    callDetailView->setHidden(hidden);
    callingView->setHidden(hidden);
    microCourseView->setHidden(hidden || !weike);
    if (sessState == 5 || sessState == 7) {
        if (hidden) waitingView->setHidden(true);
        else waitingView->setHidden(cameraOpenType != 1);
    }
    // The shadows show only in a lesson call with the controls shown over at least one picture.
    setMaskImageViewHidden(hidden || !weike || cameraOpenType == 1);
}

void CallingViewController::placeMessageBar(bool controlsHidden) {
    if (!callMessageView) return;
    const CGFloat w = view()->bounds().size.width;
    const CGFloat height = callMessageView->frame().size.height;
    if (controlsHidden)
        callMessageView->setFrame(CGRect{30, view()->bounds().size.height - 30 - height, w - 60, height});
    else
        callMessageView->setFrame(CGRect{30, actionBarTop() - 15 - height, w - 60, height});
}

void CallingViewController::hideCallView() {
    const CGFloat w = mainScreenWidth();
    const CGFloat cornerY = weike ? 130 : 100;
    if (previewView && !previewView->isHidden()) {
        if (remoteView && remoteView->isHidden() && (sessState < 2 || sessState > 5)) {
            const CGSize size = remoteView->frame().size;
            remoteView->setFrame(CGRect{w - 110, cornerY, size.width, size.height});
            remoteView->setHidden(false);
        }
    } else if (previewView && cameraOpenType == 0) {
        const CGSize size = previewView->frame().size;
        previewView->setFrame(sessState >= 6 ? CGRect{w - 110, cornerY, size.width, size.height} : CGRect{0, 0, size.width, size.height});
        previewView->setHidden(false);
    }
    if (sessState > 5) showBothVideoView();
    resetCallHidden(true);
    setNeedsStatusBarAppearanceUpdate();
    placeMessageBar(true);
}

void CallingViewController::showCallViewFrame(bool show) {
    const CGFloat w = mainScreenWidth();
    const CGFloat cornerY = weike ? 130 : 100;
    auto place = [&](const std::shared_ptr<UIView>& v) {
        const CGSize size = v->frame().size;
        v->setFrame(CGRect{w - 110, cornerY, size.width, size.height});
        v->setHidden(false);
    };
    if (previewView && previewView->isHidden()) place(previewView);
    else if (remoteView && remoteView->isHidden() && sessState != 3 && sessState != 4 && sessState != 5) place(remoteView);
    if (show && sessState > 5) showBothVideoView();
    resetCallHidden(false);
    setNeedsStatusBarAppearanceUpdate();
    placeMessageBar(false);
    if (talkType == 2 && weike && sessState == 7 && guideHooks().shown && !guideHooks().shown()) createOpenFlashContextView();
}

void CallingViewController::changeContransit() {
    if (!callMessageView) return;
    const CGFloat w = view()->bounds().size.width;
    if (getCallViewHidden()) {
        callMessageView->setFrame(CGRect{30, view()->bounds().size.height - 30 - kMessageBarHeight, w - 60, kMessageBarHeight});
    } else {
        const CGFloat inset = (mainScreenWidth() - 225) / 5;
        callMessageView->setFrame(CGRect{inset, actionBarTop() - 15 - kMessageBarHeight, w - 2 * inset, kMessageBarHeight});
    }
}

// ---- the lesson panel -----------------------------------------------------------------------------

CGFloat CallingViewController::lessonLabelHeight() const {
    if (!microCourseView || !microCourseView->lessonLabel) return 0;
    const auto& label = microCourseView->lessonLabel;
    return BVCommonCreate::getRectWithText(label->text(), label->font(), callView ? callView->bounds().size.width - 30 : 0).size.height;
}

void CallingViewController::microCoursedidChangeFrame(const std::string& course, int state, bool inMicroCourse) {
    if (!inMicroCourse || !microCourseView) return;
    const CGFloat w = view()->bounds().size.width;
    const CGFloat belowCard = waitingView->frame().origin.y + waitingView->frame().size.height + 20;
    const CGFloat lesson = lessonLabelHeight();
    if (state == 5) {
        microCourseView->setFrame(CGRect{0, belowCard, w, 70});
    } else if (state == 7) {
        microCourseView->setFrame(CGRect{0, callDetailView->frame().origin.y + callDetailView->frame().size.height + 20, w, lesson + 1});
    } else {
        const CGFloat c = BVCommonCreate::getRectWithText(course, microCourseView->courseLabel->font(), w - 30).size.height;
        microCourseView->setFrame(CGRect{0, belowCard, w, lesson + c + 46});
    }
}

void CallingViewController::resetCardDownloadProgress(double progress) {
    view();
    callDetailView->microCourseButton->setHidden(sessState != 7);
    callDetailView->microCourseProressView->setProgress(static_cast<float>(progress));
}

void CallingViewController::resetdownloadCardSuccess(bool success, const std::vector<std::string>&, const std::optional<std::string>&) {
    resetMicroCourseCardProgressStatus(success);
}

void CallingViewController::resetMicroCourseCardProgressStatus(bool done) {
    view();
    callDetailView->microCourseButton->setEnabled(done);
    callDetailView->microCourseProressView->setHidden(done);
}

// ---- resets by call state -------------------------------------------------------------------------

void CallingViewController::resetCallStatus(int state) {
    view();
    callDetailView->setCallTalkStatus(state);
    waitingView->changeWaitingStatusWithType(state);
    callingView->resetCallingViewStatus(state);
    microCourseView->changeMiceoCourseStatusWithType(state, weike);
    callMessageView->resetMessageViewStatus(state);
}

void CallingViewController::resetViewState() {
    view();
    if (weike) {
        if (sessState == 7) callDetailView->microCourseButton->setHidden(false);
        else if (sessState == 5) callDetailView->microCourseButton->setHidden(true);
        microCoursedidChangeFrame(callDetailView->courseName, sessState, weike);
    }
    if (sessState != 9) return;
    // The ended look: the caller card in the middle with its name, the panel's end text.
    coverView->removeFromSuperview();
    const CGRect b = view()->bounds();
    waitingView->setFrame(CGRect{0, b.size.height / 2 - 75, b.size.width, 150});
    waitingView->resetAvatarFrameWithMustShow(false);
    waitingView->nameLabel->setHidden(false);
    callDetailView->callendState(true);
}

void CallingViewController::setStateAnswering(bool) {
    view();
    callDetailView->statusView->setSignalImage("");
}

void CallingViewController::setStateConnecting(bool hasVideo) {
    if (hasVideo) UIView::performWithoutAnimation([this] { localCameraOff(video == 2, false); });
}

void CallingViewController::setStateIncoming(bool) {
    view();
    callBackgroundView->setHidden(false);
    callDetailView->statusView->setSignalImage("");
}

void CallingViewController::setStateCalling(bool) { setStateIncoming(false); }

void CallingViewController::setStateTalking(bool) {
    view();
    callDetailView->statusView->setSignalImage("call-signal-4");
    signalImage = "call-signal-4";
}

void CallingViewController::setStateNone(bool) {
    view();
    callDetailView->statusView->setSignalImage("");
}

void CallingViewController::setEnabled(bool enabled) {
    view()->userInteractionEnabled = enabled;
    callingView->setCallEnable(enabled);
    callDetailView->switchCameraButton->setEnabled(enabled);
}

// ---- the floating window and the whiteboard --------------------------------------------------------

void CallingViewController::shrink() {
    if (!floatWindow) {
        floatWindow = FloatWindow::create(CGRect{mainScreenWidth() - 100, 69, 95, 140});
        floatWindow->video = isVideo;
        floatWindow->sessTimer = callDetailView->countTalkTimeSesstimer;
        floatWindow->floatWindowDelegate = self<FloatWindowDelegate>();
        floatWindow->cameraStatus = video;
    }
    floatWindow->isShow = true;
    floatWindow->cameraStatus = video;
    floatWindow->show(sessId);
}

void CallingViewController::floatWindowClick() {
    NSNotificationCenter::defaultCenter().post("kTextChatPressedSmallVideoWindowNotification");
    if (floatWindow) {
        floatWindow->isShow = false;
        floatWindow->dismiss();
    }
    if (auto d = UIApplication::sharedApplication().delegate())
        if (auto w = d->window(); w && w->rootViewController().get() != this) w->setRootViewController(self<CallingViewController>());
    MtcDoodleManager::StopDoodle(sessId);
}

void CallingViewController::recvDoodleOperate() {
    if (!MtcDoodleManager::IsHiddenOfDoodleView()) return;
    if (talkType == 1) callDetailView->recvDoodleOperateMessage();
    if (!textChatOpen()) showCallViewFrame(false);
}

// ---- the first-use guide ---------------------------------------------------------------------------

void CallingViewController::createOpenFlashContextView() {
    // One guide at a time: a guide already on screen is not stacked over.
    if (guideView || !guideHooks().make) return;
    if (!guideWindow) guideWindow = std::make_shared<GuideWindow>(UIScreen::mainScreen()->bounds());
    guideView = guideHooks().make(guideWindow->frame(), guarded(this, [](CallingViewController& me) {
        me.showDone();
    }));
    if (!guideView) return;
    guideWindow->addSubview(guideView);
    guideWindow->bringSubviewToFront(guideView);
    guideWindow->show();
}

void CallingViewController::showDone() {
    if (guideView) guideView->removeFromSuperview();
    guideView.reset();
    if (guideWindow) guideWindow->dismiss();
    guideWindow.reset();
    if (guideHooks().markShown) guideHooks().markShown();
}

// ---- statistics --------------------------------------------------------------------------------------

void CallingViewController::statistics() { showStatisticsView(); }

void CallingViewController::showStatisticsView() {
    if (statisticsView) return;
    statisticsSessId = sessId;
    const CGRect f = callView->frame();
    statisticsView = StatisticsView::create(CGRect{f.origin.x, f.origin.y + f.size.height, f.size.width, f.size.height},
                                            statisticsSessId, video < 3);
    statisticsView->delegate = self<StatisticsViewDelegate>();
    // Over the controls and the small picture alike.
    view()->addSubview(statisticsView);
    statisticsView->setHidden(false);
    auto panel = statisticsView;
    UIView::animateWithDuration(0.3, [panel, f] { panel->setFrame(CGRect{f.origin.x, f.origin.y, f.size.width, f.size.height}); });
}

void CallingViewController::statisticsViewEndShow(StatisticsView& panel) {
    panel.removeFromSuperview();
    if (statisticsView.get() == &panel) statisticsView.reset();
}

// ---- window and status bar ---------------------------------------------------------------------------

std::shared_ptr<UIWindow> CallingViewController::getRootWindow() const {
    for (const auto& w : UIApplication::sharedApplication().windows())
        if (w && w->tag == 1024) return w;
    return UIApplication::sharedApplication().keyWindow();
}

void CallingViewController::resetStatusBarOrientation() {
    UIApplication::sharedApplication().setStatusBarOrientation(UIInterfaceOrientation::Portrait);
}

// ---- screenshots ------------------------------------------------------------------------------------

std::shared_ptr<UIImage> CallingViewController::screenView() const { return ViewRenderer::renderScreen(); }

std::string CallingViewController::getPath() const {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(NSHomeDirectory()) / "Documents" / "screenShots";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return (folder / ("image" + std::to_string(screenshotCount) + ".png")).string();
}

void CallingViewController::screenShot() {
    ++screenshotCount;
    callDetailView->setScreenshotButtonUserInteractionEnabled(false);
    auto image = screenView();
    if (!image) {
        callDetailView->setScreenshotButtonUserInteractionEnabled(true);
        return;
    }
    std::make_shared<ALAssetsLibrary>()->writeImageToSavedPhotosAlbum(image, [](const std::string&, const std::optional<NSError>&) {});
    // The shot shows over the call for a moment, framed in white, then goes.
    const CGRect screen = UIScreen::mainScreen()->bounds();
    const long width = static_cast<long>(screen.size.width), height = static_cast<long>(screen.size.height);
    const CGFloat shotWidth = CGFloat(width - 60), shotHeight = CGFloat(height - 60 * (height / width));
    screenshotView = std::make_shared<UIImageView>(image);
    screenshotView->setFrame(CGRect{(view()->bounds().size.width - shotWidth) / 2, (view()->bounds().size.height - shotHeight) / 2,
                                    shotWidth, shotHeight});
    markView(*screenshotView, CallingIds::shot);
    view()->addSubview(screenshotView);
    std::weak_ptr<CallingViewController> weak = self<CallingViewController>();
    auto shot = screenshotView;
    UIView::animateWithDuration(0.3, [shot] {
        shot->layer().borderColor = UIColor::whiteColor();
        shot->layer().borderWidth = 5;
        shot->noteAnimatableChange();
    }, [weak, shot](bool) {
        shot->removeFromSuperview();
        if (auto me = weak.lock()) {
            if (me->screenshotView == shot) me->screenshotView.reset();
            me->callDetailView->setScreenshotButtonUserInteractionEnabled(true);
        }
    });
    auto data = UIImagePNGRepresentation(image);
    if (!data) data = UIImageJPEGRepresentation(image, 1.0);
    if (data) FileIO::writeFileAtomically(getPath(), *data);   // a failed write is not reported
}
