#include "src/wallet/QMModifyAlipayViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Utf16.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/screens/QMDisableMenuTextField.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/QMAlipayBindingViewController.h"
#include "src/wallet/QMAuthCodeCountdown.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/api/QMWalletEndpoints.h"

QMModifyAlipayViewController::~QMModifyAlipayViewController() {
    if (sVerView) sVerView->clear();
    if (sendTimer) sendTimer->invalidate();
}

void QMModifyAlipayViewController::viewDidLoad() {
    QMBaseViewController::viewDidLoad();
    walletService = std::make_shared<QMMyWalletService>();
    css = QMStyleSheet::currentStyleSheet();
    setTitle(QMLocalization::stringForKey("modify_bind"));
    view()->setBackgroundColor(css->color_8);
    const CGFloat width = view()->bounds().size.width;

    nextStepItem = std::make_shared<UIBarButtonItem>(
        QMLocalization::stringForKey("next_step"), UIBarButtonItemStyle::Plain,
        TargetAction::make(self<QMModifyAlipayViewController>(), &QMModifyAlipayViewController::nextItemAction));
    nextStepItem->setEnabled(false);
    navigationItem()->setRightBarButtonItem(nextStepItem);

    exsitAccountLabel = std::make_shared<UILabel>(CGRectMake(15, 15, width - 30, 30));
    exsitAccountLabel->setFont(css->fontOfH2);
    exsitAccountLabel->setTextColor(css->color_3);
    exsitAccountLabel->setText(QMLocalization::stringForKey("binded_alipay") + exsitAlipayAccount);
    view()->addSubview(exsitAccountLabel);

    authCodeTextField = std::make_shared<QMDisableMenuTextField>(CGRectMake(0, 55, width, 44));
    markView(*authCodeTextField, QMModifyAlipayIds::codeField);
    auto inset = std::make_shared<UIView>(CGRectMake(0, 0, 15, 40));
    inset->setBackgroundColor(css->colorOfLighterText);
    authCodeTextField->leftView = inset;
    authCodeTextField->leftViewMode = UITextFieldViewMode::Always;
    authCodeTextField->enablePaste = false;
    authCodeTextField->setFont(css->fontOfH2);
    authCodeTextField->placeholder = QMLocalization::stringForKey("input_auth_code");
    authCodeTextField->setBackgroundColor(css->colorOfLighterText);
    authCodeTextField->keyboardType = UIKeyboardType::NumberPad;
    authCodeTextField->delegate = self<QMModifyAlipayViewController>();
    view()->addSubview(authCodeTextField);

    authCodeSendButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*authCodeSendButton, QMModifyAlipayIds::sendCodeButton);
    authCodeSendButton->setFrame(CGRectMake(width - 125, 55, 110, 44));
    authCodeSendButton->titleLabel()->setFont(css->fontOfH2);
    authCodeSendButton->setTitle(QMLocalization::stringForKey("get_auth_code"));
    authCodeSendButton->setTitleColor(css->color_1);
    authCodeSendButton->setTitleColor(css->color_2, UIControlStateHighlighted);
    authCodeSendButton->setTitleColor(css->color_7, UIControlStateDisabled);
    authCodeSendButton->addTarget(self<QMModifyAlipayViewController>(),
                                  &QMModifyAlipayViewController::authCodeSendButtonClickAction, UIControlEventTouchUpInside);
    view()->addSubview(authCodeSendButton);

    sVerView = std::make_shared<QMSpeechVerificationView>();
    markView(*sVerView, QMModifyAlipayIds::voiceCode);
    QMAuthCodeCountdown::sendWalletCodeThroughWalletService(*sVerView);
    sVerView->delegate = std::static_pointer_cast<QMSpeechVerificationViewDelegate>(self<QMModifyAlipayViewController>());
    sVerView->setFrame(CGRectMake(width - 15 - 220, CGRectGetMaxY(authCodeTextField->frame()) + 10, 220, 35));
    view()->addSubview(sVerView);
    // The voice call is offered only once a first countdown has run out.
    sVerView->setAvailable(false);
}

void QMModifyAlipayViewController::viewDidAppear(bool animated) {
    QMBaseViewController::viewDidAppear(animated);
    sendTimer = QMAuthCodeCountdown::makePausedTimer(
        guarded(this, [](QMModifyAlipayViewController& screen) { screen.timerAction(); }));
}

void QMModifyAlipayViewController::viewDidDisappear(bool animated) {
    QMBaseViewController::viewDidDisappear(animated);
    if (sendTimer) sendTimer->invalidate();
    sendTimer.reset();
}

void QMModifyAlipayViewController::authCodeSendButtonClickAction() {
    view()->endEditing(true);
    startProgressHUD();
    walletService->sendAuthCodeWithParams(
        QMWalletEndpoints::SendCodeParams{exsitAlipayAccount},
        guarded(this, [](QMModifyAlipayViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            const bool mail = screen.exsitAlipayAccount.find('@') != std::string::npos;
            screen.showHUDHintWithText(format(QMLocalization::stringForKey("auth_code_sent"),
                                              QMLocalization::stringForKey(mail ? "e_mail" : "mobile_phone")));
            QMAuthCodeCountdown::start(screen.sendCountdown, screen.sendTimer.get(), *screen.sVerView);
        }),
        networkFailure());
}

void QMModifyAlipayViewController::timerAction() {
    QMAuthCodeCountdown::tick(sendCountdown, *authCodeSendButton, sendTimer.get(), *sVerView);
}

bool QMModifyAlipayViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                                          const std::string& string) {
    const std::size_t length = Utf16::length(field.text());
    nextStepItem->setEnabled(length >= 5 && !string.empty());
    return length + Utf16::length(string) - std::min(range.length, length) < 7;
}

void QMModifyAlipayViewController::nextItemAction() {
    view()->endEditing(true);
    const std::string code = authCodeTextField->text();
    if (code.empty()) return;
    startProgressHUD();
    walletService->checkOldAlipayWithParams(
        QMWalletEndpoints::CheckOldAccountParams{exsitAlipayAccount, code},
        guarded(this, [code](QMModifyAlipayViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            auto binding = std::make_shared<QMAlipayBindingViewController>();
            binding->setTitle(QMLocalization::stringForKey("modify_bind"));
            binding->oldAlipayAccount = screen.exsitAlipayAccount;
            binding->oldAuthCode = code;
            if (auto nav = screen.navigationController()) nav->pushViewController(binding, true);
        }),
        networkFailure());
}

std::optional<Json> QMModifyAlipayViewController::sVerParamas() { return Json{{"with_account", exsitAlipayAccount}}; }

void QMModifyAlipayViewController::sVerStartProgress() { startProgressHUD(); }

void QMModifyAlipayViewController::sVerStopProgress(const std::optional<std::string>& message) {
    stopProgressHUD();
    if (message) showHUDErrorMessage(*message);
    else authCodeSendButton->setEnabled(false);
}

void QMModifyAlipayViewController::sVerRemainTime(long seconds) {
    QMAuthCodeCountdown::voiceRemainTime(seconds, *authCodeSendButton, sendTimer.get());
}
