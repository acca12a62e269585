#include "src/net/account/QMLoginViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/sdk/social/WeiboSDK.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/account/QMRegisterViewController.h"
#include "src/net/api/QMNetEndpoints.h"

namespace {
constexpr CGFloat kLoginMargin = 25;
constexpr CGFloat kLoginRowHeight = 50;
constexpr CGFloat kLoginPanelHeight = 160;
constexpr CGFloat kLoginIconWidth = 40;
constexpr CGFloat kLoginIconHeight = 70;

// The last login kind, when one is stored and not empty.
std::optional<std::string> loginLastKind() {
    auto kind = NSUserDefaults::standardUserDefaults()->stringForKey(kLastLoginUserDefaultsKey);
    if (!kind || kind->empty()) return std::nullopt;
    return kind;
}
}  // namespace

std::shared_ptr<QMLoginScreen> QMLoginViewController::makeLoginScreen() {
    auto screen = std::make_shared<QMLoginViewController>();
    screen->showCancelButton = false;
    return screen;
}

void QMLoginViewController::loadView() {
    QMCommonViewController::loadView();
    // The layout: phone and password rows, the login button, the last-login hint beside the
    // forgotten-password link, and the entrance to the social logins at the bottom.
    const CGFloat width = view()->bounds().size.width;
    const CGFloat fieldWidth = width - 2 * kLoginMargin;
    phoneTextField = std::make_shared<UITextField>(CGRectMake(kLoginMargin, 30, fieldWidth, kLoginRowHeight));
    phoneTextField->placeholder = "请输入手机号";
    phoneTextField->keyboardType = UIKeyboardType::NumberPad;
    phoneTextField->clearButtonMode = UITextFieldViewMode::WhileEditing;
    textSeparatorView = std::make_shared<UIView>(CGRectMake(kLoginMargin, 30 + kLoginRowHeight, fieldWidth, 1));
    passwordTextField =
        std::make_shared<UITextField>(CGRectMake(kLoginMargin, 30.5 + kLoginRowHeight, fieldWidth, kLoginRowHeight));
    passwordTextField->placeholder = "请输入密码";
    passwordTextField->secureTextEntry = true;
    passwordTextField->returnKeyType = UIReturnKeyType::Go;
    loginBottomLineView = std::make_shared<UIView>(CGRectMake(kLoginMargin, 30.5 + 2 * kLoginRowHeight, fieldWidth, 0.5));
    loginButton = UIButton::buttonWithType(UIButtonType::Custom);
    loginButton->setFrame(CGRectMake(kLoginMargin, 160, fieldWidth, 44));
    loginButton->setTitle("登录");
    lastLoginView = std::make_shared<UIView>(CGRectMake(kLoginMargin, 214, 190, 30));
    lastLoginTitleLabel = std::make_shared<UILabel>(CGRectMake(0, 0, 70, 30));
    lastLoginTitleLabel->setText("上次登录：");
    lastLoginLabel = std::make_shared<UILabel>(CGRectMake(70, 0, 120, 30));
    lastLoginView->addSubview(lastLoginTitleLabel);
    lastLoginView->addSubview(lastLoginLabel);
    forgotPasswordButton = UIButton::buttonWithType(UIButtonType::Custom);
    forgotPasswordButton->setFrame(CGRectMake(width - kLoginMargin - 90, 214, 90, 30));
    forgotPasswordButton->setTitle("忘记密码？");
    forgotPasswordButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    thirdLoginEntranceButton = UIButton::buttonWithType(UIButtonType::Custom);
    thirdLoginEntranceButton->setTitle("其他方式登录");
    thirdLoginEntranceButton->autoresizingMask = UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleLeftMargin |
                                                 UIViewAutoresizingFlexibleRightMargin;
    const CGFloat height = view()->bounds().size.height;
    thirdLoginEntranceButton->setFrame(CGRectMake(width / 2 - 80, height - 70, 160, 40));
    markView(*phoneTextField, QMLoginIds::phoneField);
    markView(*passwordTextField, QMLoginIds::passwordField);
    markView(*loginButton, QMLoginIds::loginButton);
    markView(*forgotPasswordButton, QMLoginIds::forgotPasswordButton);
    markView(*lastLoginView, QMLoginIds::lastLogin);
    markView(*lastLoginLabel, QMLoginIds::lastLoginKind);
    markView(*thirdLoginEntranceButton, QMLoginIds::otherLogins);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{
             phoneTextField, textSeparatorView, passwordTextField, loginBottomLineView, loginButton, lastLoginView,
             forgotPasswordButton, thirdLoginEntranceButton})
        view()->addSubview(v);
}

void QMLoginViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    auto self_ = self<QMLoginViewController>();
    setTitle(QMLocalization::stringForKey("login_loginTitle"));
    // No clip keeps playing under the login screen.
    QMVideoPlayerView::sharedInstance()->pauseAction();

    registerButton = UIButton::buttonWithType(UIButtonType::Custom);
    registerButton->setFrame(CGRectMake(0, 0, 60, 44));
    registerButton->setTitle("注册");
    registerButton->titleLabel()->setFont(css->fontOfH2);
    registerButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    registerButton->addTarget(self_, &QMLoginViewController::onRegisterButton, UIControlEventTouchUpInside);
    markView(*registerButton, QMLoginIds::registerButton);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(registerButton));

    view()->setBackgroundColor(UIColor::whiteColor());
    // Every text field shown from now on, anywhere in the app, takes the green tint.
    UITextField::appearance().tintColor = css->colorOfGreenButtonNormal;
    for (const auto& field : {phoneTextField, passwordTextField}) {
        field->setTintColor(css->colorOfGreenButtonNormal);
        field->delegate = self_;
    }
    textSeparatorView->setFrame(CGRectMake(kLoginMargin, textSeparatorView->frame().origin.y,
                                           textSeparatorView->frame().size.width, 0.5));
    textSeparatorView->setBackgroundColor(css->colorOfSeperatorOnLightBackground);
    loginBottomLineView->setBackgroundColor(css->colorOfSeperatorOnLightBackground);
    UIButton_QMGreenButton::applyGreenBackgroundColor(loginButton);
    forgotPasswordButton->titleLabel()->setFont(css->fontOfH4);
    forgotPasswordButton->setTitleColor(css->color_4);
    registerButton->setTitleColor(css->color_1);
    thirdLoginEntranceButton->titleLabel()->setFont(css->fontOfH4);
    thirdLoginEntranceButton->setTitleColor(css->color_1);
    loginButton->addTarget(self_, &QMLoginViewController::onLoginButton, UIControlEventTouchUpInside);
    forgotPasswordButton->addTarget(self_, &QMLoginViewController::onForgotPasswordButton, UIControlEventTouchUpInside);
    thirdLoginEntranceButton->addTarget(self_, &QMLoginViewController::onThirdLoginEntranceButton,
                                        UIControlEventTouchUpInside);

    // A touch on the background ends editing.
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addAction(guarded(this, [](QMLoginViewController& screen) { screen.view()->endEditing(true); }));
    view()->addGestureRecognizer(tap);

    setupThirdLoginView();
    layoutThirdLoginView();

    lastLoginTitleLabel->setFont(css->fontOfH3);
    lastLoginTitleLabel->setTextColor(css->color_4);
    lastLoginLabel->setFont(css->fontOfH2);
    lastLoginLabel->setTextColor(css->color_4);
    lastLoginView->setHidden(true);

    cancelButton = UIButton::buttonWithType(UIButtonType::Custom);
    cancelButton->setFrame(CGRectMake(0, 0, 60, 44));
    cancelButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    cancelButton->setTitle(QMLocalization::stringForKey("cancel"));
    cancelButton->setTitleColor(css->colorOfGreenButtonNormal);
    cancelButton->setTitleColor(css->colorOfGreenButtonHightlighted, UIControlStateHighlighted);
    cancelButton->addTarget(self_, &QMLoginViewController::onCancelButton, UIControlEventTouchUpInside);
    cancelButton->setHidden(!showCancelButton);
    setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(cancelButton));
    // The grey back arrow takes the left side; its action is doBack.
    setLeftBarButtonItemWithGray();

    activeObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UIApplicationDidBecomeActiveNotification,
        guarded(this, [](QMLoginViewController& screen, const NSNotification& note) { screen.appDidBecomeActiveNotification(note); }));
}

// The WeChat app may have been installed or removed while the application was away.
void QMLoginViewController::appDidBecomeActiveNotification(const NSNotification&) { layoutThirdLoginView(); }

void QMLoginViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto phone = QMLoginUser::phone()) phoneTextField->setText(*phone);
    layoutThirdLoginView();
    auto last = loginLastKind();
    lastLoginView->setHidden(!last);
    if (last) lastLoginLabel->setText(*last);
    setClearNavigationBar(false);
    setNavgationbarTitleColorToDefault();
    auto& app = UIApplication::sharedApplication();
    app.setStatusBarHidden(false);
    app.setStatusBarStyle(UIStatusBarStyle::Default);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

void QMLoginViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    if (loginTip) showHUDHintWithText(*loginTip);
}

void QMLoginViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    thirdLoginBackgroundView->setFrame(b);
    thirdLoginView->setFrame(CGRectMake(0, b.size.height - kLoginPanelHeight, b.size.width, kLoginPanelHeight));
    cancelThirdLoginButton->setFrame(CGRectMake(0, kLoginPanelHeight - 44, b.size.width, 44));
    thirdCancelLineView->setFrame(CGRectMake(0, kLoginPanelHeight - 44.5, b.size.width, 0.5));
    thirdLoginEntranceButton->setFrame(CGRectMake(b.size.width / 2 - 80, b.size.height - 70, 160, 40));
}

