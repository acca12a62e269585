#include "src/wallet/api/QMMyWalletService.h"

#include "platform/core/Json.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/api/QMRechargeOrderModel.h"
#include "src/wallet/api/QMRewardUserModel.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/api/QMWalletEndpoints.h"

void QMMyWalletService::getMyWalletWithSuccess(QMSuccess<QMMyWalletNewModel> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::myAccount, nullptr, std::move(success), std::move(failure));
}

void QMMyWalletService::getMyWalletDataWithSuccess(QMSuccess<QMMyWalletModel> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::myWallet, nullptr, std::move(success), std::move(failure));
}

void QMMyWalletService::getRechargeOrderWithParams(const Json& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::deposit, params, std::move(success), std::move(failure));
}

void QMMyWalletService::getRechargeListWithSuccess(QMSuccess<QMList<QMRechargePriceModel>> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::rechargePrices, nullptr, std::move(success), std::move(failure));
}

void QMMyWalletService::getPriceListWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::priceList, nullptr, std::move(success), std::move(failure));
}

void QMMyWalletService::changePriceWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::upPrice, params, std::move(success), std::move(failure));
}

void QMMyWalletService::withdrawWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::withdraw, params, std::move(success), std::move(failure));
}

void QMMyWalletService::bindAlipayWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::addAccount, params, std::move(success), std::move(failure));
}

void QMMyWalletService::sendAuthCodeWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::sendCode, params, std::move(success), std::move(failure));
}

void QMMyWalletService::checkOldAlipayWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::checkOldAccount, params, std::move(success), std::move(failure));
}

void QMMyWalletService::getBillListWithParams(const Json& params, QMSuccess<QMList<QMBillRecordModel>> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::myBill, params, std::move(success), std::move(failure));
}

void QMMyWalletService::getBillsWithParams(const Json& params, QMSuccess<QMList<QMBillRecordModel>> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::billRecord, params, std::move(success), std::move(failure));
}

void QMMyWalletService::finishOrderWithParams(const Json& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::payDeposit, params, std::move(success), std::move(failure));
}

void QMMyWalletService::rewardOrderWithParams(const Json& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::reward, params, std::move(success), std::move(failure));
}

void QMMyWalletService::rewardListWithShowID(const std::string& showId, long startIndex, long rows,
                                             QMSuccess<QMList<QMRewardUserModel>> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::rewardList, Json{{"show_id", showId}, {"start", startIndex}, {"rows", rows}}, std::move(success),
                    std::move(failure));
}

void QMMyWalletService::codeExchangeWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::codeDeposit, params, std::move(success), std::move(failure));
}

void QMMyWalletService::buyCourseWithAmount(double amount, const std::string& courseID, long type,
                                            QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::buyStrategy, Json{{"amount", amount}, {"course_id", courseID}, {"type", type}}, std::move(success),
                    std::move(failure));
}

void QMPayWithdrawServer::getPayWithdraw(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::withdraw.whole(), params, std::move(success), std::move(failure));
}

void QMUserAccountServer::postToGetAccountwithSuccess(QMSuccess<QMUserAccountTopModel> success, QMFailure failBlock) {
    Json params = Json::object();
    if (auto token = QMLoginUser::authToken()) params["auth_token"] = *token;
    if (auto teacherId = QMLoginUser::teacherID()) params["tch_id"] = *teacherId;
    QMRequest::send(QMWalletEndpoints::myWalletWhole, params, std::move(success), std::move(failBlock));
}
