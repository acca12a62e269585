#pragma once
// A date-and-time picker panel with cancel and done buttons; done hands the moment on as
// "yyyy-MM-dd HH:mm" in the Asia/Shanghai zone.
#include "platform/core/Types.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIButton;
class UIDatePicker;
class UILabel;

class CFDatePickerView : public UIView {
public:
    // cornorType 1 rounds the panel's top corners.
    static std::shared_ptr<CFDatePickerView> datePickerViewWithFrame(CGRect frame, long cornorType);
    explicit CFDatePickerView(CGRect frame);
    std::shared_ptr<UIDatePicker> datePicker;
    std::function<void(const std::optional<std::string>&)> myDatePickerBlock;
    std::function<void(const std::optional<std::string>&)> cancelPickerBlock;
    std::optional<Date> minDate() const { return minDate_; }
    void setMinDate(std::optional<Date> date);
    std::optional<Date> maxDate() const { return maxDate_; }
    void setMaxDate(std::optional<Date> date);
    void setDate(Date date, bool animated);

    std::shared_ptr<UIView> bgView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIButton> cancelButton, doneButton;
    std::shared_ptr<UIView> seperatorView;

    void createDatePickerWithFrame(CGRect frame);
    void sureAction();
    void cancleAction();
    static std::string getDateStrFromDate(Date date);
    void showInView();
    void hideFromView();
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;

private:
    void buildPanel();
    std::optional<Date> minDate_, maxDate_;
};
