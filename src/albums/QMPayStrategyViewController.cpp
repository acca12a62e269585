#include "src/albums/QMPayStrategyViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/api/QMAlbumStrategyService.h"
#include "src/albums/QMPayStrategyViews.h"
#include "src/wallet/api/QMMoney.h"

void QMPayStrategyViewController::queryAlbumStrategy() {
    QMAlbumStrategyService::queryAlbumStrategyDetail(
        albumID,
        guarded(this, [](auto& screen, const QMReply<QMAlbumStrategyDetailModel>& reply) {
            auto detail = reply.model;
            if (!reply.ok() || !detail) return;
            screen.strategyModel = detail;
            screen.updateHeaderInfo(detail);
        }),
        guarded(this, [](auto& screen, const QMNetReply&) { screen.showHUDError(); }));
}

void QMPayStrategyViewController::updateHeaderInfo(const std::shared_ptr<QMAlbumStrategyDetailModel>& model) {
    headerView->updateHeaderInfo(model);
    updateBuyButtonTitle();
}

std::string QMPayStrategyViewController::priceText() const { return strategyModel ? strategyModel->stratePrice : std::string(); }

long long QMPayStrategyViewController::priceCents() const { return QMMoney::centsFromText(priceText()); }

std::string QMPayStrategyViewController::balanceAlertMessage() const {
    return format("即将从您的Tovimo余额中扣除%@元购买名师讲解，是否确认支付？", priceText());
}

void QMPayStrategyViewController::order(long serverType, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) {
    QMAlbumStrategyService::purchaseAlbumStrategyWithAlbumID(albumID, serverType, priceText(), std::move(success), std::move(failure));
}
