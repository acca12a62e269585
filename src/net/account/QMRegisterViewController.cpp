#include "src/net/account/QMRegisterViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Text.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/net/QMSpeechCodeRequests.h"
#include "src/net/account/QMAgreementDeclareViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/account/api/QMAccountService.h"
#include "src/net/api/QMNetEndpoints.h"

namespace {
std::string registerText(const char* key) { return QMLocalization::stringForKey(key); }

constexpr CGFloat kRegisterRowHeight = 50;
constexpr CGFloat kRegisterMargin = 15;
constexpr CGFloat kRegisterCodeButtonWidth = 110;
constexpr std::size_t kRegisterPasswordCap = 18;
}  // namespace

QMRegisterViewController::~QMRegisterViewController() {
    if (sVerView) sVerView->clear();
    if (timer_) timer_->invalidate();
}

void QMRegisterViewController::loadView() {
    QMCommonViewController::loadView();
    // The layout: three input rows (phone, code with its request control, password) on a
    // white block, the voice-code link under it, the submit button and the agreement link.
    const CGFloat width = view()->bounds().size.width;
    inputBackgroundView = std::make_shared<UIView>(CGRectMake(0, 15, width, 3 * kRegisterRowHeight + 1));
    inputBackgroundView->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(inputBackgroundView);

    const CGFloat fieldWidth = width - 2 * kRegisterMargin;
    usernameTextField = std::make_shared<UITextField>(CGRectMake(kRegisterMargin, 0, fieldWidth, kRegisterRowHeight));
    markView(*usernameTextField, QMRegisterIds::phoneField);
    usernameTextField->keyboardType = UIKeyboardType::NumberPad;
    usernameTextField->clearButtonMode = UITextFieldViewMode::WhileEditing;
    firstLineView = std::make_shared<UIView>(CGRectMake(kRegisterMargin, kRegisterRowHeight, fieldWidth, 0.5));
    checkNumberTextField = std::make_shared<UITextField>(
        CGRectMake(kRegisterMargin, kRegisterRowHeight + 0.5, fieldWidth - kRegisterCodeButtonWidth, kRegisterRowHeight));
    markView(*checkNumberTextField, QMRegisterIds::codeField);
    checkNumberTextField->keyboardType = UIKeyboardType::NumberPad;
    getCheckNumberButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*getCheckNumberButton, QMRegisterIds::codeButton);
    getCheckNumberButton->setFrame(CGRectMake(width - kRegisterMargin - kRegisterCodeButtonWidth, kRegisterRowHeight + 0.5,
                                              kRegisterCodeButtonWidth, kRegisterRowHeight));
    getCheckNumberLabel = std::make_shared<UILabel>(CGRectMake(0, 0, kRegisterCodeButtonWidth, kRegisterRowHeight));
    markView(*getCheckNumberLabel, QMRegisterIds::codeButtonLabel);
    getCheckNumberLabel->setTextAlignment(NSTextAlignment::Right);
    getCheckNumberLabel->userInteractionEnabled = false;
    getCheckNumberButton->addSubview(getCheckNumberLabel);
    secondLineView = std::make_shared<UIView>(CGRectMake(kRegisterMargin, 2 * kRegisterRowHeight + 0.5, fieldWidth, 0.5));
    passwordTextField =
        std::make_shared<UITextField>(CGRectMake(kRegisterMargin, 2 * kRegisterRowHeight + 1, fieldWidth, kRegisterRowHeight));
    markView(*passwordTextField, QMRegisterIds::passwordField);
    passwordTextField->secureTextEntry = true;
    bottomLineView = std::make_shared<UIView>(CGRectMake(0, 3 * kRegisterRowHeight + 0.5, width, 0.5));
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{
             usernameTextField, firstLineView, checkNumberTextField, getCheckNumberButton, secondLineView,
             passwordTextField, bottomLineView})
        inputBackgroundView->addSubview(v);

    registerButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*registerButton, QMRegisterIds::submitButton);
    registerButton->setFrame(CGRectMake(kRegisterMargin, 15 + 3 * kRegisterRowHeight + 1 + 60, fieldWidth, 44));
    view()->addSubview(registerButton);
    agreementButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*agreementButton, QMRegisterIds::agreementButton);
    agreementButton->setFrame(CGRectMake(kRegisterMargin, registerButton->frame().origin.y + 44 + 12, fieldWidth, 30));
    view()->addSubview(agreementButton);
}

void QMRegisterViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    timer_ = NSTimer::scheduledTimer(1.0, true, guarded(this, [](QMRegisterViewController& screen, NSTimer&) {
        screen.updateGetCheckNumberButtonTitle();
    }));
    timer_->setFireDate(NSTimer::distantFuture());

    if (isResetPassword_) {
        setTitle(registerText("login_resetPasswordTitle"));
        registerButton->setTitle(registerText("login_resetTitle"));
        agreementButton->setHidden(true);
    } else {
        setTitle(registerText("login_registerUserTitle"));
        registerButton->setTitle(registerText("login_registerTitle"));
        const std::string pre = registerText("login_agreementPreTitle");
        const std::string agreement = registerText("login_agreementTitle");
        NSStringAttributes plain;
        plain.font = css->fontOfH4;
        plain.foregroundColor = css->color_5;
        NSAttributedString title(pre + agreement, plain);
        NSStringAttributes link;
        link.foregroundColor = css->color_1;
        title.addAttributes(link, NSRange{Utf16::length(pre), Utf16::length(agreement)});
        agreementButton->setAttributedTitle(title);
    }

    view()->setBackgroundColor(UIColor::whiteColor());
    for (const auto& line : {firstLineView, secondLineView, bottomLineView})
        line->setBackgroundColor(css->colorOfSeperatorOnLightBackground);
    usernameTextField->placeholder = registerText("login_cellphoneTip");
    passwordTextField->placeholder = registerText("login_passwordTip");
    checkNumberTextField->placeholder = registerText("login_inputCheckNumberTip");
    auto self_ = self<QMRegisterViewController>();
    for (const auto& field : {usernameTextField, passwordTextField, checkNumberTextField}) {
        field->setFont(css->fontOfH3);
        // Typed text in the dark text colour: in the hint's light grey a filled field could not be
        // told from an empty one.
        field->textColor = css->color_3;
        field->delegate = self_;
    }

    UIButton_QMGreenButton::applyGreenBackgroundColor(registerButton);
    registerButton->setEnabled(false);
    getCheckNumberLabel->setFont(css->fontOfH4);
    getCheckNumberLabel->setTextColor(css->color_6);
    getCheckNumberLabel->setText(registerText("login_getCheckNumberTitle"));
    getCheckNumberButton->setEnabled(false);
    registerButton->addTarget(self_, &QMRegisterViewController::onRegisterButton, UIControlEventTouchUpInside);
    getCheckNumberButton->addTarget(self_, &QMRegisterViewController::onGetCheckNumberButton, UIControlEventTouchUpInside);
    agreementButton->addTarget(self_, &QMRegisterViewController::onAgreementButton, UIControlEventTouchUpInside);

    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addAction(guarded(this, [](QMRegisterViewController& screen) { screen.view()->endEditing(true); }));
    view()->addGestureRecognizer(tap);
    textObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification,
        guarded(this, [](QMRegisterViewController& screen, const NSNotification& note) { screen.textFieldTextDidChange(note); }));

    sVerView = std::make_shared<QMSpeechVerificationView>();

    sVerView->sendCode = QMSpeechCodeRequests::sendPhoneCode;
    markView(*sVerView, QMRegisterIds::voiceCode);
    sVerView->delegate = std::static_pointer_cast<QMSpeechVerificationViewDelegate>(self_);
    view()->addSubview(sVerView);
    const CGRect password = passwordTextField->convertRect(passwordTextField->bounds(), view());
    const CGFloat width = view()->bounds().size.width;
    sVerView->setFrame(CGRectMake(width - 220, CGRectGetMaxY(password) + 10, 220, 35));
}

std::string QMRegisterViewController::trimmedPhone() const { return Text::trimWhitespaceAndNewlines(usernameTextField->text()); }
std::string QMRegisterViewController::trimmedPassword() const {
    return Text::trimWhitespaceAndNewlines(passwordTextField->text());
}
std::string QMRegisterViewController::trimmedCode() const {
    return Text::trimWhitespaceAndNewlines(checkNumberTextField->text());
}

