#include "src/wallet/QMRechargeCollectionViewCell.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMRechargeOrderModel.h"

QMRechargeCollectionViewCell::QMRechargeCollectionViewCell() : UICollectionViewCell(CGRectMake(0, 0, 100, 30)) {
    auto css = QMStyleSheet::currentStyleSheet();
    priceButton = UIButton::buttonWithType(UIButtonType::Custom);
    priceButton->layer().cornerRadius = 4;
    priceButton->setClipsToBounds(true);
    priceButton->layer().borderWidth = 1;
    priceButton->layer().borderColor = css->color_7;
    priceButton->setTitleColor(css->color_5);
    priceButton->setTitleColor(css->color_1, UIControlStateSelected);
    priceButton->titleLabel()->setFont(css->fontOfH2);
    priceButton->setBackgroundColor(css->colorOfLighterText);
    contentView()->addSubview(priceButton);
}

void QMRechargeCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    priceButton->setFrame(contentView()->bounds());
}

void QMRechargeCollectionViewCell::setModel(const std::shared_ptr<QMRechargePriceModel>& value) {
    if (!wired_) {
        wired_ = true;
        priceButton->addTarget(self<QMRechargeCollectionViewCell>(), &QMRechargeCollectionViewCell::priceButtonClickAction,
                               UIControlEventTouchUpInside);
    }
    model = value;
    priceButton->setTitle(model ? model->price + QMLocalization::stringForKey("money_unit") : std::string());
    setButtonSelected(model && model->isDefault);
}

void QMRechargeCollectionViewCell::setButtonSelected(bool selected) {
    buttonSelected = selected;
    priceButton->setSelected(selected);
    auto css = QMStyleSheet::currentStyleSheet();
    priceButton->layer().borderColor = selected ? css->color_1 : css->color_7;
    if (selected && rechargeChangeBlock && model) rechargeChangeBlock(model->price);
}

void QMRechargeCollectionViewCell::priceButtonClickAction() {
    if (!buttonSelected) setButtonSelected(true);
}
