#pragma once
// One amount of a price grid (the recharge screen's and the teacher price screen's): a bordered
// button titled with the price and the money unit. A tap selects an unselected cell, which
// hands its price to `rechargeChangeBlock`; a selected cell ignores taps.
#include "platform/ui/UICollectionView.h"

#include <functional>
#include <memory>
#include <string>

class QMRechargePriceModel;
class UIButton;

inline constexpr const char* kQMRechargeCollectionViewCellIdentifier = "kQMRechargeCollectionViewCellIdentifier";

class QMRechargeCollectionViewCell : public UICollectionViewCell {
public:
    QMRechargeCollectionViewCell();

    std::shared_ptr<QMRechargePriceModel> model;
    bool buttonSelected = false;
    std::shared_ptr<UIButton> priceButton;
    std::function<void(const std::string& price)> rechargeChangeBlock;

    // Shows the price and selects the cell when the price is the default one.
    void setModel(const std::shared_ptr<QMRechargePriceModel>& value);
    // Selecting tells `rechargeChangeBlock` the price.
    void setButtonSelected(bool selected);
    void priceButtonClickAction();
    void layoutSubviews() override;

private:
    bool wired_ = false;
};
