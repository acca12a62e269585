#include "src/net/account/CellPhoneViewController.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/net/QMCallKitAccount.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMSpeechCodeRequests.h"
#include "src/net/account/api/QMAccountService.h"
#include "src/net/api/QMNetEndpoints.h"

namespace {
UIColor cellPhoneGrey248() { return UIColor::colorWithRed(248 / 255.0, 248 / 255.0, 248 / 255.0, 1); }
}  // namespace

CellPhoneViewController::~CellPhoneViewController() {
    if (sVerView) sVerView->clear();
}

void CellPhoneViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("绑定手机号");
    css = QMStyleSheet::currentStyleSheet();
    auto me = self<CellPhoneViewController>();
    view()->setBackgroundColor(cellPhoneGrey248());
    const CGFloat W = view()->bounds().size.width;
    CGFloat top = 0;
    if (!hideCustomNavigationView_) {
        customNavigationView = std::make_shared<UIView>(CGRect{0, 20, W, 44});
        markView(*customNavigationView, QMPhoneBindingIds::ownBar);
        customNavigationView->setBackgroundColor(UIColor::colorWithRed(248 / 255.0, 247 / 255.0, 247 / 255.0, 1));
        auto title = std::make_shared<UILabel>(CGRect{0, 0, W, 44});
        title->setText("注册");
        title->setTextAlignment(NSTextAlignment::Center);
        customNavigationView->addSubview(title);
        auto back = UIButton::buttonWithType(UIButtonType::Custom);
        back->setFrame({0, 0, 44, 44});
        back->setImage(UIImage::imageNamed("返回.png"));
        back->addTarget(me, &CellPhoneViewController::backButton, UIControlEventTouchUpInside);
        customNavigationView->addSubview(back);
        view()->addSubview(customNavigationView);
        top = 64;
    }
    auto panel = std::make_shared<UIView>(CGRect{0, top, W, 200});
    panel->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(panel);
    auto makeField = [&](CGRect frame, const std::string& placeholder, UIFontPtr font) {
        auto field = std::make_shared<UITextField>(frame);
        field->placeholder = placeholder;
        field->setFont(font);
        field->textColor = UIColor::grayColor();
        field->delegate = me;
        panel->addSubview(field);
        return field;
    };
    phoneTextField = makeField({15, 0, W - 30, 44}, "手机号码", UIFont::boldSystemFontOfSize(13));
    markView(*phoneTextField, QMPhoneBindingIds::phoneField);
    phoneTextField->keyboardType = UIKeyboardType::NumberPad;
    auto line1 = std::make_shared<UIView>(CGRect{0, 44, W, 1});
    line1->setBackgroundColor(cellPhoneGrey248());
    panel->addSubview(line1);
    passwordTextField = makeField({15, 45, W - 30, 44}, QMLocalization::stringForKey("login_passwordTip"), UIFont::boldSystemFontOfSize(13));
    markView(*passwordTextField, QMPhoneBindingIds::passwordField);
    passwordTextField->secureTextEntry = true;
    passwordTextField->returnKeyType = UIReturnKeyType::Done;
    auto line2 = std::make_shared<UIView>(CGRect{0, 89, W, 1});
    line2->setBackgroundColor(cellPhoneGrey248());
    panel->addSubview(line2);
    checkNum = makeField({15, 91, W - 30 - 110, 42}, "输入验证码", UIFont::systemFontOfSize(13));
    markView(*checkNum, QMPhoneBindingIds::codeField);
    checkNum->keyboardType = UIKeyboardType::NumberPad;
    checkNum->returnKeyType = UIReturnKeyType::Done;
    checkingButton = std::make_shared<CountdownButton>(CGRect{W - 15 - 110, 91, 110, 42});
    markView(*checkingButton, QMPhoneBindingIds::codeButton);
    checkingButton->delegate = me;
    checkingButton->setEnabled(false);
    checkingButton->timelabel()->setTextColor(css->colorOfGreenButtonDisabled);
    checkingButton->addTarget(me, &CellPhoneViewController::checkingButtonTapped, UIControlEventTouchUpInside);
    panel->addSubview(checkingButton);
    const CGFloat codeBottom = top + 91 + 42;

    submitButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*submitButton, QMPhoneBindingIds::submitButton);
    submitButton->setFrame({10, codeBottom + 55, W - 20, 40});
    submitButton->setTitle("提交绑定");
    submitButton->setTitleColor(UIColor::whiteColor());
    submitButton->setBackgroundColor(css->colorOfMainTint);
    submitButton->layer().cornerRadius = css->buttonCornerRadius;
    submitButton->addTarget(me, &CellPhoneViewController::registButtonAction, UIControlEventTouchUpInside);
    view()->addSubview(submitButton);

    sVerView = std::make_shared<QMSpeechVerificationView>();

    sVerView->sendCode = QMSpeechCodeRequests::sendPhoneCode;
    sVerView->codeType = 0;
    sVerView->delegate = std::static_pointer_cast<QMSpeechVerificationViewDelegate>(me);
    sVerView->setFrame({W - 15 - 220, codeBottom + 10, 220, 35});
    view()->addSubview(sVerView);

    textObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification,
        guarded(this, [](CellPhoneViewController& screen, const NSNotification& note) { screen.textFieldTextDidChangeNotification(note); }));
}

