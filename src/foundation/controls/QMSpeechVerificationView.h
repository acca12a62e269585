#pragma once
// The one-line voice-code link under a verification-code field: "收不到验证码？试试" and the
// link "语音验证码". A tap asks, after a confirmation, for the code by an automated phone call;
// once asked, the link gives way to a 60-second countdown "(%ld)重新获取" and comes back when
// it runs out. The view knows nothing of its screen: the delegate gives the request
// parameters and hears progress, errors and the seconds left.
//
// The request itself is the owner's: `sendCode` sends the checked parameters (with "c_type"
// "1") and answers once. codeType 0 (default): a phone verification code, which the account
// screens send as "user_mobile_code" (QMSpeechCodeRequests::sendPhoneCode); codeType 1: the
// wallet's authorisation code, which the wallet screens send through their wallet service.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class NSTimer;
class QMStyleSheet;
class UILabel;

class QMSpeechVerificationViewDelegate {
public:
    virtual ~QMSpeechVerificationViewDelegate() = default;
    // The seconds left after every tick of the countdown.
    virtual void sVerRemainTime(long seconds) = 0;
    // A request is about to go; the owner shows a busy indicator.
    virtual void sVerStartProgress() = 0;
    // The request ended or the input was refused. Nothing: the call was requested. A text: a
    // message for the owner to show.
    virtual void sVerStopProgress(const std::optional<std::string>& message) = 0;
    // A new parameter dictionary for the request (a JSON object), or nothing.
    virtual std::optional<Json> sVerParamas() = 0;
};

// How asking for the code ended: `requested` when the server took it; otherwise the server's
// message, if it gave one, or `networkFailed` when no answer came.
struct QMSpeechCodeAnswer {
    bool requested = false;
    bool networkFailed = false;
    std::optional<std::string> message{};
};
using QMSpeechCodeAnswered = std::function<void(const QMSpeechCodeAnswer& answer)>;

struct QMSpeechVerificationIds {
    // The "voice code" link.
    static constexpr UIViewId<UILabel> link{"speechVerification.titleLabel"};
    // "Can't get the code? Try" before the link.
    static constexpr UIViewId<UILabel> prompt{"speechVerification.promptLabel"};
    // The seconds left while a code is on its way.
    static constexpr UIViewId<UILabel> countdown{"speechVerification.timeOutLabel"};
};

class QMSpeechVerificationView : public UIView {
public:
    QMSpeechVerificationView();
    ~QMSpeechVerificationView() override;

    std::weak_ptr<QMSpeechVerificationViewDelegate> delegate;
    long codeType = 0;
    // Sends the code request; without it a confirmed tap starts the owner's progress and sends nothing.
    std::function<void(const Json& params, QMSpeechCodeAnswered answered)> sendCode;

    // The link takes taps exactly when `available`; then reSet(available).
    void setAvailable(bool available);
    // Shows the link (color_1 when YES, color_7 when NO), hides the countdown, 60 s again and
    // the timer paused: a running countdown stops.
    void reSet(bool available);
    void didTapTitleLabel();
    void waitingCode();
    void updateTimeOut();
    void startProgress();
    void stopProgress(const std::optional<std::string>& message);
    // Stops the timer for good; owners call it when they go.
    void clear();

    void layoutSubviews() override;

    std::shared_ptr<UILabel> promptLabel;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> timeOutLabel;
    long timeOut = 60;
    bool isCounting() const;

private:
    void confirmed(const Json& params);
    std::shared_ptr<QMStyleSheet> css_;
    std::shared_ptr<NSTimer> timer_;
};
