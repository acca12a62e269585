#include "src/wallet/QMMyWalletService.h"

#include "platform/core/Json.h"
#include "src/net/QMLoginUser.h"
#include "src/wallet/QMBillRecordModel.h"
#include "src/wallet/QMRechargeOrderModel.h"
#include "src/wallet/QMRewardUserModel.h"
#include "src/wallet/QMWalletAccountModels.h"

void QMMyWalletService::getMyWalletWithSuccess(QMSuccess<QMMyWalletNewModel> success, QMFailure failure) {
    QMRequest::send(myAccount, nullptr, std::move(success), std::move(failure));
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

void QMMyWalletService::sendAuthCodeWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(sendCode, params, std::move(success), std::move(failure));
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

void QMMyWalletService::rewardListWithShowID(const std::string& showId, long startIndex, long rows,
                                             QMSuccess<QMList<QMRewardUserModel>> success, QMFailure failure) {
    QMRequest::send(rewardList, Json{{"show_id", showId}, {"start", startIndex}, {"rows", rows}}, std::move(success),
                    std::move(failure));
}

void QMMyWalletService::codeExchangeWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(codeDeposit, params, std::move(success), std::move(failure));
}

void QMMyWalletService::buyCourseWithAmount(double amount, const std::string& courseID, long type,
                                            QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(buyStrategy, Json{{"amount", amount}, {"course_id", courseID}, {"type", type}}, std::move(success),
                    std::move(failure));
}

void QMPayWithdrawServer::getPayWithdraw(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(withdraw, params, std::move(success), std::move(failure));
}

void QMUserAccountServer::postToGetAccountwithSuccess(QMSuccess<QMUserAccountTopModel> success, QMFailure failBlock) {
    Json params = Json::object();
    if (auto token = QMLoginUser::authToken()) params["auth_token"] = *token;
    if (auto teacherId = QMLoginUser::teacherID()) params["tch_id"] = *teacherId;
    QMRequest::send(myWallet, params, std::move(success), std::move(failBlock));
}
