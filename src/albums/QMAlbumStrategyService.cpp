#include "src/albums/QMAlbumStrategyService.h"

#include "platform/core/Json.h"
#include "src/albums/QMAlbumStrategyModels.h"
#include "src/wallet/api/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletEndpoints.h"

void QMAlbumStrategyService::queryAlbumStrategyDetail(const std::string& albumID,
                                                      QMSuccess<QMAlbumStrategyDetailModel> success,
                                                      QMFailure failure) {
    QMRequest::send(strategyDetail, Json{{"album_id", albumID}}, std::move(success), std::move(failure));
}

void QMAlbumStrategyService::queryAlbumStrategyListWithAlbumID(const std::string& albumID, long start,
                                                               QMSuccess<QMList<QMAlbumStrategyItemModel>> success,
                                                               QMFailure failure) {
    QMRequest::send(strategyItems, Json{{"album_id", albumID}, {"start", start}}, std::move(success),
                    std::move(failure));
}

void QMAlbumStrategyService::purchaseAlbumStrategyWithAlbumID(const std::string& albumID, long payType,
                                                              const std::string& amount,
                                                              QMSuccess<QMRechargeOrderModel> success,
                                                              QMFailure failure) {
    QMRequest::send(QMWalletEndpoints::buyStrategy, Json{{"album_id", albumID}, {"amount", amount}, {"type", payType}}, std::move(success),
                    std::move(failure));
}

void QMAlbumStrategyService::purchaseAlbumWithAlbumID(const std::string& albumID, long payType,
                                                      const std::string& amount,
                                                      QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMRequest::send(buyAlbum, Json{{"album_id", albumID}, {"amount", amount}, {"type", payType}}, std::move(success),
                    std::move(failure));
}
