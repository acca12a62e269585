#include "src/foundation/controls/QMPhotoCell.h"

#include "platform/core/Log.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"

CGRect QMTeacherShareSelectedButton::imageRectForContentRect(CGRect contentRect) const {
    return {contentRect.size.width - 35, 10, 25, 25};
}

QMPhotoCell::QMPhotoCell() {
    photoView = std::make_shared<UIImageView>();
    photoView->contentMode = UIViewContentMode::ScaleAspectFill;
    photoView->setClipsToBounds(true);
    contentView()->addSubview(photoView);
    backView = std::make_shared<UIView>();
    backView->setBackgroundColor(UIColor::colorWithWhite(0, 0.45));
    // Hidden until the cell's user shows it on the items away from the middle: a cell whose user
    // never does shows its picture clear.
    backView->setHidden(true);
    contentView()->addSubview(backView);
    selectedBtn = std::make_shared<QMTeacherShareSelectedButton>();
    selectedBtn->setImage(UIImage::imageNamed("share_photo_unselected"), UIControlStateNormal);
    selectedBtn->setImage(UIImage::imageNamed("share_photo_selected"), UIControlStateSelected);
    contentView()->addSubview(selectedBtn);
}

void QMPhotoCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    photoView->setFrame(b);
    backView->setFrame(b);
    selectedBtn->setFrame({b.size.width - 60, 0, 60, 45});
    if (!wired_) {
        wired_ = true;
        selectedBtn->addTarget(self<QMPhotoCell>(), &QMPhotoCell::selectedButton, UIControlEventTouchUpInside);
    }
}

void QMPhotoCell::setImageName(const std::string& name) {
    imageName = name;
    Log::debug("photo cell %@", name);
    // Names longer than 9 characters are file paths; shorter ones name pictures of the app.
    photoView->setImage(Utf16::length(name) > 9 ? UIImage::imageWithContentsOfFile(name) : UIImage::imageNamed(name));
}

void QMPhotoCell::hideBackView(bool hide) { backView->setHidden(hide); }

void QMPhotoCell::selectedButton(const std::shared_ptr<UIButton>& button) {
    if (!button || button->isSelected()) return;
    button->setSelected(true);
    if (selectedPicture) selectedPicture(*this);
}
