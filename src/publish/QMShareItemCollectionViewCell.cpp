#include "src/publish/QMShareItemCollectionViewCell.h"

#include "platform/graphics/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

QMShareItemCollectionViewCell::QMShareItemCollectionViewCell() {
    iconImageView = std::make_shared<UIImageView>();
    iconImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    iconImageView->setBackgroundColor(UIColor::clearColor());
    contentView()->addSubview(iconImageView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    titleLabel->setFont(UIFont::systemFontOfSize(14));
    titleLabel->setBackgroundColor(UIColor::clearColor());
    contentView()->addSubview(titleLabel);
}

void QMShareItemCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGSize size = bounds().size;
    iconImageView->setFrame({(size.width - 50) / 2, 0, 50, 50});
    titleLabel->setFrame({0, 50, size.width, size.height - 50});
}
