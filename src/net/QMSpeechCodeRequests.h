#pragma once
// The requests behind the voice-code link (QMSpeechVerificationView): the phone code the account
// screens ask for, and the mapping of any code request's reply into the link's answer.
#include "platform/core/JsonFwd.h"
#include "src/foundation/controls/QMSpeechVerificationView.h"
#include "src/net/QMEndpoint.h"

namespace QMSpeechCodeRequests {

// Sends "user_mobile_code" with the link's parameters: the link's sender on the phone screens.
void sendPhoneCode(const Json& params, QMSpeechCodeAnswered answered);
// A code request's callbacks that answer the link: ok() is requested, another status gives the
// reply's message, a failed request is networkFailed.
QMSuccess<QMRawData> answerOnReply(QMSpeechCodeAnswered answered);
QMFailure answerOnFailure(QMSpeechCodeAnswered answered);

}  // namespace QMSpeechCodeRequests
