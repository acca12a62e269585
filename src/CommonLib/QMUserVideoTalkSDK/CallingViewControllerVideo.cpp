// The call screen's two pictures (the peer's video and one's own camera), the small window
// that can be dragged and tapped to swap them, one's own camera, the audio device and the
// audio route.
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAudioSession.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/sdk/callkit/ZmfView.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVCallConfigManagers.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallActionView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallIncoming.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/WaitingView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/utils/QMStringsTable.h"
#include "src/teacherchat/api/BVChatCache.h"

#include <algorithm>

namespace {

constexpr CGFloat kSmallWidth = 95, kSmallHeight = 140;
constexpr auto kFlexibleSize = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;

bool isSmall(const std::shared_ptr<UIView>& render) {
    return render && render->bounds().size.width == kSmallWidth && render->bounds().size.height == kSmallHeight;
}

void dropRender(std::shared_ptr<ZmfView>& render) {
    if (!render) return;
    Zmf_VideoRenderRemoveAll(render.get());
    Zmf_VideoRenderStop(render.get());
    render->removeFromSuperview();
    render.reset();
}

// Route counters shared by every call screen: Bluetooth outputs seen and other external ones.
int bluetoothSeen = 0, externalSeen = 0;

bool isBluetooth(const std::string& port) {
    return port == AVAudioSessionPortBluetoothHFP || port == AVAudioSessionPortBluetoothA2DP || port == "BluetoothLE";
}

}  // namespace

int CallingViewController::bluetoothRoutes() { return bluetoothSeen; }
int CallingViewController::externalRoutes() { return externalSeen; }
void CallingViewController::resetRouteCountersForTests() { bluetoothSeen = externalSeen = 0; }

bool CallingViewController::ownCameraOff() const {
    return callDetailView && callDetailView->switchCameraButton && callDetailView->switchCameraButton->isHidden();
}

CGRect CallingViewController::smallWindowFrame(bool controlsShown) const {
    const CGFloat w = UIScreen::mainScreen()->bounds().size.width;
    return CGRect{w - 110, controlsShown ? 15.0 : (weike ? 130.0 : 100.0), kSmallWidth, kSmallHeight};
}

// ---- the containers and render views -----------------------------------------------------------

void CallingViewController::ensureRemote() {
    auto root = view();
    if (!remoteView) {
        remoteView = std::make_shared<UIView>(root->bounds());
        remoteView->setBackgroundColor(UIColor_Hex::colorWithHexString("34495e"));
        remoteView->autoresizingMask = kFlexibleSize;
        remoteView->setHidden(true);
        remoteView->setClipsToBounds(true);
        remoteView->layer().borderWidth = 1;
        remoteView->layer().borderColor = UIColor::clearColor();
        markView(*remoteView, CallingIds::remote);
        if (previewView && previewView->superview() == root) root->insertSubviewBelow(remoteView, previewView);
        else if (callView) root->insertSubviewBelow(remoteView, callView);
        else root->insertSubview(remoteView, 0);
    }
    if (!remote) {
        remote = std::make_shared<ZmfView>(remoteView->bounds());
        remote->autoresizingMask = kFlexibleSize;
        remoteView->addSubview(remote);
        Zmf_VideoRenderStart(remote.get(), ZmfRenderView);
        const auto o = UIDevice::currentDevice().orientation();
        if (o == UIDeviceOrientation::PortraitUpsideDown) Zmf_VideoRenderRotate(remote.get(), 180);
        else if (o == UIDeviceOrientation::LandscapeLeft) Zmf_VideoRenderRotate(remote.get(), 90);
        else if (o == UIDeviceOrientation::LandscapeRight) Zmf_VideoRenderRotate(remote.get(), 270);
        remoteExist = true;
    }
}

