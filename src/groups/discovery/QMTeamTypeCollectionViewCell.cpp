#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/discovery/QMTeamTypeModel.h"

QMTeamTypeCollectionViewCell::QMTeamTypeCollectionViewCell() : UICollectionViewCell(CGRectMake(0, 0, 50, 80)) {
    auto css = QMStyleSheet::currentStyleSheet();
    iconView = QMIconImageView::create(CGRectMake(0, 0, 50, 50), QMIconImageView::Circle);
    iconView->setBackgroundColor(css->color_8);   // a disc until the icon arrives
    nameLabel = std::make_shared<UILabel>();
    nameLabel->setFont(css->fontOfH4);
    nameLabel->setTextColor(css->color_3);
    nameLabel->setTextAlignment(NSTextAlignment::Center);
    contentView()->addSubview(iconView);
    contentView()->addSubview(nameLabel);
}

void QMTeamTypeCollectionViewCell::setModel(const std::shared_ptr<QMTeamTypeModel>& value) {
    model = value;
    nameLabel->setText(model ? model->name : std::string());
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(iconView, model ? model->imageUrlString : std::string(),
                                                         UIImage::imageNamed("common_default_photo"), nullptr);
}

void QMTeamTypeCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat side = std::min(b.size.width, b.size.height - 25);
    iconView->setFrame(CGRectMake((b.size.width - side) / 2, 0, side, side));
    nameLabel->setFrame(CGRectMake(-10, side + 5, b.size.width + 20, 20));
}

QMTeamTypeDetailCollectionViewCell::QMTeamTypeDetailCollectionViewCell() : UICollectionViewCell(CGRectMake(0, 0, 70, 30)) {
    auto css = QMStyleSheet::currentStyleSheet();
    contentView()->layer().cornerRadius = 15;
    contentView()->layer().setMasksToBounds(true);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    contentView()->addSubview(titleLabel);
    applyLook(false);
}

void QMTeamTypeDetailCollectionViewCell::applyLook(bool selected) {
    auto css = QMStyleSheet::currentStyleSheet();
    contentView()->setBackgroundColor(selected ? css->color_1 : UIColor::clearColor());
    titleLabel->setTextColor(selected ? UIColor::whiteColor() : css->color_5);
}

void QMTeamTypeDetailCollectionViewCell::setModel(const std::shared_ptr<QMTeamTagModel>& value) {
    model = value;
    titleLabel->setText(model ? model->name : std::string());
    applyLook(model && model->isSelected);
}

void QMTeamTypeDetailCollectionViewCell::setSelected(bool selected) {
    UICollectionViewCell::setSelected(selected);
    // A tag chosen in its record keeps its look while the collection sets up a reused cell.
    applyLook(selected || (model && model->isSelected));
}

void QMTeamTypeDetailCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    titleLabel->setFrame(contentView()->bounds());
}
