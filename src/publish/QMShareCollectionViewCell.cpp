#include "src/publish/QMShareCollectionViewCell.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

QMShareCollectionViewCell::QMShareCollectionViewCell() {
    auto css = QMStyleSheet::currentStyleSheet();
    shareImageView = std::make_shared<UIImageView>();
    markView(*shareImageView, QMShareCellIds::icon);
    shareImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    contentView()->addSubview(shareImageView);
    headLabel = std::make_shared<UILabel>();
    markView(*headLabel, QMShareCellIds::title);
    headLabel->setTextAlignment(NSTextAlignment::Center);
    headLabel->setFont(css->fontOfH3);
    headLabel->setTextColor(css->color_4);
    contentView()->addSubview(headLabel);
}

void QMShareCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGSize size = bounds().size;
    const double side = std::min(size.width, std::max(0.0, size.height - 25));
    shareImageView->setFrame({(size.width - side) / 2, 0, side, side});
    headLabel->setFrame({-10, side, size.width + 20, size.height - side});
}