void CallingViewController::ensurePreview() {
    auto root = view();
    if (!previewView) {
        previewView = std::make_shared<UIView>(root->bounds());
        previewView->autoresizingMask = kFlexibleSize;
        previewView->setAlpha(0);
        previewView->setBackgroundColor(UIColor::clearColor());
        markView(*previewView, CallingIds::preview);
        if (callView) root->insertSubviewBelow(previewView, callView);
        else root->addSubview(previewView);
    }
    if (!preview) {
        preview = std::make_shared<ZmfView>(previewView->bounds());
        preview->autoresizingMask = kFlexibleSize;
        preview->setClipsToBounds(true);
        preview->layer().borderWidth = 1;
        preview->layer().borderColor = UIColor::clearColor();
        preview->setAlpha(0);
        preview->setBackgroundColor(UIColor::clearColor());
        previewView->addSubview(preview);
        Zmf_VideoRenderStart(preview.get(), ZmfRenderView);
    }
}

// ---- own camera ---------------------------------------------------------------------------------

void CallingViewController::makeVideo(int value) {
    if (value != -1) video = value;
}

void CallingViewController::videoCaptureStart() { StartCallCapture(video, isFrontCamera); }

void CallingViewController::startPreview() {
    setNeedsStatusBarAppearanceUpdate();
    if (video > 2) return;
    const std::string camera = CallCaptureCamera(video, isFrontCamera);
    ensurePreview();
    videoCaptureStart();
    Zmf_VideoRenderAdd(preview.get(), camera, 0, ZmfRenderAuto);
    SessCameraAttach(sessId, camera);
}

void CallingViewController::sendVideoResumeForCameraOn() { SessVideoSetSend(sessId, "nrml"); }
void CallingViewController::sendVideoPauseForCameraOff() { SessVideoSetSend(sessId, "coff"); }

void CallingViewController::cameraOn(bool front) {
    MobClick::event("talk_opencamera");
    const std::string wanted = front ? ZmfVideoCaptureFront : ZmfVideoCaptureBack;
    const std::string inUse = video == 1 ? ZmfVideoCaptureBack : ZmfVideoCaptureFront;
    if (video == 3) {
        video = front ? 0 : 1;
        startPreview();
        return;
    }
    if (video == 2) {
        if (preview) preview->setHidden(false);
        video = front ? 0 : 1;
        SessCameraAttach(sessId, wanted);
        sendVideoResumeForCameraOn();
        callDetailView->switchCameraButton->setHidden(false);
        return;
    }
    if (video == (front ? 0 : 1)) return;
    video = front ? 0 : 1;
    if (preview) Zmf_VideoRenderReplace(preview.get(), inUse, wanted);
    Zmf_VideoCaptureStopAll();
    videoCaptureStart();
    SessCameraAttach(sessId, wanted);
    callDetailView->switchCameraButton->setHidden(false);
}

void CallingViewController::cameraOff() {
    if (video >= 0 && video <= 2) {
        if (preview) preview->setHidden(true);
        SessCameraDetach(sessId);
        if (sessState != 2) sendVideoPauseForCameraOff();
    }
    video = 2;
    callDetailView->switchCameraButton->setHidden(true);
}

void CallingViewController::voiceOnly() {
    if (sessState == 2) dropRender(preview);
    Zmf_VideoCaptureStopAll();
    SessCameraDetach(sessId);
    video = 3;
}

void CallingViewController::localCameraOff(bool off, bool) {
    cameraButtonImage = off ? "call_camera_on_normal.png" : "call_camera_off_normal.png";
    callingView->cameraOffView->setImage(cameraButtonImage);
    callDetailView->switchCameraButton->setHidden(off);
    if (sessState != 6) cameraStatusChanged();
}

void CallingViewController::cameraSwitchAction() { cameraOn(video == 1); }

void CallingViewController::cameraOffAction() {
    QMVideoTalkLog("cameraOffButtonAction");
    MobClick::event("talk_closecamera");
    bool turnedOff = false;
    if (ownCameraOff()) {
        cameraOn(isFrontCamera);
    } else {
        isFrontCamera = video == 0;
        cameraOff();
        turnedOff = true;
    }
    localCameraOff(turnedOff, true);
}

// ---- which pictures show ------------------------------------------------------------------------

