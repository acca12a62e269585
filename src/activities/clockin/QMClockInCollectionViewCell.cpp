#include "src/activities/clockin/QMClockInCollectionViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"

QMClockInCollectionViewCell::QMClockInCollectionViewCell() : UICollectionViewCell(CGRect{0, 0, 35, 35}) {
    mainView = std::make_shared<UIView>(CGRect{0, 0, 35, 35});
    mainView->layer().cornerRadius = 17.5;
    mainView->setClipsToBounds(true);
    mainView->layer().borderWidth = 1;
    contentView()->addSubview(mainView);
    clockInImageView = std::make_shared<UIImageView>(CGRect{8.5, 8.5, 18, 18});
    clockInImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    clockInImageView->setHidden(true);
    mainView->addSubview(clockInImageView);
    timeLabel = std::make_shared<UILabel>(CGRect{0, 0, 35, 35});
    timeLabel->setTextAlignment(NSTextAlignment::Center);
    timeLabel->setFont(QMStyleSheet::currentStyleSheet()->fontOfH4);
    mainView->addSubview(timeLabel);
}

void QMClockInCollectionViewCell::setCellWithModel(const std::shared_ptr<QMClockInDayModel>& model) {
    if (!model) return;
    const auto css = QMStyleSheet::currentStyleSheet();
    auto paint = [this](const UIColor& border, const UIColor& background) {
        mainView->layer().borderColor = border;
        mainView->setBackgroundColor(background);
    };
    auto showIcon = [this](const char* name) {
        clockInImageView->setImage(UIImage::imageNamed(name));
        clockInImageView->setHidden(false);
        timeLabel->setHidden(true);
    };
    auto showText = [this, &model]() {
        clockInImageView->setHidden(true);
        timeLabel->setHidden(false);
        timeLabel->setText(model->displayString);
    };
    switch (model->status) {
    case QMClockInDayStatusPast:
        paint(css->color_8, css->color_8);
        showText();
        timeLabel->setFont(css->fontOfH4);
        timeLabel->setTextColor(UIColor_Hex::colorWithHex(0xBEBEBB));
        break;
    case QMClockInDayStatusClockedIn:
        paint(css->color_1, css->color_1);
        showIcon("clock_icon_check");
        break;
    case QMClockInDayStatusMakeUp:
        paint(css->color_11, css->color_11);
        showText();
        timeLabel->setTextColor(UIColor::whiteColor());
        break;
    case QMClockInDayStatusChest:
        paint(css->color_7, UIColor::whiteColor());
        showIcon("clock_icon_gift");
        break;
    case QMClockInDayStatusToday:
        paint(css->color_7, UIColor::whiteColor());
        showText();
        timeLabel->setFont(css->fontOfH4);
        timeLabel->setTextColor(css->color_5);
        break;
    default:
        break;
    }
}
