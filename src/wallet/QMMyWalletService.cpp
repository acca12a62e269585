#include "src/wallet/QMMyWalletService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/wallet/QMRewardUserModel.h"

void QMMyWalletService::sendAuthCodeWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    std::string url = QMAPIGenerate::sharedInstance()->API("voiceTeacher_sendCode").value_or("");
    QMNetWorkManager::sharedInstance()->POST(url, false, params, nullptr, std::move(success), std::move(failure));
}

void QMMyWalletService::rewardListWithShowID(const std::string& showId, long startIndex, long rows, QMNetSuccess success,
                                             QMNetFailure failure) {
    std::string url = QMAPIGenerate::sharedInstance()->API("funds_rewardList").value_or("");
    Json params{{"show_id", showId}, {"start", std::to_string(startIndex)}, {"rows", std::to_string(rows)}};
    QMNetWorkManager::sharedInstance()->GET(url, false, params, &QMRewardUserModel::table(), std::move(success), std::move(failure));
}
