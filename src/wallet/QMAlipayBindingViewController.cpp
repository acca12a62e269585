#include "src/wallet/QMAlipayBindingViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Utf16.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/screens/QMDisableMenuTextField.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/QMAuthCodeCountdown.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/QMWithdrawViewController.h"
#include "src/wallet/api/QMWalletEndpoints.h"

namespace {
constexpr NSInteger kAccountFieldTag = 1;
constexpr NSInteger kCodeFieldTag = 2;
constexpr std::size_t kCodeLength = 6;
}  // namespace

QMAlipayBindingViewController::~QMAlipayBindingViewController() {
    if (sVerView) sVerView->clear();
    if (sendTimer) sendTimer->invalidate();
}

void QMAlipayBindingViewController::viewDidLoad() {
    QMBaseViewController::viewDidLoad();
    css = QMStyleSheet::currentStyleSheet();
    networkManager = std::make_shared<QMMyWalletService>();
    if (title().empty()) setTitle(QMLocalization::stringForKey("bind_alipay"));
    view()->setBackgroundColor(css->color_8);
    const CGFloat width = view()->bounds().size.width;
    auto field = [&](const std::shared_ptr<UITextField>& f, CGFloat y, CGFloat w, NSInteger tag, const char* placeholderKey) {
        f->setFrame(CGRectMake(0, y, w, 50));
        f->tag = tag;
        f->setBackgroundColor(UIColor::whiteColor());
        auto spacer = std::make_shared<UIView>(CGRectMake(0, 0, 15, 50));
        spacer->setBackgroundColor(UIColor::whiteColor());
        f->leftView = spacer;
        f->leftViewMode = UITextFieldViewMode::Always;
        f->setFont(css->fontOfH2);
        f->textColor = css->color_3;
        f->placeholder = QMLocalization::stringForKey(placeholderKey);
        f->delegate = self<QMAlipayBindingViewController>();
        view()->addSubview(f);
    };
    accountTextField = std::make_shared<UITextField>();
    markView(*accountTextField, QMAlipayBindingIds::accountField);
    field(accountTextField, 15, width, kAccountFieldTag, "input_alipay_account");
    authCodeTextField = std::make_shared<QMDisableMenuTextField>();
    markView(*authCodeTextField, QMAlipayBindingIds::codeField);
    authCodeTextField->enablePaste = false;
    field(authCodeTextField, 66, width - 120, kCodeFieldTag, "input_auth_code");
    authCodeTextField->keyboardType = UIKeyboardType::NumberPad;
    auto codeRowEnd = std::make_shared<UIView>(CGRectMake(width - 120, 66, 120, 50));
    codeRowEnd->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(codeRowEnd);

    authCodeSendButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*authCodeSendButton, QMAlipayBindingIds::sendCodeButton);
    authCodeSendButton->setFrame(CGRectMake(width - 115, 66, 100, 50));
    authCodeSendButton->titleLabel()->setFont(css->fontOfH2);
    authCodeSendButton->setTitle(QMLocalization::stringForKey("get_auth_code"));
    authCodeSendButton->setTitleColor(css->color_1);
    authCodeSendButton->setTitleColor(css->color_2, UIControlStateHighlighted);
    authCodeSendButton->setTitleColor(css->color_7, UIControlStateDisabled);
    authCodeSendButton->setEnabled(false);
    authCodeSendButton->addTarget(self<QMAlipayBindingViewController>(),
                                  &QMAlipayBindingViewController::authCodeSendButtonClickAction, UIControlEventTouchUpInside);
    view()->addSubview(authCodeSendButton);

    sVerView = std::make_shared<QMSpeechVerificationView>();
    markView(*sVerView, QMAlipayBindingIds::voiceCode);
    QMAuthCodeCountdown::sendWalletCodeThroughWalletService(*sVerView);
    sVerView->delegate = std::static_pointer_cast<QMSpeechVerificationViewDelegate>(self<QMAlipayBindingViewController>());
    sVerView->setFrame(CGRectMake(width - 15 - 220, CGRectGetMaxY(authCodeTextField->frame()) + 10, 220, 35));
    view()->addSubview(sVerView);
    // Offered from the start: without an account it refuses with its own message.
    sVerView->setAvailable(true);

    submitButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*submitButton, QMAlipayBindingIds::submitButton);
    submitButton->setFrame(CGRectMake(15, CGRectGetMaxY(sVerView->frame()) + 20, width - 30, 44));
    submitButton->layer().cornerRadius = 4;
    submitButton->setClipsToBounds(true);
    submitButton->titleLabel()->setFont(css->fontOfH2);
    submitButton->setTitle(QMLocalization::stringForKey("commit"));
    submitButton->setTitleColor(UIColor::whiteColor());
    submitButton->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonNormal));
    submitButton->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonHightlighted), UIControlStateHighlighted);
    submitButton->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonDisabled), UIControlStateDisabled);
    submitButton->setEnabled(false);
    submitButton->addTarget(self<QMAlipayBindingViewController>(), &QMAlipayBindingViewController::submitButtonClickAction,
                            UIControlEventTouchUpInside);
    view()->addSubview(submitButton);
}

