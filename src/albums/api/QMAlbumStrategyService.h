#pragma once
// Requests of an album's teacher explanation and of the album's purchases: the detail
// ("album_strate"), its audio items a page at a time ("album_strateCourse", from the number of
// items held; the server picks the page size and an empty page means no more), and the orders
// of a strategy ("funds_strate") and of a paid album ("funds_albumBuy"). None uses the response
// cache; every outcome reaches the caller unchanged.
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMAlbumStrategyDetailModel;
class QMAlbumStrategyItemModel;
class QMRechargeOrderModel;

class QMAlbumStrategyService : public QMBaseService {
public:
    // Pay types the purchase APIs take as "type".
    static constexpr long kPayTypeBalance = 0;
    static constexpr long kPayTypeAlipay = 1;
    static constexpr long kPayTypeWechat = 3;

    // GET "album_strate" {"album_id"}: one QMAlbumStrategyDetailModel.
    static void queryAlbumStrategyDetail(const std::string& albumID, QMSuccess<QMAlbumStrategyDetailModel> success,
                                         QMFailure failure);
    // GET "album_strateCourse" {"album_id", "start"}: a list of QMAlbumStrategyItemModel.
    static void queryAlbumStrategyListWithAlbumID(const std::string& albumID, long start,
                                                  QMSuccess<QMList<QMAlbumStrategyItemModel>> success,
                                                  QMFailure failure);
    // POST "funds_strate" {"album_id", "amount" as shown, "type"}: one QMRechargeOrderModel.
    static void purchaseAlbumStrategyWithAlbumID(const std::string& albumID, long payType, const std::string& amount,
                                                 QMSuccess<QMRechargeOrderModel> success, QMFailure failure);
    // POST "funds_albumBuy" {"album_id", "amount" as shown, "type"}: one QMRechargeOrderModel.
    static void purchaseAlbumWithAlbumID(const std::string& albumID, long payType, const std::string& amount,
                                         QMSuccess<QMRechargeOrderModel> success, QMFailure failure);
};
