#pragma once
// The strip across the top of the call screen: the waiting seconds or the peer's name as
// title, the talk clock, the lesson name, the screenshot, camera-switch, lesson-card and report
// buttons, and the rest-time countdown of a paid call this side dialled. It runs the call's
// time budget and asks its delegate (the call screen) to warn about the last five minutes or
// to end the call; it never ends a call itself.
// Whiteboard activity from the peer shows as a red point on the card button, which shakes once.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcSessTimer.h"

#include <cstdint>
#include <memory>
#include <string>

class UILabel;
class UIButton;
class UIProgressView;
class UIWindow;
class CallStatusView;
class HintTextViewController;
class CallDetailView;

struct CallDetailViewIds {
    static constexpr UIViewId<UIButton> reportButton{"callReport"};
    static constexpr UIViewId<UIButton> switchCameraButton{"callSwitchCamera"};
    static constexpr UIViewId<UIButton> screenshotButton{"callScreenshot"};
    static constexpr UIViewId<UIButton> cardsButton{"callCards"};
    static constexpr UIViewId<UILabel> title{"callPanelTitle"};
    static constexpr UIViewId<UILabel> restTime{"callRestTime"};
    static constexpr UIViewId<CallStatusView> status{"callStatusLine"};
    // The cards' download progress and their unread dot, on the cards button.
    static constexpr UIViewId<UIProgressView> cardsProgress{"callCardsProgress"};
    static constexpr UIViewId<UIView> cardsDot{"callCardRedPoint"};
};

// Tags of the panel's buttons, also the event values they send.
enum CallDetailEvent { kDetailEventReport = 1, kDetailEventSwitchCamera = 2, kDetailEventCard = 3 };

class detailViewEvent {
public:
    virtual ~detailViewEvent() = default;
    virtual void detailViewEventWithType(int type) = 0;
    // 1: the time is used up, the lesson is over or nobody answered; 2: five minutes are left.
    virtual void showEndTalkWayWithType(int way) = 0;
    virtual void timeStringUpdate(const std::string&) {}
    virtual bool respondsToTimeStringUpdate() const { return false; }
    virtual void callDetailViewDidClickScreenshotButton(CallDetailView&) {}
    // Declared for adopters; the panel never sends it.
    virtual void callDetailViewTimeEnd(CallDetailView&) {}
};

class CallDetailView : public UIView, public MtcSessTimerDelegate {
public:
    CallDetailView();
    void initSubView();
    void layoutSubviews() override;
    void setDetailActionTypeDelegate(const std::shared_ptr<detailViewEvent>& d) { delegate_ = d; }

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
    // The talk time to report: the seconds the talk clock has run (for a lesson, its start less
    // the time left), kept after the clock goes.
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
    std::shared_ptr<UILabel> titlelabel, restTimelabel, courseNameLabel;
    // The status view's time label (the talk clock's display).
    std::shared_ptr<UILabel> countTimeLabel;
    std::shared_ptr<CallStatusView> statusView;
    std::shared_ptr<UIView> messageRedPoint;
    std::shared_ptr<UIButton> reportButton, switchCameraButton, microCourseButton, screenshotButton;
    std::shared_ptr<UIProgressView> microCourseProressView;
    std::shared_ptr<UIWindow> hintWindow;
    std::shared_ptr<HintTextViewController> hintViewController;
    void beginShowWindowWithHintText(const std::string& text);
    void dismissHintWindow();
    void showRedPointInCourse();
    void startCourseIconAnimation();
    // The card button shakes once at a time across the process.
    static bool courseIconShaking();
    static void resetForTests();
    bool pointInside(CGPoint point, UIEvent* event) const override;

private:
    void didActionWithType(const std::shared_ptr<UIButton>& sender);
    void touchScreenshotButton();
    void startTitleSesstimer();
    void startTalkTimeSessTimer();
    void talking(std::int64_t elapsed);
    void courseTalking(std::int64_t left);
    void stopTimers();
    std::shared_ptr<detailViewEvent> delegate() const { return delegate_.lock(); }
    std::weak_ptr<detailViewEvent> delegate_;
    void placeTitle();
    bool titleCollapsed_ = false;
    std::int64_t lessonStart_ = 0;
    bool lessonCountdown_ = false;
    // The title's horizontal place: 0 the first (75 in), 1 with the card hidden, 2 with it shown.
    int titlePlace_ = 0;
    // The card button's distance left of the camera-switch button (0 when placed at the edge).
    CGFloat cardGap_ = 15;
    bool cardAtEdge_ = false;
};