void CallingViewController::showVideoCameraType() {
    const bool ownOff = ownCameraOff();
    const bool peerOff = videoReceiveStatus == "coff";
    if (sessState == 5) cameraOpenType = ownOff ? 1 : 3;
    else if (peerOff && ownOff) cameraOpenType = 1;
    else if (ownOff) cameraOpenType = 2;
    else if (peerOff) cameraOpenType = 3;
    else cameraOpenType = 0;
    videoStatusChanged = false;
}

void CallingViewController::cameraStatusChanged() {
    showVideoCameraType();
    auto setShown = [](const std::shared_ptr<UIView>& v, bool shown) {
        if (v) v->setHidden(!shown);
    };
    bothCameraOff = cameraOpenType == 1;
    switch (cameraOpenType) {
    case 0:
        setShown(remoteView, true);
        setShown(previewView, true);
        showRemoteFullScreen();
        waitingView->changeWaitingStatusWithType(sessState);
        callDetailView->resetMicroCourseButtonFrameWithHidden(false);
        callDetailView->resetTitleLabelWithHidden(false);
        break;
    case 1:
        setShown(remoteView, false);
        setShown(previewView, false);
        resetCallHidden(textChatOpen());
        if (sessState >= 6 && !textChatOpen()) {
            // The caller card stands in for the pictures, large in the middle of the screen.
            waitingView->resetAvatarFrameWithMustShow(true);
            const CGRect b = view()->bounds();
            waitingView->setFrame(CGRect{0, b.size.height / 2 - 75, b.size.width, 150});
            callDetailView->resetMicroCourseButtonFrameWithHidden(true);
            callDetailView->resetTitleLabelWithHidden(true);
        }
        microCoursedidChangeFrame(callDetailView->courseName, sessState, weike);
        break;
    case 2:
        showRemoteFullScreen();
        setShown(remoteView, true);
        setShown(previewView, false);
        waitingView->changeWaitingStatusWithType(sessState);
        callDetailView->resetMicroCourseButtonFrameWithHidden(true);
        callDetailView->resetTitleLabelWithHidden(false);
        break;
    case 3:
        showPreviewFullScreen();
        setShown(remoteView, false);
        setShown(previewView, true);
        waitingView->changeWaitingStatusWithType(sessState);
        callDetailView->resetMicroCourseButtonFrameWithHidden(false);
        callDetailView->resetTitleLabelWithHidden(false);
        microCoursedidChangeFrame(callDetailView->courseName, sessState, weike);
        break;
    default:
        break;
    }
}

void CallingViewController::showBothVideoView() {
    showVideoCameraType();
    auto root = view();
    bothCameraOff = cameraOpenType == 1;
    if (cameraOpenType == 0) {
        if (remoteView) remoteView->setHidden(false);
        if (previewView) previewView->setHidden(false);
        if (!remoteView || !previewView) return;
        const CGFloat rw = remoteView->frame().size.width, pw = previewView->frame().size.width;
        if (rw != pw) {
            auto narrow = rw < pw ? remoteView : previewView;
            auto wide = rw < pw ? previewView : remoteView;
            CGRect f = narrow->frame();
            const CGRect place = smallWindowFrame(!callHidden_);
            narrow->setFrame(CGRect{place.origin.x, place.origin.y, f.size.width, f.size.height});
            wide->setFrame(UIScreen::mainScreen()->bounds());
        } else if (sessState != 7) {
            previewView->setFrame(root->bounds());
        }
    } else if (cameraOpenType == 1) {
        if (remoteView) remoteView->setHidden(true);
        if (previewView) previewView->setHidden(true);
    } else if (cameraOpenType == 2) {
        if (remoteView) remoteView->setHidden(false);
        if (previewView) previewView->setHidden(true);
    } else if (cameraOpenType == 3) {
        if (remoteView) remoteView->setHidden(true);
        if (previewView) {
            previewView->setHidden(false);
            CGRect f = previewView->frame();
            previewView->setFrame(CGRect{0, 0, f.size.width, f.size.height});
        }
    }
}

