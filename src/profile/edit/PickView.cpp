#include "src/profile/edit/PickView.h"

#include "platform/core/DateFormat.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"

PickView::PickView() : UIView(CGRect{0, 0, 0, 0}) {}

std::shared_ptr<PickView> PickView::initDatePickWithDate(std::optional<Date> date, UIDatePickerMode mode, bool withNavigation) {
    auto sheet = std::make_shared<PickView>();
    markView(*sheet, QMPickViewIds::sheet);
    sheet->defaulDate = date;
    sheet->isHaveNavControler = withNavigation;
    const CGRect screen = UIScreen::mainScreen()->bounds();
    const CGFloat w = screen.size.width;
    sheet->toolbar = std::make_shared<UIView>(CGRect{0, 0, w, 40});
    sheet->toolbar->setBackgroundColor(UIColor::colorWithWhite(0.97, 1));
    sheet->cancelButton = std::make_shared<UIButton>(CGRect{10, 5, 40, 30});
    markView(*sheet->cancelButton, QMPickViewIds::cancelButton);
    sheet->cancelButton->setTitle("取消", UIControlStateNormal);
    sheet->cancelButton->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
    sheet->cancelButton->addTarget(sheet, &PickView::remove, UIControlEventTouchUpInside);
    sheet->doneButton = std::make_shared<UIButton>(CGRect{w - 50, 5, 40, 30});
    markView(*sheet->doneButton, QMPickViewIds::doneButton);
    sheet->doneButton->setTitle("完成", UIControlStateNormal);
    sheet->doneButton->setTitleColor(UIColor::colorWithRed(0, 0.67, 0.13, 1), UIControlStateNormal);
    sheet->doneButton->addTarget(sheet, &PickView::doneClick, UIControlEventTouchUpInside);
    sheet->toolbar->addSubview(sheet->cancelButton);
    sheet->toolbar->addSubview(sheet->doneButton);
    sheet->addSubview(sheet->toolbar);

    sheet->datePicker = std::make_shared<UIDatePicker>();
    markView(*sheet->datePicker, QMPickViewIds::datePicker);
    sheet->datePicker->locale = "zh_CN";
    sheet->datePicker->datePickerMode = mode;
    sheet->datePicker->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    if (date) sheet->datePicker->setDate(*date);
    sheet->pickeviewHeight = sheet->datePicker->sizeThatFits({w, 0}).height;
    sheet->datePicker->setFrame({0, 40, w, sheet->pickeviewHeight});
    sheet->addSubview(sheet->datePicker);

    const CGFloat height = sheet->pickeviewHeight + 40;
    sheet->setFrame({0, screen.size.height - height - (withNavigation ? 50 : 0), w, height});
    return sheet;
}

void PickView::show() {
    if (auto window = UIApplication::sharedApplication().keyWindow()) window->addSubview(self<PickView>());
}

void PickView::remove() { removeFromSuperview(); }

void PickView::doneClick() {
    resultString = NSDateFormatter::format(datePicker->date(), "yyyy-MM-dd");
    if (auto d = delegate.lock()) d->toobarDonBtnHaveClick(*this, resultString);
    remove();
}
