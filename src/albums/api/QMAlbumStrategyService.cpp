#include "src/albums/api/QMAlbumStrategyService.h"

#include "platform/core/Json.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletEndpoints.h"

void QMAlbumStrategyService::queryAlbumStrategyDetail(const std::string& albumID,
                                                      QMSuccess<QMAlbumStrategyDetailModel> success,
                                                      QMFailure failure) {
    QMAlbumEndpoints::strategyDetail.send(QMAlbumEndpoints::AlbumParams{albumID}, std::move(success), std::move(failure));
}

void QMAlbumStrategyService::queryAlbumStrategyListWithAlbumID(const std::string& albumID, long start,
                                                               QMSuccess<QMList<QMAlbumStrategyItemModel>> success,
                                                               QMFailure failure) {
    QMAlbumEndpoints::strategyItems.send(QMAlbumEndpoints::StrategyPageParams{albumID, start}, std::move(success), std::move(failure));
}

void QMAlbumStrategyService::purchaseAlbumStrategyWithAlbumID(const std::string& albumID, long payType,
                                                              const std::string& amount,
                                                              QMSuccess<QMRechargeOrderModel> success,
                                                              QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::buyStrategy, QMParams::json(QMAlbumEndpoints::PurchaseParams{albumID, amount, payType}), std::move(success),
                    std::move(failure));
}

void QMAlbumStrategyService::purchaseAlbumWithAlbumID(const std::string& albumID, long payType,
                                                      const std::string& amount,
                                                      QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMAlbumEndpoints::buyAlbum.send(QMAlbumEndpoints::PurchaseParams{albumID, amount, payType}, std::move(success), std::move(failure));
}