void CallingViewController::moveRecognisers(const std::shared_ptr<UIView>& to) {
    for (const auto& gr : std::initializer_list<std::shared_ptr<UIGestureRecognizer>>{moveVideoViewPanGR, switchVideoViewTapGR}) {
        if (!gr) continue;
        if (auto from = gr->view()) from->removeGestureRecognizer(gr);
        to->addGestureRecognizer(gr);
    }
}

void CallingViewController::showPreviewFullScreen() {
    if (!remoteView || !previewView || isSmall(remote)) return;
    auto root = view();
    CGPoint small = previewView->frame().origin;
    if (small.x == 0 && small.y == 0) small = smallWindowFrame(false).origin;
    previewView->autoresizingMask = kFlexibleSize;
    previewView->setFrame(root->bounds());
    if (preview) preview->layer().borderColor = UIColor::clearColor();
    const auto& subs = root->subviews();
    const auto ri = std::find(subs.begin(), subs.end(), remoteView) - subs.begin();
    const auto pi = std::find(subs.begin(), subs.end(), previewView) - subs.begin();
    if (ri < NSInteger(subs.size()) && pi < NSInteger(subs.size())) root->exchangeSubviewAtIndex(ri, pi);
    remoteView->layer().borderColor = UIColor::whiteColor();
    remoteView->autoresizingMask = UIViewAutoresizingNone;
    remoteView->setFrame(CGRect{small.x, small.y, kSmallWidth, kSmallHeight});
    if (callView) {
        root->insertSubviewAbove(remoteView, callView);
        root->insertSubviewBelow(previewView, callView);
    }
    moveRecognisers(remoteView);
}

void CallingViewController::showRemoteFullScreen() {
    if (!remoteView || !previewView || isSmall(preview)) return;
    auto root = view();
    CGPoint small = remoteView->frame().origin;
    if (small.x == 0 && small.y == 0) small = smallWindowFrame(false).origin;
    remoteView->autoresizingMask = kFlexibleSize;
    remoteView->setFrame(root->bounds());
    remoteView->layer().borderColor = UIColor::clearColor();
    const auto& subs = root->subviews();
    const auto ri = std::find(subs.begin(), subs.end(), remoteView) - subs.begin();
    const auto pi = std::find(subs.begin(), subs.end(), previewView) - subs.begin();
    if (ri < NSInteger(subs.size()) && pi < NSInteger(subs.size())) root->exchangeSubviewAtIndex(ri, pi);
    if (preview) {
        preview->layer().borderWidth = 1;
        preview->layer().borderColor = UIColor::whiteColor();
    }
    previewView->autoresizingMask = UIViewAutoresizingNone;
    previewView->setFrame(CGRect{small.x, small.y, kSmallWidth, kSmallHeight});
    if (callView) {
        root->insertSubviewAbove(previewView, callView);
        root->insertSubviewBelow(remoteView, callView);
    }
    moveRecognisers(previewView);
}

// ---- the peer's video ---------------------------------------------------------------------------

void CallingViewController::startVideo(std::uint32_t sess) {
    if (sess != sessId) return;
    ensureRemote();
    Zmf_VideoRenderAdd(remote.get(), SessGetRenderId(sess), 0, ZmfRenderFullScreen);
}

void CallingViewController::stopVideo(std::uint32_t sess) {
    if (sess != sessId) return;
    setNeedsStatusBarAppearanceUpdate();
    showCallViewFrame(true);
    Zmf_VideoCaptureStopAll();
    SessCameraDetach(sessId);
    dropRender(preview);
    dropRender(remote);
    remoteExist = false;
    for (auto* container : {&previewView, &remoteView}) {
        if (*container) (*container)->removeFromSuperview();
        container->reset();
    }
    if (sessState == 0) {
        setErrorText();
    } else if (sessState == 9) {
        dismissErrorWindow();
    } else {
        setErrorText(QMLocalizedStringFromTable("Switched to voice call", "Justalk"), false);
        RunLoop::main().postAfter(2.0, guarded(this, [](CallingViewController& me) {
            me.switchedToVoiceCall();
        }));
    }
}

