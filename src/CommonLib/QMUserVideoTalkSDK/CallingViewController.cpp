#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "platform/core/JsonText.h"

#include "platform/core/CallStack.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAudioSession.h"
#include "platform/sdk/callkit/ZmfView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallActionView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallErrorViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallStatusView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/GuideWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/WaitingView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/CommonLib/api/Settings.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/categories/UIImage+Enhanced.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVCallConfigManagers.h"
#include "src/CommonLib/api/BVUserTalkTransferModel.h"
#include "src/CommonLib/api/BVUserTextExtraModel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallIncoming.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcDoodleManager.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/foundation/log/QMLogTool.h"
#include "src/callrecordings/api/QMRecordCacheHandler.h"
#include "src/foundation/utils/QMStringsTable.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

std::string justalk(const std::string& key) { return QMLocalizedStringFromTable(key, "Justalk"); }

std::shared_ptr<UIWindow> rootWindow() {
    auto& app = UIApplication::sharedApplication();
    if (auto d = app.delegate())
        if (auto w = d->window()) return w;
    return app.keyWindow();
}

}  // namespace

std::shared_ptr<CallingViewController>& CallingViewController::keepAlive() {
    static std::shared_ptr<CallingViewController> screen;
    return screen;
}

CallingViewController::CallingViewController() = default;

void CallingViewController::routeListener(void* screen, AudioSessionPropertyID, UInt32, const void* data) {
    if (!screen || !data) return;
    const auto* info = static_cast<const AudioSessionRouteChangeInfo*>(data);
    static_cast<CallingViewController*>(screen)->audioRouteChange(info->reason, info->oldRoute);
}

CallingViewController::~CallingViewController() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    AudioSessionRemovePropertyListenerWithUserData(kAudioSessionProperty_AudioRouteChange, &CallingViewController::routeListener, this);
    if (dismissTask_) RunLoop::main().cancel(dismissTask_);
    if (disconnectTask_) RunLoop::main().cancel(disconnectTask_);
}

void CallingViewController::initialise() {
    sessId = kNoSession;
    isFrontCamera = true;
    audioRoute = -1;
    orientation = 1;
    logTool = std::make_shared<QMLogTool>();
    logTool->module = "CallingViewController";
    observeMedia();
    // The ending tone file plays once more while repeats are left and no call has begun.
    NSNotificationCenter::defaultCenter().addObserver(self<CallingViewController>(), MtcRingPlayDidFinishNotification,
                                                      [this](const NSNotification& n) { ringPlayDidFinish(n); });
}

void CallingViewController::observeMedia() {
    auto& center = NSNotificationCenter::defaultCenter();
    auto me = self<CallingViewController>();
    // Audio notices may come from the kit's threads: they are handled on the main queue.
    auto onMain = [this](void (CallingViewController::*handler)()) {
        return [this, handler](const NSNotification&) {
            auto run = guarded(this, [handler](CallingViewController& s) {
                ((s).*handler)();
            });
            if (RunLoop::isMainThread()) run();
            else RunLoop::main().post(run);
        };
    };
    center.addObserver(me, ZmfAudioOutputDidStart, onMain(&CallingViewController::audioStarteded));
    center.addObserver(me, ZmfAudioInterrupted, onMain(&CallingViewController::audioInterrupted));
    center.addObserver(me, ZmfAudioDidResume, onMain(&CallingViewController::audioResume));
    center.addObserver(me, ZmfAudioErrorOccurred, onMain(&CallingViewController::audioError));
    center.addObserver(me, UIApplicationDidEnterBackgroundNotification, onMain(&CallingViewController::didEnterBackground));
    center.addObserver(me, UIApplicationWillEnterForegroundNotification, onMain(&CallingViewController::willEnterForeground));
    center.addObserver(me, ZmfVideoRenderDidStarte, [this](const NSNotification& n) {
        const auto window = static_cast<unsigned long long>(longLongValue(jsonAt(n.userInfo(), ZmfWindow)));
        auto run = guarded(this, [window](CallingViewController& s) {
            s.videoRenderStarted(window);
        });
        if (RunLoop::isMainThread()) run();
        else RunLoop::main().post(run);
    });
    center.addObserver(me, SettingsSkinColorChangedNotification, [this](const NSNotification&) { skinColorChanged(); });
    center.addObserver(me, "kTextChatIntoVideoNotification", [this](const NSNotification&) { intoVideo(); });
    center.addObserver(me, kTextChatRecvEventNotification, [this](const NSNotification& n) {
        auto it = n.objects.find(kTextChatMessageObjectKey);
        if (it != n.objects.end()) recvIMMessageEventNotification(std::dynamic_pointer_cast<MessageModel>(it->second));
    });
    // The output is set again once the change that was announced is over.
    center.addObserver(me, AVAudioSessionRouteChangeNotification, [this](const NSNotification&) {
        dispatch_async(dispatch_get_main_queue(), guarded(this, [](CallingViewController& s) {
            s.outputDeviceChanged();
        }));
    });
    AudioSessionAddPropertyListener(kAudioSessionProperty_AudioRouteChange, &CallingViewController::routeListener, this);
    center.addObserver(me, MtcCallVideoReceiveStatusChangedNotification, [this](const NSNotification& n) {
        videoReceiveStatusChanged(static_cast<std::uint32_t>(longLongValue(jsonAt(n.userInfo(), MtcCallIdKey))),
                                  stringValue(jsonAt(n.userInfo(), MtcCallVideoStatusKey)));
    });
}

void CallingViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    CGRect b = view()->bounds();
    // The controls lie on a transparent view over the whole screen; the full-screen picture goes
    // below it and the small one above.
    callView = std::make_shared<UIView>(b);
    callView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    setDefaultBackgroundView();
    view()->addSubview(callView);
    initUISubView();
    bothCameraOff = false;
    remoteExist = false;
}

void CallingViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    MobClick::beginLogPageView(className());
}

void CallingViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    MobClick::endLogPageView(className());
}

std::string CallingViewController::stateText() const {
    return callDetailView ? callDetailView->countTimeLabel->text() : std::string();
}

std::string CallingViewController::titleText() const {
    return callDetailView ? callDetailView->titlelabel->text() : std::string();
}

void CallingViewController::logEvent(long code, const std::string& action, long series, const Json& info) {
    const std::string titleOf = code == 1002 ? "通话终止" : action == "connecting:" ? "连接中..." : action == "talking:" ? "开始通话"
                                : code == 1001                                   ? "开始呼叫失败"
                                                                                 : "开始呼叫成功";
    logTool->uploadLogWithCode(code, action, titleOf, std::to_string(static_cast<long>(static_cast<std::int32_t>(sessId))),
                               series, info);
}

void CallingViewController::resetCallFlags() {
    reconnecting = paused = pausedByCS = false;
    videoReceiveStatus = "nrml";
    setErrorText();
}

void CallingViewController::setTalkUserType(unsigned long type) { talkType = type; }

