#include "src/CommonLib/QMUserVideoTalkSDK/FloatWindow.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/sdk/callkit/ZmfView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcSessTimer.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <algorithm>

namespace {
bool& showingFlag() {
    static bool flag = false;
    return flag;
}

void stopRender(const std::shared_ptr<ZmfView>& view) {
    Zmf_VideoRenderRemoveAll(view.get());
    Zmf_VideoRenderStop(view.get());
}
}  // namespace

bool FloatWindow::showing() { return showingFlag(); }
void FloatWindow::resetForTests() { showingFlag() = false; }

FloatWindow::FloatWindow(CGRect frame) : UIWindow(frame), windowFrame(frame) {
    setBackgroundColor(UIColor::clearColor());
    windowLevel = UIWindowLevelAlert;
    setHidden(true);
    accessibilityIdentifier = "callFloatWindow";
}

FloatWindow::~FloatWindow() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<FloatWindow> FloatWindow::create(CGRect frame) {
    auto window = std::make_shared<FloatWindow>(frame);
    window->tapRecognizer = std::make_shared<UITapGestureRecognizer>();
    window->tapRecognizer->addTarget(window, &FloatWindow::click);
    window->addGestureRecognizer(window->tapRecognizer);
    window->panRecognizer = std::make_shared<UIPanGestureRecognizer>();
    window->panRecognizer->delaysTouchesBegan = true;
    window->panRecognizer->addTarget(window, &FloatWindow::locationChange);
    window->addGestureRecognizer(window->panRecognizer);
    window->addNotification();
    return window;
}

// The call screen tells the window the cameras' state by notice; the observation ends with the
// window.
void FloatWindow::addNotification() {
    NSNotificationCenter::defaultCenter().addObserver(self<FloatWindow>(), kVideoTalkShowCameraOpenType, guarded(this, [](FloatWindow& me, const NSNotification& n) {
        me.showCameraType(integerValue(jsonAt(n.userInfo(), kVideoTalkShowCameraOpenKey)));
    }));
}

std::string FloatWindow::ownCamera() const {
    if (cameraStatus == 0) return ZmfVideoCaptureFront;
    if (cameraStatus == 1) return ZmfVideoCaptureBack;
    return {};
}

CGRect FloatWindow::smallOwnFrame() const { return CGRect{windowFrame.size.width - 24 - 5, 5, 24, 32}; }

std::shared_ptr<ZmfView> FloatWindow::makeRender(CGRect frame, const UIViewId<ZmfView>& id) {
    auto view = std::make_shared<ZmfView>(frame);
    markView(*view, id);
    addSubview(view);
    return view;
}

void FloatWindow::myAddRemoteCameraView() {
    Zmf_VideoRenderStart(remote.get(), ZmfRenderView);
    Zmf_VideoRenderAdd(remote.get(), SessGetRenderId(dwcallId), 0, ZmfRenderFullScreen);
}

void FloatWindow::myAddLocalCameraView() {
    Zmf_VideoRenderStart(localView.get(), ZmfRenderView);
    const std::string camera = ownCamera();
    if (!camera.empty()) Zmf_VideoRenderAdd(localView.get(), camera, 0, ZmfRenderFullScreen);
    isLocalViewShow = true;
}

void FloatWindow::myRemoveLocalCameraView() {
    if (!localView) return;
    stopRender(localView);
    localView->removeFromSuperview();
    localView.reset();
    isLocalViewShow = false;
}

void FloatWindow::myRemoveRemoteCameraView() {
    if (!remote) return;
    stopRender(remote);
    remote.reset();
}

void FloatWindow::show(std::uint32_t session) {
    dwcallId = session;
    // Shown above the call without taking the key window from the screen below.
    auto key = UIApplication::sharedApplication().keyWindow();
    makeKeyAndVisible();
    if (key && key.get() != this) key->makeKeyWindow();
    if (video) {
        remote = makeRender(CGRect{0, 0, windowFrame.size.width, windowFrame.size.height}, FloatWindowIds::remote);
        myAddRemoteCameraView();
        isRender = true;
        if (cameraStatus != 2) addLocalView();
    }
    showingFlag() = true;
}

void FloatWindow::dismiss() {
    if (isRender && remote) {
        stopRender(remote);
        isRender = false;
    }
    myRemoveLocalCameraView();
    if (timer) timer->invalidate(), timer.reset();
    MtcSessTimer::stop(badgeTimer_);
    badgeTimer_.reset();
    setHidden(true);
    showingFlag() = false;
    isShow = false;
}

void FloatWindow::addLocalView() {
    if (localView) return;
    localView = makeRender(smallOwnFrame(), FloatWindowIds::own);
    if (remote) bringSubviewToFront(localView);
    myAddLocalCameraView();
}

void FloatWindow::changeCameraOpenType(std::uint64_t type) {
    if (!isShow || type > 3) return;
    showCameraType(static_cast<long>(type));
}