void QMAlipayBindingViewController::viewDidAppear(bool animated) {
    QMBaseViewController::viewDidAppear(animated);
    if (sendTimer) sendTimer->invalidate();
    sendTimer = QMAuthCodeCountdown::makePausedTimer(
        guarded(this, [](QMAlipayBindingViewController& screen) { screen.timerAction(); }));
}

void QMAlipayBindingViewController::viewDidDisappear(bool animated) {
    QMBaseViewController::viewDidDisappear(animated);
    if (sendTimer) sendTimer->invalidate();
    sendTimer.reset();
}

bool QMAlipayBindingViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                                           const std::string& string) {
    const std::size_t length = Utf16::length(field.text());
    if (field.tag == kAccountFieldTag) {
        if (range.length == length && string.empty()) {
            authCodeSendButton->setEnabled(false);
            submitButton->setEnabled(false);
        } else {
            authCodeSendButton->setEnabled(true);
            submitButton->setEnabled(Utf16::length(authCodeTextField->text()) == kCodeLength);
        }
        return true;
    }
    submitButton->setEnabled(length >= kCodeLength - 1 && !string.empty() && !accountTextField->text().empty());
    return length - std::min(range.length, length) + Utf16::length(string) <= kCodeLength;
}

void QMAlipayBindingViewController::authCodeSendButtonClickAction() {
    accountTextField->resignFirstResponder();
    authCodeTextField->resignFirstResponder();
    const std::string account = accountTextField->text();
    if (account.empty() || sendCountdown != 0) return;
    startProgressHUD();
    networkManager->sendAuthCodeWithParams(
        QMWalletEndpoints::SendCodeParams{account},
        guarded(this, [account](QMAlipayBindingViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            const bool mail = account.find('@') != std::string::npos;
            screen.showHUDHintWithText(format(QMLocalization::stringForKey("auth_code_sent"),
                                              QMLocalization::stringForKey(mail ? "e_mail" : "mobile_phone")));
            QMAuthCodeCountdown::start(screen.sendCountdown, screen.sendTimer.get(), *screen.sVerView);
        }),
        networkFailure());
}

void QMAlipayBindingViewController::timerAction() {
    QMAuthCodeCountdown::tick(sendCountdown, *authCodeSendButton, sendTimer.get(), *sVerView);
}

void QMAlipayBindingViewController::submitButtonClickAction() {
    accountTextField->resignFirstResponder();
    authCodeTextField->resignFirstResponder();
    const std::string account = accountTextField->text();
    const std::string code = authCodeTextField->text();
    if (account.empty() || code.empty()) return;
    QMWalletEndpoints::AddAccountParams params{account, code};
    if (!oldAuthCode.empty() && !oldAlipayAccount.empty()) {
        params.oldAccount = oldAlipayAccount;
        params.oldCode = oldAuthCode;
    }
    startProgressHUD();
    networkManager->bindAlipayWithParams(
        params,
        guarded(this, [account](QMAlipayBindingViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            screen.showHUDHintWithText(QMLocalization::stringForKey("bind_success"));
            auto nav = screen.navigationController();
            if (!nav) return;
            // Every withdrawal screen below learns the account; the screen goes back to the one
            // nearest the root.
            std::shared_ptr<QMWithdrawViewController> nearestRoot;
            const auto stack = nav->viewControllers();
            for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                if (auto withdraw = std::dynamic_pointer_cast<QMWithdrawViewController>(*it)) {
                    withdraw->setAlipayAccount(account);
                    nearestRoot = withdraw;
                }
            }
            if (!nearestRoot) return;
            std::weak_ptr<QMWithdrawViewController> target = nearestRoot;
            dispatch_after(2.0, dispatch_get_main_queue(), guarded(&screen, [target](QMAlipayBindingViewController& s) {
                auto withdraw = target.lock();
                auto n = s.navigationController();
                if (withdraw && n) n->popToViewController(withdraw, true);
            }));
        }),
        networkFailure());
}

std::optional<Json> QMAlipayBindingViewController::sVerParamas() { return Json{{"with_account", accountTextField->text()}}; }

void QMAlipayBindingViewController::sVerStartProgress() { startProgressHUD(); }

void QMAlipayBindingViewController::sVerStopProgress(const std::optional<std::string>& message) {
    stopProgressHUD();
    if (message) showHUDHintWithText(*message);
    else authCodeSendButton->setEnabled(false);
}

void QMAlipayBindingViewController::sVerRemainTime(long seconds) {
    QMAuthCodeCountdown::voiceRemainTime(seconds, *authCodeSendButton, sendTimer.get());
}
