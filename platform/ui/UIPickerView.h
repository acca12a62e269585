#pragma once
// Pickers: wheels of rows (a data source and delegate as on the platform) and the date
// picker with modes, locale, zone, minimum and maximum. A user's spin of a wheel is
// userSelectRow / userSetDate (the test driver calls them); selection in code tells no one.
#include "platform/core/Types.h"
#include "platform/ui/UIControl.h"

#include <optional>
#include <string>
#include <vector>

class UIPickerView;
class UILabel;

class UIPickerViewDataSource {
public:
    virtual ~UIPickerViewDataSource() = default;
    virtual NSInteger numberOfComponentsInPickerView(UIPickerView& picker) = 0;
    virtual NSInteger pickerViewNumberOfRowsInComponent(UIPickerView& picker, NSInteger component) = 0;
};

class UIPickerViewDelegate {
public:
    virtual ~UIPickerViewDelegate() = default;
    virtual std::optional<std::string> pickerViewTitleForRow(UIPickerView& picker, NSInteger row, NSInteger component) {
        (void)picker; (void)row; (void)component; return std::nullopt;
    }
    virtual std::shared_ptr<UIView> pickerViewViewForRow(UIPickerView& picker, NSInteger row, NSInteger component,
                                                         const std::shared_ptr<UIView>& reusingView) {
        (void)picker; (void)row; (void)component; (void)reusingView; return nullptr;
    }
    virtual void pickerViewDidSelectRow(UIPickerView& picker, NSInteger row, NSInteger component) { (void)picker; (void)row; (void)component; }
    virtual std::optional<CGFloat> pickerViewRowHeightForComponent(UIPickerView& picker, NSInteger component) {
        (void)picker; (void)component; return std::nullopt;
    }
    virtual std::optional<CGFloat> pickerViewWidthForComponent(UIPickerView& picker, NSInteger component) {
        (void)picker; (void)component; return std::nullopt;
    }
};

class UIPickerView : public UIView {
public:
    UIPickerView();
    explicit UIPickerView(CGRect frame);
    std::weak_ptr<UIPickerViewDataSource> dataSource;
    std::weak_ptr<UIPickerViewDelegate> delegate;
    bool showsSelectionIndicator = true;

    NSInteger numberOfComponents() const;
    NSInteger numberOfRowsInComponent(NSInteger component) const;
    void reloadAllComponents();
    void reloadComponent(NSInteger component);
    // Row -1 when the component has no rows.
    NSInteger selectedRowInComponent(NSInteger component) const;
    void selectRow(NSInteger row, NSInteger component, bool animated);
    // A user's spin: selects and tells the delegate.
    void userSelectRow(NSInteger row, NSInteger component);
    // The title shown for a row (the delegate's).
    std::string titleForRow(NSInteger row, NSInteger component);
    void layoutSubviews() override;
    CGSize sizeThatFits(CGSize size) const override { return {size.width > 0 ? size.width : 320, 216}; }

private:
    std::vector<NSInteger> selected_;
    std::vector<std::shared_ptr<UIView>> shown_;
};

enum class UIDatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class UIDatePicker : public UIControl {
public:
    UIDatePicker();
    explicit UIDatePicker(CGRect frame);
    UIDatePickerMode datePickerMode = UIDatePickerMode::DateAndTime;
    std::string locale;        // "zh_CN"; empty: the device's
    std::string timeZone;      // "Asia/Shanghai"; empty: the device's
    std::optional<Date> minimumDate;
    std::optional<Date> maximumDate;
    NSInteger minuteInterval = 1;
    double countDownDuration = 0;

    Date date() const { return date_; }
    // Set in code: kept within the minimum and maximum, no event.
    void setDate(Date date, bool animated = false);
    // A user's spin: clamped, rounded to the minute interval, then value-changed.
    void userSetDate(Date date);
    CGSize sizeThatFits(CGSize size) const override { return {size.width > 0 ? size.width : 320, 216}; }
    // The texts of the rows in the middle of the wheels, left to right ("2001年", "9月", "14日").
    std::vector<std::string> selectedTitles() const;
    // The wheels show the date's year, month and day (or day, hour and minute) with their
    // neighbours above and below, in the picker's locale and zone.
    void layoutSubviews() override;

private:
    struct Wheel {
        CGFloat share;                  // part of the width
        std::vector<std::string> rows;  // the rows two above to two below the date's
    };
    std::vector<Wheel> wheels() const;
    Date clamp(Date d) const;
    Date date_ = 0;
    std::vector<std::shared_ptr<UIView>> shown_;
};