void FloatWindow::showCameraType(long type) {
    Log::info("type--- %@", std::to_string(type));
    switch (type) {
    case 0: cameraBothOpen(); break;
    case 1: cameraBothClose(); break;
    case 2: cameraOtherOpen(); break;
    case 3: cameraSelfOpen(); break;
    default: break;
    }
}

void FloatWindow::cameraBothOpen() {
    setHidden(false);
    cameraOtherOpen();
    if (localView) {
        localView->setHidden(false);
        if (localView->frame().size.width != 24 || localView->frame().size.height != 32) localView->setFrame(smallOwnFrame());
        bringSubviewToFront(localView);
    } else {
        localView = makeRender(smallOwnFrame(), FloatWindowIds::own);
        bringSubviewToFront(localView);
        myAddLocalCameraView();
    }
}

void FloatWindow::cameraBothClose() {
    if (remote) remote->setHidden(true);
    if (localView) localView->setHidden(true);
    setHidden(true);
}

void FloatWindow::cameraOtherOpen() {
    setHidden(false);
    if (localView) localView->setHidden(true);
    const CGRect full{0, 0, windowFrame.size.width, windowFrame.size.height};
    if (remote) {
        remote->setHidden(false);
        if (remote->frame().size.width != full.size.width || remote->frame().size.height != full.size.height) remote->setFrame(full);
    } else {
        remote = makeRender(full, FloatWindowIds::remote);
        myAddRemoteCameraView();
        isRender = true;
    }
}

void FloatWindow::cameraSelfOpen() {
    setHidden(false);
    if (remote) remote->setHidden(true);
    const CGRect full{0, 0, windowFrame.size.width, windowFrame.size.height};
    if (localView) {
        localView->setHidden(false);
        if (localView->frame().size.width != full.size.width || localView->frame().size.height != full.size.height)
            localView->setFrame(full);
    } else {
        localView = makeRender(full, FloatWindowIds::own);
        myAddLocalCameraView();
    }
}

void FloatWindow::click(const std::shared_ptr<UITapGestureRecognizer>& tap) {
    if (tap->state() != UIGestureRecognizerState::Ended) return;
    auto d = floatWindowDelegate.lock();
    if (!d || !d->respondsToFloatWindowClick()) return;
    NSNotificationCenter::defaultCenter().post("kTextChatIntoVideoNotification");
    d->floatWindowClick();
}

void FloatWindow::locationChange(const std::shared_ptr<UIPanGestureRecognizer>& pan) {
    const CGPoint t = pan->translationInView(self<FloatWindow>());
    const CGPoint c = center();
    const CGSize half{frame().size.width / 2, frame().size.height / 2};
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    CGFloat x = c.x + t.x, y = c.y + t.y;
    x = std::max(x, half.width);
    x = std::min(x, screen.width - half.width);
    y = std::max(y, half.height);
    y = std::min(y, screen.height - half.height);
    const auto state = pan->state();
    if (state == UIGestureRecognizerState::Changed) {
        setCenter(CGPoint{x, y});
        pan->setTranslation(CGPoint{0, 0}, self<FloatWindow>());
    } else if (state == UIGestureRecognizerState::Ended) {
        std::weak_ptr<FloatWindow> weak = self<FloatWindow>();
        std::weak_ptr<UIPanGestureRecognizer> weakPan = pan;
        UIView::animateWithDuration(0.2, guarded(this, [x, y](FloatWindow& me) {
            me.setCenter(CGPoint{x, y});
        }), [weak, weakPan](bool) {
            auto me = weak.lock();
            auto p = weakPan.lock();
            if (me && p) p->setTranslation(CGPoint{0, 0}, me);
        });
    }
}

void FloatWindow::addBackground() {
    if (video) {
        remote = makeRender(CGRect{0, 0, windowFrame.size.width, windowFrame.size.height}, FloatWindowIds::remote);
        return;
    }
    backgroundview = std::make_shared<UIView>(CGRect{0, 0, 64, 64});
    backgroundview->setBackgroundColor(UIColor_Hex::colorWithHexString("00c800"));
    backgroundview->layer().cornerRadius = 32;
    backgroundview->setClipsToBounds(true);
    addSubview(backgroundview);
    callImageView = std::make_shared<UIImageView>(UIImage::imageNamed("call_voice"));
    callImageView->setFrame(CGRect{22, 12, 20, 14});
    backgroundview->addSubview(callImageView);
    timeLabel = std::make_shared<UILabel>(CGRect{7, 32, 50, 14});
    timeLabel->setFont(UIFont::systemFontOfSize(11));
    timeLabel->setTextColor(UIColor::whiteColor());
    timeLabel->setTextAlignment(NSTextAlignment::Center);
    backgroundview->addSubview(timeLabel);
    // Goes on from the call's talk clock; the window does not keep this clock.
    // (kept here only so the window can stop it when it goes)
    if (sessTimer) badgeTimer_ = MtcSessTimer::startWithTime(timeLabel, sessTimer->mintues, sessTimer->seconds, sessTimer->date);
}
