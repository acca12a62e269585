#pragma once
// The month calendar of the clock-in screen's overlay: a month label with previous and next
// buttons, six weeks of day places beginning on Sunday (days with a record marked clocked in),
// and a rule button. The screen owns the month offset and hands over the records; the view
// reports the height its month needs (five weeks or fewer: 310, six: 345).
#include "platform/core/DateFormat.h"
#include "platform/ui/UICollectionView.h"

#include <functional>
#include <memory>
#include <vector>

class QMClockInDayModel;
class QMStyleSheet;
class UIButton;
class UILabel;

inline constexpr const char* kQMClockInCalenderCollectionViewCell = "kQMClockInCalenderCollectionViewCell";

// One grid place of the month: hidden outside the month, else the day number, green with the
// clocked-in mark for a clocked-in day.
class QMClockInCalenderCollectionViewCell : public UICollectionViewCell {
public:
    QMClockInCalenderCollectionViewCell();
    void setCellWithModel(const std::shared_ptr<QMClockInDayModel>& model);

    std::shared_ptr<UIView> mainView;
    std::shared_ptr<UILabel> dateLabel;
    std::shared_ptr<UIView> clockedView;
    std::shared_ptr<QMStyleSheet> css;
};

class QMClockInCalenderView : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    // The view as the screen lays it out (260 wide).
    static std::shared_ptr<QMClockInCalenderView> create();
    QMClockInCalenderView();

    // Shows the month `monthOffset` (-2..0) months from the UTC+8 month of `today`.
    void renderCalendarWithList(const std::vector<std::shared_ptr<QMClockInDayModel>>& list, double today,
                                bool todayStatus, long monthOffset);
    void calculateFirstDayOfThisMonth(double today, long monthOffset);
    void makeRenderArrayWithList(const std::vector<std::shared_ptr<QMClockInDayModel>>& list);

    void previousButtonClickAction();
    void nextButtonClickAction();
    void ruleButtonClickAction();
    void viewAction() {}

    std::shared_ptr<UILabel> monthLabel;
    std::shared_ptr<UIButton> previousButton;
    std::shared_ptr<UIButton> nextButton;
    std::shared_ptr<UIButton> ruleButton;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<QMStyleSheet> css;
    NSDateFormatter dateFormatter;
    long thisYear = 0;
    long thisMonth = 0;
    long firstDayWeekDay = 0;
    long numberOfDaysInMonth = 0;
    long calendarRows = 0;
    std::vector<std::shared_ptr<QMClockInDayModel>> renderArray;
    bool todayStatus = false;
    std::function<void()> previousBlock;
    std::function<void()> nextBlock;
    std::function<void()> ruleBlock;
    std::function<void(double height)> viewHeightCallBackBlock;

    void layoutSubviews() override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                               const NSIndexPath& ip) override;

private:
    void awakeFromNib();
};
