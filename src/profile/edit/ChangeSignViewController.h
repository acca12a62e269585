#pragma once
// The signature editor (titled by its opener): one field holding the stored signature and the
// count of UTF-16 units left of 20. Typing past 20 keeps the first 20 and closes the keyboard.
// "保存" or the return key send the text untrimmed; an accepted reply stores the server's
// signature (or the text sent when the reply lacks it) and the screen leaves at once.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class UILabel;

struct QMChangeSignIds {
    static constexpr UIViewId<UITextField> signField{"changeSign.textField"};
    // The characters left, under the field.
    static constexpr UIViewId<UILabel> remaining{"changeSign.limitNum"};
};

class ChangeSignViewController : public QMCommonViewController, public UITextFieldDelegate {
public:
    static constexpr long kMaxLength = 20;

    std::shared_ptr<UITextField> textField;
    std::string oldStr;
    std::shared_ptr<UILabel> limitNum;
    std::string nowNum, limitNumStr;

    void viewDidLoad() override;
    void sureBtnTapped();
    void upDateUserInfo();

    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range, const std::string& string) override;
    // The return key saves.
    bool textFieldShouldReturn(UITextField& textField) override;

private:
    void textDidChange();
    NSNotificationToken textObservation_;
};
