#include "src/home/cells/QMHomeCourseCollectionViewCell.h"

#include "platform/ui/UIGestureRecognizer.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMMoreCourseSelectButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHomeCourseModel.h"

namespace {
void homeCourseCover(const std::shared_ptr<UIImageView>& cover, const std::string& url) {
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(cover, url, cover->bounds().size);
}
void homeCourseTagFrame(const std::shared_ptr<UILabel>& tag, CGFloat x, CGFloat y) {
    const CGSize size = tag->sizeThatFits({200, 16});
    tag->setFrame({x, y, size.width, 16});
}
}  // namespace

// --- course tile ---

void QMHomeCourseCollectionViewCell::loadLayout() {
    QMHomeBaseCollectionViewCell::loadLayout();
    shadowImageView = std::make_shared<UIImageView>();
    contentView()->insertSubview(shadowImageView, 1);
    vipLabel = std::make_shared<UILabel>();
    contentView()->addSubview(vipLabel);
}

void QMHomeCourseCollectionViewCell::awakeFromNib() {
    QMHomeBaseCollectionViewCell::awakeFromNib();
    auto css = QMStyleSheet::currentStyleSheet();
    vipLabel->setBackgroundColor(css->color_11);
    vipLabel->setTextColor(UIColor::whiteColor());
    vipLabel->setFont(css->fontOfH5);
    vipLabel->setText(" VIP ");
    vipLabel->setHidden(true);
    shadowImageView->setClipsToBounds(true);
    shadowImageView->contentMode = UIViewContentMode::ScaleToFill;
    shadowImageView->setBackgroundColor(UIColor::colorWithWhite(0, 0.25));
}

void QMHomeCourseCollectionViewCell::layoutCellViews() {
    QMHomeBaseCollectionViewCell::layoutCellViews();
    const CGFloat w = bounds().size.width, cover = coverHeight();
    shadowImageView->setFrame({0, cover - 22, w, 22});
    homeCourseTagFrame(vipLabel, 6, 6);
}

void QMHomeCourseCollectionViewCell::updateCellInfo(const std::shared_ptr<Object>& item) {
    auto course = std::dynamic_pointer_cast<QMHomeCourseModel>(item);
    if (!course) return;
    QMHomeBaseCollectionViewCell::updateCellInfo(item);
    model = course;
    titleLabel->setText(course->title);
    subtitleLabel->setText(course->subtitle);
    numLabel->setText(displayStringForNumber(course->views));
    homeCourseCover(iconImageView, course->pic);
    vipLabel->setHidden(course->isVIP != 1);
}

// --- course or album tile ---

void QMHomeAlbumCollectionViewCell::loadLayout() {
    QMHomeBaseCollectionViewCell::loadLayout();
    albumMarkLabel = std::make_shared<UILabel>();
    contentView()->addSubview(albumMarkLabel);
    strateMarkLabel = std::make_shared<UILabel>();
    strateMarkLabel->setText(" 攻略 ");
    contentView()->addSubview(strateMarkLabel);
}

void QMHomeAlbumCollectionViewCell::awakeFromNib() {
    QMHomeBaseCollectionViewCell::awakeFromNib();
    auto css = QMStyleSheet::currentStyleSheet();
    albumMarkLabel->setBackgroundColor(css->color_1);
    albumMarkLabel->setTextColor(UIColor::whiteColor());
    albumMarkLabel->setFont(css->fontOfH6);
    albumMarkLabel->setText(" 专辑 ");
    strateMarkLabel->setTextColor(UIColor::whiteColor());
    strateMarkLabel->setFont(css->fontOfH6);
    strateMarkLabel->layer().borderColor = UIColor::whiteColor();
    strateMarkLabel->layer().borderWidth = 0.5;
    strateMarkLabel->layer().cornerRadius = 4;
    strateMarkLabel->setClipsToBounds(true);

    checkButton = QMMoreCourseSelectButton::create();
    checkButton->setImage(UIImage::imageNamed("common_btn_checkbox"), UIControlStateNormal);
    checkButton->setImage(UIImage::imageNamed("common_btn_checkbox_sel"), UIControlStateSelected);
    checkButton->addTarget(self<QMHomeAlbumCollectionViewCell>(), &QMHomeAlbumCollectionViewCell::onClickButtonAction,
                           UIControlEventTouchUpInside);
    addSubview(checkButton);
    // Holding a tile asks its owner to preview the item; a plain tap still selects it.
    auto preview = std::make_shared<UILongPressGestureRecognizer>();
    preview->addTarget(this, &QMHomeAlbumCollectionViewCell::onPrivewVideoInfoGesture);
    addGestureRecognizer(preview);
    markView(*checkButton, QMCourseTileIds::checkButton);
    markView(*titleLabel, QMCourseTileIds::title);
    markView(*albumMarkLabel, QMCourseTileIds::mark);
    setCheckButtonHidden(true);
    setAlbumMarkHidden(true);
}

