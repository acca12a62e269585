#pragma once
// The first step of changing the bound withdrawal account: the user proves he still controls
// the account bound now with a code the server sends to it (a text, an e-mail, or a voice call
// once a first countdown has run out); an accepted code opens the binding screen with the old
// account and code.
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
class UIBarButtonItem;
class UIButton;
class UILabel;

struct QMModifyAlipayIds {
    static constexpr UIViewId<QMDisableMenuTextField> codeField{"modifyAlipay.authCodeTextField"};
    static constexpr UIViewId<UIButton> sendCodeButton{"modifyAlipay.authCodeSendButton"};
    static constexpr UIViewId<QMSpeechVerificationView> voiceCode{"modifyAlipay.sVerView"};
};

class QMModifyAlipayViewController : public QMBaseViewController,
                                     public UITextFieldDelegate,
                                     public QMSpeechVerificationViewDelegate {
public:
    ~QMModifyAlipayViewController() override;

    std::string exsitAlipayAccount;
    std::shared_ptr<UILabel> exsitAccountLabel;
    std::shared_ptr<QMDisableMenuTextField> authCodeTextField;
    std::shared_ptr<UIButton> authCodeSendButton;
    std::shared_ptr<UIBarButtonItem> nextStepItem;
    std::shared_ptr<QMMyWalletService> walletService;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<NSTimer> sendTimer;
    long sendCountdown = 0;
    std::shared_ptr<QMSpeechVerificationView> sVerView;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void authCodeSendButtonClickAction();
    void timerAction();
    void nextItemAction();

    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& string) override;
    std::optional<Json> sVerParamas() override;
    void sVerStartProgress() override;
    void sVerStopProgress(const std::optional<std::string>& message) override;
    void sVerRemainTime(long seconds) override;
};
