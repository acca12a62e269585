#pragma once
// The call screen of the call library and the single owner of the current call: the call
// state machine over the kit's call notices, dialling, taking, answering and declining calls,
// every ending with its text, tone and closing delay, the 30 s guard against a dead
// connection, the report of the call's end to the facade, and putting itself in and out of the
// application's window.
//
// Its views: the in-call panel across the top, the caller card, the lesson panel, the action
// bar at the bottom, the chat message bar, shadow masks, the error bar in a window of its own,
// the floating window that keeps the call on screen over the whiteboard, the statistics panel
// and the first-use guide of a lesson call.
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallDelegate.h"
#include "platform/core/JsonFwd.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIViewId.h"
#include "src/CommonLib/api/BVVideoTalkSDKDelegate.h"
#include "src/CommonLib/api/CallScreenGuideHooks.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallDetailView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallMessageView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/FloatWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MicroCourseView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcDoodleManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/StatisticsView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/VideoCallingView.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct NSNotification;
class UILabel;
class UIAlertView;
class UIWindow;
class UIButton;
class ZmfView;
class UIPanGestureRecognizer;
class UITapGestureRecognizer;
class CallErrorViewController;
class MessageModel;
class QMLogTool;
class BVUserTalkTransferModel;
class WaitingView;
class GuideWindow;
class UIImageView;
class UIImage;
class GradientView;

struct CallingIds {
    static constexpr UIViewId<CallDetailView> panel{"calling.callDetailView"};
    static constexpr UIViewId<WaitingView> waiting{"calling.waitingView"};
    static constexpr UIViewId<MicroCourseView> lesson{"calling.microCourseView"};
    static constexpr UIViewId<VideoCallingView> controls{"calling.callingView"};
    static constexpr UIViewId<CallMessageView> message{"callMessage"};
    // The area over the status line that opens the call's figures.
    static constexpr UIViewId<UIButton> statisticsArea{"callStatisticsArea"};
    static constexpr UIViewId<UIImageView> topShadow{"calling.maskImageViewTop"};
    static constexpr UIViewId<UIImageView> shot{"callScreenshotShot"};
    // The peer's picture and my own.
    static constexpr UIViewId<UIView> remote{"remoteVideo"};
    static constexpr UIViewId<UIView> preview{"previewVideo"};
};

inline constexpr std::uint32_t kNoSession = 0xFFFFFFFFu;