void CallingViewController::switchedToVoiceCall() {
    video = 2;
    setErrorText();
}

void CallingViewController::videoRenderStarted(unsigned long long window) {
    if (remote && window == ZmfWindowOf(remote.get())) {
        remoteView->setFrame(view()->bounds());
        if (remoteView->isHidden()) remoteView->setHidden(false);
        hideCallView();
        shrinkPreview();
        if (videoReceiveStatus != "nrml" && videoReceiveStatus != "pqos") {
            videoReceiveStatus = "nrml";
            setErrorText();
        }
    } else if (preview && window == ZmfWindowOf(preview.get()) && preview->alpha() == 0) {
        auto p = preview;
        auto container = previewView;
        UIView::animateWithDuration(0.3, [p, container] {
            p->setAlpha(1);
            if (container) container->setAlpha(1);
        });
    }
}

// ---- the small window ---------------------------------------------------------------------------

void CallingViewController::shrinkPreview() {
    if (!preview || !previewView) return;
    auto root = view();
    previewView->autoresizingMask = UIViewAutoresizingNone;
    previewView->setFrame(smallWindowFrame(false));
    preview->layer().borderColor = UIColor::whiteColor();
    if (callView) {
        root->insertSubviewAbove(previewView, callView);
        if (remoteView) root->insertSubviewBelow(remoteView, callView);
    }
    auto me = self<CallingViewController>();
    if (!moveVideoViewPanGR) {
        moveVideoViewPanGR = std::make_shared<UIPanGestureRecognizer>();
        moveVideoViewPanGR->maximumNumberOfTouches = 1;
        moveVideoViewPanGR->addTarget(me, &CallingViewController::movePreview);
    }
    if (!switchVideoViewTapGR) {
        switchVideoViewTapGR = std::make_shared<UITapGestureRecognizer>();
        switchVideoViewTapGR->addTarget(me, &CallingViewController::switchVideoView);
    }
    moveRecognisers(previewView);
}

void CallingViewController::movePreview(const std::shared_ptr<UIPanGestureRecognizer>& pan) {
    auto moved = pan->view();
    if (!moved) return;
    auto root = view();
    const CGPoint t = pan->translationInView(root);
    const CGPoint c = moved->center();
    const CGSize size = moved->bounds().size;
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width, height = root->bounds().size.height;
    const CGPoint clamped{std::clamp(c.x + t.x, size.width / 2, std::max(size.width / 2, screenWidth - size.width / 2)),
                          std::clamp(c.y + t.y, size.height / 2, std::max(size.height / 2, height - size.height / 2))};
    const auto state = pan->state();
    if (state == UIGestureRecognizerState::Changed) {
        moved->setCenter(CGPoint{c.x + t.x, c.y + t.y});
        pan->setTranslation(CGPoint{0, 0}, root);
    } else if (state == UIGestureRecognizerState::Ended || state == UIGestureRecognizerState::Cancelled) {
        UIView::animateWithDuration(0.3, [moved, clamped] { moved->setCenter(clamped); });
        pan->setTranslation(CGPoint{0, 0}, root);
    }
}

void CallingViewController::switchVideoView() {
    if (!remoteView || remoteView->isHidden() || !previewView) return;
    if (remoteView->frame().size.width > previewView->frame().size.width) showPreviewFullScreen();
    else showRemoteFullScreen();
}

void CallingViewController::showCallView(CGPoint point) {
    if (errorWindowOpen()) {
        switch (errorWindowPartAt(point)) {
        case ErrorWindowPart::Close:
            cancelButtonAction();
            return;
        case ErrorWindowPart::Text:
            return;
        case ErrorWindowPart::None:
            break;
        }
    }
    if (sessState <= 5) return;
    if (remote && remoteView && previewView && !bothCameraOff) {
        if (callHidden_) showCallViewFrame(true);
        else hideCallView();
    } else if (!remote) {
        resetCallHidden(getCallViewHidden());
    }
}