std::shared_ptr<QMDirectionButton> QMLoginViewController::buttonWithIconImage(const std::string& image,
                                                                              const std::string& title) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto button = std::make_shared<QMDirectionButton>();
    button->setLayoutDirection(QMDirectionButton::ImageAboveTitle);
    button->setBetweenSpace(10);
    button->setImage(UIImage::imageNamed(image));
    button->setTitle(title);
    button->titleLabel()->setFont(css->fontOfH3);
    button->setTitleColor(css->color_4);
    return button;
}

void QMLoginViewController::setupThirdLoginView() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto self_ = self<QMLoginViewController>();
    thirdLoginBackgroundView = std::make_shared<UIView>(view()->bounds());
    thirdLoginBackgroundView->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    thirdLoginBackgroundView->setHidden(true);
    markView(*thirdLoginBackgroundView, QMLoginIds::socialOverlay);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addAction(guarded(this, [](QMLoginViewController& screen) { screen.onCancelThirdLoginButton(); }));
    thirdLoginBackgroundView->addGestureRecognizer(tap);
    view()->addSubview(thirdLoginBackgroundView);

    thirdLoginView = std::make_shared<UIView>();
    thirdLoginView->setBackgroundColor(view()->backgroundColor().value_or(UIColor::whiteColor()));
    markView(*thirdLoginView, QMLoginIds::socialPanel);
    thirdLoginBackgroundView->addSubview(thirdLoginView);

    weiboLoginButton = buttonWithIconImage("share_icon_weico", "微博");
    weiboLoginButton->addTarget(self_, &QMLoginViewController::onSinaWeiboLoginButton, UIControlEventTouchUpInside);
    qqLoginButton = buttonWithIconImage("share_icon_QQ", "QQ");
    qqLoginButton->addTarget(self_, &QMLoginViewController::onQQLoginButton, UIControlEventTouchUpInside);
    weChatLoginButton = buttonWithIconImage("share_icon_weixin", "微信");
    weChatLoginButton->addTarget(self_, &QMLoginViewController::onWeChatLoginButton, UIControlEventTouchUpInside);
    markView(*weiboLoginButton, QMLoginIds::weiboButton);
    markView(*qqLoginButton, QMLoginIds::qqButton);
    markView(*weChatLoginButton, QMLoginIds::weChatButton);
    for (const auto& b : {weiboLoginButton, qqLoginButton, weChatLoginButton}) thirdLoginView->addSubview(b);

    cancelThirdLoginButton = UIButton::buttonWithType(UIButtonType::Custom);
    cancelThirdLoginButton->titleLabel()->setFont(css->fontOfH2);
    cancelThirdLoginButton->setTitleColor(css->color_4);
    cancelThirdLoginButton->setTitle(QMLocalization::stringForKey("cancel"));
    cancelThirdLoginButton->addTarget(self_, &QMLoginViewController::onCancelThirdLoginButton, UIControlEventTouchUpInside);
    thirdLoginView->addSubview(cancelThirdLoginButton);
    thirdCancelLineView = std::make_shared<UIView>();
    thirdCancelLineView->setBackgroundColor(css->colorOfSeperatorOnLightBackground);
    thirdLoginView->addSubview(thirdCancelLineView);
    viewDidLayoutSubviews();
}

void QMLoginViewController::layoutThirdLoginView() {
    if (!weiboLoginButton) return;
    const bool weChat = WXApi::isWXAppInstalled();
    weChatLoginButton->setHidden(!weChat);
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    const CGFloat gap = weChat ? (width - 120 - 50) / 3 : (width - 80 - 50) / 2;
    const CGFloat weiboLeft = kLoginMargin + gap / 2;
    weiboLoginButton->setFrame(CGRectMake(weiboLeft, 30, kLoginIconWidth, kLoginIconHeight));
    weChatLoginButton->setFrame(CGRectMake(weiboLeft + kLoginIconWidth + gap, 30, kLoginIconWidth, kLoginIconHeight));
    qqLoginButton->setFrame(CGRectMake(width - kLoginMargin - gap / 2 - kLoginIconWidth, 30, kLoginIconWidth, kLoginIconHeight));
}

bool QMLoginViewController::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    if (&textField == passwordTextField.get()) onLoginButton();
    return true;
}

