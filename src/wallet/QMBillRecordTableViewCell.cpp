#include "src/wallet/QMBillRecordTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/api/QMMoney.h"

#include <algorithm>
#include <cmath>

QMBillRecordTableViewCell::QMBillRecordTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    iconImageView = std::make_shared<UIImageView>();
    markView(*iconImageView, QMBillRecordCellIds::icon);
    iconImageView->layer().cornerRadius = 20;
    iconImageView->setClipsToBounds(true);
    auto label = [&](const UIFontPtr& font, const UIColor& colour) {
        auto l = std::make_shared<UILabel>();
        l->setFont(font);
        l->setTextColor(colour);
        contentView()->addSubview(l);
        return l;
    };
    contentView()->addSubview(iconImageView);
    titleLabel = label(css->fontOfH2, css->color_3);
    markView(*titleLabel, QMBillRecordCellIds::title);
    // Wrapped between words, as the list measures the row: a closing bracket stays with the
    // character before it.
    titleLabel->setNumberOfLines(0);
    // The bill list measures no titles and keeps its rows 70 points high: there a long title
    // ends in an ellipsis on its one line.
    titleLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    messageLabel = label(css->fontOfH3, UIColor_Hex::colorWithHex(0x333333));
    markView(*messageLabel, QMBillRecordCellIds::message);
    seeReasonLabel = label(css->fontOfH3, UIColor_Hex::colorWithHex(0xFF3B3B));
    markView(*seeReasonLabel, QMBillRecordCellIds::reason);
    timeLabel = label(css->fontOfH3, css->color_5);
    priceLabel = label(css->fontOfH2, css->color_3);
    markView(*priceLabel, QMBillRecordCellIds::price);
    priceLabel->setTextAlignment(NSTextAlignment::Right);
    fromLabel = label(css->fontOfH3, css->color_5);
    markView(*fromLabel, QMBillRecordCellIds::origin);
    fromLabel->setTextAlignment(NSTextAlignment::Right);
    fromLabel->setHidden(true);
}

std::string QMBillRecordTableViewCell::iconNameForType(long type) {
    switch (type) {
        case 2: return "wallet_ico_recharge";
        case 3: return "wallet_ico_withdraw";
        case 4:
        case 5:
        case 6: return "wallet_ico_reward";
        default: return "dubbing_icon_buying";
    }
}

std::string QMBillRecordTableViewCell::iconNameForOlderType(long type) {
    switch (type) {
        case 1: return iconNameForType(2);
        case 2: return iconNameForType(3);
        default: return iconNameForType(type);   // rewards and purchases are numbered as in the newer coding
    }
}

std::string QMBillRecordTableViewCell::amountText(const std::string& amountString) {
    const long long cents = QMMoney::centsFromText(amountString);
    return (cents > 0 ? "+" : "") + QMMoney::textFromCents(cents);
}

void QMBillRecordTableViewCell::setModel(const std::shared_ptr<QMBillRecordModel>& value) {
    model = value;
    if (!model) return;
    selectionStyle = model->state == 3 ? UITableViewCellSelectionStyle::Default : UITableViewCellSelectionStyle::None;
    seeReasonLabel->setText("");
    if (olderCoding) {
        iconImageView->setImage(UIImage::imageNamed(iconNameForOlderType(model->type)));
    } else if (model->type == 1 || model->type == 7) {
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(iconImageView, model->userAvatar,
                                                             UIImage::imageNamed("default_avatar"), nullptr);
    } else {
        iconImageView->setImage(UIImage::imageNamed(iconNameForType(model->type)));
    }
    titleLabel->setText(model->desc);
    messageLabel->setText(model->remark);
    const bool red = model->remark == "待付款" || model->remark == "充值失败" || model->state == 3;
    messageLabel->setTextColor(red ? UIColor::redColor() : UIColor_Hex::colorWithHex(0x333333));
    if (model->type == 3 && model->state == 3) seeReasonLabel->setText(QMLocalization::stringForKey("withdraw_fail_info"));
    timeLabel->setText(model->createTimeString);
    priceLabel->setText(amountText(model->amountString));
    switch (model->from) {
        case 1: fromLabel->setText(QMLocalization::stringForKey("from_tovimo")); break;
        case 2: fromLabel->setText(QMLocalization::stringForKey("from_sprigo")); break;
        case 3: fromLabel->setText(QMLocalization::stringForKey("from_brivo")); break;
        default: break;   // an unknown origin leaves the label as it was
    }
    setNeedsLayout();
}

CGFloat QMBillRecordTableViewCell::titleWidthForRowWidth(CGFloat rowWidth) { return 149 + std::max<CGFloat>(0, rowWidth - 375); }

void QMBillRecordTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    iconImageView->setFrame(CGRectMake(15, 12, 40, 40));
    const bool measured = model && model->titleHeight > 0;
    const CGFloat titleHeight = measured ? model->titleHeight + 5 : 22;
    // A list that measured the title wraps it at the width it measured; a list that did not
    // (rows of one fixed height) shows it on one line, which runs up to the amount beside it.
    CGFloat titleWidth = titleWidthForRowWidth(b.size.width);
    if (!measured) {
        const CGFloat amountWidth = std::ceil(priceLabel->intrinsicContentSize().width);
        titleWidth = std::max(titleWidth, b.size.width - 15 - amountWidth - 10 - 65);
    }
    titleLabel->setFrame(CGRectMake(65, 5, titleWidth, titleHeight));
    // Left: the title over the status; right: the amount over the time and the origin.
    // A failed withdrawal adds the see-reason line under the status; both then close up under
    // the title (into the 5 points its label has over the text) so the pair ends inside the row.
    const bool reason = !seeReasonLabel->text().empty();
    const CGFloat y = CGRectGetMaxY(titleLabel->frame()) + (reason ? -4 : 2);
    messageLabel->sizeToFit();
    messageLabel->setFrame(CGRectMake(65, y, std::min<CGFloat>(messageLabel->frame().size.width, titleWidth), reason ? 16 : 18));
    seeReasonLabel->sizeToFit();
    seeReasonLabel->setFrame(CGRectMake(65, y + 16, std::min<CGFloat>(seeReasonLabel->frame().size.width, b.size.width - 205), 16));
    priceLabel->setFrame(CGRectMake(b.size.width - 135, 6, 120, 22));
    timeLabel->setTextAlignment(NSTextAlignment::Right);
    timeLabel->setFrame(CGRectMake(b.size.width - 135, 28, 120, 17));
    fromLabel->setFrame(CGRectMake(b.size.width - 135, 45, 120, 17));
}

QMBillSectionHeaderView::QMBillSectionHeaderView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    background_ = std::make_shared<UIView>(bounds());
    background_->setBackgroundColor(css->color_8);
    addSubview(background_);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH3);
    titleLabel->setTextColor(css->color_3);
    addSubview(titleLabel);
}

void QMBillSectionHeaderView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    background_->setFrame(bounds());
    titleLabel->setFrame(CGRectMake(15, 0, bounds().size.width - 30, bounds().size.height));
}
