#include "src/albums/api/QMAlbumStrategyService.h"

#include "platform/core/Json.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/wallet/api/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletEndpoints.h"

void QMAlbumStrategyService::queryAlbumStrategyDetail(const std::string& albumID,
                                                      QMSuccess<QMAlbumStrategyDetailModel> success,
                                                      QMFailure failure) {
    QMRequest::send(QMAlbumEndpoints::strategyDetail, QMAlbumEndpoints::AlbumParams{albumID}.json(), std::move(success), std::move(failure));
}

void QMAlbumStrategyService::queryAlbumStrategyListWithAlbumID(const std::string& albumID, long start,
                                                               QMSuccess<QMList<QMAlbumStrategyItemModel>> success,
                                                               QMFailure failure) {
    QMRequest::send(QMAlbumEndpoints::strategyItems, QMAlbumEndpoints::StrategyPageParams{albumID, start}.json(), std::move(success),
                    std::move(failure));
}

void QMAlbumStrategyService::purchaseAlbumStrategyWithAlbumID(const std::string& albumID, long payType,
                                                              const std::string& amount,
                                                              QMSuccess<QMRechargeOrderModel> success,
                                                              QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::buyStrategy, QMAlbumEndpoints::PurchaseParams{albumID, amount, payType}.json(), std::move(success),
                    std::move(failure));
}

void QMAlbumStrategyService::purchaseAlbumWithAlbumID(const std::string& albumID, long payType,
                                                      const std::string& amount,
                                                      QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(QMAlbumEndpoints::buyAlbum, QMAlbumEndpoints::PurchaseParams{albumID, amount, payType}.json(), std::move(success),
                    std::move(failure));
}
