#include "src/wallet/QMMyWalletService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

void QMMyWalletService::sendAuthCodeWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    std::string url = QMAPIGenerate::sharedInstance()->API("voiceTeacher_sendCode").value_or("");
    QMNetWorkManager::sharedInstance()->POST(url, false, params, nullptr, std::move(success), std::move(failure));
}