// ---- audio device -------------------------------------------------------------------------------

int CallingViewController::audioStart() {
    if (audioStarting) return 0;
    audioStarting = true;
    const bool airPlay = NSUserDefaults::standardUserDefaults()->boolForKey("AirPlaySupport");
    Zmf_AudioSessionSetMode(airPlay && video >= 0 && video <= 2 ? 3 : 0);
    if (audioStarted) return 0;
    // The kit cancels echo itself unless its configuration hands that to the system.
    const bool echoCancelling = CallKitConfigValue("mmp.aec.mode") == "OS";
    const std::string device = echoCancelling ? "VoiceIO" : "RemoteIO";
    if (int r = Zmf_AudioInputStart(device, 0, 0, echoCancelling, true); r != 0) return r;
    return Zmf_AudioOutputStart(device, 0, 0);
}

void CallingViewController::audioStop() {
    std::lock_guard guard(lock);
    audioStarted = audioStarting = audioInterrupteded = speakerStarted = false;
    Zmf_AudioInputStopAll();
    Zmf_AudioOutputStopAll();
    IncomingRingRestoreAudioSession();
}

// ---- audio route --------------------------------------------------------------------------------

void CallingViewController::outputDeviceChanged() { BVSpeakerConfigManager::shareInstance().resetOutputTarget(); }

void CallingViewController::audioRouteChange(unsigned reason, const std::string& oldRouteFirstOutput) {
    if (sessState == 0 || sessState == 1 || sessState == 9) return;
    // The system tells of a route change after the change that caused it is done: a change
    // made here (an override) is taken up once this one is handled.
    static bool handling = false;
    if (handling) {
        dispatch_async(dispatch_get_main_queue(), guarded(this, [reason, oldRouteFirstOutput](CallingViewController& me) {
            me.audioRouteChange(reason, oldRouteFirstOutput);
        }));
        return;
    }
    handling = true;
    struct Done {
        ~Done() { handling = false; }
    } done;
    auto session = AVAudioSession::sharedInstance();
    if (reason == 1) session->overrideOutputAudioPort(AVAudioSessionPortOverride::None);
    if (reason == 2) {
        int& counter = isBluetooth(oldRouteFirstOutput) ? bluetoothSeen : externalSeen;
        counter = std::max(0, counter - 1);
    }
    auto route = session->currentRoute();
    if (!route || route->outputs.empty() || !route->outputs.front()) return;
    const std::string port = route->outputs.front()->portType;
    if (port == AVAudioSessionPortHeadphones) {
        audioRoute = 0;
    } else if (isBluetooth(port)) {
        audioRoute = 1;
        if (reason == 1) ++bluetoothSeen;
        bluetoothSeen = std::max(bluetoothSeen, 1);
    } else if (port == AVAudioSessionPortBuiltInSpeaker) {
        audioRoute = 2;
    } else if (port == AVAudioSessionPortBuiltInReceiver) {
        audioRoute = 3;
    } else {
        audioRoute = 4;
        if (reason == 1) ++externalSeen;
        externalSeen = std::max(externalSeen, 1);
    }
    if (audioRoute != 1 && bluetoothSeen > 0) {
        const auto inputs = session->availableInputs();
        const bool bluetoothLeft = std::any_of(inputs.begin(), inputs.end(), [](const auto& in) { return in && isBluetooth(in->portType); });
        if (!bluetoothLeft) bluetoothSeen = 0;
        if (externalSeen <= 0) {
            dispatch_async(dispatch_get_main_queue(), guarded(this, [](CallingViewController& me) {
                me.messageButtonImage = "call-voicespeaker";
                me.callingView->IMMessageView->button->setImage(UIImage::imageNamed(me.messageButtonImage));
            }));
        }
    }
    if (reason == 2 && audioRoute == 3 && bluetoothSeen <= 0 && externalSeen <= 0 && video <= 2) {
        session->overrideOutputAudioPort(AVAudioSessionPortOverride::Speaker);
    } else if (audioStarted && audioRoute != 2) {
        speakerStarting = false;
    }
}
