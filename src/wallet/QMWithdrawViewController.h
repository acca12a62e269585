#pragma once
// Withdrawing money to the bound Alipay account: the account masked (or an invitation to bind
// one), the amount and the withdraw button. Least form: the account row, the amount and the
// withdrawal; completed by the withdrawal feature.
#include "platform/ui/UITextField.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>

class QMMyWalletService;
class UIButton;
class UILabel;

class QMWithdrawViewController : public QMCommonViewController, public UITextFieldDelegate {
public:
    std::function<void(double amount)> withdrawSuccessBlock;
    std::shared_ptr<UILabel> accountLabel;
    std::shared_ptr<UIButton> bindButton;
    std::shared_ptr<UITextField> amountTextField;
    std::shared_ptr<UIButton> withdrawButton;
    std::shared_ptr<QMMyWalletService> walletService;

    void viewDidLoad() override;
    const std::string& alipayAccount() const { return alipayAccount_; }
    void setAlipayAccount(const std::string& account);
    // "abcd***@x.cn" for an e-mail address, "138****5678" for anything else.
    static std::string makeHiddenAccountString(const std::string& account);
    void bindButtonClickAction();
    void withdrawButtonClickAction();

    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& string) override;

private:
    void drawAccount();
    std::string alipayAccount_;
};