void CallingViewController::callingUserInfoWithModel(const std::shared_ptr<BVUserTalkTransferModel>& model) {
    transferModel = model;
    if (model) {
        view();
        isfreeChat = model->isAttend;
        auto placeholder = UIImage::imageNamed(BVJusTalkConfigHandler::DefaultHeadFileName().value_or(""));
        if (model->targetPicUrl && !model->targetPicUrl->empty()) {
            // The peer's picture on the caller card, and blurred behind the whole screen. The
            // card's own loads (one per call state) do not stand in the way of the blur's.
            UIImageView_WebCache::setImageWithURL(waitingView->userAvatarImageView, *model->targetPicUrl, placeholder);
            auto weak = weak_from_this();
            avatarLoad_ = WebImageManager::sharedManager()->loadImageWithURL(
                *model->targetPicUrl, 0, {},
                [weak](const std::shared_ptr<UIImage>& image, const std::optional<NSError>&, ImageCacheType, const std::string&) {
                    if (!image) return;   // the placeholder and the plain background stay
                    static const auto blurQueue = DispatchQueue::serial("blur_queue");
                    dispatch_async(blurQueue, [weak, image] {
                        auto blurred = UIImage_ImageEffects::applyBlurWithRadius(image, 10, UIColor::clearColor(), 2.8, nullptr);
                        dispatch_async(dispatch_get_main_queue(), [weak, blurred] {
                            auto me = std::static_pointer_cast<CallingViewController>(weak.lock());
                            if (!me || !blurred) return;
                            me->callBackgroundView->contentMode = UIViewContentMode::ScaleAspectFill;
                            me->callBackgroundView->setImage(blurred);
                        });
                    });
                });
            peerHeadPicUrl = *model->targetPicUrl;
            // Before a dial the screen still holds the last call's peer: the dial records its
            // own peer once it knows it.
            if (isCalling()) savePeerMessage();
            waitingView->resetUserTalkModel(model);
        } else {
            peerHeadPicUrl.clear();   // no picture of an earlier peer stays with this one
            waitingView->resetUserTalkModel(model);
            waitingView->userAvatarImageView->setImage(placeholder);
        }
        weike = model->courseName && !model->courseName->empty();
        if (weike) {
            waitingView->setChatType(1);
            callDetailView->setChatType(1);
            callDetailView->setCourseName(*model->courseName);
            callDetailView->microCourseButton->setEnabled(!model->imagePaths.empty());
            if (!model->imagePaths.empty() && sessState == 7 && BVChatCache::currentTextChatTargetUserID().value_or("").empty())
                startDoodlAction();
            callDetailView->setMicroCourseButtonHidden(sessState != 7);
        } else {
            waitingView->setChatType(0);
            callDetailView->setChatType(0);
        }
        microCourseView->resetUserTalkModel(model, weike);
    }
    keepAlive() = self<CallingViewController>();
}

// ---- showing and dismissal ----------------------------------------------------------------

bool CallingViewController::isShown() const {
    auto w = rootWindow();
    return w && w->rootViewController().get() == this;
}

void CallingViewController::show(bool animated, std::function<void()> completion) {
    UIApplication::sharedApplication().idleTimerDisabled = true;
    if (errorAlertView) errorAlertView->dismissWithClickedButtonIndex(0, false), errorAlertView.reset();
    // A tap anywhere on the screen (the error bar's close button included) goes to showCallView;
    // the call's ending takes the tap away again.
    if (!screenTap_) {
        auto weak = std::weak_ptr<CallingViewController>(self<CallingViewController>());
        screenTap_ = std::make_shared<UITapGestureRecognizer>();
        screenTap_->cancelsTouchesInView = false;   // the controls under the finger still get their taps
        screenTap_->addTarget(self<CallingViewController>(), [weak](const std::shared_ptr<Object>& sender) {
            auto me = weak.lock();
            auto gr = std::dynamic_pointer_cast<UIGestureRecognizer>(sender);
            if (me && gr) me->showCallView(gr->locationInView(me->view()));
        });
    }
    if (!screenTap_->view()) view()->addGestureRecognizer(screenTap_);
    auto window = rootWindow();
    if (!window || isShown()) {
        QMVideoTalkLog(completion ? "callingViewController not dismiss and completion is not null"
                                  : "callingViewController not dismiss and completion is null");
        if (completion) dispatch_async(dispatch_get_main_queue(), completion);
        return;
    }
    if (!keepAlive()) keepAlive() = self<CallingViewController>();
    mainViewController = window->rootViewController();
    QMVideoTalkLog("swtich root");
    if (animated) {
        window->setRootViewController(self<CallingViewController>(), 0.5, UIViewAnimationOptionTransitionCrossDissolve,
                                      [completion](bool) {
                                          if (completion) completion();
                                      });
    } else {
        window->setRootViewController(self<CallingViewController>());
        if (completion) dispatch_async(dispatch_get_main_queue(), completion);
    }
}

void CallingViewController::scheduleDismiss(double delay) {
    if (dismissTask_) RunLoop::main().cancel(dismissTask_);
    dismissTask_ = RunLoop::main().postAfter(delay, guarded(this, [](CallingViewController& self) {
        self.dismissTask_ = 0;
        self.dismiss();
    }));
}

void CallingViewController::dismiss() {
    if (dismissTask_) RunLoop::main().cancel(dismissTask_);
    dismissTask_ = 0;
    if (!isSelfPressedCloseButton) MtcDoodleManager::Destroy(endCallId);
    auto& app = UIApplication::sharedApplication();
    app.setStatusBarHidden(false);
    app.idleTimerDisabled = false;
    if (errorAlertView) errorAlertView->dismissWithClickedButtonIndex(0, false), errorAlertView.reset();
    SndPlayStop();
    auto window = rootWindow();
    auto self = this->self<CallingViewController>();
    if (window && isShown()) {
        sessState = 0;
        auto back = mainViewController ? mainViewController : std::shared_ptr<UIViewController>();
        mainViewController.reset();
        auto finish = [self] {
            BVVideoTalkSDKManager::shareInstance()->didReceiveUserEventType(2, Json(), std::nullopt);
            if (self->sessId == kNoSession && self->sessState == 0) {
                self->audioStop();
                if (UIApplication::sharedApplication().applicationState() == UIApplicationState::Background) Arc_AcWakeup(0);
            } else {
                self->audioStop();
            }
            if (keepAlive() == self) keepAlive().reset();
        };
        if (back) window->setRootViewController(back, 0.5, UIViewAnimationOptionTransitionCrossDissolve, [finish](bool) { finish(); });
        else finish();
        return;
    }
    audioStop();
    if (keepAlive() == self) keepAlive().reset();
}

// ---- audio device ---------------------------------------------------------------------------

// ---- dialling --------------------------------------------------------------------------------