void QMRegisterViewController::textFieldTextDidChange(const NSNotification& notification) {
    auto field = notification.object.get();
    if (field != usernameTextField.get() && field != passwordTextField.get() && field != checkNumberTextField.get()) return;
    auto css = QMStyleSheet::currentStyleSheet();
    if (field == usernameTextField.get()) {
        // Also while a countdown runs: the control is usable again and the count goes on.
        const bool hasPhone = !trimmedPhone().empty();
        getCheckNumberButton->setEnabled(hasPhone);
        sVerView->setAvailable(hasPhone);
        getCheckNumberLabel->setTextColor(hasPhone ? css->colorOfGreenButtonNormal : css->colorOfGreenButtonDisabled);
    }
    registerButton->setEnabled(!trimmedPhone().empty() && !trimmedPassword().empty() && !trimmedCode().empty());
}

bool QMRegisterViewController::textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                                        const std::string& string) {
    if (&textField != passwordTextField.get()) return true;
    const bool lengthens = Utf16::length(string) > range.length;
    return !(lengthens && Utf16::length(textField.text()) >= kRegisterPasswordCap);
}

bool QMRegisterViewController::textFieldShouldReturn(UITextField& textField) {
    if (&textField == usernameTextField.get()) {
        passwordTextField->becomeFirstResponder();
    } else if (&textField == passwordTextField.get()) {
        checkNumberTextField->becomeFirstResponder();
    } else if (&textField == checkNumberTextField.get()) {
        view()->endEditing(true);
        if (!checkViladInput()) return true;
        if (isResetPassword_) sendResetPassword();
        else sendRegisterUser();
    }
    return true;
}

bool QMRegisterViewController::checkPhone(const std::string& phone) {
    if (phone.empty() || Utf16::length(phone) <= 10) {
        showHUDHintWithText(registerText("login_cellphoneErrorTip"));
        return false;
    }
    if (!BVUtil::isValidateMobilePhoneNumber(phone)) {
        showHUDHintWithText("请填写正确的手机号码");
        return false;
    }
    return true;
}

QMNetEndpoints::MobileCodeParams QMRegisterViewController::codeParameters() const {
    return {trimmedPhone(), isResetPassword_ ? 1 : 0, isResetPassword_ ? 3 : 1};
}

void QMRegisterViewController::onGetCheckNumberButton() {
    getCheckNumberButton->setEnabled(false);
    view()->endEditing(true);
    if (!checkPhone(trimmedPhone())) return;
    MobClick::event("me_talent_icon_verify_verification");
    startProgressHUD();
    QMNetEndpoints::signUpCode.send(
        codeParameters(),
        guarded(this, [](QMRegisterViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (reply.ok()) {
                screen.showHUDHintWithText(registerText("login_checkNumberSendSuccessTip"));
                screen.timeCount = 60;
                // The first tick now (60), the next one a second later.
                screen.timer_->setFireDate(Clock::now() + 1.0);
                screen.updateGetCheckNumberButtonTitle();
                screen.getCheckNumberLabel->setTextColor(QMStyleSheet::currentStyleSheet()->colorOfGreenButtonDisabled);
                screen.sVerView->setAvailable(false);
                return;
            }
            screen.resetCheckNumberButton();
            screen.showHUDHintWithText(reply.msg && !reply.msg->empty() ? *reply.msg
                                                                         : registerText("login_checkNumberSendFailureTip"));
        }),
        guarded(this, [](QMRegisterViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.resetCheckNumberButton();
            screen.showHUDHintWithText(registerText("login_checkNumberSendFailureTip"));
        }));
}

void QMRegisterViewController::updateGetCheckNumberButtonTitle() {
    getCheckNumberLabel->setText("(" + std::to_string(timeCount) + ")" + registerText("login_reGetCheckNumberTitle"));
    if (timeCount == 0) {
        resetCheckNumberButton();
        sVerView->setAvailable(true);
    }
    --timeCount;
}

