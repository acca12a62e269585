#include "src/works/views/QMMyPublishedTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHomeShowRecommendModel.h"

std::shared_ptr<QMMyPublishedTableViewCell> QMMyPublishedTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMMyPublishedTableViewCell>(reuseIdentifier);
    cell->loadLayout();
    cell->awakeFromNib();
    return cell;
}

QMMyPublishedTableViewCell::QMMyPublishedTableViewCell(std::string reuseIdentifier)
    : SwipeableTableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

// What the layout resource holds: the check button at the left, the picture after it (its
// leading edge moved by isShow), the title, time and counts to the right of the picture.
void QMMyPublishedTableViewCell::loadLayout() {
    auto content = contentView();
    selectedButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*selectedButton, QMPublishedCellIds::selectButton);
    selectedButton->setImage(UIImage::imageNamed("common_btn_checkbox"), UIControlStateNormal);
    selectedButton->setImage(UIImage::imageNamed("common_btn_checkbox_sel"), UIControlStateSelected);
    mainImageView = std::make_shared<UIImageView>();
    mainImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    mainImageView->setClipsToBounds(true);
    albumCornerImageView = std::make_shared<UIImageView>();
    markView(*albumCornerImageView, QMPublishedCellIds::albumMark);
    albumCornerImageView->setImage(UIImage::imageNamed("mainPageSectionIcon"));
    titleLabel = std::make_shared<UILabel>();
    timeLabel = std::make_shared<UILabel>();
    markView(*timeLabel, QMPublishedCellIds::time);
    praiseLabel = std::make_shared<UILabel>();
    markView(*praiseLabel, QMPublishedCellIds::likes);
    commentLabel = std::make_shared<UILabel>();
    markView(*commentLabel, QMPublishedCellIds::comments);
    // A small heart and a small bubble say which count is which.
    praiseIconView = std::make_shared<UIImageView>(UIImage::imageNamed("my_icon_like_small"));
    commentIconView = std::make_shared<UIImageView>(UIImage::imageNamed("my_icon_comment_small"));
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{selectedButton, mainImageView, titleLabel, timeLabel,
                                                                           praiseIconView, praiseLabel, commentIconView, commentLabel}) {
        view->translatesAutoresizingMaskIntoConstraints = false;
        content->addSubview(view);
    }
    albumCornerImageView->setFrame({0, 0, 24, 24});
    mainImageView->addSubview(albumCornerImageView);

    isShow = leadingAnchor(mainImageView).constraintEqualToAnchor(leadingAnchor(content), 15);
    topMarginConstraint = topAnchor(mainImageView).constraintEqualToAnchor(topAnchor(content), 10);
    NSLayoutConstraint::activateConstraints({
        isShow,
        topMarginConstraint,
        widthAnchor(mainImageView).constraintEqualToConstant(120),
        heightAnchor(mainImageView).constraintEqualToConstant(64),
        leadingAnchor(selectedButton).constraintEqualToAnchor(leadingAnchor(content), 10),
        centerYAnchor(selectedButton).constraintEqualToAnchor(centerYAnchor(mainImageView)),
        widthAnchor(selectedButton).constraintEqualToConstant(30),
        heightAnchor(selectedButton).constraintEqualToConstant(30),
        leadingAnchor(titleLabel).constraintEqualToAnchor(trailingAnchor(mainImageView), 10),
        trailingAnchor(titleLabel).constraintEqualToAnchor(trailingAnchor(content), -15),
        topAnchor(titleLabel).constraintEqualToAnchor(topAnchor(mainImageView)),
        heightAnchor(titleLabel).constraintEqualToConstant(20),
        leadingAnchor(timeLabel).constraintEqualToAnchor(trailingAnchor(mainImageView), 10),
        topAnchor(timeLabel).constraintEqualToAnchor(topAnchor(mainImageView), 24),
        heightAnchor(timeLabel).constraintEqualToConstant(16),
        widthAnchor(timeLabel).constraintEqualToConstant(120),
        leadingAnchor(praiseIconView).constraintEqualToAnchor(trailingAnchor(mainImageView), 10),
        centerYAnchor(praiseIconView).constraintEqualToAnchor(centerYAnchor(praiseLabel)),
        widthAnchor(praiseIconView).constraintEqualToConstant(16),
        heightAnchor(praiseIconView).constraintEqualToConstant(16),
        leadingAnchor(praiseLabel).constraintEqualToAnchor(trailingAnchor(praiseIconView), 4),
        bottomAnchor(praiseLabel).constraintEqualToAnchor(bottomAnchor(mainImageView)),
        heightAnchor(praiseLabel).constraintEqualToConstant(16),
        widthAnchor(praiseLabel).constraintEqualToConstant(60),
        leadingAnchor(commentIconView).constraintEqualToAnchor(trailingAnchor(mainImageView), 90),
        centerYAnchor(commentIconView).constraintEqualToAnchor(centerYAnchor(commentLabel)),
        widthAnchor(commentIconView).constraintEqualToConstant(16),
        heightAnchor(commentIconView).constraintEqualToConstant(16),
        leadingAnchor(commentLabel).constraintEqualToAnchor(trailingAnchor(commentIconView), 4),
        bottomAnchor(commentLabel).constraintEqualToAnchor(bottomAnchor(mainImageView)),
        heightAnchor(commentLabel).constraintEqualToConstant(16),
        widthAnchor(commentLabel).constraintEqualToConstant(80),
    });
}

void QMMyPublishedTableViewCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->colorOfDarkerText);
    for (const auto& label : {timeLabel, praiseLabel, commentLabel}) {
        label->setFont(css->fontOfH4);
        label->setTextColor(css->colorOfDarkText);
    }
    selectedButton->addTarget(self<QMMyPublishedTableViewCell>(), &QMMyPublishedTableViewCell::clickToSelected,
                              UIControlEventTouchUpInside);
    setSelectedButtonShown(false);
}

void QMMyPublishedTableViewCell::setModel(const std::shared_ptr<QMHomeShowRecommendModel>& work) {
    if (!work) return;
    model = work;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(mainImageView, work->pic,
                                                         UIImage::imageNamed("mainPageDefaultImg"), {});
    titleLabel->setText(work->courseTitle);
    praiseLabel->setText(std::to_string(work->supports));
    commentLabel->setText(std::to_string(work->comments));
    albumCornerImageView->setHidden(work->albumID.empty() || work->albumID == "0");
    timeLabel->setText(NSDate_DateToDisplayString::dateToDisplayStringForDateString(work->createTime));
    if (noNeedSwipeButton) {
        setRightUtilityButtons({});
        return;
    }
    auto css = QMStyleSheet::currentStyleSheet();
    std::vector<std::shared_ptr<UIButton>> buttons;
    addUtilityButton(buttons, css->colorOfListSubtitle,
                     QMLocalization::stringForKey(work->sort >= 1 ? "cancel_top" : "to_top"));
    addUtilityButton(buttons, css->colorOfOrange, QMLocalization::stringForKey("delete"));
    setRightUtilityButtons(std::move(buttons));
}

void QMMyPublishedTableViewCell::setSelectedButtonShown(bool shown) {
    selectedButtonShown = shown;
    selectedButton->setHidden(!shown);
    isShow->setConstant(shown ? 50 : 15);
}

void QMMyPublishedTableViewCell::setIsSeletedTask(bool selected) {
    isSeletedTask = selected;
    selectedButton->setSelected(selected);
}

void QMMyPublishedTableViewCell::clickToSelected() {
    setIsSeletedTask(!selectedButton->isSelected());
    if (selectedToSend) selectedToSend(self<QMMyPublishedTableViewCell>());
}