void CallingViewController::call(const std::string& number, const std::string& name, const std::string& peerName,
                                 bool videoCall) {
    // A call kept in the floating window (over the whiteboard) is not replaced by a new dial.
    if (FloatWindow::showing()) {
        auto alert = std::make_shared<UIAlertView>("", "Now in the calling...", nullptr, std::string("OK"));
        alert->show();
        return;
    }
    SndPlayStop();
    if (dismissTask_) RunLoop::main().cancel(dismissTask_), dismissTask_ = 0;
    // The same number while its call is under way only brings the screen forward; a call that is
    // ending does not swallow a new dial.
    if (isCalling() && number == phone) {
        show(true, nullptr);
        return;
    }
    talkType = 1;
    view();
    callDetailView->setCallTalkType(1);
    callingView->setCallTalkType(1);
    sessState = 3;
    phone = number;
    displayName = name;
    peerDisPlayName = peerName;
    isVideo = videoCall;
    callDetailView->setDisplayName(peerName.empty() ? number : peerName);
    if (!peerHeadPicUrl.empty()) savePeerMessage();
    resetViewStatus();
    waitingView->resetWaitingViewDisName(peerName);
    resetCallStatus(3);
    resetViewState();
    video = videoCall ? 0 : 3;
    BVSpeakerConfigManager::shareInstance().resetOutputTarget();
    setStateCalling(videoCall);
    resetCallFlags();
    auto self = this->self<CallingViewController>();
    show(true, [self] {
        int started = -1;
        {
            std::lock_guard guard(self->lock);
            if (self->sessState == 3) started = self->audioStart();
        }
        if (self->sessState != 3) return;
        if (started != 0) {
            self->showError(justalk("Audio device initialization failed."));
            QMVideoTalkLog("termed:--code:EN_CALL_DELEGATE_FAIL_CALL_AUDIO_INIT--call: (MtcCallDelegate)");
            self->termed(self->sessId, -6, std::nullopt);
            return;
        }
        auto manager = BVVideoTalkSDKManager::shareInstance();
        auto model = manager->GetExtraUserMessage();
        std::string userData, serverData;
        if (model) {
            Bytes data = self->weike ? model->courseInfoJsonData() : model->jsonData();
            userData.assign(data.begin(), data.end());
            serverData = self->weike ? jsonText(Json{{"tch_lesson_id", model->courseID.value_or("")}})
                                     : jsonText(Json{{"is_vip", model->useVIPPrice.value_or("")}});
        }
        Json info = {{"MtcCallInfoHasVideoKey", self->isVideo},
                     {"MtcCallInfoDisplayNameKey", self->displayName},
                     {"MtcCallInfoPeerDisplayNameKey", self->peerDisPlayName},
                     {"MtcCallInfoUserDataKey", userData},
                     {"MtcCallInfoServerUserDataKey", serverData}};
        self->sessId = Mtc_CallJ(UserFormUri(3, self->phone), 0, jsonText(info));
        if (self->sessId == kNoSession) {
            QMVideoTalkLog("termed:--code:EN_CALL_DELEGATE_FAIL_CALL--call: (MtcCallDelegate)");
            self->logEvent(1001, "call:displayName:peerDisplayName:isVideo:", 1, Json());
            self->termed(self->sessId, -1, std::nullopt);
            return;
        }
        self->rtpConnected = false;
        self->logEvent(1000, "call:displayName:peerDisplayName:isVideo:", 1, Json());
        manager->sendUserExtraMessage(self->sessId);
    });
}

void CallingViewController::outgoing(std::uint32_t sess) {
    if (sess != sessId || sessState != 3) return;
    sessState = 4;
    resetViewState();
    RingPlay(13, 0);
    if (video > 2) {
        UIApplication::sharedApplication().proximityMonitoringEnabled = true;
        return;
    }
    startPreview();
    RunLoop::main().postAfter(0.1, guarded(this, [](CallingViewController& me) {
        me.callingView->startPreviewEnable(true);
        me.coverView->setHidden(false);
        me.setEnabled(true);
    }));
}

void CallingViewController::alerted(std::uint32_t sess, int alertType) {
    if (sess != sessId || sessState != 4) return;
    if (alertType != EN_MTC_CALL_ALERT_RING && alertType != EN_MTC_CALL_ALERT_ANSWER) return;
    sessState = 5;
    resetViewState();
}

void CallingViewController::connecting(std::uint32_t sess) {
    if (sess != sessId) return;
    logEvent(1000, "connecting:", 2, Json());
    if (sessState != 2) SndPlayStopByType(-1);
    sessState = 6;
    resetCallStatus(6);
    setStateText(justalk("connecting"), true);
    const bool hasVideo = SessHasVideo(sess);
    setStateConnecting(hasVideo);
    if (!hasVideo) {
        UIApplication::sharedApplication().proximityMonitoringEnabled = true;
        if (video != 3) {
            video = 3;
            stopVideo(sess);
        }
    } else {
        startVideo(sess);
        if (video == 2) {
            cameraOff();
            shrinkPreview();
        } else if (UIApplication::sharedApplication().applicationState() == UIApplicationState::Background) {
            didEnterBackground();
        }
    }
}

void CallingViewController::talking(std::uint32_t sess) {
    if (sess != sessId) return;
    logEvent(1000, "talking:", 3, Json());
    MtcDoodleManager::Init(sess, self<MtcDoodleDelegate>());
    rtpConnected = true;
    if (sessState <= 5) connecting(sess);
    if (talkType == 1) {
        callDetailView->setIsfreeChat(isfreeChat != 0);
        callDetailView->setAllTalkSeconds(transferModel && transferModel->moneyRestTime
                                              ? std::atol(transferModel->moneyRestTime->c_str())
                                              : 0);
        callDetailView->setAllPackageAvaibleTime(transferModel && transferModel->packageAvaibleTime
                                                     ? std::atol(transferModel->packageAvaibleTime->c_str())
                                                     : 0);
    }
    sessState = 7;
    resetCallStatus(7);
    setStateText("", false);
    reconnecting = pausedByCS = paused = false;
    if (!phone.empty() && getNoReadCountWithJustalkID(phone) > 0) {
        messageNum = getNoReadCountWithJustalkID(phone);
        callingView->setMessageNum(messageNum);
    }
    setStateTalking(video < 3);
    resetViewState();
    if (weike) startDoodlAction();
}

long CallingViewController::talkSeconds() const {
    // The panel's clock: the time talked, or for a lesson the time that was left.
    return callDetailView ? static_cast<long>(callDetailView->talkSeconds()) : 0;
}

// ---- incoming --------------------------------------------------------------------------------

