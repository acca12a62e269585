#include "src/activities/clockin/QMClockInDayView.h"

#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"

QMClockInDayView::QMClockInDayView() : QMClockInDayView(CGRectZero) {}

QMClockInDayView::QMClockInDayView(CGRect frame) : UIView(frame) {
    const double w = frame.size.width;
    const auto css = QMStyleSheet::currentStyleSheet();
    imageView = std::make_shared<UIImageView>(CGRect{0, 0, w, w});
    imageView->contentMode = UIViewContentMode::ScaleAspectFill;
    addSubview(imageView);
    label = std::make_shared<UILabel>(CGRect{0, w + 3, w, 17});
    label->setFont(css->fontOfH3);
    label->setTextColor(css->color_3);
    label->setTextAlignment(NSTextAlignment::Center);
    addSubview(label);
}

const char* QMClockInDayView::imageNameForType(unsigned long type) {
    static const char* const kNames[] = {"date_pasttimes", "date_sameday",     "date_sameday_selected",
                                         "date_future",    "box_small",        "box_open_small",
                                         "box_small_pitchon", "box_open_small_pitchon", "box_big",
                                         "box_open_big",   "box_big_pitchon",  "box_open_big_pitchon"};
    return type <= 11 ? kNames[type] : "";
}

void QMClockInDayView::setType(unsigned long type) {
    type_ = type;
    if (type > 11) return;
    imageView->setImage(UIImage::imageNamed(imageNameForType(type)));
    auto self = this->self<QMClockInDayView>();
    if (type == QMClockInDayViewTypeSmallBox || type == QMClockInDayViewTypeBigBox) {
        addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(TargetAction::make(self, &QMClockInDayView::tapAction)));
    } else if (type == QMClockInDayViewTypeTodaySmallBox || type == QMClockInDayViewTypeTodayBigBox) {
        addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(TargetAction::make(self, &QMClockInDayView::clockInAction)));
    }
}

void QMClockInDayView::tapAction() {
    MobClick::event("clock_box");
    if (boxTapBlock) boxTapBlock(index_);
}

void QMClockInDayView::clockInAction() {
    if (boxClockInBlock) boxClockInBlock();
}