void QMRegisterViewController::resetCheckNumberButton() {
    timer_->setFireDate(NSTimer::distantFuture());
    getCheckNumberButton->setEnabled(true);
    getCheckNumberLabel->setTextColor(QMStyleSheet::currentStyleSheet()->colorOfGreenButtonNormal);
    getCheckNumberLabel->setText(registerText("login_getCheckNumberTitle"));
}

std::optional<Json> QMRegisterViewController::sVerParamas() { return QMParams::json(codeParameters()); }

void QMRegisterViewController::sVerStartProgress() { startProgressHUD(); }

void QMRegisterViewController::sVerStopProgress(const std::optional<std::string>& message) {
    stopProgressHUD();
    if (message) {
        showHUDHintWithText(*message);
        return;
    }
    // A voice code is on its way: no SMS code while its countdown runs.
    getCheckNumberButton->setEnabled(false);
    getCheckNumberLabel->setTextColor(QMStyleSheet::currentStyleSheet()->colorOfGreenButtonDisabled);
}

void QMRegisterViewController::sVerRemainTime(long seconds) {
    if (seconds <= 0) resetCheckNumberButton();
}

void QMRegisterViewController::onRegisterButton() {
    view()->endEditing(true);
    if (!checkViladInput()) return;
    if (isResetPassword_) {
        sendResetPassword();
        return;
    }
    MobClick::event("register");
    sendRegisterUser();
}

bool QMRegisterViewController::checkViladInput() {
    if (!checkPhone(trimmedPhone())) return false;
    const std::string password = trimmedPassword();
    if (password.empty() || Utf16::length(password) <= 5) {
        showHUDHintWithText(registerText("login_passwordMinLenTip"));
        return false;
    }
    if (!BVUtil::isValidatePassword(password)) {
        showHUDHintWithText(registerText("changePSW_tooSimple"));
        return false;
    }
    if (trimmedCode().empty()) {
        showHUDHintWithText(registerText("login_checkNumberEmptyTip"));
        return false;
    }
    return true;
}

void QMRegisterViewController::sendRegisterUser() {
    const std::string phone = trimmedPhone();
    QMNetEndpoints::RegisterParams params{phone, BVUtil::md5HexString(trimmedPassword()), trimmedCode(),
                                          BVUtil::getDeviceInfoJsonString()};
    const std::string device = QMLoginManager::sharedManager().uniqID();
    if (!device.empty()) params.deviceToken = device;
    startProgressHUDWithText(registerText("login_registerLoadingTip"));
    QMNetEndpoints::registerUser.send(
        params,
        guarded(this, [phone](QMRegisterViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg && !reply.msg->empty() ? *reply.msg
                                                                            : registerText("login_registerFailureTip"));
                return;
            }
            QMLoginUser::setPhone(Json(phone));
            auto alert = std::make_shared<UIAlertView>("", registerText("otherStandCanLogin"), nullptr, std::nullopt);
            alert->addButtonWithTitle(registerText("iKnow"), guarded(&screen, [](QMRegisterViewController& s) {
                if (auto nav = s.navigationController()) nav->popViewControllerAnimated(true);
            }));
            alert->show();
            MobClick::event("register_success");
        }),
        guarded(this, [](QMRegisterViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDHintWithText(registerText("login_registerFailureTip"));
        }));
}

void QMRegisterViewController::sendResetPassword() {
    const QMNetEndpoints::ResetPasswordParams params{trimmedPhone(), BVUtil::md5HexString(trimmedPassword()), trimmedCode()};
    startProgressHUD();
    QMNetEndpoints::resetPassword.send(
        params,
        guarded(this, [](QMRegisterViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg && !reply.msg->empty()
                                               ? *reply.msg
                                               : registerText("login_resetPasswordFailureTip"));
                return;
            }
            screen.showHUDHintWithText(registerText("login_resetPasswordSuccessTip"));
            if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
        }),
        guarded(this, [](QMRegisterViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDHintWithText(registerText("login_resetPasswordFailureTip"));
        }));
}

void QMRegisterViewController::onAgreementButton() {
    auto page = std::make_shared<QMAgreementDeclareViewController>();
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}
