#include "src/wallet/api/QMMyWalletService.h"

#include "platform/core/Json.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMRewardUserModel.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/api/QMWalletEndpoints.h"

void QMMyWalletService::getMyWalletWithSuccess(QMSuccess<QMMyWalletNewModel> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::myAccount, nullptr, std::move(success), std::move(failure));
}

void QMMyWalletService::getMyWalletDataWithSuccess(QMSuccess<QMMyWalletModel> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::myWallet, nullptr, std::move(success), std::move(failure));
}

void QMMyWalletService::getRechargeOrderWithParams(const QMWalletEndpoints::DepositParams& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::deposit, params.json(), std::move(success), std::move(failure));
}

void QMMyWalletService::getRechargeListWithSuccess(QMSuccess<QMList<QMRechargePriceModel>> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::rechargePrices, nullptr, std::move(success), std::move(failure));
}

void QMMyWalletService::getPriceListWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMTeacherEndpoints::priceList.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMMyWalletService::changePriceWithParams(const QMTeacherEndpoints::UpPriceParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMTeacherEndpoints::upPrice.send(params, std::move(success), std::move(failure));
}

void QMMyWalletService::withdrawWithParams(const QMWalletEndpoints::WithdrawParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::withdraw, params.json(), std::move(success), std::move(failure));
}

void QMMyWalletService::bindAlipayWithParams(const QMWalletEndpoints::AddAccountParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::addAccount, params.json(), std::move(success), std::move(failure));
}

void QMMyWalletService::sendAuthCodeWithParams(const QMWalletEndpoints::SendCodeParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::sendCode, params.json(), std::move(success), std::move(failure));
}

void QMMyWalletService::checkOldAlipayWithParams(const QMWalletEndpoints::CheckOldAccountParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::checkOldAccount, params.json(), std::move(success), std::move(failure));
}

void QMMyWalletService::getBillListWithParams(const QMPageParams& params, QMSuccess<QMList<QMBillRecordModel>> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::myBill, params.json(), std::move(success), std::move(failure));
}

void QMMyWalletService::getBillsWithParams(const QMPageParams& params, QMSuccess<QMList<QMBillRecordModel>> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::billRecord, params.json(), std::move(success), std::move(failure));
}

void QMMyWalletService::finishOrderWithParams(const QMWalletEndpoints::PayDepositParams& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::payDeposit, params.json(), std::move(success), std::move(failure));
}

void QMMyWalletService::rewardOrderWithParams(const QMWalletEndpoints::RewardParams& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::reward, params.json(), std::move(success), std::move(failure));
}

void QMMyWalletService::rewardListWithShowID(const std::string& showId, long startIndex, long rows,
                                             QMSuccess<QMList<QMRewardUserModel>> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::rewardList, QMWalletEndpoints::RewardListParams{showId, startIndex, rows}.json(), std::move(success),
                    std::move(failure));
}

void QMMyWalletService::codeExchangeWithParams(const QMWalletEndpoints::CodeDepositParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::codeDeposit, params.json(), std::move(success), std::move(failure));
}

void QMMyWalletService::buyCourseWithAmount(double amount, const std::string& courseID, long type,
                                            QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::buyStrategy, QMWalletEndpoints::CourseStrategyParams{amount, courseID, type}.json(), std::move(success),
                    std::move(failure));
}

void QMPayWithdrawServer::getPayWithdraw(const QMWalletEndpoints::WithdrawParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::withdraw.whole(), params.json(), std::move(success), std::move(failure));
}

void QMUserAccountServer::postToGetAccountwithSuccess(QMSuccess<QMUserAccountTopModel> success, QMFailure failBlock) {
    const QMWalletEndpoints::AccountParams params{QMLoginUser::authToken(), QMLoginUser::teacherID()};
    QMRequest::send(QMWalletEndpoints::myWalletWhole, params.json(), std::move(success), std::move(failBlock));
}
