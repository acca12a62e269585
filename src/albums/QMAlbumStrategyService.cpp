#include "src/albums/QMAlbumStrategyService.h"

#include "platform/core/Json.h"
#include "src/albums/QMAlbumStrategyModels.h"
#include "src/net/QMAPIGenerate.h"
#include "src/wallet/QMRechargeOrderModel.h"

namespace {

std::string urlOf(const char* api) { return QMAPIGenerate::sharedInstance()->API(api).value_or(""); }

}  // namespace

void QMAlbumStrategyService::queryAlbumStrategyDetail(const std::string& albumID, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(urlOf("album_strate"), false, Json{{"album_id", albumID}},
                                            &QMAlbumStrategyDetailModel::table(), std::move(success), std::move(failure));
}

void QMAlbumStrategyService::queryAlbumStrategyListWithAlbumID(const std::string& albumID, long start, QMNetSuccess success,
                                                               QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(urlOf("album_strateCourse"), false, Json{{"album_id", albumID}, {"start", start}},
                                            &QMAlbumStrategyItemModel::table(), std::move(success), std::move(failure));
}

void QMAlbumStrategyService::purchaseAlbumStrategyWithAlbumID(const std::string& albumID, long payType, const std::string& amount,
                                                              QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(urlOf("funds_strate"), false,
                                             Json{{"album_id", albumID}, {"amount", amount}, {"type", payType}},
                                             &QMRechargeOrderModel::table(), std::move(success), std::move(failure));
}

void QMAlbumStrategyService::purchaseAlbumWithAlbumID(const std::string& albumID, long payType, const std::string& amount,
                                                      QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(urlOf("funds_albumBuy"), false,
                                             Json{{"album_id", albumID}, {"amount", amount}, {"type", payType}},
                                             &QMRechargeOrderModel::table(), std::move(success), std::move(failure));
}
