#include "src/wallet/QMPaymentCells.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>
#include <cmath>

QMPaymentCell::QMPaymentCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    iconImageView = std::make_shared<UIImageView>();
    markView(*iconImageView, QMPaymentCellIds::icon);
    iconTitlelabel = std::make_shared<UILabel>();
    markView(*iconTitlelabel, QMPaymentCellIds::title);
    iconTitlelabel->setFont(UIFont::systemFontOfSize(17));
    iconTitlelabel->setTextColor(css->color_3);
    iconInfoLabel = std::make_shared<UILabel>();
    markView(*iconInfoLabel, QMPaymentCellIds::info);
    iconInfoLabel->setFont(UIFont::systemFontOfSize(12));
    iconInfoLabel->setTextColor(css->color_5);
    seletedButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*seletedButton, QMPaymentCellIds::mark);
    seletedButton->setBackgroundImage(UIImage::imageNamed("待选"));
    seletedButton->setBackgroundImage(UIImage::imageNamed("common_btn_checkbox_sel"), UIControlStateSelected);
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{iconImageView, iconTitlelabel, iconInfoLabel, seletedButton})
        contentView()->addSubview(v);
}

void QMPaymentCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat mid = b.size.height / 2;
    iconImageView->setFrame(CGRectMake(20, mid - 11, 22, 22));
    // The lines are 17 and 12 points, the height their text needs where that is more, so no
    // glyph is cut: the title keeps its centre and the info line its top.
    auto fit = [](const UILabel& label, CGFloat least) {
        return std::max(least, std::ceil(std::max(label.font()->lineHeight(), label.intrinsicContentSize().height)));
    };
    const CGFloat titleHeight = fit(*iconTitlelabel, 17);
    const CGFloat infoHeight = fit(*iconInfoLabel, 12);
    // Without an info line the title sits in the middle of the row.
    const CGFloat titleMid = iconInfoLabel->isHidden() ? mid : mid - 5;
    iconTitlelabel->setFrame(CGRectMake(57, titleMid - titleHeight / 2, 140, titleHeight));
    iconInfoLabel->setFrame(CGRectMake(57, mid - 5 + 8.5 + 5, 100, infoHeight));
    seletedButton->setFrame(CGRectMake(b.size.width - 20 - 25, mid - 12.5, 25, 25));
}
