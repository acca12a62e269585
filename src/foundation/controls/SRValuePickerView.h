#pragma once
// A sheet that slides up from the bottom of the window over a dimmed backdrop with one wheel
// of text values; "完成" hands the chosen value and its row to a block.
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIButton;
class UILabel;

struct QMValuePickerIds {
    // The sheet that slides up: its bar with "取消" and "完成" over the picker.
    static constexpr UIViewId<UIView> sheet{"valuePicker.bottomView"};
    static constexpr UIViewId<UIPickerView> picker{"valuePicker.statePicker"};
    static constexpr UIViewId<UIButton> doneButton{"valuePicker.finishBtn"};
    static constexpr UIViewId<UIButton> cancelButton{"valuePicker.cancelBtn"};
};

class SRValuePickerView : public UIView, public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    static std::shared_ptr<SRValuePickerView> create();
    SRValuePickerView();
    const std::string& pickerTitle() const { return pickerTitle_; }
    void setPickerTitle(const std::string& title);
    const std::vector<std::string>& dataSource() const { return values_; }
    // Must come before show: it sizes the sheet.
    void setDataSource(std::vector<std::string> values);
    const std::optional<std::string>& defaultStr() const { return defaultStr_; }
    void setDefaultStr(std::optional<std::string> value);
    std::string stateStr;
    long selectedRow() const { return selectedRow_; }
    void setSelectedRow(long row);
    std::function<void(const std::string& value, long row)> valueDidSelectBlock;
    long pickerHeight = 120;

    std::shared_ptr<UIView> bottomView;
    std::shared_ptr<UIPickerView> statePicker;
    std::shared_ptr<UIView> controllerToolBar;
    std::shared_ptr<UIButton> finishBtn, cancelBtn;
    std::shared_ptr<UILabel> titleLabel;

    void show();
    void removeSelfFromSupView();
    void finishBtnClicked();
    void canceBtnClicked();
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

    NSInteger numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
    NSInteger pickerViewNumberOfRowsInComponent(UIPickerView& picker, NSInteger component) override;
    std::optional<std::string> pickerViewTitleForRow(UIPickerView& picker, NSInteger row, NSInteger component) override;
    void pickerViewDidSelectRow(UIPickerView& picker, NSInteger row, NSInteger component) override;
    std::optional<CGFloat> pickerViewRowHeightForComponent(UIPickerView&, NSInteger) override { return 30; }

private:
    void initSubViews();
    void layoutSelfSubviews();
    std::string pickerTitle_;
    std::vector<std::string> values_;
    std::optional<std::string> defaultStr_;
    long selectedRow_ = 0;
};
