#pragma once
// Buying a paid album: the album's title, material count and price over the pay methods; the
// order goes to "funds_albumBuy" with the album's price written as a number.
#include "src/albums/QMPurchaseViewController.h"

class QMSpecialDetailDataModel;

class QMPayAlbumViewController : public QMPurchaseViewController {
public:
    // Set by the opener; replaced by the screen's own detail query.
    std::shared_ptr<QMSpecialDetailDataModel> specialDetailData;

    void queryDetailData();
    void updateHeaderInfo(const std::shared_ptr<QMSpecialDetailDataModel>& model);
    // The album's price, as the screen shows and charges it.
    double payAlbumPrice() const;

protected:
    bool isAlbum() const override { return true; }
    void queryDetail() override { queryDetailData(); }
    std::string priceText() const override;
    long long priceCents() const override;
    std::string balanceAlertMessage() const override;
    void order(long serverType, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) override;
};