void CallingViewController::incoming(std::uint32_t sess, bool animated) {
    BVSpeakerConfigManager::shareInstance().resetOutputTarget();
    std::string newName, newUri;
    SessGetPeerUri(sess, newName, newUri);
    if (sessId != kNoSession) {
        std::string curName, curUri;
        SessGetPeerUri(sessId, curName, curUri);
        if (FloatWindow::showing()) {
            logEvent(1002, "incoming:animated:", 7, Json{{"reason", "busy floatWindowShow"}});
            Mtc_CallTerm(sess, EN_MTC_CALL_TERM_STATUS_BUSY, "");
            return;
        }
        if (curUri != newUri) {
            logEvent(1002, "incoming:animated:", 7, Json{{"reason", "same sessId"}});
            Mtc_CallTerm(sess, EN_MTC_CALL_TERM_STATUS_BUSY, "");
            return;
        }
        logEvent(1002, "incoming:animated:", 7, Json{{"reason", "other sessid"}});
        Mtc_CallTerm(sessId, EN_MTC_CALL_TERM_STATUS_NORMAL, "");
    }
    sessState = 1;
    talkType = 2;
    view();
    callDetailView->setCallTalkType(2);
    callingView->setCallTalkType(2);
    SndPlayStop();
    if (dismissTask_) RunLoop::main().cancel(dismissTask_), dismissTask_ = 0;
    phone = CallGetPeerName(sess);
    displayName = BVVideoTalkSDKManager::shareInstance()->currentAccount().value_or("");
    peerDisPlayName = newName;
    sessId = sess;
    callDetailView->setDisplayName(peerDisPlayName);
    waitingView->resetWaitingViewDisName(peerDisPlayName);
    setEnabled(true);
    resetCallStatus(1);
    resetViewState();
    rtpConnected = false;
    isVideo = SessPeerOfferVideo(sess);
    video = isVideo ? 0 : 3;
    setStateText("", false);
    setStateIncoming(isVideo);
    resetCallFlags();
    Mtc_AnyLogInfoStr("Call in", " will show CallingViewController");
    auto self = this->self<CallingViewController>();
    show(animated, [self, sess] {
        if (self->sessId != sess || self->sessState != 1) return;
        if (self->isVideo) self->startPreview();
        self->audioStop();
        if (self->sessId != sess || self->sessState != 1) return;
        IncomingRingStart();
        self->savePeerMessage();
    });
}

void CallingViewController::callIncomingAnswer(std::uint32_t sess) { answer(sess); }
void CallingViewController::callIncomingDecline(std::uint32_t sess) { decline(sess); }

void CallingViewController::answer(std::uint32_t sess) {
    const int v = SessPeerOfferVideo(sess) ? 0 : 3;
    if (sessId != kNoSession) {
        SndPlayStopByType(-1);
        logEvent(1002, "answer:phone", 8, Json{{"stack", getThreadStackInfo()}});
        Mtc_CallTerm(sessId, EN_MTC_CALL_TERM_STATUS_NORMAL, "");
        term();
        sessId = sess;
        video = v;
        callDetailView->titlelabel->setText(peerDisPlayName);
        if (video < 3) startPreview();
        answerWithVideo(video);
        show(true, nullptr);
        return;
    }
    SndPlayStop();
    if (dismissTask_) RunLoop::main().cancel(dismissTask_), dismissTask_ = 0;
    sessId = sess;
    sessState = 1;
    view();
    resetViewState();
    rtpConnected = false;
    video = v;
    setStateText("", false);
    callDetailView->titlelabel->setText(peerDisPlayName);
    setEnabled(true);
    setStateIncoming(SessPeerOfferVideo(sess));
    resetCallFlags();
    auto self = this->self<CallingViewController>();
    show(true, [self, sess] {
        if (self->sessId != sess || self->sessState != 1) return;
        if (self->video < 3) self->startPreview();
        self->audioStop();
        if (self->sessId == sess && self->sessState == 1) self->answerWithVideo(self->video);
    });
}

void CallingViewController::decline(std::uint32_t sess) {
    if (sessId == kNoSession) {
        sessId = sess;
        declineWithText(std::nullopt);
        return;
    }
    logEvent(1002, "decline:phone", 9, Json{{"stack", getThreadStackInfo()}});
    Mtc_CallTerm(sess, EN_MTC_CALL_TERM_STATUS_DECLINE, "");
}

void CallingViewController::answerWithVideo(int v) {
    if (CallHasCarrierCall()) {
        std::string message = justalk("Please hang up the regular call before you answer %@.");
        auto at = message.find("%@");
        if (at != std::string::npos) message.replace(at, 2, AppDisplayName().value_or(""));
        answerAlertView = std::make_shared<UIAlertView>("", message, nullptr, justalk("OK"));
        answerAlertView->show();
        return;
    }
    IncomingRingStop();
    sessState = 2;
    resetCallStatus(2);
    rtpConnected = false;
    video = v;
    setStateText(justalk("answering"), true);
    setStateAnswering(v < 3);
    if (v == 3) voiceOnly();
    else if (v == 1) cameraOn(false);
    int started = -1;
    {
        std::lock_guard guard(lock);
        if (sessId != kNoSession && sessState == 2) started = audioStart();
    }
    if (sessId == kNoSession || sessState != 2) return;
    int code = 0;
    if (started != 0) {
        showError(justalk("Audio device initialization failed."));
        code = -7;
    } else if (Mtc_CallAnswer(sessId, 0, true, video < 3) != ZOK) {
        code = -2;
    }
    if (code) {
        Mtc_CallTerm(sessId, EN_MTC_CALL_TERM_STATUS_NORMAL, "");
        termed(sessId, code, std::nullopt);
    }
}

// ---- endings -----------------------------------------------------------------------------------

void CallingViewController::answerAction() {
    callingView->answerView->setHidden(true);
    for (const auto& v : {callingView->IMMessageView, callingView->declineView, callingView->cameraOffView}) v->setHidden(false);
    RunLoop::main().postAfter(0.5, guarded(this, [](CallingViewController& me) {
        me.callingView->startPreviewEnable(true);
    }));
    answerWithVideo(video);
}

// The ending tone file plays once more while repeats are left and no call has begun.
void CallingViewController::ringPlayDidFinish(const NSNotification& n) {
    if (intValue(jsonAt(n.userInfo(), MtcRingTypeKey)) != -1) return;
    if (sessId != kNoSession || sessState != 0) return;
    if (termedRingTimes > 0 && !termedRingPath.empty()) {
        --termedRingTimes;
        RingPlayXOnce(termedRingPath);
    }
}

void CallingViewController::declineAction() {
    QMVideoTalkLog("DeclineButtonAction");
    MobClick::event("talk_hangup");
    finalDeclineAction();
}

void CallingViewController::finalDeclineAction() {
    isSelfPressedCloseButton = true;
    sendTermMessageToUiWithTermType(0);
    if (sessState == 1) {
        declineWithText(std::nullopt);
    } else if (sessState == 0) {
        dismiss();
    } else {
        QMVideoTalkLog("Mtc_CallTerm--code:EN_MTC_CALL_TERM_STATUS_NORMAL");
        Mtc_CallTerm(sessId, EN_MTC_CALL_TERM_STATUS_NORMAL, "");
        sessState = 9;
        termed(sessId, 1000, std::nullopt);
    }
}

void CallingViewController::declineWithText(const std::optional<std::string>& text) {
    view()->userInteractionEnabled = false;
    logEvent(1002, "declineWithText:", 6, Json{{"stack", getThreadStackInfo()}});
    Mtc_CallTerm(sessId, EN_MTC_CALL_TERM_STATUS_DECLINE, text.value_or(""));
    term();
    dismiss();
    view()->userInteractionEnabled = true;
}

void CallingViewController::reportAction() {
    auto alert = std::make_shared<UIAlertView>("Reporting the student will end the call", "", nullptr, std::string("Cancel"));
    alert->addButtonWithTitle("Report", guarded(this, [](CallingViewController& self) {
        self.termTalking();
        self.sendTermMessageToUiWithTermType(1);
    }));
    alert->tag = 100;
    alert->show();
}

