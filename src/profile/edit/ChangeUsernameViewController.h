#pragma once
// "修改昵称": one field holding the stored nickname. Typing past 20 weight units (an ASCII
// letter or digit 1, any other character 2) cuts the text back, never inside a character.
// "保存" or the return key check the trimmed text (not empty, not the old name, not all digits,
// only letters, digits, Chinese, "-" and "_") and send the text as typed; an accepted reply
// stores the server's nickname and the screen leaves 0.6 s after its hint.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class QMPersonCenterService;

struct QMChangeNameIds {
    static constexpr UIViewId<UITextField> nameField{"changeName.textFeild"};
};

class ChangeUsernameViewController : public QMCommonViewController, public UITextFieldDelegate {
public:
    static constexpr long kMaxWeight = 20;

    std::shared_ptr<UITextField> textFeild;
    std::shared_ptr<QMPersonCenterService> personService;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void sureBtnTapped();
    void upDateUserInfo();
    // The hint a trimmed nickname earns, or nothing when it may be sent.
    static std::optional<std::string> checkNickname(const std::string& trimmed);

    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range, const std::string& string) override;
    // The return key saves.
    bool textFieldShouldReturn(UITextField& textField) override;

private:
    void textDidChange();
    NSNotificationToken textObservation_;
};
