#include "src/albums/QMPurchaseCells.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/api/QMMoney.h"

#include <algorithm>
#include <cmath>

QMPaymentTableViewCell::QMPaymentTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    typeImageView = std::make_shared<UIImageView>();
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    balanceLabel = std::make_shared<UILabel>();
    balanceLabel->setFont(css->fontOfH2);
    balanceLabel->setTextColor(css->color_1);
    balanceLabel->setHidden(true);
    selectButton = UIButton::buttonWithType(UIButtonType::Custom);
    selectButton->setImage(UIImage::imageNamed("common_btn_checkbox"));
    selectButton->setImage(UIImage::imageNamed("common_btn_checkbox_sel"), UIControlStateSelected);
    separatorView = std::make_shared<UIView>();
    separatorView->setBackgroundColor(css->color_7);
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{typeImageView, titleLabel, balanceLabel, selectButton, separatorView})
        contentView()->addSubview(v);
}

void QMPaymentTableViewCell::wire() {
    if (wired_) return;
    wired_ = true;
    selectButton->addTarget(self<QMPaymentTableViewCell>(), &QMPaymentTableViewCell::selectButtonClickAction,
                            UIControlEventTouchUpInside);
}

std::string QMPaymentTableViewCell::balanceText(double value) {
    return QMMoney::textFromCents(QMMoney::centsFromYuan(value)) + "元";
}

void QMPaymentTableViewCell::setTitle(const std::string& title, long iconType, bool needBalance, double balanceValue,
                                      bool enable) {
    wire();
    auto css = QMStyleSheet::currentStyleSheet();
    titleLabel->setText(title);
    setEnableSelected(enable);
    balanceLabel->setHidden(!needBalance);
    if (needBalance) balanceLabel->setText(balanceText(balanceValue));
    switch (iconType) {
        case 0: typeImageView->setImage(UIImage::imageNamed("dubbing_icon_balance")); break;
        case 1: typeImageView->setImage(UIImage::imageNamed("dubbing_icon_zhifubao")); break;
        case 2: typeImageView->setImage(UIImage::imageNamed("dubbing_icon_weixin")); break;
        default: break;
    }
    (void)css;
}

void QMPaymentTableViewCell::setType(long value) {
    wire();
    type = value;
    balanceLabel->setHidden(true);
    switch (value) {
        case 0:
            titleLabel->setText("微信支付");
            typeImageView->setImage(UIImage::imageNamed("dubbing_icon_weixin"));
            break;
        case 1:
            titleLabel->setText("支付宝支付");
            typeImageView->setImage(UIImage::imageNamed("dubbing_icon_zhifubao"));
            break;
        case 2:
            titleLabel->setText("余额支付");
            typeImageView->setImage(UIImage::imageNamed("dubbing_icon_balance"));
            balanceLabel->setHidden(false);
            balanceLabel->setText(balanceText(balance));
            break;
        default: break;
    }
}

void QMPaymentTableViewCell::setEnableSelected(bool enable) {
    auto css = QMStyleSheet::currentStyleSheet();
    selectButton->setEnabled(enable);
    titleLabel->setTextColor(enable ? css->color_3 : css->color_7);
    balanceLabel->setTextColor(enable ? css->color_1 : css->color_7);
}

void QMPaymentTableViewCell::setButtonSelectStatus(bool selected) { selectButton->setSelected(selected); }
void QMPaymentTableViewCell::setButtonEnable(bool enable) { selectButton->setEnabled(enable); }
bool QMPaymentTableViewCell::selectedStatus() const { return selectButton->isSelected(); }
void QMPaymentTableViewCell::selectAction() { selectButtonClickAction(); }

void QMPaymentTableViewCell::selectButtonClickAction() {
    if (!canDeselect && selectButton->isSelected()) return;
    selectButton->setSelected(!selectButton->isSelected());
    if (selectTypeBlock) selectTypeBlock(type, selectButton->isSelected());
}

void QMPaymentTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat mid = b.size.height / 2;
    typeImageView->setFrame(CGRectMake(15, mid - 12, 24, 24));
    titleLabel->setFrame(CGRectMake(50, mid - 10, 120, 20));
    balanceLabel->setFrame(CGRectMake(170, mid - 10, b.size.width - 230, 20));
    selectButton->setFrame(CGRectMake(b.size.width - 45, mid - 15, 30, 30));
    separatorView->setFrame(CGRectMake(15, b.size.height - 0.5, b.size.width - 15, 0.5));
}

QMPaymentTopTableViewCell::QMPaymentTopTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    courseImageView = std::make_shared<UIImageView>();
    courseImageView->setImage(UIImage::imageNamed("dubbing_icon_buying"));
    courseNameLabel = std::make_shared<UILabel>();
    courseNameLabel->setFont(css->fontOfH2);
    courseNameLabel->setTextColor(css->color_3);
    priceLabel = std::make_shared<UILabel>();
    priceLabel->setFont(css->fontOfBoldH2);
    priceLabel->setTextColor(css->color_3);
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{courseImageView, courseNameLabel, priceLabel})
        contentView()->addSubview(v);
}

void QMPaymentTopTableViewCell::setTitle(const std::string& title, double price) {
    courseNameLabel->setText(title);
    priceLabel->setText("￥" + QMMoney::textFromCents(QMMoney::centsFromYuan(price)) + "元");
}

void QMPaymentTopTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    courseImageView->setFrame(CGRectMake(15, 10, 40, 40));
    courseNameLabel->setFrame(CGRectMake(65, 10, b.size.width - 80, 20));
    priceLabel->setFrame(CGRectMake(65, 32, b.size.width - 80, 20));
}

QMOtherPayMethodView::QMOtherPayMethodView(std::string reuseIdentifier) : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    mainView = UIButton::buttonWithType(UIButtonType::Custom);
    otherLabel = std::make_shared<UILabel>();
    otherLabel->setFont(css->fontOfH3);
    otherLabel->setTextColor(css->color_4);
    otherLabel->setText("其他支付方式");
    otherLabel->setTextAlignment(NSTextAlignment::Center);
    otherLabel->userInteractionEnabled = false;
    separatorView = std::make_shared<UIView>();
    separatorView->setBackgroundColor(css->color_9);
    topLine = std::make_shared<UIView>();
    topLine->setBackgroundColor(css->color_7);
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{separatorView, mainView, otherLabel, topLine}) addSubview(v);
}

void QMOtherPayMethodView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    if (!wired_) {
        wired_ = true;
        mainView->addTarget(self<QMOtherPayMethodView>(), &QMOtherPayMethodView::showMoreAction, UIControlEventTouchUpInside);
    }
    const CGRect b = bounds();
    separatorView->setFrame(b);
    mainView->setFrame(CGRectMake(0, 0, b.size.width, b.size.height));
    otherLabel->setFrame(CGRectMake(0, 0, b.size.width, b.size.height));
    topLine->setFrame(CGRectMake(0, 0, b.size.width, 0.5));
}

void QMOtherPayMethodView::showMoreAction() {
    if (showMoreBlock) showMoreBlock();
}