void CallingViewController::callViewEventWithType(int type) {
    switch (type) {
    case 1:
        QMVideoTalkLog("talkMessageButtonAction");
        MobClick::event("talk_message");
        iMMessageActionNeedOpenKeyboard(true);
        break;
    case 2:
        QMVideoTalkLog("messageBubbleButtonAction");
        iMMessageActionNeedOpenKeyboard(false);
        break;
    case 3:
        QMVideoTalkLog("AnswerButtonAction");
        if (sessState < 8) answerAction();
        break;
    case 4: declineAction(); break;       // writes its own log line and event
    case 5: cameraOffAction(); break;     // likewise
    default: break;
    }
}

void CallingViewController::iMMessageActionNeedOpenKeyboard(bool openKeyboard) {
    hideCallView();
    Json info = {{"kSuperViewControllerSpeakerID", phone},
                 {"RemotoVideoStatus", videoReceiveStatus == "coff" ? 1 : 0},
                 {"OpenKeyboard", openKeyboard}};
    NSNotificationCenter::defaultCenter().post(NSNotification{"kTextChatTalkNotification", nullptr,
                                                              std::make_shared<const Json>(info),
                                                              {{"kSuperViewControllerKey", self<CallingViewController>()}}});
    resetCallHidden(true);
    if (callMessageView && !callMessageView->isHidden()) callMessageView->setAlpha(0);
}

void CallingViewController::termTalking() {
    logEvent(1002, "termTalking", 4, Json());
    Mtc_CallTerm(sessId, EN_MTC_CALL_TERM_STATUS_NORMAL, "");
    sessState = 9;
    termed(sessId, 1000, std::nullopt);
}

void CallingViewController::callEnded() {
    logEvent(1002, "callEnded", 3, Json());
    QMVideoTalkLog("termed--code:EN_MTC_CALL_TERM_STATUS_NORMAL--callEnded (MtcSessTimerDelegate)");
    termed(sessId, 1000, std::nullopt);
}

void CallingViewController::showEndTalkWayWithType(int type) {
    if (type == 1) {
        QMVideoTalkLog("timeEndWay--code:EN_MTC_CALL_TERM_STATUS_NORMAL");
        endWithNoTalkTime();
    } else if (type == 2) {
        endWithWarnAlterView();
    } else if (type == 3) {
        QMVideoTalkLog("CountDownTimeEnd");
        Mtc_CallTerm(sessId, EN_MTC_CALL_TERM_STATUS_NORMAL, "");
        sessState = 9;
        termed(sessId, 1002, std::string("倒计时结束"));
    }
}

// No talk time left: the talk ends and the host hears that the call ended normally.
void CallingViewController::endWithNoTalkTime() {
    termTalking();
    sendTermMessageToUiWithTermType(0);
}

// Five minutes left: an offer to recharge; the call goes on whatever the user picks.
void CallingViewController::endWithWarnAlterView() {
    {
        minutesAlterView = std::make_shared<UIAlertView>("", justalk("您的通话时间还剩5分钟,是否充值？"), nullptr, std::nullopt);
        minutesAlterView->addButtonWithTitle(justalk("取消"), [] { MobClick::event("talk_closebuy"); });
        minutesAlterView->cancelButtonIndex = 0;
        auto weak = weak_from_this();
        minutesAlterView->addButtonWithTitle(justalk("去充值"), [weak] {
            MobClick::event("talk_buy");
            if (auto self = weak.lock())
                NSNotificationCenter::defaultCenter().post(NSNotification{"kVideoViewControllerGotoAliPay", nullptr, nullptr,
                                                                          {{"kSuperViewControllerKey", self}}});
        });
        minutesAlterView->show();
    }
}

void CallingViewController::removeSpecialViewController() {
    weike = false;
    showCallView(CGPoint{-1, -1});
    if (presentedViewController()) dismissViewControllerAnimated(true, nullptr);
}

void CallingViewController::term() {
    IncomingRingStop();
    UIApplication::sharedApplication().proximityMonitoringEnabled = false;
    isFrontCamera = true;
    orientation = 1;
    sessId = kNoSession;
    statisticsSessId = 0;
    if (answerAlertView) answerAlertView->dismissWithClickedButtonIndex(answerAlertView->cancelButtonIndex, false),
        answerAlertView.reset();
    if (callDetailView && callDetailView->titleSesstimer) callDetailView->callEnded();
    // The screen's tap goes with the call (showing the screen adds it again); so do the small
    // window's gestures.
    for (auto gr : std::vector<std::shared_ptr<UIGestureRecognizer>>(view()->gestureRecognizers())) view()->removeGestureRecognizer(gr);
    if (moveVideoViewPanGR) {
        if (auto v = moveVideoViewPanGR->view()) v->removeGestureRecognizer(moveVideoViewPanGR);
        moveVideoViewPanGR.reset();
    }
    if (switchVideoViewTapGR) {
        if (auto v = switchVideoViewTapGR->view()) v->removeGestureRecognizer(switchVideoViewTapGR);
        switchVideoViewTapGR.reset();
    }
    if (statisticsView) statisticsView->done();
    sessState = 9;
    stopDisconnectedTimer();
    setErrorText();
    // The video stops with the call; at the end this also closes the error bar.
    stopVideo(sessId);
    resetViewState();
    resetCallStatus(9);
}

void CallingViewController::endingTone(const char* name) {
    termedRingTimes = 1;
    auto bundle = CallLanguageBundle();
    auto path = bundle->pathForResource(name, "amr");
    if (!path) {
        std::filesystem::path alt = std::filesystem::path(NSBundle::mainBundle()->bundlePath()) / "zh-Hans.lproj" /
                                    (std::string(name) + ".amr");
        std::error_code ec;
        if (std::filesystem::is_regular_file(alt, ec)) path = alt.string();
    }
    if (!path) return;
    termedRingPath = *path;
    RingPlayXOnce(*path);
}

