#include "src/activities/clockin/QMTreasureBoxViews.h"

#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/clockin/QMMyTreasureBoxViewController.h"
#include "src/foundation/style/QMStyleSheet.h"

QMClockInSuccessView::QMClockInSuccessView() : UIView(CGRect{0, 0, 270, 180}) {
    auto main = std::make_shared<UIView>(bounds());
    main->setBackgroundColor(UIColor::whiteColor());
    addSubview(main);
    mainView = main;
    auto line = std::make_shared<UIView>(CGRect{0, 130, 270, 0.5});
    main->addSubview(line);
    separator = line;
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRect{0, 130, 270, 50});
    button->setTitle(std::string("查看"));
    main->addSubview(button);
    seeButton = button;
}

// --- medal header ---

double QMTreasureBoxHeaderView::itemSide() { return (UIScreen::mainScreen()->bounds().size.width - 30 - 24) / 4; }

double QMTreasureBoxHeaderView::getHeaderViewHeight() { return 2 * itemSide() + 55; }

std::shared_ptr<QMTreasureBoxHeaderView> QMTreasureBoxHeaderView::create(CGRect frame) {
    auto view = std::make_shared<QMTreasureBoxHeaderView>(frame);
    view->setupData();
    view->setMakeConstraints();
    return view;
}

QMTreasureBoxHeaderView::QMTreasureBoxHeaderView(CGRect frame) : UIView(frame) {}

void QMTreasureBoxHeaderView::setupData() {
    const auto css = QMStyleSheet::currentStyleSheet();
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setTextColor(css->color_3);
    addSubview(titleLabel);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    const double s = itemSide();
    layout->itemSize = {s, s};
    layout->minimumLineSpacing = 5;
    layout->minimumInteritemSpacing = 0;
    collectionView = std::make_shared<UICollectionView>(CGRectZero, layout);
    collectionView->setBackgroundColor(UIColor::whiteColor());
    collectionView->showsVerticalScrollIndicator = false;
    collectionView->bounces = false;
    collectionView->registerClass<QMTreasureBoxHeaderViewCollectionViewCell>(kQMTreasureBoxHeaderViewCollectionViewCellIdentifier);
    collectionView->setDataSourceAndDelegate(self<QMTreasureBoxHeaderView>());
    addSubview(collectionView);
}

void QMTreasureBoxHeaderView::setMakeConstraints() { setNeedsLayout(); }

void QMTreasureBoxHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const auto size = bounds().size;
    titleLabel->setFrame(CGRect{15, 15, size.width - 30, 18});
    collectionView->setFrame(CGRect{15, 41, std::max(0.0, size.width - 30), std::max(0.0, size.height - 41)});
}

void QMTreasureBoxHeaderView::setMedalArray(const std::vector<std::shared_ptr<QMClockInMedalModel>>& medals) {
    medalArray = medals;
    collectionView->reloadData();
}

void QMTreasureBoxHeaderView::setMaxDay(long days) {
    maxDay = days;
    titleLabel->setText(format("连续打卡的最高纪录：%ld天", days));
}

NSInteger QMTreasureBoxHeaderView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(medalArray.size());
}

std::shared_ptr<UICollectionViewCell> QMTreasureBoxHeaderView::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                    const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMTreasureBoxHeaderViewCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(kQMTreasureBoxHeaderViewCollectionViewCellIdentifier, ip));
    if (cell && ip.item() < static_cast<NSInteger>(medalArray.size())) cell->setMedalModel(medalArray[ip.item()]);
    return cell;
}

// --- prize row ---

QMTreasureBoxPrizeTableViewCell::QMTreasureBoxPrizeTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    css = QMStyleSheet::currentStyleSheet();
    setFrame(CGRect{0, 0, 375, 100});
    backImageView = std::make_shared<UIImageView>(CGRect{10, 5, 355, 90});
    backImageView->layer().cornerRadius = 4;
    backImageView->setClipsToBounds(true);
    backImageView->setBackgroundColor(css->color_8);
    contentView()->addSubview(backImageView);
    iconImageView = std::make_shared<UIImageView>(CGRect{25, 25, 50, 50});
    iconImageView->layer().cornerRadius = 25;
    iconImageView->setClipsToBounds(true);
    contentView()->addSubview(iconImageView);
    titleLabel = std::make_shared<UILabel>(CGRect{90, 18, 200, 20});
    titleLabel->setTextColor(css->color_3);
    contentView()->addSubview(titleLabel);
    subTitleLabel = std::make_shared<UILabel>(CGRect{90, 40, 200, 18});
    subTitleLabel->setTextColor(css->color_4);
    subTitleLabel->setFont(css->fontOfH4);
    contentView()->addSubview(subTitleLabel);
    timeLabel = std::make_shared<UILabel>(CGRect{90, 62, 220, 18});
    timeLabel->setTextColor(css->color_3);
    timeLabel->setFont(css->fontOfH4);
    contentView()->addSubview(timeLabel);
    effectiveImageView = std::make_shared<UIImageView>(CGRect{295, 20, 60, 60});
    contentView()->addSubview(effectiveImageView);
}

std::string QMTreasureBoxPrizeTableViewCell::returnYMDFromInteger(long seconds) {
    return NSDateFormatter::format(static_cast<Date>(seconds), "yyyy.MM.dd");
}

void QMTreasureBoxPrizeTableViewCell::setPrizeModel(const std::shared_ptr<QMClockInPrizeModel>& model) {
    prizeModel = model;
    if (!model) return;
    titleLabel->setText(model->prizeName);
    subTitleLabel->setText(model->decString);
    timeLabel->setText(format("有效期至：%@", returnYMDFromInteger(model->endTime)));
    setIconImageType(model->prizeType, model->effective != 0);
    effectiveImageView->setHidden(model->effective != 0);
}

void QMTreasureBoxPrizeTableViewCell::setIconImageType(long type, bool effective) {
    const char* kind = type == 1 ? "top" : type == 2 ? "crown" : nullptr;
    if (!kind) {
        iconImageView->setImage(nullptr);
        return;
    }
    iconImageView->setImage(UIImage::imageNamed(format(effective ? "mybox_%@" : "mybox_%@_gray", kind)));
}
