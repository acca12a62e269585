#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMTeamTypeModel.h"

QMTeamTypeCollectionViewCell::QMTeamTypeCollectionViewCell() : UICollectionViewCell(CGRectMake(0, 0, 50, 80)) {
    auto css = QMStyleSheet::currentStyleSheet();
    imageView = QMIconImageView::create(CGRectMake(0, 0, 50, 50), QMIconImageView::Circle);
    markView(*imageView, QMTeamTypeCellIds::picture);
    imageView->setBorderWidth(0);
    imageView->setBackgroundColor(css->color_8);   // a disc until the icon arrives
    label = std::make_shared<UILabel>();
    markView(*label, QMTeamTypeCellIds::name);
    label->setFont(css->fontOfH4);
    label->setTextColor(css->color_3);
    label->setTextAlignment(NSTextAlignment::Center);
    talentIconImageView = std::make_shared<UIImageView>();
    markView(*talentIconImageView, QMTeamTypeCellIds::talentIcon);
    talentIconImageView->setImage(UIImage::imageNamed(kTalentImageName));
    talentIconImageView->setHidden(true);
    contentView()->addSubview(imageView);
    contentView()->addSubview(label);
    contentView()->addSubview(talentIconImageView);
}

void QMTeamTypeCollectionViewCell::setModel(const std::shared_ptr<QMTeamTypeModel>& value) {
    model = value;
    label->setText(model ? model->name : std::string());
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(imageView, model ? model->imageUrlString : std::string(),
                                                         UIImage::imageNamed("common_default_photo"), nullptr);
    setNeedsLayout();
}

void QMTeamTypeCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat side = std::min(b.size.width, b.size.height - 25);
    imageView->setFrame(CGRectMake((b.size.width - side) / 2, 0, side, side));
    // Sized to fit its name, centred under the icon.
    label->sizeToFit();
    const CGSize fit = label->frame().size;
    label->setFrame(CGRectMake((b.size.width - fit.width) / 2, side + 5, fit.width, std::max<CGFloat>(fit.height, 20)));
    talentIconImageView->setFrame(CGRectMake(CGRectGetMaxX(imageView->frame()) - 16, 0, 16, 16));
}

QMTeamTypeDetailCollectionViewCell::QMTeamTypeDetailCollectionViewCell() : UICollectionViewCell(CGRectMake(0, 0, 70, 30)) {
    auto css = QMStyleSheet::currentStyleSheet();
    contentView()->layer().cornerRadius = 15;
    setClipsToBounds(true);
    contentView()->setClipsToBounds(true);
    label = std::make_shared<UILabel>();
    markView(*label, QMTeamTypeDetailCellIds::name);
    label->setFont(css->fontOfH2);
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignment::Center);
    contentView()->addSubview(label);
    contentView()->setBackgroundColor(css->colorOfBackground);
    label->setTextColor(css->color_5);
}

void QMTeamTypeDetailCollectionViewCell::applyLook(bool selected) {
    auto css = QMStyleSheet::currentStyleSheet();
    contentView()->setBackgroundColor(selected ? css->color_1 : UIColor::clearColor());
    label->setTextColor(selected ? UIColor::whiteColor() : css->color_5);
}

void QMTeamTypeDetailCollectionViewCell::setModel(const std::shared_ptr<QMTeamTagModel>& value) {
    model = value;
    label->setText(model ? model->name : std::string());
    applyLook(model && model->isSelected);
}

void QMTeamTypeDetailCollectionViewCell::setSelected(bool selected) {
    UICollectionViewCell::setSelected(selected);
    // A tag chosen in its record keeps its look while the collection sets up a reused cell.
    applyLook(selected || (model && model->isSelected));
}

void QMTeamTypeDetailCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    label->setFrame(contentView()->bounds());
}
