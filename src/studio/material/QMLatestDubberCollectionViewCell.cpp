#include "src/studio/material/QMLatestDubberCollectionViewCell.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/studio/api/QMLatestDubberModel.h"

std::shared_ptr<QMLatestDubberCollectionViewCell> QMLatestDubberCollectionViewCell::create() {
    auto cell = std::make_shared<QMLatestDubberCollectionViewCell>();
    cell->avatarImageView = std::make_shared<UIImageView>();
    cell->contentView()->addSubview(cell->avatarImageView);
    cell->nameLabel = std::make_shared<UILabel>();
    cell->nameLabel->setTextAlignment(NSTextAlignment::Center);
    cell->contentView()->addSubview(cell->nameLabel);
    cell->css = QMStyleSheet::currentStyleSheet();
    cell->nameLabel->setFont(cell->css->fontOfH5);
    cell->nameLabel->setTextColor(cell->css->color_4);
    return cell;
}

void QMLatestDubberCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    avatarImageView->setFrame({0, 0, w, w});
    nameLabel->setFrame({0, w + 4, w, 16});
}

void QMLatestDubberCollectionViewCell::updateCellWithModel(const std::shared_ptr<QMLatestDubberModel>& dubber) {
    model = dubber;
    if (!dubber) return;
    UIImageView_QMDefaultPlaceholder::qm_setHeaderImageWithCircle(avatarImageView, dubber->avatarUrlString);
    nameLabel->setText(dubber->nickname);
}
