#pragma once
// Changing the password of a phone account: the old password, the new one and the new one
// again, sent as MD5 digests to "user_change_password". Success logs the user out at once
// (the shell shows the personal centre to a guest) with the notice to log in again.
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

struct QMChangePasswordIds {
    static constexpr UIViewId<UITextField> oldPassword{"changePassword.oldPsw"};
    static constexpr UIViewId<UITextField> newPassword{"changePassword.newPsw"};
    static constexpr UIViewId<UITextField> repeated{"changePassword.newPswR"};
};

class ChangePSWViewController : public QMCommonViewController, public UITextFieldDelegate {
public:
    static constexpr std::size_t kPasswordCap = 18;
    std::shared_ptr<UITextField> oldPsw, newPsw, newPswR;

    void viewDidLoad() override;
    void confirmBtn();
    void logOutButton();

    bool textFieldShouldReturn(UITextField& textField) override;
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range, const std::string& string) override;
};
