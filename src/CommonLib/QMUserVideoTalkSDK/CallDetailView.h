#pragma once
// The strip across the top of the call screen: the waiting seconds or the peer's name as
// title, the talk clock, the lesson name, the screenshot, camera-switch, lesson-card and report
// buttons, and the rest-time countdown of a paid call this side dialled. It runs the call's
// time budget and asks its delegate (the call screen) to warn about the last five minutes or
// to end the call; it never ends a call itself.
//
// Least form of its looks: plain labels and buttons in fixed places; the call screens' own
// issue completes the layout, the status view's looks and the card button's shake.
#include "platform/ui/UIView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcSessTimer.h"

#include <cstdint>
#include <memory>
#include <string>

class UILabel;
class UIButton;
class CallDetailView;

// Tags of the panel's buttons, also the event values they send.
enum CallDetailEvent { kDetailEventReport = 1, kDetailEventSwitchCamera = 2, kDetailEventCard = 3 };

class CallDetailViewDelegate {
public:
    virtual ~CallDetailViewDelegate() = default;
    virtual void detailViewEventWithType(int type) = 0;
    // 1: the time is used up, the lesson is over or nobody answered; 2: five minutes are left.
    virtual void showEndTalkWayWithType(int way) = 0;
    virtual void timeStringUpdate(const std::string&) {}
    virtual bool respondsToTimeStringUpdate() const { return false; }
    virtual void callDetailViewDidClickScreenshotButton(CallDetailView&) {}
};

class CallDetailView : public UIView, public MtcSessTimerDelegate {
public:
    CallDetailView();
    void initSubView();
    void layoutSubviews() override;
    void setDetailActionTypeDelegate(const std::shared_ptr<CallDetailViewDelegate>& d) { delegate_ = d; }

    void setCallTalkType(std::uint64_t type);
    void setCallTalkStatus(int state);
    void setChatType(std::uint64_t type) { chatType = type; }
    void setCourseName(const std::string& name) { courseName = name; }
    void setDisplayName(const std::string& name) { displayName = name; }
    void setIsfreeChat(bool free) { isfreeChat = free; }
    void setAllTalkSeconds(std::int64_t s) { allTalkSeconds = s; }
    void setAllPackageAvaibleTime(std::int64_t s) { allPackageAvaibleTime = s; }
    void setStudentAllTalkSeconds(std::int64_t s) { studentAllTalkSeconds = s; }
    void setMicroCourseButtonHidden(bool hidden);
    void resetMicroCourseButtonFrameWithHidden(bool hidden);
    void resetTitleLabelWithHidden(bool hidden);
    void setScreenshotButtonUserInteractionEnabled(bool enabled);
    void recvDoodleOperateMessage();
    void willEnterDoodleMode();
    void callendState(bool hideSwitch);
    // The talk time to report: the talk clock's reading, kept after the clock goes.
    std::int64_t talkSeconds();

    // MtcSessTimerDelegate
    void callEnded() override;
    void mtcSessTimeCourseEnd(MtcSessTimer& timer) override;
    bool respondsToCourseEnd() const override { return true; }
    void callTimeOutEnd() override;
    bool respondsToCallTimeOutEnd() const override { return true; }

    std::uint64_t talkType = 0;
    std::uint64_t chatType = 0;
    int actionType = 0;
    std::string displayName, courseName;
    std::int64_t allTalkSeconds = 0, studentAllTalkSeconds = 0, allPackageAvaibleTime = 0, talkSecondsValue = 0;
    bool isfreeChat = false;
    std::shared_ptr<MtcSessTimer> countTalkTimeSesstimer, titleSesstimer;
    std::shared_ptr<UILabel> titlelabel, restTimelabel, courseNameLabel, countTimeLabel;
    std::shared_ptr<UIView> statusView, messageRedPoint;
    std::shared_ptr<UIButton> reportButton, switchCameraButton, microCourseButton, screenshotButton;
    // The signal picture of the status view ("call-signal-0" .. "call-signal-5"), empty for none.
    std::string signalImage;

private:
    void didActionWithType(const std::shared_ptr<UIButton>& sender);
    void touchScreenshotButton();
    void startTitleSesstimer();
    void startTalkTimeSessTimer();
    void talking(std::int64_t elapsed);
    void courseTalking(std::int64_t left);
    void stopTimers();
    std::shared_ptr<CallDetailViewDelegate> delegate() const { return delegate_.lock(); }
    std::weak_ptr<CallDetailViewDelegate> delegate_;
    bool titleCollapsed_ = false;
};
