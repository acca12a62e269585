#include "src/wallet/QMAlipayBindingViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/screens/QMDisableMenuTextField.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/QMMyWalletService.h"
#include "src/wallet/QMWithdrawViewController.h"

void QMAlipayBindingViewController::viewDidLoad() {
    QMBaseViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    networkManager = std::make_shared<QMMyWalletService>();
    if (title().empty()) setTitle(QMLocalization::stringForKey("bind_alipay"));
    view()->setBackgroundColor(css->color_8);
    const CGFloat width = view()->bounds().size.width;
    auto field = [&](std::shared_ptr<UITextField> f, CGFloat y, const char* placeholderKey) {
        f->setFrame(CGRectMake(0, y, width, 44));
        f->setBackgroundColor(css->colorOfLighterText);
        f->leftView = std::make_shared<UIView>(CGRectMake(0, 0, 15, 44));
        f->leftViewMode = UITextFieldViewMode::Always;
        f->setFont(css->fontOfH2);
        f->placeholder = QMLocalization::stringForKey(placeholderKey);
        view()->addSubview(f);
    };
    accountTextField = std::make_shared<UITextField>();
    field(accountTextField, 15, "input_alipay_account");
    authCodeTextField = std::make_shared<QMDisableMenuTextField>();
    authCodeTextField->enablePaste = false;
    field(authCodeTextField, 60, "input_auth_code");
    authCodeSendButton = UIButton::buttonWithType(UIButtonType::Custom);
    authCodeSendButton->setFrame(CGRectMake(width - 110, 60, 100, 44));
    authCodeSendButton->setTitle(QMLocalization::stringForKey("get_auth_code"));
    authCodeSendButton->setTitleColor(css->color_1);
    authCodeSendButton->addTarget(self<QMAlipayBindingViewController>(), &QMAlipayBindingViewController::sendCode,
                                  UIControlEventTouchUpInside);
    view()->addSubview(authCodeSendButton);
    submitButton = UIButton::buttonWithType(UIButtonType::Custom);
    submitButton->setFrame(CGRectMake(15, 150, width - 30, 44));
    submitButton->setTitle(QMLocalization::stringForKey("commit"));
    UIButton_QMGreenButton::applyGreenBackgroundColor(submitButton);
    submitButton->addTarget(self<QMAlipayBindingViewController>(), &QMAlipayBindingViewController::submit,
                            UIControlEventTouchUpInside);
    view()->addSubview(submitButton);
}

void QMAlipayBindingViewController::sendCode() {
    view()->endEditing(true);
    const std::string account = accountTextField->text();
    if (account.empty()) return;
    startProgressHUD();
    networkManager->sendAuthCodeWithParams(
        Json{{"with_account", account}},
        guarded(this, [account](QMAlipayBindingViewController& screen, long status, const QMNetMessage& msg, const QMResponseData&) {
            screen.stopProgressHUD();
            if (status == 1) {
                screen.showHUDHintWithText(format(QMLocalization::stringForKey("auth_code_sent"),
                                                  QMLocalization::stringForKey(account.find('@') != std::string::npos ? "e_mail"
                                                                                                                   : "mobile_phone")));
            } else {
                screen.showHUDErrorMessage(msg.value_or(""));
            }
        }),
        guarded(this, [](QMAlipayBindingViewController& screen, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            screen.stopProgressHUD();
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMAlipayBindingViewController::submit() {
    view()->endEditing(true);
    const std::string account = accountTextField->text();
    const std::string code = authCodeTextField->text();
    if (account.empty() || code.empty()) return;
    Json params{{"with_account", account}, {"code", code}};
    if (!oldAuthCode.empty() && !oldAlipayAccount.empty()) {
        params["old_with_account"] = oldAlipayAccount;
        params["old_code"] = oldAuthCode;
    }
    startProgressHUD();
    networkManager->bindAlipayWithParams(
        params,
        guarded(this, [account](QMAlipayBindingViewController& screen, long status, const QMNetMessage& msg, const QMResponseData&) {
            screen.stopProgressHUD();
            if (status != 1) {
                screen.showHUDErrorMessage(msg.value_or(""));
                return;
            }
            screen.showHUDHintWithText(QMLocalization::stringForKey("bind_success"));
            auto nav = screen.navigationController();
            if (!nav) return;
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
        guarded(this, [](QMAlipayBindingViewController& screen, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            screen.stopProgressHUD();
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}