void CallingViewController::termed(std::uint32_t sess, int statCode, const std::optional<std::string>& reason) {
    Json info = {{"stack", getThreadStackInfo()}};
    if (reason) info["reason"] = *reason;
    logEvent(1002, "termed:statCode:reason:", 5, info);
    auto manager = BVVideoTalkSDKManager::shareInstance();
    if (talkType == 2) manager->callType = 0;
    if (sess != sessId) {
        if (sess != kNoSession) setExtraModelWithSessId(sess);
        return;
    }
    endCallId = sess;
    NSNotificationCenter::defaultCenter().post(kTextChatPopTeacherInfoNotification);
    // Every call's whiteboard session goes with it: one the user hung up is destroyed now, the
    // others are stopped here and destroyed when the screen closes.
    if (isSelfPressedCloseButton) {
        MtcDoodleManager::Destroy(sess);
    } else {
        MtcDoodleManager::StopDoodle(sess);
        if (weike) {
            // Back from the whiteboard to the call screen; the floating window goes a moment later.
            if (auto w = rootWindow(); w && w->rootViewController().get() != this) w->setRootViewController(self<CallingViewController>());
            auto floating = floatWindow;
            RunLoop::main().postAfter(0.1, [floating] {
                if (!floating) return;
                floating->isShow = false;
                floating->dismiss();
            });
        }
    }
    if (weike) removeSpecialViewController();
    if (guideWindow) guideWindow->dismiss(), guideWindow.reset();
    guideView.reset();
    if (floatWindow) {
        floatWindow->isShow = false;
        floatWindow->dismiss();
        floatWindow.reset();
    }
    const int ended = sessState;
    SndPlayStopByType(-1);
    term();
    view();
    setStateNone(video < 3);
    const bool outgoingCall = ended >= 3 && ended <= 5;
    // Every ending but the quiet one (a normal end of a call already ending) clears the controls.
    const int code = statCode < 1 ? 1000 : statCode;
    const bool quiet = GetAccNetType() != -2 && ended == 9 && (code == 1000 || code == 1107);
    if (!quiet) callingView->setTermAnimation();
    if (GetAccNetType() == -2) {
        setStateText(QMVideoTalkSDKLocalizedString("kStringCheckNetwork"), false);
        RingPlay(18, 2000);
    } else if (ended == 8) {
        setStateText(QMVideoTalkSDKLocalizedString("kStringCallEnded"), false);
        RingPlay(18, 2000);
    } else if (ended == 1) {
        callDetailView->titlelabel->setText(QMVideoTalkSDKLocalizedString("kTalkCancelText"));
        RingPlay(18, 2000);
    } else {
        const int g = statCode < 1 ? 1000 : statCode;
        manager->showTermTip(g);
        if ((g == 1000 || g == 1107) && ended == 9) {
            setEnabled(false);
            scheduleDismiss(1.0);
            manager->termCallAction();
            return;
        }
        if (g == 1000 || g == 1107) {
            setEnabled(false);
            setStateText(QMVideoTalkSDKLocalizedString("kStringCallEnded"), false);
            manager->termCallAction();
            RingPlay(18, 2000);
        } else if (g == 1001 || g == 1002) {
            if (reason && !reason->empty()) setStateText(*reason, false);
            endingTone("busy");
        } else if (g == 1100) {
            setStateText(justalk(outgoingCall ? "no answer" : "temporarily unavailable"), false);
            if (outgoingCall) endingTone("busy");
            else RingPlay(18, 2000);
        } else if (g == 1101) {
            setStateText(justalk("callee is offline"), false);
            endingTone("busy");
        } else if (g == 1102) {
            std::string text = justalk("%@ hasn't been installed");
            auto at = text.find("%@");
            if (at != std::string::npos) text.replace(at, 2, AppDisplayName().value_or(""));
            setStateText(text, false);
            RingPlay(18, 2000);
        } else if (g == 1210) {
            setStateText(justalk(outgoingCall ? "no Internet connection" : "temporarily unavailable"), false);
            RingPlay(18, 2000);
        } else {
            setStateText(justalk("temporarily unavailable"), false);
            if (outgoingCall) endingTone("busy");
            else RingPlay(18, 2000);
        }
    }
    scheduleDismiss(3.0);
}

void CallingViewController::logouted(int) {
    const int ended = sessState;
    SndPlayStopByType(-1);
    callEndLogout();
    term();
    if (ended == 1 || ended == 4) {
        dismiss();
    } else if (ended == 9) {
        scheduleDismiss(0);
    } else if (ended != 0) {
        setStateText(QMVideoTalkSDKLocalizedString("kStringCallEnded"), false);
        RingPlay(18, 2000);
        scheduleDismiss(2.0);
    }
}

// The kit's connection changed under a call that is under way: the call ends.
void CallingViewController::connectionChanged() {
    if (sessState == 0 || sessState == 3 || sessState == 9) return;
    QMVideoTalkLog("callTerm--code:EN_MTC_CALL_TERM_STATUS_NORMAL--connectionChanged");
    Mtc_CallTerm(sessId, EN_MTC_CALL_TERM_STATUS_NORMAL, "");
    termed(sessId, -4, std::nullopt);
}

// The ending of a logout: by the state the call was in.
void CallingViewController::callEndLogout() {
    if (sessState == 0) {
        dismiss();
    } else if (sessState == 1) {
        declineWithText(std::nullopt);
    } else {
        sessState = 9;
        QMVideoTalkLog("callTerm--code:EN_MTC_CALL_TERM_STATUS_NORMAL--Logoted");
        termed(sessId, 1000, std::nullopt);
    }
}

std::string CallingViewController::getThreadStackInfo() { return Json(callStackSymbols()).dump(4); }

void CallingViewController::sendTermMessageToUiWithTermType(unsigned long type) {
    auto partner = std::make_shared<BVUserTextExtraModel>();
    partner->userName = displayName;
    partner->targetUserName = peerDisPlayName;
    partner->targetUid = BVJusTalkConfigHandler::GetUidWithJustalkID(phone);
    partner->targetUcid = BVJusTalkConfigHandler::GetUCIDWithJustalkID(phone);
    partner->targetIDPrefix = BVJusTalkConfigHandler::GetIDPrefixWithJustalkID(phone);
    partner->targetAvatarName = peerHeadPicUrl;
    endAudioRecord();
    // The seconds the call talked: a lesson's countdown tells the time left, not the time used.
    Json info = {{kUserTextExtraModelKey, partner->toJson()},
                 {kUserVideoTalkSecsKey, talkSeconds()},
                 {kMicroCourseContentKey, transferModel ? transferModel->getVideoCourseMessageWithType(
                                                              static_cast<unsigned>(talkType))
                                                        : std::string()}};
    BVVideoTalkSDKManager::shareInstance()->didReceiveUserEventType(static_cast<unsigned>(type), info, std::nullopt);
}

void CallingViewController::updateUserTalkTime(long seconds) {
    if (transferModel) transferModel->moneyRestTime = std::to_string(seconds);
    view();
    // A raised budget moves the panel's warning mark on by what the clock has not counted yet.
    callDetailView->setStudentAllTalkSeconds(seconds);
    if (auto clock = callDetailView->countTalkTimeSesstimer; clock && clock->allSessTimeSec() < seconds) {
        clock->resetAllTalkTimeSec(static_cast<std::uint64_t>(seconds - clock->allSessTimeSec()));
        callDetailView->restTimelabel->setHidden(true);
    }
}

void CallingViewController::detailViewEventWithType(int type) {
    if (type == kDetailEventReport) {
        reportAction();
    } else if (type == kDetailEventSwitchCamera) {
        cameraSwitchAction();
    } else if (type == kDetailEventCard) {
        MobClick::event("talk_card");
        startDoodlAction();
    }
}

void CallingViewController::timeStringUpdate(const std::string& text) { MtcDoodleManager::updateRemainingTimeString(text, sessId); }

void CallingViewController::startDoodlAction() {
    auto model = BVVideoTalkSDKManager::shareInstance()->GetExtraUserMessage();
    if (!model || model->imagePaths.empty()) return;
    shrink();
    callDetailView->willEnterDoodleMode();
    MtcDoodleManager::StartDoodle(sessId, static_cast<int>(model->imagePaths.size()), model->imagePaths, true);
    showVideoCameraType();
    NSNotificationCenter::defaultCenter().post("kVideoTalkShowCameraOpenType", nullptr,
                                               Json{{"kVideoTalkShowCameraOpenKey", cameraOpenType}});
    if (videoReceiveStatus == "coff") NSNotificationCenter::defaultCenter().post("kMicroCourseAboutCameraOffNotification");
}

