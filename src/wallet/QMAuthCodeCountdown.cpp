#include "src/wallet/QMAuthCodeCountdown.h"

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/controls/QMSpeechVerificationView.h"
#include "src/net/QMSpeechCodeRequests.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/api/QMWalletEndpoints.h"

namespace QMAuthCodeCountdown {

std::shared_ptr<NSTimer> makePausedTimer(std::function<void()> tick) {
    auto timer = NSTimer::scheduledTimer(1.0, true, [tick = std::move(tick)](NSTimer&) { tick(); });
    timer->setFireDate(NSTimer::distantFuture());
    return timer;
}

void sendWalletCodeThroughWalletService(QMSpeechVerificationView& voiceLink) {
    voiceLink.codeType = 1;
    voiceLink.sendCode = [](const Json& params, QMSpeechCodeAnswered answered) {
        QMWalletEndpoints::SendCodeParams code{stringValue(jsonAt(params, "with_account"))};
        if (const Json& type = jsonAt(params, "c_type"); !isNull(type)) code.codeType = stringValue(type);
        std::make_shared<QMMyWalletService>()->sendAuthCodeWithParams(code, QMSpeechCodeRequests::answerOnReply(answered),
                                                                      QMSpeechCodeRequests::answerOnFailure(answered));
    };
}

void start(long& countdown, NSTimer* timer, QMSpeechVerificationView& voiceLink) {
    countdown = 60;
    if (timer) timer->setFireDate(Clock::now());
    voiceLink.setAvailable(false);
}

void setTitle(UIButton& button, const std::string& title) {
    UIView::setAnimationsEnabled(false);
    button.setTitle(title);
    UIView::setAnimationsEnabled(true);
}

void tick(long& countdown, UIButton& button, NSTimer* timer, QMSpeechVerificationView& voiceLink) {
    if (countdown <= 0) {
        button.setEnabled(true);
        setTitle(button, QMLocalization::stringForKey("get_auth_code"));
        if (timer) timer->setFireDate(NSTimer::distantFuture());
    } else {
        button.setEnabled(false);
        setTitle(button, format("%ld%@", countdown, QMLocalization::stringForKey("resend_countdown")));
        --countdown;
    }
    if (countdown <= 0) voiceLink.setAvailable(true);
}

void voiceRemainTime(long seconds, UIButton& button, NSTimer* timer) {
    if (seconds > 0) return;
    button.setEnabled(true);
    setTitle(button, QMLocalization::stringForKey("get_auth_code"));
    if (timer) timer->setFireDate(NSTimer::distantFuture());
}

}  // namespace QMAuthCodeCountdown
