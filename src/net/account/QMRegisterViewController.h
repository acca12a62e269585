#pragma once
// Registration by phone number, password and SMS code ("user_register"), and, with
// isResetPassword, a new password for an existing phone account ("user_reset_password"). Both
// ask for a verification code first ("user_mobile_code"): by SMS, with a 60 s countdown on the
// request control, or by a phone call through the voice-code link. Neither logs the user in:
// after success the user is back on the login screen, where a registered number is filled in.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/controls/QMSpeechVerificationView.h"
#include "src/net/api/QMNetEndpoints.h"

#include <memory>
#include <optional>
#include <string>

class NSTimer;
class UIButton;
class UILabel;

struct QMRegisterIds {
    static constexpr UIViewId<UITextField> phoneField{"register.usernameTextField"};
    static constexpr UIViewId<UITextField> codeField{"register.checkNumberTextField"};
    static constexpr UIViewId<UIButton> codeButton{"register.getCheckNumberButton"};
    // The text on the code button ("获取验证码", the countdown).
    static constexpr UIViewId<UILabel> codeButtonLabel{"register.getCheckNumberLabel"};
    static constexpr UIViewId<UITextField> passwordField{"register.passwordTextField"};
    static constexpr UIViewId<UIButton> submitButton{"register.registerButton"};
    static constexpr UIViewId<UIButton> agreementButton{"register.agreementButton"};
    // The voice-code link under the code row.
    static constexpr UIViewId<QMSpeechVerificationView> voiceCode{"register.sVerView"};
};

class QMRegisterViewController : public QMCommonViewController,
                                 public UITextFieldDelegate,
                                 public UIAlertViewDelegate,
                                 public QMSpeechVerificationViewDelegate {
public:
    static constexpr const char* kNibName = "QMRegisterViewController";
    ~QMRegisterViewController() override;

    bool isResetPassword() const { return isResetPassword_; }
    // Set by the creator before the view loads.
    void setIsResetPassword(bool reset) { isResetPassword_ = reset; }

    void loadView() override;
    void viewDidLoad() override;

    // Actions.
    void onRegisterButton();
    void onGetCheckNumberButton();
    void onAgreementButton();

    // The voice-code link's delegate.
    std::optional<Json> sVerParamas() override;
    void sVerStartProgress() override;
    void sVerStopProgress(const std::optional<std::string>& message) override;
    void sVerRemainTime(long seconds) override;

    // Text fields.
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range, const std::string& string) override;
    bool textFieldShouldReturn(UITextField& textField) override;

    unsigned long timeCount = 0;

    // The countdown's tick.
    void updateGetCheckNumberButtonTitle();
    // The request control back to ready: timer paused, enabled, request text.
    void resetCheckNumberButton();
    bool checkViladInput();

private:
    // Controls of the layout; the ones a person touches are identified as "register.<name>".
    std::shared_ptr<UITextField> usernameTextField, passwordTextField, checkNumberTextField;
    std::shared_ptr<UIButton> registerButton, agreementButton, getCheckNumberButton;
    std::shared_ptr<UILabel> getCheckNumberLabel;
    std::shared_ptr<UIView> firstLineView, secondLineView, bottomLineView, inputBackgroundView;
    std::shared_ptr<QMSpeechVerificationView> sVerView;

    void textFieldTextDidChange(const NSNotification& notification);
    bool checkPhone(const std::string& phone);
    QMNetEndpoints::MobileCodeParams codeParameters() const;
    void sendRegisterUser();
    void sendResetPassword();
    std::string trimmedPhone() const;
    std::string trimmedPassword() const;
    std::string trimmedCode() const;

    bool isResetPassword_ = false;
    std::shared_ptr<NSTimer> timer_;
    NSNotificationToken textObserver_;
};
