#include "src/net/QMSpeechCodeRequests.h"

#include "src/net/api/QMNetEndpoints.h"

namespace QMSpeechCodeRequests {

QMSuccess<QMRawData> answerOnReply(QMSpeechCodeAnswered answered) {
    return [answered = std::move(answered)](const QMReply<QMRawData>& reply) {
        if (answered) answered(QMSpeechCodeAnswer{.requested = reply.ok(), .message = reply.msg});
    };
}

QMFailure answerOnFailure(QMSpeechCodeAnswered answered) {
    return [answered = std::move(answered)](const QMNetReply&) {
        if (answered) answered(QMSpeechCodeAnswer{.networkFailed = true});
    };
}

void sendPhoneCode(const Json& params, QMSpeechCodeAnswered answered) {
    QMRequest::send(QMNetEndpoints::mobileCode, params, answerOnReply(answered), answerOnFailure(answered));
}

}  // namespace QMSpeechCodeRequests
