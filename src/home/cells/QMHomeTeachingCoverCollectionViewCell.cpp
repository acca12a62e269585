#include "src/home/cells/QMHomeTeachingCoverCollectionViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/home/api/QMHomeSectionModel.h"

// --- textbook cover ---

void QMHomeTeachingCoverCollectionViewCell::loadLayout() {
    QMHomeBaseCollectionViewCell::loadLayout();
    addCourseButton = UIButton::buttonWithType(UIButtonType::Custom);
    addCourseButton->setTitle("添加教材", UIControlStateNormal);
    contentView()->addSubview(addCourseButton);
}

void QMHomeTeachingCoverCollectionViewCell::awakeFromNib() {
    QMHomeBaseCollectionViewCell::awakeFromNib();
    auto css = QMStyleSheet::currentStyleSheet();
    addCourseButton->setTitleColor(css->colorOfGreenButtonNormal, UIControlStateNormal);
    addCourseButton->setTitleColor(css->colorOfGreenButtonHightlighted, UIControlStateHighlighted);
    titleLabel->setText(" 正在学习 ");
    titleLabel->setFont(css->fontOfH6);
    titleLabel->setBackgroundColor(css->color_1);
    titleLabel->setTextColor(UIColor::whiteColor());
}

void QMHomeTeachingCoverCollectionViewCell::layoutCellViews() {
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    iconImageView->setFrame({0, 0, w, h});
    const CGSize label = titleLabel->sizeThatFits({200, 18});
    titleLabel->setFrame({12, 12, label.width, 18});
    addCourseButton->setFrame({w - 100, h - 40, 90, 30});
    subtitleLabel->setFrame(CGRectZero);
    numLabel->setFrame(CGRectZero);
}

void QMHomeTeachingCoverCollectionViewCell::updateCellInfo(const std::shared_ptr<Object>& item) {
    auto section = std::dynamic_pointer_cast<QMHomeSectionModel>(item);
    if (!section) return;
    QMHomeBaseCollectionViewCell::updateCellInfo(item);
    model = section;
    if (!section->myAlbums.empty() && section->myAlbums.front()) {
        UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(
            iconImageView, section->myAlbums.front()->pic, iconImageView->bounds().size);
        titleLabel->setHidden(false);
    } else {
        iconImageView->setImage(UIImage::imageNamed("my_img_textbook"));
        titleLabel->setHidden(true);
    }
}

// --- brand zone ---

void QMHomePelmoCollectionViewCell::awakeFromNib() {
    QMHomeBaseCollectionViewCell::awakeFromNib();
    iconImageView->setImage(UIImage::imageNamed("home_img_pelmo"));
}

void QMHomePelmoCollectionViewCell::layoutCellViews() {
    iconImageView->setFrame(bounds());
    titleLabel->setFrame(CGRectZero);
    subtitleLabel->setFrame(CGRectZero);
    numLabel->setFrame(CGRectZero);
}
