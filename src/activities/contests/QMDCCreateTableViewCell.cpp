#include "src/activities/contests/QMDCCreateTableViewCell.h"

#include "platform/core/Utf16.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/activities/api/QMDCSectionModel.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/style/QMStyleSheet.h"

// ---- ordinary row ------------------------------------------------------------------------------

QMDCCreateTableViewCell::QMDCCreateTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    prefixTitleLabel = std::make_shared<UILabel>();
    prefixTitleLabel->setTextColor(css->color_3);
    prefixTitleLabel->setFont(css->fontOfH2);
    detailLabel = std::make_shared<UILabel>();
    detailLabel->setTextColor(css->color_6);
    detailLabel->setFont(css->fontOfH2);
    detailLabel->setTextAlignment(NSTextAlignment::Right);
    arrowImageView = std::make_shared<UIImageView>(UIImage::imageNamed("my箭头"));
    bottomSeperatorView = std::make_shared<UIView>();
    bottomSeperatorView->setBackgroundColor(css->color_7);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{prefixTitleLabel, detailLabel, arrowImageView, bottomSeperatorView})
        contentView()->addSubview(v);
}

void QMDCCreateTableViewCell::updateCellInfo(const std::shared_ptr<QMDCItemModel>& item) {
    if (!item) return;
    prefixTitleLabel->setText(item->prefixTitle);
    detailLabel->setText(item->value.empty() ? item->defaultValue : item->value);
    setSeperatorHidden(!item->seperatorShown);
}

void QMDCCreateTableViewCell::setArrowImageHidden(bool hidden) {
    arrowImageHidden = hidden;
    arrowImageView->setHidden(hidden);
}

void QMDCCreateTableViewCell::setSeperatorHidden(bool hidden) {
    seperatorHidden = hidden;
    bottomSeperatorView->setHidden(hidden);
}

void QMDCCreateTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    prefixTitleLabel->setFrame(CGRectMake(15, 0, 110, b.size.height));
    arrowImageView->setFrame(CGRectMake(b.size.width - 15 - 6, (b.size.height - 10) / 2, 6, 10));
    detailLabel->setFrame(CGRectMake(125, 0, b.size.width - 125 - 30, b.size.height));
    bottomSeperatorView->setFrame(CGRectMake(15, b.size.height - 0.5, b.size.width - 15, 0.5));
}

// ---- section footer ----------------------------------------------------------------------------

QMDCCreateSectionFooterView::QMDCCreateSectionFooterView(std::string reuseIdentifier) : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    panel_ = std::make_shared<UIView>();
    panel_->setBackgroundColor(UIColor::whiteColor());
    contentView()->addSubview(panel_);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setTextColor(css->color_5);
    titleLabel->setFont(css->fontOfH4);
    titleLabel->setNumberOfLines(0);
    titleLabel->userInteractionEnabled = true;
    contentView()->addSubview(titleLabel);
}

std::shared_ptr<QMDCCreateSectionFooterView> QMDCCreateSectionFooterView::create(const std::string& reuseIdentifier) {
    auto footer = std::make_shared<QMDCCreateSectionFooterView>(reuseIdentifier);
    std::weak_ptr<QMDCCreateSectionFooterView> weak = footer;
    footer->titleLabel->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UILongPressGestureRecognizer>(
        [weak](const std::shared_ptr<UIGestureRecognizer>& recognizer) {
            auto f = weak.lock();
            if (f && recognizer->state() == UIGestureRecognizerState::Began && f->longPressTitleBlock) f->longPressTitleBlock();
        }));
    return footer;
}

void QMDCCreateSectionFooterView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    const CGRect b = contentView()->bounds();
    panel_->setFrame(CGRectMake(0, 0, b.size.width, std::max<CGFloat>(0, b.size.height - 10)));
    titleLabel->setFrame(CGRectMake(15, 0, b.size.width - 30, std::max<CGFloat>(0, b.size.height - 10)));
}

// ---- done row ----------------------------------------------------------------------------------

QMDCDoneCreateItemTableViewCell::QMDCDoneCreateItemTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(css->color_9);
    contentView()->setBackgroundColor(css->color_9);
    doneButton = UIButton::buttonWithType(UIButtonType::Custom);
    doneButton->setTitle(std::string("完成创建"));
    UIButton_QMGreenButton::applyGreenBackgroundColor(doneButton);
    contentView()->addSubview(doneButton);
    agreeLabel = std::make_shared<UILabel>();
    const std::string lead = "点击\"完成创建\"即同意";
    NSStringAttributes whole;
    whole.font = css->fontOfH3;
    whole.foregroundColor = css->color_4;
    NSAttributedString text(lead + "《Tovimo大赛协议》", whole);
    NSStringAttributes link;
    link.foregroundColor = css->color_1;
    text.addAttributes(link, NSRange{Utf16::length(lead), Utf16::length(std::string("《Tovimo大赛协议》"))});
    agreeLabel->setAttributedText(text);
    agreeLabel->setTextAlignment(NSTextAlignment::Center);
    agreeLabel->userInteractionEnabled = true;
    contentView()->addSubview(agreeLabel);
}

std::shared_ptr<QMDCDoneCreateItemTableViewCell> QMDCDoneCreateItemTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMDCDoneCreateItemTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->doneButton->addTarget(cell, &QMDCDoneCreateItemTableViewCell::onDoneButtonAction, UIControlEventTouchUpInside);
    std::weak_ptr<QMDCDoneCreateItemTableViewCell> weak = cell;
    cell->agreeLabel->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        [weak](const std::shared_ptr<UIGestureRecognizer>&) {
            auto c = weak.lock();
            if (c && c->touchAgreeButtonBlock) c->touchAgreeButtonBlock();
        }));
    return cell;
}

void QMDCDoneCreateItemTableViewCell::onDoneButtonAction() {
    if (touchDoneButtonBlock) touchDoneButtonBlock();
}

void QMDCDoneCreateItemTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    doneButton->setFrame(CGRectMake(15, 15, b.size.width - 30, 44));
    agreeLabel->setFrame(CGRectMake(15, 65, b.size.width - 30, 20));
}
