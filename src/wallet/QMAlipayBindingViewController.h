#pragma once
// Binding the withdrawal account, or replacing the bound one once its code was proved on the
// change screen: the new account (a phone number or an e-mail address), a 6-character code
// sent to it (a text or an e-mail, a phone call through the voice-code link) and the submit. A
// bound account is handed to every withdrawal screen in the stack, and the screen returns to
// the one nearest the root.
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMBaseViewController.h"
#include "src/foundation/controls/QMSpeechVerificationView.h"

#include <memory>
#include <string>

class NSTimer;
class QMDisableMenuTextField;
class QMMyWalletService;
class QMStyleSheet;
class UIButton;

class QMSpeechVerificationView;

struct QMAlipayBindingIds {
    static constexpr UIViewId<UITextField> accountField{"alipayBinding.accountTextField"};
    static constexpr UIViewId<QMDisableMenuTextField> codeField{"alipayBinding.authCodeTextField"};
    static constexpr UIViewId<UIButton> sendCodeButton{"alipayBinding.authCodeSendButton"};
    static constexpr UIViewId<QMSpeechVerificationView> voiceCode{"alipayBinding.sVerView"};
    static constexpr UIViewId<UIButton> submitButton{"alipayBinding.submitButton"};
};

class QMAlipayBindingViewController : public QMBaseViewController,
                                      public UITextFieldDelegate,
                                      public QMSpeechVerificationViewDelegate {
public:
    ~QMAlipayBindingViewController() override;

    // The account being replaced and the code that proved it; empty for a first binding.
    std::string oldAlipayAccount;
    std::string oldAuthCode;
    std::shared_ptr<UITextField> accountTextField;              // tag 1
    std::shared_ptr<QMDisableMenuTextField> authCodeTextField;  // tag 2, no paste
    std::shared_ptr<UIButton> authCodeSendButton;
    std::shared_ptr<UIButton> submitButton;
    long sendCountdown = 0;   // seconds until a new code may be asked for; 0 when none is pending
    std::shared_ptr<NSTimer> sendTimer;
    std::shared_ptr<QMMyWalletService> networkManager;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<QMSpeechVerificationView> sVerView;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void authCodeSendButtonClickAction();
    void timerAction();
    void submitButtonClickAction();

    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& string) override;
    std::optional<Json> sVerParamas() override;
    void sVerStartProgress() override;
    void sVerStopProgress(const std::optional<std::string>& message) override;
    void sVerRemainTime(long seconds) override;
};