// ---- error line, state text and the disconnect guard ---------------------------------------

void CallingViewController::showError(const std::string& text) {
    if (errorAlertView) errorAlertView->dismissWithClickedButtonIndex(errorAlertView->cancelButtonIndex, false);
    errorAlertView = std::make_shared<UIAlertView>("", text, nullptr, justalk("End"));
    errorAlertView->show();
}

void CallingViewController::setStateText(const std::string& text, bool animated) {
    view();
    // A state text stops the talk clock that shares its line; clearing it lets the clock go on.
    auto clock = callDetailView->countTalkTimeSesstimer;
    if (!text.empty() && clock) clock->pauseTimer();
    if (text.empty() && clock) {
        clock->resume();
        return;
    }
    callDetailView->countTimeLabel->setText(text.empty() ? text : (animated ? text + "..." : text));
}

bool CallingViewController::setErrorText(const std::optional<std::string>& text, bool needFreeze) {
    if (!text) {
        dismissErrorWindow();
        if (remote) {
            Zmf_VideoRenderFreeze(remote.get(), false);
            Zmf_VideoRenderEffect(remote.get(), SessGetRenderId(sessId), 0, "");
        }
        return true;
    }
    if (errorWindow && callErrorViewController) {
        if (callErrorViewController->errorButton()->titleForState(UIControlStateNormal) == *text) return false;
        showErrorWindow();
        errorWindow->tag = 0;
        callErrorViewController->setErrorText(*text);
        whenErrorWindowStatusChanged(false);
    } else {
        errorWindow = std::make_shared<UIWindow>(CGRect{0, 0, UIScreen::mainScreen()->bounds().size.width, 30});
        errorWindow->windowLevel = UIWindowLevelStatusBar;
        errorWindow->setBackgroundColor(UIColor::clearColor());
        errorWindow->tag = 0;
        callErrorViewController = std::make_shared<CallErrorViewController>(false);
        callErrorViewController->cancelAction = guarded(this, [](CallingViewController& me) {
            me.cancelButtonAction();
        });
        callErrorViewController->setErrorText(*text);
        errorWindow->setRootViewController(callErrorViewController);
        showErrorWindow();
        whenErrorWindowStatusChanged(false);
    }
    // The bar grows with a text of several lines; its window grows with it so nothing is cut off.
    {
        const CGRect f = errorWindow->frame();
        const CGFloat height = std::max<CGFloat>(30, callErrorViewController->errorButton()->frame().size.height);
        if (f.size.height != height) errorWindow->setFrame(CGRect{f.origin.x, f.origin.y, f.size.width, height});
    }
    // The peer's picture stands still while a text that says so shows.
    if (needFreeze && remote) {
        Zmf_VideoRenderEffect(remote.get(), SessGetRenderId(sessId), 1, "");
        Zmf_VideoRenderFreeze(remote.get(), true);
    }
    return true;
}

void CallingViewController::showErrorWindow() {
    // The bar shows above the call without taking the key window from it.
    auto key = UIApplication::sharedApplication().keyWindow();
    errorWindow->makeKeyAndVisible();
    if (key && key != errorWindow) key->makeKeyWindow();
}

void CallingViewController::dismissErrorWindow() {
    if (!errorWindow) return;
    callErrorViewController.reset();
    errorWindow->setHidden(true);
    errorWindow.reset();
}

void CallingViewController::cancelButtonAction() {
    if (errorWindow) errorWindow->setHidden(true);
    whenErrorWindowStatusChanged(true);
}

void CallingViewController::whenErrorWindowStatusChanged(bool outOfTheWay) {
    NSNotificationCenter::defaultCenter().post(KErrorWindowStatusChanged, nullptr, Json{{"ErrorWindowStatus", outOfTheWay}});
}

bool CallingViewController::errorWindowOpen() const { return errorWindow && !errorWindow->isHidden(); }

std::optional<std::string> CallingViewController::errorText() const {
    if (!callErrorViewController || !callErrorViewController->errorButton()) return std::nullopt;
    return callErrorViewController->errorButton()->titleForState(UIControlStateNormal);
}

CallingViewController::ErrorWindowPart CallingViewController::errorWindowPartAt(CGPoint point) const {
    if (!errorWindowOpen() || !callErrorViewController) return ErrorWindowPart::None;
    auto inside = [&](const std::shared_ptr<UIButton>& b) {
        const CGRect f = b->frame();
        return point.x >= f.origin.x && point.x < f.origin.x + f.size.width && point.y >= f.origin.y &&
               point.y < f.origin.y + f.size.height;
    };
    if (inside(callErrorViewController->cancelButton())) return ErrorWindowPart::Close;
    if (inside(callErrorViewController->errorButton())) return ErrorWindowPart::Text;
    return ErrorWindowPart::None;
}

void CallingViewController::setErrorText() {
    auto show = [this](const std::string& key, bool freeze, bool ring) {
        if (setErrorText(key, freeze) && ring) RingPlayOnce(12);
    };
    if (sessState <= 6) {
        setErrorText(std::nullopt, false);
        return;
    }
    if (GetAccNetType() == -2) {
        show(QMVideoTalkSDKLocalizedString("kStringCheckNetwork"), true, true);
        startDisconnectedTimer();
        return;
    }
    if (reconnecting) return show(QMVideoTalkSDKLocalizedString("kStringCallReconnecting"), true, true);
    if (pausedByCS) return show(QMVideoTalkSDKLocalizedString("kStringCallInterrupted"), true, true);
    if (paused) return show(QMVideoTalkSDKLocalizedString("kStringCallPaused"), false, true);
    if (audioInterrupteded) return show(QMVideoTalkSDKLocalizedString("kStringAudioDeviceOccupied"), false, false);
    const int n = sessId == kNoSession ? -3 : SessGetNetSta(sessId);
    if (n <= -3 && sessState != 9) startDisconnectedTimer();
    if (video == 3) {
        if (n > -3) setErrorText(std::nullopt, false);
        else show(QMVideoTalkSDKLocalizedString("kStringPoorConnection"), true, false);
        return;
    }
    if (videoReceiveStatus == "pasd") show(justalk("Video paused"), true, false);
    else if (videoReceiveStatus == "coff") show(QMVideoTalkSDKLocalizedString("kStringVideoCameraOff"), true, false);
    else if (videoReceiveStatus == "nrml") {
        setErrorText(std::nullopt, false);
        whenErrorWindowStatusChanged(true);
        // Over the teacher chat the narrower picture sits in the small window's place.
        if (sessState == 7 && remoteView && previewView) {
            auto open = BVChatCache::currentTextChatTargetUserID();
            if (open && !open->empty()) {
                const bool ownNarrower = previewView->frame().size.width <= remoteView->frame().size.width;
                auto narrow = ownNarrower ? previewView : remoteView;
                auto wide = ownNarrower ? remoteView : previewView;
                const CGRect place = smallWindowFrame(!getCallViewHidden());
                const CGSize size = narrow->frame().size;
                narrow->setFrame(CGRect{place.origin.x, place.origin.y, size.width, size.height});
                wide->setFrame(UIScreen::mainScreen()->bounds());
            }
        }
    } else setErrorText(std::nullopt, false);
}