void QMHomeAlbumCollectionViewCell::layoutCellViews() {
    QMHomeBaseCollectionViewCell::layoutCellViews();
    const CGFloat w = bounds().size.width;
    homeCourseTagFrame(albumMarkLabel, w - 6 - albumMarkLabel->sizeThatFits({200, 16}).width, 6);
    homeCourseTagFrame(strateMarkLabel, 6, coverHeight() - 22);
    checkButton->setFrame({10, 8, 60, 60});
}

void QMHomeAlbumCollectionViewCell::setAlbumMarkHidden(bool hidden) {
    albumMarkHidden = hidden;
    albumMarkLabel->setHidden(hidden);
}

void QMHomeAlbumCollectionViewCell::setCheckButtonHidden(bool hidden) {
    checkButtonHidden = hidden;
    checkButton->setHidden(hidden);
}

void QMHomeAlbumCollectionViewCell::setCheckButtonStatus(bool selected) { checkButton->setSelected(selected); }

void QMHomeAlbumCollectionViewCell::setTitle(const std::string& title) { titleLabel->setText(title); }

void QMHomeAlbumCollectionViewCell::showMark(const std::optional<std::string>& text) {
    albumMarkLabel->setHidden(!text);
    if (!text) return;
    albumMarkLabel->setText(*text);
    setNeedsLayout();
}

void QMHomeAlbumCollectionViewCell::updateCellInfo(const std::shared_ptr<Object>& item) {
    auto course = std::dynamic_pointer_cast<QMHomeCourseModel>(item);
    if (!course) return;
    QMHomeBaseCollectionViewCell::updateCellInfo(item);
    model = course;
    checkButton->setSelected(course->isSelected);
    titleLabel->setText(isAlbum ? course->albumTitle : course->title);
    auto css = QMStyleSheet::currentStyleSheet();
    const bool paid = course->isNeedBuy.value_or(0) == 1;
    const bool vip = course->isVIP == 1;
    if (isAlbum) {
        albumMarkLabel->setHidden(albumMarkHidden);
        if (paid) {
            albumMarkLabel->setText(" 付费专辑 ");
            albumMarkLabel->setBackgroundColor(css->color_12);
        } else if (vip) {
            albumMarkLabel->setText(" VIP专辑 ");
            albumMarkLabel->setBackgroundColor(css->color_11);
        } else {
            albumMarkLabel->setText(" 专辑 ");
            albumMarkLabel->setBackgroundColor(css->color_1);
        }
    } else if (paid) {
        albumMarkLabel->setText(" 付费 ");
        albumMarkLabel->setBackgroundColor(css->color_12);
        albumMarkLabel->setHidden(false);
    } else if (vip) {
        albumMarkLabel->setText(" VIP ");
        albumMarkLabel->setBackgroundColor(css->color_11);
        albumMarkLabel->setHidden(false);
    } else {
        albumMarkLabel->setHidden(true);
    }
    strateMarkLabel->setHidden(course->isStrate.value_or(0) != 1);
    subtitleLabel->setText(course->subtitle);
    numLabel->setText(displayStringForNumber(course->views));
    homeCourseCover(iconImageView, course->pic);
    setNeedsLayout();
}

void QMHomeAlbumCollectionViewCell::onClickButtonAction() {
    const bool wasSelected = checkButton->isSelected();
    checkButton->setSelected(!wasSelected);
    auto d = delegate.lock();
    if (!d) return;
    if (wasSelected) d->albumCollectionViewCellDeselectItemIndexPath(*this, indexPath);
    else d->albumCollectionViewCellDidSelectItemIndexPath(*this, indexPath);
}

void QMHomeAlbumCollectionViewCell::onPrivewVideoInfoGesture(const std::shared_ptr<UILongPressGestureRecognizer>& gesture) {
    // A held finger reports once, when the press is recognised, not again as it moves or lifts.
    if (gesture && gesture->state() != UIGestureRecognizerState::Began) return;
    if (auto d = delegate.lock()) d->albumCollectionViewCellPreviewVideoInfoItemIndexPath(*this, indexPath);
}
