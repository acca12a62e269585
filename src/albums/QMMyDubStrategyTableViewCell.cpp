#include "src/albums/QMMyDubStrategyTableViewCell.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/model/QMStrategyModels.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

std::shared_ptr<QMMyDubStrategyTableViewCell> QMMyDubStrategyTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMMyDubStrategyTableViewCell>(reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

QMMyDubStrategyTableViewCell::QMMyDubStrategyTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    coverImageView = std::make_shared<UIImageView>();
    coverImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    contentView()->addSubview(coverImageView);
    titleLabel = std::make_shared<UILabel>();
    descLabel = std::make_shared<UILabel>();
    countLabel = std::make_shared<UILabel>();
    countTitleLabel = std::make_shared<UILabel>();
    countTitleLabel->setText("人学习");
    for (const auto& label : {titleLabel, descLabel, countLabel, countTitleLabel}) contentView()->addSubview(label);
}

void QMMyDubStrategyTableViewCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_4);
    for (const auto& label : {descLabel, countTitleLabel}) {
        label->setFont(css->fontOfH4);
        label->setTextColor(css->color_5);
    }
    // The row's title and description end in an ellipsis when longer than the row, as its
    // layout file's labels do.
    for (const auto& label : {titleLabel, descLabel}) label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    countLabel->setFont(css->fontOfH2);
    countLabel->setTextColor(css->color_1);
    coverImageView->layer().cornerRadius = 4;
    coverImageView->setClipsToBounds(true);
    separatorInset = {0, 80, 0, 0};
}

void QMMyDubStrategyTableViewCell::setCellWithModel(const std::shared_ptr<QMStrategyBaseModel>& strategy) {
    if (!strategy) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(coverImageView, strategy->coverUrlString, {0, 0});
    titleLabel->setText(strategy->strateTitle);
    descLabel->setText(strategy->strateDesc);
    countLabel->setText(strategy->learnCount ? std::to_string(*strategy->learnCount) : std::string());
    setNeedsLayout();
}

void QMMyDubStrategyTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    coverImageView->setFrame({15, (b.size.height - 50) / 2, 50, 50});
    const CGFloat x = 80, w = std::max<CGFloat>(b.size.width - x - 15, 0);
    const CGFloat top = (b.size.height - 60) / 2;
    titleLabel->setFrame({x, top, w, 20});
    descLabel->setFrame({x, top + 22, w, 18});
    const CGFloat countW = countLabel->sizeThatFits({w, 18}).width;
    countLabel->setFrame({x, top + 42, countW, 18});
    countTitleLabel->setFrame({x + countW + 3, top + 42, std::max<CGFloat>(w - countW - 3, 0), 18});
}
