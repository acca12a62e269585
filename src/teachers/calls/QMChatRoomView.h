#pragma once
// The waiting and countdown view of a voice or video call room: the other party's round
// avatar inside a ring, a name line, a waiting line and a time line. While the call rings, the
// ring fills and the seconds count down to "对方暂时无法接听"; once connected it shows the
// running call time and warns when the callable seconds fall below a limit.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class DispatchSourceTimer;
class QMIconImageView;
class RingProgressView;
class UILabel;

struct QMChatRoomViewIds {
    static constexpr UIViewId<RingProgressView> progress{"chatRoom.progressView"};
    static constexpr UIViewId<UILabel> name{"chatRoom.headNameLabel"};
    static constexpr UIViewId<UILabel> waiting{"chatRoom.waittingLabel"};
    static constexpr UIViewId<UILabel> time{"chatRoom.restTimeLabel"};
};

class QMChatRoomViewDelegate {
public:
    virtual ~QMChatRoomViewDelegate() = default;
    // Whether endCalling is implemented; the view calls it only then.
    virtual bool respondsToEndCalling() const { return false; }
    // The callable seconds ran out.
    virtual void endCalling() {}
};

class QMChatRoomView : public UIView {
public:
    // initWithFrame:withRoomType: — stores the type and builds the content.
    static std::shared_ptr<QMChatRoomView> create(CGRect frame, int chatRoomType);
    QMChatRoomView(CGRect frame, int chatRoomType);
    ~QMChatRoomView() override;

    std::shared_ptr<DispatchSourceTimer> countDownTimer;
    std::shared_ptr<DispatchSourceTimer> callTimer;
    std::shared_ptr<RingProgressView> progressView;
    std::shared_ptr<QMIconImageView> headImageView;
    std::shared_ptr<UILabel> headNameLabel, waittingLabel, restTimeLabel;
    int chatRoomType = 0;
    long callTimeoutSeconds = 0;
    unsigned long callSeconds = 0;
    unsigned long callingSeconds = 0;
    unsigned long availabelTime = 0;
    unsigned long limitTime = 0;
    std::weak_ptr<QMChatRoomViewDelegate> delegate;
    CGSize iconSize{100, 100};
    unsigned long progressTotal = 360;

    void setupView();
    // States 3 to 5 switch to the connected layout; others are ignored.
    void changeChatRoomView(int state);
    void startCountdown(unsigned long seconds, std::function<void(bool timedOut)> completion);
    void stopCountdown();
    void startCallTimer();
    void stopCallTimer();
    static std::string hmsDateForSeconds(unsigned long seconds);
    void setIconSize(CGSize size);

    void layoutSubviews() override;

private:
    void countdownTick();
    bool connected_ = false;
    unsigned long step_ = 0;
    unsigned long stepsPerSecond_ = 0;
    unsigned long secondsCounted_ = 0;
    unsigned long countdownSeconds_ = 0;
};
