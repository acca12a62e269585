#include "src/activities/clockin/QMClockInCalenderView.h"

#include "platform/core/Calendar.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>
#include <cmath>

namespace {

const Calendar& clockInCalendar() {
    static const Calendar calendar(TimeZone::forSecondsFromGMT(kQMClockInZoneSeconds));
    return calendar;
}

// Grid geometry: a bar with the month and its buttons, a weekday row, the weeks, the rule row.
constexpr double kGridTop = 80, kItem = 35, kGridLeft = (260 - 7 * kItem) / 2;

}  // namespace

QMClockInCalenderCollectionViewCell::QMClockInCalenderCollectionViewCell() : UICollectionViewCell(CGRect{0, 0, 35, 35}) {
    css = QMStyleSheet::currentStyleSheet();
    mainView = std::make_shared<UIView>(CGRect{0, 0, 35, 35});
    contentView()->addSubview(mainView);
    clockedView = std::make_shared<UIView>(CGRect{5.5, 5.5, 24, 24});
    clockedView->layer().cornerRadius = 12;
    clockedView->layer().borderWidth = 1;
    clockedView->layer().borderColor = css->color_1;
    clockedView->setHidden(true);
    mainView->addSubview(clockedView);
    dateLabel = std::make_shared<UILabel>(CGRect{0, 0, 35, 35});
    dateLabel->setTextAlignment(NSTextAlignment::Center);
    dateLabel->setFont(css->fontOfH4);
    dateLabel->setTextColor(css->color_5);
    mainView->addSubview(dateLabel);
}

void QMClockInCalenderCollectionViewCell::setCellWithModel(const std::shared_ptr<QMClockInDayModel>& model) {
    if (!model || model->status == QMClockInDayStatusBlank) {
        mainView->setHidden(true);
        return;
    }
    mainView->setHidden(false);
    dateLabel->setText(std::to_string(model->day));
    const bool clocked = model->status == QMClockInDayStatusClockedIn;
    clockedView->setHidden(!clocked);
    dateLabel->setTextColor(clocked ? css->color_1 : css->color_5);
}

std::shared_ptr<QMClockInCalenderView> QMClockInCalenderView::create() {
    auto view = std::make_shared<QMClockInCalenderView>();
    view->awakeFromNib();
    return view;
}

QMClockInCalenderView::QMClockInCalenderView() : UIView(CGRect{0, 0, 260, 310}) {
    css = QMStyleSheet::currentStyleSheet();
    dateFormatter = NSDateFormatter("yyyy-MM-dd", TimeZone::forSecondsFromGMT(kQMClockInZoneSeconds), std::string("en_US_POSIX"));
    setBackgroundColor(UIColor::whiteColor());
}

void QMClockInCalenderView::awakeFromNib() {
    auto self = this->self<QMClockInCalenderView>();
    // A tap inside the calendar stays here and does not close the overlay behind it.
    addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(TargetAction::make(self, &QMClockInCalenderView::viewAction)));
    layer().cornerRadius = 8;
    setClipsToBounds(true);

    monthLabel = std::make_shared<UILabel>(CGRect{60, 15, 140, 20});
    monthLabel->setTextAlignment(NSTextAlignment::Center);
    monthLabel->setFont(css->fontOfH3);
    monthLabel->setTextColor(css->color_5);
    addSubview(monthLabel);
    auto arrow = [&](const char* title, double x, void (QMClockInCalenderView::*action)()) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRect{x, 10, 44, 30});
        button->setTitle(std::string(title));
        button->setTitleColor(css->color_5);
        button->titleLabel()->setFont(css->fontOfH2);
        button->addTarget(self, action, UIControlEventTouchUpInside);
        addSubview(button);
        return button;
    };
    previousButton = arrow("<", 16, &QMClockInCalenderView::previousButtonClickAction);
    nextButton = arrow(">", 200, &QMClockInCalenderView::nextButtonClickAction);

    const char* weekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
    for (int i = 0; i < 7; ++i) {
        auto label = std::make_shared<UILabel>(CGRect{kGridLeft + i * kItem, 50, kItem, 24});
        label->setTextAlignment(NSTextAlignment::Center);
        label->setFont(css->fontOfH5);
        label->setTextColor(css->color_6);
        label->setText(weekdays[i]);
        addSubview(label);
    }

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = {kItem, kItem};
    layout->minimumLineSpacing = 0;
    layout->minimumInteritemSpacing = 0;
    layout->sectionInset = {};
    collectionView = std::make_shared<UICollectionView>(CGRect{kGridLeft, kGridTop, 7 * kItem, 6 * kItem}, layout);
    collectionView->setBackgroundColor(UIColor::whiteColor());
    collectionView->setScrollEnabled(false);
    collectionView->allowsSelection = false;
    collectionView->registerClass<QMClockInCalenderCollectionViewCell>(kQMClockInCalenderCollectionViewCell);
    collectionView->setDataSourceAndDelegate(self);
    addSubview(collectionView);

    ruleButton = UIButton::buttonWithType(UIButtonType::Custom);
    ruleButton->setTitle(std::string("打卡规则"));
    ruleButton->setTitleColor(css->color_1);
    ruleButton->titleLabel()->setFont(css->fontOfH4);
    ruleButton->addTarget(self, &QMClockInCalenderView::ruleButtonClickAction, UIControlEventTouchUpInside);
    addSubview(ruleButton);
}

