#pragma once
// A bottom sheet for picking a date: a 40-pt bar with "取消" and "完成" above a date picker.
// The caller makes one per pick, sets its delegate and tag and shows it on the key window;
// "完成" hands the date as "yyyy-MM-dd" to the delegate and removes the sheet, "取消" only
// removes it.
#include "platform/core/Types.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <optional>
#include <string>

class PickView;
class UIButton;

struct QMPickViewIds {
    static constexpr UIViewId<PickView> sheet{"pickView"};
    static constexpr UIViewId<UIButton> cancelButton{"pickView.cancelButton"};
    static constexpr UIViewId<UIButton> doneButton{"pickView.doneButton"};
    static constexpr UIViewId<UIDatePicker> datePicker{"pickView.datePicker"};
};

class PickViewDelegate {
public:
    virtual ~PickViewDelegate() = default;
    virtual void toobarDonBtnHaveClick(PickView& pickView, const std::string& resultString) = 0;
};

class PickView : public UIView {
public:
    // initDatePickWithDate:datePickerMode:isHaveNavControler:
    static std::shared_ptr<PickView> initDatePickWithDate(std::optional<Date> defaulDate, UIDatePickerMode mode, bool isHaveNavControler);
    PickView();

    std::weak_ptr<PickViewDelegate> delegate;
    std::shared_ptr<UIView> toolbar;
    std::shared_ptr<UIButton> cancelButton, doneButton;
    std::shared_ptr<UIDatePicker> datePicker;
    std::optional<Date> defaulDate;
    bool isHaveNavControler = false;
    CGFloat pickeviewHeight = 0;
    std::string resultString;

    void show();
    void remove();
    void doneClick();
    // Kept for callers; the date sheet keeps its own colour.
    void setPickViewColer(const UIColor&) {}
};
