#pragma once
// Buying an album's teacher explanation: the strategy's title, course count and price over the
// pay methods; the order goes to "funds_strate" with the strategy's price as shown.
#include "src/albums/QMPurchaseViewController.h"

class QMAlbumStrategyDetailModel;

class QMPayStrategyViewController : public QMPurchaseViewController {
public:
    // Set by the opener; replaced by the screen's own detail query.
    std::shared_ptr<QMAlbumStrategyDetailModel> strategyModel;

    void queryAlbumStrategy();
    void updateHeaderInfo(const std::shared_ptr<QMAlbumStrategyDetailModel>& model);

protected:
    bool isAlbum() const override { return false; }
    void queryDetail() override { queryAlbumStrategy(); }
    std::string priceText() const override;
    long long priceCents() const override;
    std::string balanceAlertMessage() const override;
    void order(long serverType, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) override;
};