void CellPhoneViewController::viewDidDisappear(bool animated) {
    QMCommonViewController::viewDidDisappear(animated);
    NSNotificationCenter::defaultCenter().post("Refresh");
    textObserver_.reset();
}

void CellPhoneViewController::backButton() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void CellPhoneViewController::resignFields() {
    for (const auto& field : {phoneTextField, passwordTextField, checkNum})
        if (field) field->resignFirstResponder();
}

void CellPhoneViewController::textFieldTextDidChangeNotification(const NSNotification&) {
    const bool hasPhone = !phoneTextField->text().empty();
    checkingButton->setEnabled(hasPhone);
    checkingButton->timelabel()->setTextColor(hasPhone ? css->colorOfGreenButtonNormal : css->colorOfGreenButtonDisabled);
    sVerView->setAvailable(hasPhone);
}

bool CellPhoneViewController::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    return true;
}

bool CellPhoneViewController::textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                                     const std::string& string) {
    if (&textField != passwordTextField.get()) return true;
    const bool lengthens = Utf16::length(string) > range.length;
    return !(lengthens && Utf16::length(textField.text()) >= kPasswordCap);
}

void CellPhoneViewController::checkingButtonTapped() {
    resignFields();
    const std::string phone = phoneTextField->text();
    if (Utf16::length(phone) <= 10) {
        showHUDHintWithText(QMLocalization::stringForKey("login_cellphoneErrorTip"));
        checkingButton->resetTheState();
        return;
    }
    if (!BVUtil::isValidateMobilePhoneNumber(phone)) {
        showHUDHintWithText("请填写正确的手机号码");
        checkingButton->resetTheState();
        return;
    }
    StatusHUD::showSuccessWithStatus("请稍候...");
    QMNetEndpoints::mobileCode.whole().send(
        QMNetEndpoints::MobileCodeParams{phone, 1, 2},
        guarded(this, [](CellPhoneViewController& screen, const QMReply<QMRawData>& reply) {
            // A code reply counts only with a status the server uses for success; 403 ends the
            // session (the shell logs the user out) and is never a success.
            const long status = reply.status;
            if (status == 403) {
                StatusHUD::dismiss();
                screen.checkingButton->resetTheState();
                return;
            }
            if (status != 0) {
                StatusHUD::showSuccessWithStatus(QMLocalization::stringForKey("HUDMessageSend"));
                screen.sVerView->setAvailable(false);
                screen.checkingButton->touchesBegan();
                return;
            }
            StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
            screen.checkingButton->resetTheState();
        }),
        guarded(this, [](CellPhoneViewController& screen, const QMNetReply&) {
            screen.showHUDError();
            screen.checkingButton->resetTheState();
        }));
}

std::optional<bool> CellPhoneViewController::cdBtnUpdateTime(int seconds) {
    sVerView->setAvailable(seconds <= 0);
    return true;
}

std::optional<Json> CellPhoneViewController::sVerParamas() {
    return Json{{"mobile", phoneTextField->text()}, {"isreset", 1}, {"type", 2}};
}

