#pragma once
// The action bar at the bottom of the call screen: four round 75-point controls (answer,
// decline or hang up, chat message, camera off) and an unread badge on the chat-message control.
// Which controls show follows the call state; a tap sends the control's event value to the
// call screen, which acts.
#include "platform/ui/UIButton.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/controls/QMUIButton.h"

#include <cstdint>
#include <memory>

class CallActionView;
class QMUIButton;

struct VideoCallingViewIds {
    static constexpr UIViewId<CallActionView> answer{"callAnswerControl"};
    static constexpr UIViewId<CallActionView> message{"callMessageControl"};
    static constexpr UIViewId<CallActionView> decline{"callDeclineControl"};
    static constexpr UIViewId<CallActionView> camera{"callCameraControl"};
    // Each control's button.
    static constexpr UIViewId<UIButton> answerButton{"callAnswer"};
    static constexpr UIViewId<UIButton> messageButton{"callMessageButton"};
    static constexpr UIViewId<UIButton> declineButton{"callDecline"};
    static constexpr UIViewId<UIButton> cameraButton{"callCamera"};
    // The unread count on the message control.
    static constexpr UIViewId<QMUIButton> unread{"callMessageBadge"};
};

// Event values of the controls (their buttons' tags).
enum CallingViewEvent {
    kCallingEventMessage = 1,
    kCallingEventMessageBubble = 2,
    kCallingEventAnswer = 3,
    kCallingEventDecline = 4,
    kCallingEventCamera = 5,
};

class callingViewEvent {
public:
    virtual ~callingViewEvent() = default;
    virtual void callViewEventWithType(int type) = 0;
};

class VideoCallingView : public UIView {
public:
    using UIView::UIView;
    void initSubView();
    void layoutSubviews() override;
    void setCallingViewEventDelegate(const std::shared_ptr<callingViewEvent>& d) { delegate_ = d; }
    void changeCallActionType(const std::shared_ptr<Object>& sender);
    void resetCallingViewStatus(long state);
    void setCallTalkType(std::uint64_t type);
    void setCallingViewAnswerViewHidden(bool hidden);
    void setTermAnimation();
    void setCallEnable(bool enabled);
    void startPreviewEnable(bool enabled);
    void setMessageNum(long count);

    long callState = 0;
    std::uint64_t talkType = 0;
    std::uint64_t callingActionType = 0;
    std::shared_ptr<CallActionView> IMMessageView, cameraOffView, declineView, answerView;
    std::shared_ptr<QMUIButton> messageButton;

private:
    std::weak_ptr<callingViewEvent> delegate_;
    CGFloat badgeSize_ = 20;
};
