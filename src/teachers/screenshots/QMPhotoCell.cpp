#include "src/teachers/screenshots/QMPhotoCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"

QMPhotoCell::QMPhotoCell() {
    imageView = std::make_shared<UIImageView>();
    imageView->contentMode = UIViewContentMode::ScaleAspectFit;
    contentView()->addSubview(imageView);
}

void QMPhotoCell::setImageName(const std::string& name) {
    imageName = name;
    imageView->setImage(name.size() > 9 ? UIImage::imageWithContentsOfFile(name) : UIImage::imageNamed(name));
}

void QMPhotoCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    imageView->setFrame(contentView()->bounds());
}
