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
    QMWalletEndpoints::myAccount.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMMyWalletService::getMyWalletDataWithSuccess(QMSuccess<QMMyWalletModel> success, QMFailure failure) {
    QMWalletEndpoints::myWallet.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMMyWalletService::getRechargeOrderWithParams(const QMWalletEndpoints::DepositParams& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMWalletEndpoints::deposit.send(params, std::move(success), std::move(failure));
}

void QMMyWalletService::getRechargeListWithSuccess(QMSuccess<QMList<QMRechargePriceModel>> success, QMFailure failure) {
    QMWalletEndpoints::rechargePrices.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMMyWalletService::getPriceListWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMTeacherEndpoints::priceList.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMMyWalletService::changePriceWithParams(const QMTeacherEndpoints::UpPriceParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMTeacherEndpoints::upPrice.send(params, std::move(success), std::move(failure));
}

void QMMyWalletService::withdrawWithParams(const QMWalletEndpoints::WithdrawParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMWalletEndpoints::withdraw.send(params, std::move(success), std::move(failure));
}

void QMMyWalletService::bindAlipayWithParams(const QMWalletEndpoints::AddAccountParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMWalletEndpoints::addAccount.send(params, std::move(success), std::move(failure));
}

void QMMyWalletService::sendAuthCodeWithParams(const QMWalletEndpoints::SendCodeParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMWalletEndpoints::sendCode.send(params, std::move(success), std::move(failure));
}

void QMMyWalletService::checkOldAlipayWithParams(const QMWalletEndpoints::CheckOldAccountParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMWalletEndpoints::checkOldAccount.send(params, std::move(success), std::move(failure));
}

void QMMyWalletService::getBillListWithParams(const QMPageParams& params, QMSuccess<QMList<QMBillRecordModel>> success, QMFailure failure) {
    QMWalletEndpoints::myBill.send(params, std::move(success), std::move(failure));
}

void QMMyWalletService::getBillsWithParams(const QMPageParams& params, QMSuccess<QMList<QMBillRecordModel>> success, QMFailure failure) {
    QMWalletEndpoints::billRecord.send(params, std::move(success), std::move(failure));
}

void QMMyWalletService::finishOrderWithParams(const QMWalletEndpoints::PayDepositParams& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMWalletEndpoints::payDeposit.send(params, std::move(success), std::move(failure));
}

void QMMyWalletService::rewardOrderWithParams(const QMWalletEndpoints::RewardParams& params, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMWalletEndpoints::reward.send(params, std::move(success), std::move(failure));
}

void QMMyWalletService::rewardListWithShowID(const std::string& showId, long startIndex, long rows,
                                             QMSuccess<QMList<QMRewardUserModel>> success, QMFailure failure) {
    QMWalletEndpoints::rewardList.send(QMWalletEndpoints::RewardListParams{showId, startIndex, rows}, std::move(success),
                    std::move(failure));
}

void QMMyWalletService::codeExchangeWithParams(const QMWalletEndpoints::CodeDepositParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMWalletEndpoints::codeDeposit.send(params, std::move(success), std::move(failure));
}

void QMMyWalletService::buyCourseWithAmount(double amount, const std::string& courseID, long type,
                                            QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMWalletEndpoints::buyStrategy.send(QMWalletEndpoints::CourseStrategyParams{amount, courseID, type}, std::move(success),
                    std::move(failure));
}

void QMPayWithdrawServer::getPayWithdraw(const QMWalletEndpoints::WithdrawParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMWalletEndpoints::withdraw.whole().send(params, std::move(success), std::move(failure));
}

void QMUserAccountServer::postToGetAccountwithSuccess(QMSuccess<QMUserAccountTopModel> success, QMFailure failBlock) {
    const QMWalletEndpoints::AccountParams params{QMLoginUser::authToken(), QMLoginUser::teacherID()};
    QMWalletEndpoints::myWalletWhole.send(params, std::move(success), std::move(failBlock));
}
