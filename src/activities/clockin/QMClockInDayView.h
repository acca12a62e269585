#pragma once
// One day of the clock-in map: its picture (a past, present or future day, or a small or big
// chest, closed or open) over a label. Closed chests of days to come answer a tap with
// `boxTapBlock`, today's unopened chests with `boxClockInBlock`.
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class UIImageView;
class UILabel;

enum QMClockInDayViewType : unsigned long {
    QMClockInDayViewTypePast = 0,
    QMClockInDayViewTypeToday = 1,
    QMClockInDayViewTypeTodayDone = 2,
    QMClockInDayViewTypeFuture = 3,
    QMClockInDayViewTypeSmallBox = 4,
    QMClockInDayViewTypeSmallBoxOpen = 5,
    QMClockInDayViewTypeTodaySmallBox = 6,
    QMClockInDayViewTypeTodaySmallBoxOpen = 7,
    QMClockInDayViewTypeBigBox = 8,
    QMClockInDayViewTypeBigBoxOpen = 9,
    QMClockInDayViewTypeTodayBigBox = 10,
    QMClockInDayViewTypeTodayBigBoxOpen = 11,
};

class QMClockInDayView : public UIView {
public:
    QMClockInDayView();
    explicit QMClockInDayView(CGRect frame);

    unsigned long type() const { return type_; }
    // Stores the type and shows its picture; a type above 11 changes nothing else.
    void setType(unsigned long type);
    long index() const { return index_; }
    void setIndex(long index) { index_ = index; }
    void setBoxTapBlock(std::function<void(long index)> block) { boxTapBlock = std::move(block); }
    void setBoxClockInBlock(std::function<void()> block) { boxClockInBlock = std::move(block); }
    // The image name a type shows ("" above 11).
    static const char* imageNameForType(unsigned long type);

    void tapAction();
    void clockInAction();

    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<UILabel> label;
    std::function<void(long index)> boxTapBlock;
    std::function<void()> boxClockInBlock;

private:
    unsigned long type_ = 0;
    long index_ = 0;
};
