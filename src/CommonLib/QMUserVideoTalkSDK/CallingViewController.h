#pragma once
// The call screen of the call library and the single owner of the current call: the call
// state machine over the kit's call notices, dialling, taking, answering and declining calls,
// every ending with its text, tone and closing delay, the 30 s guard against a dead
// connection, the report of the call's end to the facade, and putting itself in and out of the
// application's window.
//
// Least form of the views: the panel's title, the state text and the error line are plain
// labels, and the audio device, render views and cameras are the kit's; the call screen's
// full looks are completed by the call screens' own issue.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UIViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class UILabel;
class UIAlertView;
class QMLogTool;
class BVUserTalkTransferModel;

inline constexpr std::uint32_t kNoSession = 0xFFFFFFFFu;
inline constexpr const char* kTextChatPopTeacherInfoNotification = "kTextChatPopTeacherInfoNotification";
inline constexpr const char* KErrorWindowStatusChanged = "KErrorWindowStatusChanged";

class CallingViewController : public UIViewController {
public:
    CallingViewController();
    ~CallingViewController() override;
    void initialise();
    void viewDidLoad() override;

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
    void call(const std::string& number, const std::string& displayName, const std::string& peerDisplayName, bool isVideo);
    void incoming(std::uint32_t sess, bool animated);
    void outgoing(std::uint32_t sess);
    void alerted(std::uint32_t sess, int alertType);
    void connecting(std::uint32_t sess);
    void talking(std::uint32_t sess);
    void termed(std::uint32_t sess, int statCode, const std::optional<std::string>& reason);
    void logouted(int statusCode);
    void callIncomingAnswer(std::uint32_t sess);
    void callIncomingDecline(std::uint32_t sess);
    void answer(std::uint32_t sess);
    void decline(std::uint32_t sess);
    void netStaChanged(std::uint32_t sess, bool video, bool send, int status);
    void sessionInfo(std::uint32_t sess, const std::string& info);
    void didBecomeActive() {}
    bool isCalling() const { return sessState >= 1 && sessState <= 7; }
    bool isTalking() const { return sessState == 6 || sessState == 7; }
    bool needToCall() const { return sessState == 3; }
    std::uint32_t getCallId() const { return sessId; }
    void callingUserInfoWithModel(const std::shared_ptr<BVUserTalkTransferModel>& model);
    void setTalkUserType(unsigned long type);
    void termTalking();
    void callEnded();
    void dismiss();
    void sendTermMessageToUiWithTermType(unsigned long type);
    void updateUserTalkTime(long seconds);
    void showEndTalkWayWithType(int type);
    void startAudioRecordWithRecordID(long recordId);
    void endAudioRecord();

    // ---- actions (the buttons of the call screen) ----
    void answerWithVideo(int video);
    void answerAction() { answerWithVideo(video); }
    void declineAction();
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
    void cancelErrorLine();   // the user hid the line
    std::optional<std::string> errorText() const { return errorText_; }
    bool errorLineVisible() const { return errorText_ && !errorHidden_; }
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

    // Seconds the current (or last) call has talked.
    long talkSeconds() const;
    bool isShown() const;
    std::shared_ptr<UIAlertView> errorAlertView, answerAlertView, minutesAlterView;

    std::mutex lock;   // held while the audio device starts or stops

    static std::shared_ptr<CallingViewController>& keepAlive();

private:
    void observeMedia();
    void show(bool animated, std::function<void()> completion);
    void resetCallFlags();
    void logEvent(long code, const std::string& action, long series, const Json& info);
    void fillPeerFromSession(std::uint32_t sess);
    void endingTone(const char* name);
    int audioStart();
    void audioStop();
    void scheduleDismiss(double delay);
    std::shared_ptr<UILabel> title_, state_, error_;
    std::optional<std::string> errorText_;
    bool errorHidden_ = false;
    std::uint64_t dismissTask_ = 0, disconnectTask_ = 0;
    double talkingSince_ = -1;
    long talkedSeconds_ = 0;
    bool observing_ = false;
};
