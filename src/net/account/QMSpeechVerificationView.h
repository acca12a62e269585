#pragma once
// The one-line voice-code link under a verification-code field: "收不到验证码？试试" and the
// link "语音验证码". A tap asks, after a confirmation, for the code by an automated phone call;
// once asked, the link gives way to a 60-second countdown "(%ld)重新获取" and comes back when
// it runs out. The view knows nothing of its screen: the delegate gives the request
// parameters and hears progress, errors and the seconds left.
//
// codeType 0 (default): a phone verification code, "user_mobile_code" with "c_type" "1".
// codeType 1: the wallet's authorisation code, through `sendWalletCode`, which the wallet screens
// set to their wallet service's request (the wallet sits above the account screens).
#include "platform/core/JsonFwd.h"
#include "platform/ui/UIView.h"
#include "src/net/QMEndpoint.h"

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

class QMSpeechVerificationView : public UIView {
public:
    QMSpeechVerificationView();
    ~QMSpeechVerificationView() override;

    std::weak_ptr<QMSpeechVerificationViewDelegate> delegate;
    long codeType = 0;
    // Sends the wallet's authorisation-code request of codeType 1.
    std::function<void(const Json& params, QMSuccess<QMRawData> success, QMFailure failure)> sendWalletCode;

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
