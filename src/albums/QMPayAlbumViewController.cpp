#include "src/albums/QMPayAlbumViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/albums/api/QMAlbumStrategyService.h"
#include "src/albums/QMPayStrategyViews.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/albums/api/QMSpecialServer.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/wallet/api/QMMoney.h"

void QMPayAlbumViewController::queryDetailData() {
    QMSpecialServer::getSpecialDetailInfo(
        QMAlbumEndpoints::AlbumParams{albumID},
        guarded(this, [](auto& screen, const QMReply<QMSpecialDetailDataModel>& reply) {
            auto detail = reply.model;
            if (!reply.ok() || !detail) return;
            screen.specialDetailData = detail;
            screen.updateHeaderInfo(detail);
        }),
        nullptr);
}

void QMPayAlbumViewController::updateHeaderInfo(const std::shared_ptr<QMSpecialDetailDataModel>& model) {
    headerView->updateAlbumHeaderInfo(model);
    updateBuyButtonTitle();
}

double QMPayAlbumViewController::payAlbumPrice() const { return specialDetailData ? specialDetailData->albumPrice : 0; }

std::string QMPayAlbumViewController::priceText() const { return describeNumber(payAlbumPrice()); }

long long QMPayAlbumViewController::priceCents() const { return QMMoney::centsFromYuan(payAlbumPrice()); }

std::string QMPayAlbumViewController::balanceAlertMessage() const {
    return format("即将从您的Tovimo余额中扣除%@元购买专辑，是否确认支付？", priceText());
}

void QMPayAlbumViewController::order(long serverType, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMAlbumStrategyService::purchaseAlbumWithAlbumID(albumID, serverType, priceText(), std::move(success), std::move(failure));
}