class CallingViewController : public UIViewController,
                              public MtcCallDelegate,
                              public detailViewEvent,
                              public callingViewEvent,
                              public FloatWindowDelegate,
                              public StatisticsViewDelegate,
                              public MtcDoodleDelegate,
                              public needChangeContranst,
                              public microCourseDidChangeFrameDelegate {
public:
    CallingViewController();
    ~CallingViewController() override;
    void initialise();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- the call's fields ----
    std::string displayName, peerDisPlayName, peerHeadPicUrl;
    std::string videoReceiveStatus = "nrml";
    bool isVideo = false;
    bool isFrontCamera = true;
    int audioRoute = -1;
    int termedRingTimes = 0;
    std::string termedRingPath;
    std::uint32_t endCallId = kNoSession;
    bool weike = false;
    bool disconnectedTiming = false;
    bool reconnecting = false, paused = false, pausedByCS = false;
    bool rtpConnected = false;
    bool audioStarted = false, audioInterrupteded = false;
    int audioErrorTimes = 0;
    // Audio restarts after an error that have finished on their background queue.
    std::atomic<int> audioRestarts{0};
    bool isSelfPressedCloseButton = false;
    std::uint32_t sessId = kNoSession;
    int video = 0;          // 0 front camera, 1 back, 2 own camera off, 3 voice only
    int sessState = 0;      // 0 none .. 9 ending
    long orientation = 1;
    std::string phone;      // the peer's kit account ID
    unsigned long talkType = 0;   // 1 dialled here, 2 received
    long isfreeChat = 0;
    std::shared_ptr<QMLogTool> logTool;
    std::shared_ptr<UIViewController> mainViewController;
    std::shared_ptr<BVUserTalkTransferModel> transferModel;

    // ---- driven by the glue, the facade and the incoming notifier ----
    void call(const std::string& number, const std::string& displayName, const std::string& peerDisplayName, bool isVideo) override;
    void incoming(std::uint32_t sess, bool animated) override;
    void outgoing(std::uint32_t sess) override;
    void alerted(std::uint32_t sess, int alertType) override;
    void connecting(std::uint32_t sess) override;
    void talking(std::uint32_t sess) override;
    void termed(std::uint32_t sess, int statCode, const std::optional<std::string>& reason) override;
    void logouted(int statusCode) override;
    void callIncomingAnswer(std::uint32_t sess) override;
    void callIncomingDecline(std::uint32_t sess) override;
    void answer(std::uint32_t sess);
    void decline(std::uint32_t sess);
    void netStaChanged(std::uint32_t sess, bool video, bool send, int status) override;
    void sessionInfo(std::uint32_t sess, const std::string& info) override;
    void didBecomeActive() override {}
    // Nothing in the library sends it.
    void connectionChanged() override;
    // A dial starts on the speaker route.
    void resetViewStatus() { audioRoute = 2; }
    bool isCalling() const override { return sessState >= 1 && sessState <= 7; }
    bool isTalking() const override { return sessState == 6 || sessState == 7; }
    bool needToCall() const { return sessState == 3; }
    std::uint32_t getCallId() const override { return sessId; }
    // The session too; nothing asks for it.
    std::uint32_t currentJId() const { return sessId; }
    // The calling thread's stack as pretty-printed JSON, for the termination log records.
    static std::string getThreadStackInfo();
    void callingUserInfoWithModel(const std::shared_ptr<BVUserTalkTransferModel>& model) override;
    void setTalkUserType(unsigned long type) override;
    void termTalking() override;
    void callEnded();
    void dismiss() override;
    void sendTermMessageToUiWithTermType(unsigned long type) override;
    void updateUserTalkTime(long seconds) override;
    // ---- the in-call panel (detailViewEvent) ----
    void showEndTalkWayWithType(int type) override;
    void detailViewEventWithType(int type) override;
    void timeStringUpdate(const std::string& text) override;
    bool respondsToTimeStringUpdate() const override { return true; }
    std::shared_ptr<CallDetailView> callDetailView;
    void callDetailViewDidClickScreenshotButton(CallDetailView&) override { screenShot(); }

    // ---- layout (the sub-views and their resets by call state) ----
    void initUISubView();
    std::shared_ptr<VideoCallingView> callingView;
    std::shared_ptr<UIView> coverView;
    std::shared_ptr<UIButton> statusView;
    std::shared_ptr<UIImageView> maskImageViewTop, maskImageViewBottom;
    std::shared_ptr<FloatWindow> floatWindow;
    std::shared_ptr<GuideWindow> guideWindow;
    std::shared_ptr<UIView> guideView;
    std::shared_ptr<StatisticsView> statisticsView;
    std::uint32_t statisticsSessId = 0;
    void setMaskImageViewHidden(bool hidden);
    void changeContransit() override;
    void microCoursedidChangeFrame(const std::string& course, int state, bool inMicroCourse) override;
    void resetCardDownloadProgress(double progress);
    void resetdownloadCardSuccess(bool success, const std::vector<std::string>& paths, const std::optional<std::string>& error);
    void resetMicroCourseCardProgressStatus(bool done);
    // The downloader's word that the card pack is (or is not) ready, as the other two.
    void resetDownLoadCardProgressStatus(bool done) override { resetMicroCourseCardProgressStatus(done); }
    void setCardDownloadProgress(double progress) override { resetCardDownloadProgress(progress); }
    void downloadCardSuccess(bool success, const std::vector<std::string>& paths, const std::optional<std::string>& error) override {
        resetdownloadCardSuccess(success, paths, error);
    }
    void resetCallStatus(int state);
    void resetViewState();
    void setStateAnswering(bool answering);
    void setStateConnecting(bool hasVideo);
    void setStateIncoming(bool video);
    void setStateCalling(bool video);
    void setStateTalking(bool video);
    void setStateNone(bool video);
    void setEnabled(bool enabled);
    // Leaves the call for the floating window (the whiteboard opens in a window of its own).
    void shrink();
    void floatWindowClick() override;
    // The peer drew on the whiteboard.
    void recvDoodleOperate() override;
    // The first-use guide of the lesson card button.
    void createOpenFlashContextView();
    void showDone();
    // The first-use guide of the lesson card button, given by the guides: whether it was shown on
    // this device, remembering that it was, and its overlay (which calls done when finished).
    using GuideHooks = CallScreenGuideHooks;
    static GuideHooks& guideHooks() { return CallScreenGuideHooks::shared(); }
    void statistics();
    void showStatisticsView();
    void statisticsViewEndShow(StatisticsView&) override;
    std::shared_ptr<UIWindow> getRootWindow() const;
    void resetStatusBarOrientation();
    // Screenshots of the call ("Documents/screenShots/image<n>.png").
    void screenShot();
    std::shared_ptr<UIImage> screenView() const;
    std::string getPath() const;
    unsigned long screenshotCount = 0;
    std::shared_ptr<UIImageView> screenshotView;
    void startAudioRecordWithRecordID(long recordId) override;
    void endAudioRecord();

    // ---- actions (the buttons of the call screen) ----
    void answerWithVideo(int video);
    // The action bar's buttons: 1 message, 2 message bubble, 3 answer, 4 decline or hang up, 5 camera.
    void callViewEventWithType(int type) override;
    void answerAction();
    void declineAction();
    void finalDeclineAction();
    void endWithNoTalkTime();
    void endWithWarnAlterView();
    void callEndLogout();
    void ringPlayDidFinish(const NSNotification& note);
    void declineWithText(const std::optional<std::string>& text);
    void reportAction();
    // Opens the teacher text chat over the call (the host shows it), the keyboard open or not.
    void iMMessageActionNeedOpenKeyboard(bool openKeyboard);
    void term();
    void showError(const std::string& text);

    // ---- error line, state text, disconnect guard ----
    void setErrorText();
    // Shows (or clears, for nothing) the error line; false when the text is already shown.
    bool setErrorText(const std::optional<std::string>& text, bool needFreeze);
    // The error bar's window and controller: both exist while a text shows or the user hid it.
    std::shared_ptr<UIWindow> errorWindow;
    std::shared_ptr<CallErrorViewController> callErrorViewController;
    void dismissErrorWindow();
    void cancelButtonAction();   // the bar's close button: hides the bar
    void whenErrorWindowStatusChanged(bool outOfTheWay);
    bool errorWindowOpen() const;
    enum class ErrorWindowPart { None, Text, Close };
    ErrorWindowPart errorWindowPartAt(CGPoint point) const;
    std::optional<std::string> errorText() const;
    bool errorLineVisible() const { return errorWindowOpen(); }
    void setStateText(const std::string& text, bool animated);
    std::string stateText() const;
    std::string titleText() const;
    void startDisconnectedTimer();
    void stopDisconnectedTimer();
    void callDisconnected();

    // ---- media ----
    void audioStarteded();
    void audioInterrupted();
    void audioResume();
    void audioError();
    void didEnterBackground();
    void willEnterForeground();
    void videoReceiveStatusChanged(std::uint32_t sess, const std::string& status);
    void sendVideoPause();
    void sendVideoResume();
    // The signal icon of the status view ("call-signal-0" .. "call-signal-5"); empty before talking.
    std::string signalImage;

    // ---- the two pictures and the cameras ----
    // Containers and kit render views of the peer's picture and of one's own; created on first
    // use. The small window is 95 × 140 at x = W − 110, y = 130 in a lesson call, else 100.
    std::shared_ptr<UIView> remoteView, previewView;
    std::shared_ptr<ZmfView> remote, preview;
    // A transparent view over the screen holding the controls (the panel and the action bar).
    std::shared_ptr<UIView> callView;
    // The camera control's picture ("call_camera_off_normal.png" while one's own camera is on).
    std::string cameraButtonImage = "call_camera_off_normal.png";
    bool remoteExist = false, bothCameraOff = false, videoStatusChanged = false;
    unsigned cameraOpenType = 0;   // 0 both cameras on, 1 both off, 2 only the peer's, 3 only one's own
    std::shared_ptr<UIPanGestureRecognizer> moveVideoViewPanGR;
    std::shared_ptr<UITapGestureRecognizer> switchVideoViewTapGR;
    bool audioStarting = false, speakerStarted = false, speakerStarting = false;

    void showVideoCameraType();
    void cameraStatusChanged();
    void showBothVideoView();
    void showPreviewFullScreen();
    void showRemoteFullScreen();
    void localCameraOff(bool off, bool animation);
    void cameraOn(bool front);
    void cameraOff();
    void makeVideo(int value);
    void videoCaptureStart();
    void sendVideoResumeForCameraOn();
    void sendVideoPauseForCameraOff();
    void voiceOnly();
    void startPreview() override;
    void startVideo(std::uint32_t sess) override;
    void stopVideo(std::uint32_t sess) override;
    void shrinkPreview();
    void movePreview(const std::shared_ptr<UIPanGestureRecognizer>& pan);
    void switchVideoView();
    // A tap on the screen at a point of the root view.
    void showCallView(CGPoint point);
    void switchedToVoiceCall();
    void videoRenderStarted(unsigned long long window);
    void cameraSwitchAction();
    void cameraOffAction();
    void startDoodlAction();
    // The call controls' visibility.
    void hideCallView();
    void showCallViewFrame(bool show);
    void resetCallHidden(bool hidden);
    bool getCallViewHidden() const { return callHidden_; }
    bool ownCameraOff() const;
    CGRect smallWindowFrame(bool controlsShown) const;

    // ---- the peer as a teacher-chat conversation, chat messages over the call, background ----
    // Whether a teacher text chat is open on screen.
    static bool textChatOpen();
    void savePeerMessage();
    // Fills the peer from a kit session when it is not known yet.
    void setExtraModelWithSessId(std::uint32_t sess);
    long getNoReadCountWithJustalkID(const std::string& justalkId) const;
    void recvIMMessageEventNotification(const std::shared_ptr<MessageModel>& message);
    void intoVideo();
    void setDefaultBackgroundView();
    // The end of a lesson call: no more lesson mode, nothing presented over the call.
    void removeSpecialViewController();
    void skinColorChanged();
    // The unread count on the calling view and the latest chat message over the call.
    long messageNum = 0;
    std::shared_ptr<CallMessageView> callMessageView;
    std::shared_ptr<GradientView> gradientView;

    // ---- audio route ----
    // The old audio-session route-change listener's handler (reason 1 new device, 2 device gone).
    void audioRouteChange(unsigned reason, const std::string& oldRouteFirstOutput);
    void outputDeviceChanged();
    // The image of the message button of the controls ("call-voicespeaker" once set).
    std::string messageButtonImage;
    static int bluetoothRoutes();
    static int externalRoutes();
    static void resetRouteCountersForTests();

    // Seconds the current (or last) call has talked.
    long talkSeconds() const;
    bool isShown() const;
    std::shared_ptr<UIAlertView> errorAlertView, answerAlertView, minutesAlterView;

    std::mutex lock;   // held while the audio device starts or stops

    static std::shared_ptr<CallingViewController>& keepAlive();

private:
    // The caller card, the lesson strip and the background, identified as "calling.waitingView",
    // "calling.microCourseView" and "callBackground".
    std::shared_ptr<WaitingView> waitingView;
    std::shared_ptr<MicroCourseView> microCourseView;
    std::shared_ptr<UIImageView> callBackgroundView;

    void observeMedia();
    void show(bool animated, std::function<void()> completion);
    void resetCallFlags();
    void logEvent(long code, const std::string& action, long series, const Json& info);
    void endingTone(const char* name);
public:
    int audioStart();
    void audioStop();

private:
    static void routeListener(void* screen, unsigned int id, unsigned int size, const void* data);
    void showErrorWindow();
    void ensureRemote();
    void ensurePreview();
    void moveRecognisers(const std::shared_ptr<UIView>& to);
    bool callHidden_ = false;
    CGFloat actionBarTop() const;
    void scheduleDismiss(double delay);
    void placeMessageBar(bool controlsHidden);
    CGFloat lessonLabelHeight() const;
    bool waitingLarge_ = false;
    std::shared_ptr<UITapGestureRecognizer> screenTap_;
    std::shared_ptr<Object> avatarLoad_;
    std::uint64_t dismissTask_ = 0, disconnectTask_ = 0;
    double talkingSince_ = -1;
    long talkedSeconds_ = 0;
    bool observing_ = false;
};
