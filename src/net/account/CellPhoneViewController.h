#pragma once
// The phone-binding screen: a logged-in user binds a mobile number with a login password. The
// user asks for a code (SMS through the code button, or a call through the voice-code link),
// types the password and the code and submits; the server checks the binding
// ("user_checkTieupMobile") and its message must be confirmed ("注意") before the binding is
// sent ("user_tieup_mobile"). On success the stored user is rewritten from the reply, the
// number and password become the login account, the app is told, the screen pops itself and
// the success callback runs. Each time it disappears it posts "Refresh" so live web pages
// reload.
#include "platform/core/JsonFwd.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/account/CountdownButton.h"
#include "src/foundation/controls/QMSpeechVerificationView.h"

#include <functional>

inline constexpr const char* QMBindCellPhoneSucessNotification = "QMBindCellPhoneSucessNotification";

class QMStyleSheet;
class UILabel;

struct QMPhoneBindingIds {
    static constexpr UIViewId<UITextField> phoneField{"phoneBinding.phoneTextField"};
    static constexpr UIViewId<UITextField> passwordField{"phoneBinding.passwordTextField"};
    static constexpr UIViewId<UITextField> codeField{"phoneBinding.checkNum"};
    // Asks for the text-message code and counts down to the next ask.
    static constexpr UIViewId<CountdownButton> codeButton{"phoneBinding.checkingButton"};
    static constexpr UIViewId<UIButton> submitButton{"phoneBinding.submitButton"};
    // The screen's own bar, where it shows without the standard one.
    static constexpr UIViewId<UIView> ownBar{"phoneBinding.customNavigationView"};
};

class CellPhoneViewController : public QMCommonViewController,
                                public UITextFieldDelegate,
                                public CountdoenButtonDelegate,
                                public QMSpeechVerificationViewDelegate,
                                public UIAlertViewDelegate {
public:
    static constexpr std::size_t kPasswordCap = 18;
    ~CellPhoneViewController() override;

    bool hideCustomNavigationView() const { return hideCustomNavigationView_; }
    void setHideCustomNavigationView(bool hide) { hideCustomNavigationView_ = hide; }
    std::function<void()> successBlock;

    std::shared_ptr<UITextField> phoneTextField;
    std::shared_ptr<UITextField> passwordTextField;
    std::shared_ptr<UITextField> checkNum;
    std::shared_ptr<CountdownButton> checkingButton;
    std::shared_ptr<QMSpeechVerificationView> sVerView;
    std::shared_ptr<UIButton> submitButton;
    std::shared_ptr<UIView> customNavigationView;   // only without the standard bar
    std::shared_ptr<QMStyleSheet> css;

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    void checkingButtonTapped();    // checkingButton:
    void registButtonAction();
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) override;
    void showSuccessAlertView(const Json& reply);
    void GetLoginAndRefreshUserInfo(const Json& reply);
    // A successful binding with the reply's "data": the stored user is rewritten from it, the
    // app is told, the screen pops itself and then the success callback runs.
    void bindingSucceeded(const Json& data);
    void textFieldTextDidChangeNotification(const NSNotification& notification);
    void backButton();

    bool textFieldShouldReturn(UITextField& textField) override;
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range, const std::string& string) override;
    std::optional<bool> cdBtnUpdateTime(int seconds) override;
    std::optional<bool> updateDone() override { return true; }
    void sVerRemainTime(long seconds) override;
    void sVerStartProgress() override;
    void sVerStopProgress(const std::optional<std::string>& message) override;
    std::optional<Json> sVerParamas() override;

private:
    void resignFields();
    bool hideCustomNavigationView_ = false;
    NSNotificationToken textObserver_;
    std::string pendingPhone_, pendingPassword_;
};
