#pragma once
// The send-code button of the wallet's account screens (binding a new account, proving the old
// one): after a code was sent it counts down 60 s, titled with the seconds left, and the
// voice-code link waits until the count is over; while the link counts down a call of its own,
// the button waits for it.
#include "platform/core/NSTimer.h"

#include <functional>
#include <memory>
#include <string>

class QMSpeechVerificationView;
class UIButton;

namespace QMAuthCodeCountdown {

// A repeating 1-second timer that runs `tick`, paused until a code is sent.
std::shared_ptr<NSTimer> makePausedTimer(std::function<void()> tick);
// A code was sent: 60 seconds, the first tick at once, the voice link unavailable.
void start(long& countdown, NSTimer* timer, QMSpeechVerificationView& voiceLink);
// One tick: at 0 the button is ready again ("get_auth_code") and the timer pauses; else the
// button shows the seconds left and the count goes down. The voice link is available again
// once the count is over.
void tick(long& countdown, UIButton& button, NSTimer* timer, QMSpeechVerificationView& voiceLink);
// The voice link's seconds left: at 0 the button is ready again and the timer pauses.
void voiceRemainTime(long seconds, UIButton& button, NSTimer* timer);
// Makes the voice link ask for the wallet's authorisation code (codeType 1) through the wallet
// service's "voiceTeacher_sendCode".
void sendWalletCodeThroughWalletService(QMSpeechVerificationView& voiceLink);
// Titles the button without animating the change.
void setTitle(UIButton& button, const std::string& title);

}  // namespace QMAuthCodeCountdown
