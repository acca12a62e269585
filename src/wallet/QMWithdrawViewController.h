#pragma once
// Withdrawing money to the bound Alipay account: the account masked (or an invitation to bind
// one) with its bind or change button, the amount and the withdraw button. The server decides
// whether a payout is allowed; the screen only filters what can be typed, and sends one
// withdrawal at a time.
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>

class QMDisableMenuTextField;
class QMMyWalletService;
class QMStyleSheet;
class UIButton;
class UILabel;

struct QMWithdrawIds {
    static constexpr UIViewId<QMDisableMenuTextField> amountField{"withdraw.amountTextField"};
    static constexpr UIViewId<UIButton> withdrawButton{"withdraw.withdrawButton"};
    static constexpr UIViewId<UIButton> changeBindingButton{"withdraw.unbindButton"};
};

class QMWithdrawViewController : public QMCommonViewController, public UITextFieldDelegate {
public:
    // Told the withdrawn amount once the server has accepted a withdrawal.
    std::function<void(double amount)> withdrawSuccessBlock;
    std::shared_ptr<UIView> alipayView;
    std::shared_ptr<UILabel> alipayLabel;
    std::shared_ptr<UIButton> unbindButton;
    std::shared_ptr<QMDisableMenuTextField> amountTextField;
    std::shared_ptr<UIButton> withdrawButton;
    std::shared_ptr<QMMyWalletService> walletService;
    std::shared_ptr<QMStyleSheet> css;

    void viewDidLoad() override;
    const std::string& alipayAccount() const { return alipayAccount_; }
    // Stores the account and draws the account row again (at once when the view is loaded).
    void setAlipayAccount(const std::string& account);
    // "abcd***@x.cn" for an e-mail address; "138****5678" for anything else (the fourth to
    // seventh characters hidden; a shorter account shows its first three and "****").
    static std::string makeHiddenAccountString(const std::string& account);
    // The amount field's check of an insertion against the text it holds now: a deletion always
    // passes; a second "." and a digit after two decimals do not.
    static bool amountEditAllowed(const std::string& current, const std::string& replacement);
    void unbindButtonClickAction();
    void withdrawButtonClickAction();
    bool isWithdrawing() const { return withdrawing_; }

    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& string) override;

private:
    void drawAccount();
    std::string alipayAccount_;
    bool withdrawing_ = false;
};