void QMLoginViewController::onLoginButton() {
    view()->endEditing(true);
    const std::string phone = phoneTextField->text();
    const std::string password = passwordTextField->text();
    if (phone.empty()) {
        showHUDHintWithText("请填写你的手机号码");
        return;
    }
    if (password.empty()) {
        showHUDHintWithText("请输入密码");
        return;
    }
    startProgressHUDWithText("正在登录...");
    QMNetEndpoints::LoginParams params{phone, BVUtil::md5HexString(password)};
    const std::string device = QMLoginManager::sharedManager().uniqID();
    if (!device.empty()) params.deviceToken = device;
    // The reply holds the screen: a success that comes after the user left still completes the
    // login; a refusal then does nothing.
    auto screen = self<QMLoginViewController>();
    QMNetEndpoints::userLogin.send(
        params,
        [screen, phone, password](const QMReply<QMRawData>& reply) {
            screen->stopProgressHUD();
            const Json& user = reply.json();
            if (reply.ok() && !reply.dataMissing && !user.is_null()) {
                QMLoginManager::sharedManager().updateUserInfo(user);
                QMLoginUser::setPhone(Json(phone));
                // The pair that logged in replaces the stored one; a refused pair never does.
                QMLoginUser::setuserLoginAcount(phone);
                QMLoginUser::setuserLoginPassword(password);
                screen->exitWithSuccess();
                return;
            }
            if (screen->left_) return;
            screen->exitWithFailure(reply.msg && !reply.msg->empty() ? reply.msg : std::nullopt);
        },
        [screen](const QMNetReply&) {
            screen->stopProgressHUD();
            if (screen->left_) return;
            screen->showHUDHintWithText("登录失败，请检查网络");
            screen->exitWithFailure(std::nullopt);
        });
}

void QMLoginViewController::exitWithSuccess() {
    QMLoginManager::sharedManager().saveLoginSuccessType("手机登录");
    if (loginSuccessBlock) loginSuccessBlock();
    if (left_) return;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMLoginViewController::exitWithFailure(const std::optional<std::string>& message) {
    if (loginFailureBlock) loginFailureBlock(message);
}

void QMLoginViewController::leave() {
    left_ = true;
    if (loginCancelBlock) loginCancelBlock();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMLoginViewController::doBack() { leave(); }
void QMLoginViewController::onCancelButton() { leave(); }

void QMLoginViewController::onRegisterButton() {
    auto registration = std::make_shared<QMRegisterViewController>();
    if (auto nav = navigationController()) nav->pushViewController(registration, true);
}

void QMLoginViewController::onForgotPasswordButton() {
    MobClick::event("Forget_password");
    auto reset = std::make_shared<QMRegisterViewController>();
    reset->setIsResetPassword(true);
    if (auto nav = navigationController()) nav->pushViewController(reset, true);
}

void QMLoginViewController::onThirdLoginEntranceButton() {
    view()->endEditing(true);
    thirdLoginBackgroundView->setAlpha(0);
    thirdLoginBackgroundView->setHidden(false);
    view()->bringSubviewToFront(thirdLoginBackgroundView);
    UIView::animateWithDuration(0.3, guarded(this, [](QMLoginViewController& screen) {
        screen.thirdLoginBackgroundView->setAlpha(1);
    }));
}

void QMLoginViewController::onCancelThirdLoginButton() {
    UIView::animateWithDuration(
        0.3, guarded(this, [](QMLoginViewController& screen) { screen.thirdLoginBackgroundView->setAlpha(0); }),
        guarded(this, [](QMLoginViewController& screen, bool) {
            screen.thirdLoginBackgroundView->setHidden(true);
            screen.thirdLoginBackgroundView->setAlpha(1);
        }));
}

void QMLoginViewController::onSinaWeiboLoginButton() {
    thirdLoginBackgroundView->setHidden(true);
    MobClick::event("weibo_Sign_in");
    auto request = WBAuthorizeRequest::request();
    request->shouldOpenWeiboAppInstallPageIfNotInstalled = true;
    request->redirectURI = QMAppSettings::text("weiboRedirectURI");
    request->scope = "all";
    QMLoginManager::sharedManager().beginWeiboLogin();
    WeiboSDK::sendRequest(request);
}

void QMLoginViewController::onQQLoginButton() {
    thirdLoginBackgroundView->setHidden(true);
    MobClick::event("QQ_sign_in");
    QMLoginManager::sharedManager().onQQLogin();
}

void QMLoginViewController::onWeChatLoginButton() {
    thirdLoginBackgroundView->setHidden(true);
    MobClick::event("WeChat_sign_in");
    if (!WXApi::isWXAppInstalled()) {
        showHUDHintWithText("你的手机暂不支持该登录方式");
        return;
    }
    auto request = std::make_shared<SendAuthReq>();
    request->scope = "snsapi_userinfo";
    request->state = QMLoginManager::sharedManager().beginWeChatLogin();
    WXApi::sendReq(request);
}
