#include "src/foundation/controls/CFDatePickerView.h"

#include "platform/core/DateFormat.h"
#include "platform/core/TimeZone.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<CFDatePickerView> CFDatePickerView::datePickerViewWithFrame(CGRect frame, long cornorType) {
    auto panel = std::make_shared<CFDatePickerView>(frame);
    panel->buildPanel();
    panel->setFrame(frame);
    panel->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    auto style = QMStyleSheet::currentStyleSheet();
    panel->doneButton->setTitleColor(style->color_1, UIControlStateNormal);
    panel->cancelButton->setTitleColor(style->color_1, UIControlStateNormal);
    panel->titleLabel->setTextColor(style->color_3);
    panel->seperatorView->setBackgroundColor(style->color_7);
    if (cornorType == 1) {
        // Rounded top corners only: a mask of a path rounded at the top.
        auto mask = std::make_shared<CAShapeLayer>();
        const CGRect r{0, 0, frame.size.width, frame.size.height};
        auto path = std::make_shared<UIBezierPath>();
        path->moveToPoint({0, r.size.height});
        path->addLineToPoint({0, 15});
        path->addArcWithCenter({15, 15}, 15, M_PI, 1.5 * M_PI, true);
        path->addLineToPoint({r.size.width - 15, 0});
        path->addArcWithCenter({r.size.width - 15, 15}, 15, 1.5 * M_PI, 2 * M_PI, true);
        path->addLineToPoint({r.size.width, r.size.height});
        path->closePath();
        mask->path = path;
        mask->setFrame(r);
        panel->bgView->layer().mask = mask;
    }
    panel->createDatePickerWithFrame(frame);
    return panel;
}

CFDatePickerView::CFDatePickerView(CGRect frame) : UIView(frame) {}

void CFDatePickerView::buildPanel() {
    // The panel's own layout: a white background with a 40-point band of title and buttons.
    const CGFloat W = frame().size.width, H = frame().size.height;
    bgView = std::make_shared<UIView>(CGRect{0, 0, W, H});
    bgView->setBackgroundColor(UIColor::whiteColor());
    bgView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    addSubview(bgView);
    cancelButton = UIButton::buttonWithType(UIButtonType::Custom);
    cancelButton->setFrame({0, 0, 70, 40});
    cancelButton->setTitle("取消", UIControlStateNormal);
    cancelButton->addTarget(this, &CFDatePickerView::cancleAction, UIControlEventTouchUpInside);
    addSubview(cancelButton);
    doneButton = UIButton::buttonWithType(UIButtonType::Custom);
    doneButton->setFrame({W - 70, 0, 70, 40});
    doneButton->autoresizingMask = UIViewAutoresizingFlexibleLeftMargin;
    doneButton->setTitle("确定", UIControlStateNormal);
    doneButton->addTarget(this, &CFDatePickerView::sureAction, UIControlEventTouchUpInside);
    addSubview(doneButton);
    titleLabel = std::make_shared<UILabel>(CGRect{70, 0, W - 140, 40});
    titleLabel->setText("选择时间");
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    titleLabel->setFont(UIFont::systemFontOfSize(15));
    addSubview(titleLabel);
    seperatorView = std::make_shared<UIView>(CGRect{0, 39.5, W, 0.5});
    addSubview(seperatorView);
}

void CFDatePickerView::createDatePickerWithFrame(CGRect frame) {
    datePicker = std::make_shared<UIDatePicker>(CGRect{0, 40, frame.size.width, frame.size.height - 40});
    datePicker->locale = "Chinese";
    datePicker->timeZone = "Asia/Shanghai";
    datePicker->datePickerMode = UIDatePickerMode::DateAndTime;
    datePicker->setBackgroundColor(UIColor::clearColor());
    addSubview(datePicker);
}

void CFDatePickerView::setMinDate(std::optional<Date> date) {
    minDate_ = date;
    if (datePicker) datePicker->minimumDate = date;
}

void CFDatePickerView::setMaxDate(std::optional<Date> date) {
    maxDate_ = date;
    if (datePicker) datePicker->maximumDate = date;
}

void CFDatePickerView::setDate(Date date, bool animated) { datePicker->setDate(date, animated); }

std::string CFDatePickerView::getDateStrFromDate(Date date) {
    // Calendar year ("yyyy"), not the week-based year, in the zone the picker shows.
    return NSDateFormatter::format(date, "yyyy-MM-dd HH:mm", TimeZone::named("Asia/Shanghai"));
}

void CFDatePickerView::sureAction() {
    if (myDatePickerBlock) myDatePickerBlock(getDateStrFromDate(datePicker->date()));
    hideFromView();
}

void CFDatePickerView::cancleAction() {
    if (cancelPickerBlock) cancelPickerBlock(std::nullopt);
    hideFromView();
}

void CFDatePickerView::showInView() {
    setHidden(false);
    const CGSize s = UIScreen::mainScreen()->bounds().size;
    // The animation holds the picker until it ends, as the platform's animations do.
    UIView::animateWithDuration(0.5, [keepAliveUntilAnimated = self<UIView>(), s] {
        keepAliveUntilAnimated->setFrame({0, s.height - 240 - 64, s.width, 240});
    });
}

void CFDatePickerView::hideFromView() {
    const CGFloat H = UIScreen::mainScreen()->bounds().size.height;
    // The animation holds the picker until it ends, as the platform's animations do.
    auto keepAliveUntilAnimated = self<UIView>();
    UIView::animateWithDuration(
        0.5,
        [keepAliveUntilAnimated, H] {
            CGRect f = keepAliveUntilAnimated->frame();
            f.origin.y = H;
            keepAliveUntilAnimated->setFrame(f);
        },
        [keepAliveUntilAnimated](bool) { keepAliveUntilAnimated->setHidden(true); });
}

void CFDatePickerView::touchesBegan(const UITouchSet&, UIEvent*) { hideFromView(); }
