#include "src/foundation/picker/QMAssetsViewCell.h"

#include "platform/device/ALAssetsLibrary.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"

std::shared_ptr<QMAssetsViewCell> QMAssetsViewCell::create(CGRect frame) {
    auto cell = std::make_shared<QMAssetsViewCell>(frame);
    cell->setupViews();
    return cell;
}

QMAssetsViewCell::QMAssetsViewCell(CGRect frame) : UICollectionViewCell() { setFrame(frame); }

void QMAssetsViewCell::setupViews() {
    if (built_) return;
    built_ = true;
    std::shared_ptr<UIView> content = contentView();

    imageView = std::make_shared<UIImageView>();
    markView(*imageView, QMAssetCellIds::picture);
    imageView->contentMode = UIViewContentMode::ScaleAspectFill;
    imageView->setClipsToBounds(true);
    imageView->translatesAutoresizingMaskIntoConstraints = false;
    content->addSubview(imageView);

    checkButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*checkButton, QMAssetCellIds::checkButton);
    checkButton->setBackgroundColor(UIColor::clearColor());
    checkButton->translatesAutoresizingMaskIntoConstraints = false;
    checkButton->addTarget(this, &QMAssetsViewCell::checkButtonAction, UIControlEventTouchUpInside);
    content->addSubview(checkButton);

    checkImageView = std::make_shared<UIImageView>(CGRect{0, 0, 25, 25});
    markView(*checkImageView, QMAssetCellIds::checkMark);
    checkImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    checkImageView->userInteractionEnabled = false;
    checkImageView->translatesAutoresizingMaskIntoConstraints = false;
    content->addSubview(checkImageView);

    NSLayoutConstraint::activateConstraints({
        topAnchor(imageView).constraintEqualToAnchor(topAnchor(content)),
        bottomAnchor(imageView).constraintEqualToAnchor(bottomAnchor(content)),
        leadingAnchor(imageView).constraintEqualToAnchor(leadingAnchor(content)),
        trailingAnchor(imageView).constraintEqualToAnchor(trailingAnchor(content)),
        trailingAnchor(checkButton).constraintEqualToAnchor(trailingAnchor(content)),
        topAnchor(checkButton).constraintEqualToAnchor(topAnchor(content)),
        widthAnchor(checkButton).constraintEqualToAnchor(heightAnchor(imageView), 0.5, 0),
        heightAnchor(checkButton).constraintEqualToAnchor(widthAnchor(checkButton)),
        widthAnchor(checkImageView).constraintEqualToConstant(25),
        heightAnchor(checkImageView).constraintEqualToConstant(25),
        topAnchor(checkImageView).constraintEqualToAnchor(topAnchor(content), 3),
        trailingAnchor(checkImageView).constraintEqualToAnchor(trailingAnchor(content), -3),
    });
    updateCheckImageView();
}

void QMAssetsViewCell::fillWithAsset(const std::shared_ptr<ALAsset>& item, bool selected) {
    setupViews();
    setIsSelected(selected);
    asset = item;
    auto thumbnail = item ? item->thumbnail() : nullptr;
    imageView->setImage(thumbnail ? thumbnail : UIImage::imageNamed("assets_placeholder_picture"));
}

void QMAssetsViewCell::setIsSelected(bool selected) {
    isSelected_ = selected;
    checkButton->setSelected(selected);
    updateCheckImageView();
}

void QMAssetsViewCell::updateCheckImageView() {
    if (!isSelected_) {
        checkImageView->setImage(UIImage::imageNamed("photo_check_default"));
        return;
    }
    checkImageView->setImage(UIImage::imageNamed("common_btn_checkbox_sel"));
    // A small bounce tells the user the mark took.
    auto mark = checkImageView;
    UIView::animateWithDuration(0.2, [mark] { mark->setTransform(CGAffineTransformMakeScale(1.2, 1.2)); },
                                [mark](bool) { UIView::animateWithDuration(0.2, [mark] { mark->setTransform(CGAffineTransformIdentity); }); });
}

void QMAssetsViewCell::checkButtonAction() {
    auto d = delegate.lock();
    if (!d) return;
    auto me = self<QMAssetsViewCell>();
    if (checkButton->isSelected())
        d->didDeselectItemAssetsViewCell(me);
    else
        d->didSelectItemAssetsViewCell(me);
}

void QMAssetsViewCell::prepareForReuse() {
    UICollectionViewCell::prepareForReuse();
    asset.reset();
    delegate.reset();
    // The mark is redrawn by the next fill.
    isSelected_ = false;
    if (imageView) imageView->setImage(nullptr);
}