void QMClockInCalenderView::layoutSubviews() {
    UIView::layoutSubviews();
    const double rows = std::max<long>(calendarRows, 5);
    if (collectionView) collectionView->setFrame(CGRect{kGridLeft, kGridTop, 7 * kItem, rows * kItem});
    if (ruleButton) ruleButton->setFrame(CGRect{(bounds().size.width - 100) / 2, kGridTop + rows * kItem + 12, 100, 30});
}

void QMClockInCalenderView::renderCalendarWithList(const std::vector<std::shared_ptr<QMClockInDayModel>>& list,
                                                   double today, bool status, long monthOffset) {
    todayStatus = status;
    previousButton->setHidden(monthOffset == -2);
    nextButton->setHidden(monthOffset == 0);
    calculateFirstDayOfThisMonth(today, monthOffset);
    makeRenderArrayWithList(list);
    setNeedsLayout();
    collectionView->reloadData();
}

void QMClockInCalenderView::calculateFirstDayOfThisMonth(double today, long monthOffset) {
    const auto& calendar = clockInCalendar();
    const auto parts = calendar.components(today);
    long year = parts.year;
    long month = parts.month + monthOffset;
    if (month < 1) {
        year -= 1;
        month += 12;
    } else if (month > 12) {
        year += 1;
        month -= 12;
    }
    thisYear = year;
    thisMonth = month;
    monthLabel->setText(format("%ld年%@月", year, month <= 9 ? format("0%ld", month) : format("%ld", month)));
    const auto first = dateFormatter.dateFromString(format("%ld-%ld-01", year, month));
    // "yyyy-MM-dd" reads "2017-7-01" as well; a month the formatter cannot read keeps the grid empty.
    firstDayWeekDay = first ? calendar.weekday(*first) : 1;
    numberOfDaysInMonth = first ? calendar.numberOfDaysInMonth(*first) : 0;
    calendarRows = static_cast<long>(std::ceil((firstDayWeekDay + numberOfDaysInMonth - 1) / 7.0));
    if (viewHeightCallBackBlock) viewHeightCallBackBlock(std::max<long>(calendarRows, 5) * 35 + 135);
}

void QMClockInCalenderView::makeRenderArrayWithList(const std::vector<std::shared_ptr<QMClockInDayModel>>& list) {
    renderArray.clear();
    for (long i = 0; i < 42; ++i) {
        if (i < firstDayWeekDay - 1 || i >= numberOfDaysInMonth + firstDayWeekDay - 1) {
            renderArray.push_back(std::make_shared<QMClockInDayModel>());
            continue;
        }
        const long day = i - firstDayWeekDay + 2;
        auto found = std::find_if(list.begin(), list.end(), [day](const auto& d) { return d && d->day == day; });
        if (found != list.end()) {
            renderArray.push_back(*found);
            continue;
        }
        auto blank = std::make_shared<QMClockInDayModel>();
        blank->year = thisYear;
        blank->month = thisMonth;
        blank->day = day;
        blank->status = QMClockInDayStatusPast;
        renderArray.push_back(blank);
    }
}

void QMClockInCalenderView::previousButtonClickAction() {
    if (previousBlock) previousBlock();
}

void QMClockInCalenderView::nextButtonClickAction() {
    if (nextBlock) nextBlock();
}

void QMClockInCalenderView::ruleButtonClickAction() {
    if (ruleBlock) ruleBlock();
}

NSInteger QMClockInCalenderView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(renderArray.size());
}

std::shared_ptr<UICollectionViewCell> QMClockInCalenderView::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                  const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMClockInCalenderCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(kQMClockInCalenderCollectionViewCell, ip));
    if (cell && ip.item() < static_cast<NSInteger>(renderArray.size())) cell->setCellWithModel(renderArray[ip.item()]);
    return cell;
}
