#pragma once
// Binding a withdrawal account, or replacing the bound one after its code was checked: the new
// account, a code sent to it, and the submit. Least form: the two fields, the code request and
// the binding, which hands the new account to the withdraw screens below and returns to the
// nearest one; completed by the account binding feature.
#include "src/foundation/screens/QMBaseViewController.h"

#include <memory>
#include <string>

class QMDisableMenuTextField;
class QMMyWalletService;
class UIButton;
class UITextField;

class QMAlipayBindingViewController : public QMBaseViewController {
public:
    std::string oldAlipayAccount;
    std::string oldAuthCode;
    std::shared_ptr<UITextField> accountTextField;
    std::shared_ptr<QMDisableMenuTextField> authCodeTextField;
    std::shared_ptr<UIButton> authCodeSendButton;
    std::shared_ptr<UIButton> submitButton;
    std::shared_ptr<QMMyWalletService> networkManager;

    void viewDidLoad() override;
    void sendCode();
    void submit();
};