void CellPhoneViewController::sVerStartProgress() { startProgressHUD(); }

void CellPhoneViewController::sVerStopProgress(const std::optional<std::string>& message) {
    stopProgressHUD();
    if (message) {
        showHUDHintWithText(*message);
        return;
    }
    checkingButton->setEnabled(false);
    checkingButton->timelabel()->setTextColor(css->colorOfGreenButtonDisabled);
}

void CellPhoneViewController::sVerRemainTime(long seconds) {
    if (seconds <= 0) checkingButton->resetTheState();
}

void CellPhoneViewController::registButtonAction() {
    resignFields();
    const std::string phone = phoneTextField->text();
    const std::string password = passwordTextField->text();
    const std::string code = checkNum->text();
    if (phone.empty()) {
        StatusHUD::showErrorWithStatus("请填写你的手机号码");
        return;
    }
    if (password.empty()) {
        StatusHUD::showErrorWithStatus("请设置密码");
        return;
    }
    if (!BVUtil::isValidatePassword(password)) {
        showHUDHintWithText(QMLocalization::stringForKey("changePSW_tooSimple"));
        return;
    }
    if (code.empty()) {
        StatusHUD::showErrorWithStatus("请填写正确的验证码");
        return;
    }
    pendingPhone_ = phone;
    pendingPassword_ = password;
    QMNetEndpoints::checkTieupMobile.send(
        QMNetEndpoints::TieupParams{phone, BVUtil::md5HexString(password), code},
        guarded(this, [](CellPhoneViewController& screen, const QMReply<QMRawData>& reply) {
            if (reply.ok()) {
                screen.resignFields();
                auto alert = std::make_shared<UIAlertView>("注意", reply.msg.value_or(""),
                                                           screen.self<CellPhoneViewController>(), std::string("取消"),
                                                           std::vector<std::string>{"确定"});
                alert->show();
                return;
            }
            StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
        }),
        guarded(this, [](CellPhoneViewController& screen, const QMNetReply&) { screen.showHUDError(); }));
}

void CellPhoneViewController::alertViewClickedButtonAtIndex(UIAlertView&, NSInteger buttonIndex) {
    if (buttonIndex != 1) return;
    resignFields();
    const std::string phone = pendingPhone_;
    const std::string password = pendingPassword_;
    QMNetEndpoints::tieupMobile.send(
        QMNetEndpoints::TieupParams{phone, BVUtil::md5HexString(password), checkNum->text(),
                                    QMLoginUser::userID().value_or(""), QMLoginUser::authToken().value_or("")},
        guarded(this, [phone, password](CellPhoneViewController& screen, const QMReply<QMRawData>& reply) {
            StatusHUD::dismiss();
            if (!reply.ok()) {
                StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
                return;
            }
            // The number and password become the login account only once the server bound them.
            QMLoginUser::setuserLoginAcount(phone);
            QMLoginUser::setuserLoginPassword(password);
            screen.showSuccessAlertView(reply.json());
        }),
        guarded(this, [](CellPhoneViewController& screen, const QMNetReply&) {
            StatusHUD::dismiss();
            screen.showHUDError();
        }));
}

void CellPhoneViewController::showSuccessAlertView(const Json& reply) {
    resignFields();
    auto alert = std::make_shared<UIAlertView>("提示", "手机号码绑定成功", nullptr, std::nullopt);
    alert->addButtonWithTitle("确定", guarded(this, [reply](CellPhoneViewController& screen) {
        if (auto kit = QMCallKitAccount::current()) kit->logout();
        screen.GetLoginAndRefreshUserInfo(reply);
        QMLoginManager::sharedManager().loginJusTalk();
    }));
    alert->show();
}

void CellPhoneViewController::GetLoginAndRefreshUserInfo(const Json& reply) { bindingSucceeded(jsonAt(reply, "data")); }

void CellPhoneViewController::bindingSucceeded(const Json& data) {
    if (data.is_object()) QMLoginManager::sharedManager().updateUserInfo(data);
    NSNotificationCenter::defaultCenter().post(QMBindCellPhoneSucessNotification);
    auto keep = self<CellPhoneViewController>();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    if (successBlock) successBlock();
}
