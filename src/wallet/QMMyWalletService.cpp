#include "src/wallet/QMMyWalletService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginUser.h"
#include "src/wallet/QMBillRecordModel.h"
#include "src/wallet/QMRechargeOrderModel.h"
#include "src/wallet/QMRewardUserModel.h"
#include "src/wallet/QMWalletAccountModels.h"

namespace {

enum class Method { get, post };

std::string urlOf(const char* api) { return QMAPIGenerate::sharedInstance()->API(api).value_or(""); }

// Wallet answers are never cached: a balance or an order must never be shown from yesterday.
void send(Method method, const char* api, const Json& params, const QMModelTable* cls, QMNetSuccess success,
          QMNetFailure failure) {
    auto manager = QMNetWorkManager::sharedInstance();
    if (method == Method::get) manager->GET(urlOf(api), false, params, cls, std::move(success), std::move(failure));
    else manager->POST(urlOf(api), false, params, cls, std::move(success), std::move(failure));
}

}  // namespace

void QMMyWalletService::getMyWalletWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    send(Method::post, "funds_myAccount", nullptr, &QMMyWalletNewModel::table(), std::move(success), std::move(failure));
}

void QMMyWalletService::getMyWalletDataWithSuccess(QMSuccess<QMMyWalletModel> success, QMFailure failure) {
    QMRequest::send(myWallet, nullptr, std::move(success), std::move(failure));
}

void QMMyWalletService::getRechargeOrderWithParams(const Json& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(deposit, params, std::move(success), std::move(failure));
}

void QMMyWalletService::getRechargeListWithSuccess(QMSuccess<QMList<QMRechargePriceModel>> success, QMFailure failure) {
    QMRequest::send(rechargePrices, nullptr, std::move(success), std::move(failure));
}

void QMMyWalletService::getPriceListWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(teacherPrices, nullptr, std::move(success), std::move(failure));
}

void QMMyWalletService::changePriceWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(changePrice, params, std::move(success), std::move(failure));
}

void QMMyWalletService::withdrawWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(withdraw, params, std::move(success), std::move(failure));
}

void QMMyWalletService::bindAlipayWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(addAccount, params, std::move(success), std::move(failure));
}

void QMMyWalletService::sendAuthCodeWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    send(Method::post, "voiceTeacher_sendCode", params, nullptr, std::move(success), std::move(failure));
}

void QMMyWalletService::checkOldAlipayWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(checkOldAccount, params, std::move(success), std::move(failure));
}

void QMMyWalletService::getBillListWithParams(const Json& params, QMSuccess<QMList<QMBillRecordModel>> success, QMFailure failure) {
    QMRequest::send(myBill, params, std::move(success), std::move(failure));
}

void QMMyWalletService::getBillsWithParams(const Json& params, QMSuccess<QMList<QMBillRecordModel>> success, QMFailure failure) {
    QMRequest::send(billRecord, params, std::move(success), std::move(failure));
}

void QMMyWalletService::finishOrderWithParams(const Json& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(payDeposit, params, std::move(success), std::move(failure));
}

void QMMyWalletService::rewardOrderWithParams(const Json& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(reward, params, std::move(success), std::move(failure));
}

void QMMyWalletService::rewardListWithShowID(const std::string& showId, long startIndex, long rows, QMNetSuccess success,
                                             QMNetFailure failure) {
    Json params{{"show_id", showId}, {"start", startIndex}, {"rows", rows}};
    send(Method::get, "funds_rewardList", params, &QMRewardUserModel::table(), std::move(success), std::move(failure));
}

void QMMyWalletService::codeExchangeWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(codeDeposit, params, std::move(success), std::move(failure));
}

void QMMyWalletService::buyCourseWithAmount(double amount, const std::string& courseID, long type,
                                            QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(buyStrategy, Json{{"amount", amount}, {"course_id", courseID}, {"type", type}}, std::move(success),
                    std::move(failure));
}

void QMPayWithdrawServer::getPayWithdraw(const Json& params, QMNetReplySuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(urlOf("funds_withdraw_cash"), params, nullptr, std::move(success),
                                             std::move(failure));
}

void QMUserAccountServer::postToGetAccountwithSuccess(QMNetReplySuccess success, QMNetFailure failBlock) {
    Json params = Json::object();
    if (auto token = QMLoginUser::authToken()) params["auth_token"] = *token;
    if (auto teacherId = QMLoginUser::teacherID()) params["tch_id"] = *teacherId;
    QMNetWorkManager::sharedInstance()->POST(urlOf("funds_mywallet"), params, &QMUserAccountTopModel::table(),
                                             std::move(success), std::move(failBlock));
}
