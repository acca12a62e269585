#pragma once
// The login screen: phone number and password ("user_login"), the way to registration and
// password reset, and a panel of social-account logins (Weibo, QQ, WeChat) whose answers the
// login manager finishes. The presenter (the login manager) places the screen and attaches the
// success, failure and cancel callbacks; a successful phone login stores the user, then the
// account and password in the keychain, and pops the screen.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMLoginScreen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMDirectionButton;
class UIButton;
class UILabel;
class UIView;

struct QMLoginIds {
    static constexpr UIViewId<UITextField> phoneField{"login.phoneTextField"};
    static constexpr UIViewId<UITextField> passwordField{"login.passwordTextField"};
    static constexpr UIViewId<UIButton> loginButton{"login.loginButton"};
    static constexpr UIViewId<UIButton> registerButton{"login.registerButton"};
    static constexpr UIViewId<UIButton> forgotPasswordButton{"login.forgotPasswordButton"};
    static constexpr UIViewId<UIView> lastLogin{"login.lastLoginView"};
    static constexpr UIViewId<UILabel> lastLoginKind{"login.lastLoginLabel"};
    static constexpr UIViewId<UIButton> otherLogins{"login.thirdLoginEntranceButton"};
    // The dimmed overlay that holds the social panel.
    static constexpr UIViewId<UIView> socialOverlay{"login.thirdLoginBackgroundView"};
    static constexpr UIViewId<UIView> socialPanel{"login.thirdLoginView"};
    static constexpr UIViewId<QMDirectionButton> weiboButton{"login.weiboLoginButton"};
    static constexpr UIViewId<QMDirectionButton> qqButton{"login.qqLoginButton"};
    static constexpr UIViewId<QMDirectionButton> weChatButton{"login.weChatLoginButton"};
};

class QMLoginViewController : public QMCommonViewController, public QMLoginScreen, public UITextFieldDelegate {
public:
    static constexpr const char* kNibName = "QMLoginViewController";
    // The factory the launch installs in the login manager.
    static std::shared_ptr<QMLoginScreen> makeLoginScreen();

    bool showCancelButton = false;
    std::optional<std::string> loginTip;
    std::function<void()> loginSuccessBlock;
    std::function<void(const std::optional<std::string>& message)> loginFailureBlock;
    std::function<void()> loginCancelBlock;

    // QMLoginScreen.
    std::shared_ptr<UIViewController> loginViewController() override { return self<UIViewController>(); }
    void setShowCancelButton(bool show) override { showCancelButton = show; }
    void setLoginTip(const std::optional<std::string>& tip) override { loginTip = tip; }
    void setLoginSuccessBlock(std::function<void()> block) override { loginSuccessBlock = std::move(block); }
    void setLoginFailureBlock(std::function<void(const std::optional<std::string>&)> block) override {
        loginFailureBlock = std::move(block);
    }
    void setLoginCancelBlock(std::function<void()> block) override { loginCancelBlock = std::move(block); }
    void startProgressHUDWithText(const std::string& text) override { QMCommonViewController::startProgressHUDWithText(text); }
    void stopProgressHUD() override { QMCommonViewController::stopProgressHUD(); }
    void showHUDHintWithText(const std::string& text) override { QMCommonViewController::showHUDHintWithText(text); }
    void showHUDErrorMessage(const std::string& text) override { QMCommonViewController::showHUDErrorMessage(text); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Actions.
    void onLoginButton();
    void onRegisterButton();
    void onForgotPasswordButton();
    void onThirdLoginEntranceButton();
    void onCancelThirdLoginButton();
    void onSinaWeiboLoginButton();
    void onQQLoginButton();
    void onWeChatLoginButton();
    void onCancelButton();
    void doBack() override;
    void exitWithSuccess();
    void exitWithFailure(const std::optional<std::string>& message);

    // Places the social buttons: WeChat's only while the WeChat app is installed.
    void layoutThirdLoginView();
    void appDidBecomeActiveNotification(const NSNotification& note);

    bool textFieldShouldReturn(UITextField& textField) override;

    // Controls of the layout.
    std::shared_ptr<UITextField> phoneTextField, passwordTextField;
    std::shared_ptr<UIView> textSeparatorView, loginBottomLineView, lastLoginView;
    std::shared_ptr<UIButton> loginButton, forgotPasswordButton, thirdLoginEntranceButton;
    std::shared_ptr<UILabel> lastLoginTitleLabel, lastLoginLabel;
    // Built in code.
    std::shared_ptr<UIButton> registerButton, cancelButton, cancelThirdLoginButton;
    std::shared_ptr<UIView> thirdLoginBackgroundView, thirdLoginView, thirdCancelLineView;
    std::shared_ptr<QMDirectionButton> weiboLoginButton, qqLoginButton, weChatLoginButton;

private:
    void setupThirdLoginView();
    std::shared_ptr<QMDirectionButton> buttonWithIconImage(const std::string& image, const std::string& title);
    void leave();
    // Set once the user has left: a late refusal then does nothing.
    bool left_ = false;
    NSNotificationToken activeObserver_;
};