void CallingViewController::startDisconnectedTimer() {
    if (disconnectedTiming) return;
    disconnectedTiming = true;
    disconnectTask_ = RunLoop::main().postAfter(30.0, guarded(this, [](CallingViewController& self) {
        self.disconnectTask_ = 0;
        self.callDisconnected();
    }));
}

void CallingViewController::stopDisconnectedTimer() {
    if (!disconnectedTiming) return;
    disconnectedTiming = false;
    if (disconnectTask_) RunLoop::main().cancel(disconnectTask_);
    disconnectTask_ = 0;
}

void CallingViewController::callDisconnected() {
    disconnectedTiming = false;
    Mtc_CallTerm(sessId, EN_MTC_CALL_TERM_STATUS_NORMAL, "");
    sessState = 8;
    resetCallStatus(8);
    termed(sessId, -3, std::nullopt);
}

void CallingViewController::netStaChanged(std::uint32_t sess, bool videoStream, bool send, int status) {
    // Statuses of the sending side are not shown.
    if (sess != sessId || send) return;
    if (!videoStream) {
        setErrorText();
        if (status >= -2) stopDisconnectedTimer();
    }
    if (sessState != 7) return;
    const bool peerVideoNormal = videoReceiveStatus == "nrml";
    const bool counts = video <= 2 ? (peerVideoNormal ? videoStream : !videoStream) : true;
    if (!counts) return;
    // The kit may report statuses beyond -3..2: they take the nearest picture.
    const int level = std::clamp(status, -3, 2) + 3;
    signalImage = "call-signal-" + std::to_string(level);
    callDetailView->statusView->setSignalImage(signalImage);
    if (status == -1 || status == -2) setErrorText(justalk("对方网络较差"), false);
    else if (status <= -3) setErrorText(justalk("对方网络异常，请等待恢复"), false);
    else setErrorText(std::nullopt, false);
}

void CallingViewController::sessionInfo(std::uint32_t sess, const std::string& info) {
    if (sess != sessId) return;
    auto peerVideo = [this](const char* status) {
        if (videoReceiveStatus == status) return false;
        videoReceiveStatus = status;
        // The peer's picture stopped: with no picture of the peer on the screen the controls
        // step aside and one's own picture is the small window.
        if (videoReceiveStatus != "nrml" && (!remoteView || remoteView->isHidden())) {
            hideCallView();
            shrinkPreview();
        }
        return true;
    };
    bool changed = false;
    if (info == "Call Pause") changed = !paused && (paused = true);
    else if (info == "Call Interrupt") changed = !pausedByCS && (pausedByCS = true);
    else if (info == "Call Resume") {
        if (!paused && !pausedByCS) return;
        paused = pausedByCS = false;
        changed = true;
    } else if (info == "Video Pause") changed = peerVideo("pasd");
    else if (info == "Video Off") changed = peerVideo("coff");
    else if (info == "Video Resume" || info == "Video On") changed = peerVideo("nrml");
    else return;
    if (changed) setErrorText();
}

void CallingViewController::videoReceiveStatusChanged(std::uint32_t sess, const std::string& status) {
    if (sess != sessId || status.empty() || status == videoReceiveStatus) return;
    videoReceiveStatus = status;
    videoStatusChanged = true;
    setErrorText();
    cameraStatusChanged();
    // The floating window over the whiteboard shows the peer's picture too; it ignores the
    // state while it is not shown.
    if (floatWindow) floatWindow->changeCameraOpenType(static_cast<std::uint64_t>(cameraOpenType));
}

void CallingViewController::audioStarteded() {
    if (sessState < 1 || sessState > 8) return;
    audioStarted = true;
    audioStarting = audioInterrupteded = speakerStarted = false;
}

void CallingViewController::audioInterrupted() {
    audioStarted = speakerStarted = false;
    if (sessState >= 3 && sessState <= 6) {
        declineAction();
        return;
    }
    if (sessState != 7) return;
    audioInterrupteded = true;
    setErrorText();
    Mtc_CallInfo(sessId, CallHasCarrierCall() ? "Call Interrupt" : "Call Pause");
}

void CallingViewController::audioResume() {
    if (audioInterrupteded) {
        audioInterrupteded = false;
        if (sessState == 7) {
            setErrorText();
            Mtc_CallInfo(sessId, "Call Resume");
        }
    }
    audioStarted = true;
    speakerStarted = false;
}

void CallingViewController::audioError() {
    if (!isCalling() || CallHasCarrierCall()) return;
    if (audioErrorTimes != 0) {
        showError(justalk("Audio device error."));
        Mtc_CallTerm(sessId, EN_MTC_CALL_TERM_STATUS_NORMAL, "");
        sessState = 9;
        resetViewState();
        QMVideoTalkLog("callTerm--code:EN_CALL_DELEGATE_FAIL_AUDIO_DEVICE--audioError");
        termed(sessId, -5, std::nullopt);
        return;
    }
    ++audioErrorTimes;
    // The first error of a screen restarts the audio device while the call goes on. Starting
    // the device can take a while, so it runs on a background queue under the screen's lock;
    // the screen is let go on the main queue again.
    auto self = this->self<CallingViewController>();
    dispatch_async(dispatch_get_global_queue(), [self]() mutable {
        self->audioStop();
        {
            std::lock_guard guard(self->lock);
            if (self->isCalling()) self->audioStart();
        }
        ++self->audioRestarts;
        dispatch_async(dispatch_get_main_queue(), [self = std::move(self)] {});
    });
}

void CallingViewController::sendVideoPause() {
    if (video == 0 || video == 1) SessVideoSetSend(sessId, "pasd");
}

void CallingViewController::sendVideoResume() {
    if (video == 0 || video == 1) SessVideoSetSend(sessId, "nrml");
}

void CallingViewController::didEnterBackground() {
    if (isTalking() && video <= 2) sendVideoPause();
}

void CallingViewController::willEnterForeground() {
    if (isTalking() && video <= 2) sendVideoResume();
    BVSpeakerConfigManager::shareInstance().resetOutputTarget();
}

void CallingViewController::startAudioRecordWithRecordID(long recordId) {
    if (!BVJusTalkConfigHandler::ShouldRecordingAudio()) return;
    auto path = QMRecordCacheHandler::CacheFilePathWithID(recordId);
    if (!path) return;
    CallRecCallStart(sessId, *path, 7);
    BVVideoTalkSDKManager::shareInstance()->writeCallRecordInfoToDB(Json(std::to_string(recordId)));
}

void CallingViewController::endAudioRecord() {
    if (!BVJusTalkConfigHandler::ShouldRecordingAudio()) return;
    // The call's session is forgotten by the time its end is reported; the kit keeps the
    // recording under the ended session.
    CallRecCallStop(sessId != kNoSession ? sessId : endCallId);
}
