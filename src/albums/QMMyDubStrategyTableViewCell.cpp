#include "src/albums/QMMyDubStrategyTableViewCell.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/albums/QMStrategyModels.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

std::shared_ptr<QMMyDubStrategyTableViewCell> QMMyDubStrategyTableViewCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<QMMyDubStrategyTableViewCell>(reuseIdentifier);
}

QMMyDubStrategyTableViewCell::QMMyDubStrategyTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    coverImageView = std::make_shared<UIImageView>();
    coverImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    coverImageView->layer().cornerRadius = 4;
    coverImageView->setClipsToBounds(true);
    contentView()->addSubview(coverImageView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    descLabel = std::make_shared<UILabel>();
    descLabel->setFont(css->fontOfH4);
    descLabel->setTextColor(css->color_5);
    learnLabel = std::make_shared<UILabel>();
    learnLabel->setFont(css->fontOfH5);
    learnLabel->setTextColor(css->color_5);
    for (const auto& label : {titleLabel, descLabel, learnLabel}) contentView()->addSubview(label);
}

void QMMyDubStrategyTableViewCell::setCellWithModel(const std::shared_ptr<QMStrategyBaseModel>& strategy) {
    if (!strategy) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(coverImageView, strategy->coverUrlString, {90, 60});
    titleLabel->setText(strategy->strateTitle);
    descLabel->setText(strategy->strateDesc);
    learnLabel->setText(std::to_string(strategy->learnCount.value_or(0)) + "人学习");
}

void QMMyDubStrategyTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    coverImageView->setFrame({15, (b.size.height - 60) / 2, 90, 60});
    const CGFloat x = 115, w = std::max<CGFloat>(b.size.width - x - 15, 0);
    titleLabel->setFrame({x, 10, w, 20});
    descLabel->setFrame({x, 32, w, 18});
    learnLabel->setFrame({x, 52, w, 16});
}
