#include "src/wallet/QMWithdrawViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/screens/QMDisableMenuTextField.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/QMAlipayBindingViewController.h"
#include "src/wallet/QMModifyAlipayViewController.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/api/QMWalletEndpoints.h"

void QMWithdrawViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    css = QMStyleSheet::currentStyleSheet();
    walletService = std::make_shared<QMMyWalletService>();
    setTitle(QMLocalization::stringForKey("withdrawal"));
    view()->setBackgroundColor(css->color_8);
    const CGFloat width = view()->bounds().size.width;

    alipayView = std::make_shared<UIView>(CGRectMake(0, 15, width, 50));
    alipayView->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(alipayView);
    alipayLabel = std::make_shared<UILabel>(CGRectMake(15, 0, width - 120, 50));
    alipayLabel->setFont(css->fontOfH2);
    // A long e-mail address shrinks to fit before it is cut.
    alipayLabel->adjustsFontSizeToFitWidth = true;
    alipayLabel->minimumScaleFactor = 0.7;
    alipayView->addSubview(alipayLabel);
    unbindButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*unbindButton, QMWithdrawIds::changeBindingButton);
    unbindButton->setFrame(CGRectMake(width - 95, 11, 80, 28));
    unbindButton->titleLabel()->setFont(css->fontOfH3);
    unbindButton->setTitleColor(css->color_1);
    unbindButton->layer().cornerRadius = 4;
    unbindButton->layer().borderWidth = 1;
    unbindButton->layer().borderColor = css->color_1;
    unbindButton->setClipsToBounds(true);
    unbindButton->addTarget(self<QMWithdrawViewController>(), &QMWithdrawViewController::unbindButtonClickAction,
                            UIControlEventTouchUpInside);
    alipayView->addSubview(unbindButton);

    amountTextField = std::make_shared<QMDisableMenuTextField>(CGRectMake(0, 80, width, 50));
    markView(*amountTextField, QMWithdrawIds::amountField);
    amountTextField->setBackgroundColor(UIColor::whiteColor());
    amountTextField->setFont(css->fontOfH2);
    amountTextField->textColor = css->color_3;
    amountTextField->enablePaste = false;
    auto priceTitle = std::make_shared<UILabel>(CGRectMake(15, 0, 85, 50));
    priceTitle->setText(QMLocalization::stringForKey("recharge_price"));
    priceTitle->setTextColor(css->color_3);
    priceTitle->setFont(css->fontOfH2);
    priceTitle->setTextAlignment(NSTextAlignment::Left);
    auto left = std::make_shared<UIView>(CGRectMake(0, 0, 100, 50));
    left->addSubview(priceTitle);
    amountTextField->leftView = left;
    amountTextField->leftViewMode = UITextFieldViewMode::Always;
    amountTextField->keyboardType = UIKeyboardType::DecimalPad;
    amountTextField->delegate = self<QMWithdrawViewController>();
    view()->addSubview(amountTextField);

    withdrawButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*withdrawButton, QMWithdrawIds::withdrawButton);
    withdrawButton->setFrame(CGRectMake(15, 160, width - 30, 44));
    withdrawButton->setTitle(QMLocalization::stringForKey("withdrawal"));
    withdrawButton->setTitleColor(UIColor::whiteColor());
    withdrawButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_1));
    withdrawButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_2), UIControlStateHighlighted);
    withdrawButton->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonDisabled), UIControlStateDisabled);
    withdrawButton->layer().cornerRadius = 4;
    withdrawButton->setClipsToBounds(true);
    withdrawButton->addTarget(self<QMWithdrawViewController>(), &QMWithdrawViewController::withdrawButtonClickAction,
                              UIControlEventTouchUpInside);
    view()->addSubview(withdrawButton);
    drawAccount();
}

void QMWithdrawViewController::setAlipayAccount(const std::string& account) {
    alipayAccount_ = account;
    if (isViewLoaded()) drawAccount();
}

void QMWithdrawViewController::drawAccount() {
    if (alipayAccount_.empty()) {
        alipayLabel->setText(QMLocalization::stringForKey("no_alipay_account"));
        alipayLabel->setTextColor(css->color_5);
        unbindButton->setTitle(QMLocalization::stringForKey("bind_now"));
    } else {
        alipayLabel->setText(QMLocalization::stringForKey("alipay_prefix") + makeHiddenAccountString(alipayAccount_));
        alipayLabel->setTextColor(css->color_3);
        unbindButton->setTitle(QMLocalization::stringForKey("modify_bind"));
    }
    amountTextField->setHidden(false);
    withdrawButton->setHidden(false);
}

std::string QMWithdrawViewController::makeHiddenAccountString(const std::string& account) {
    const auto at = account.find('@');
    if (at != std::string::npos) {
        const std::string name = account.substr(0, at);
        std::string domain = account.substr(at + 1);
        domain = domain.substr(0, domain.find('@'));
        return Utf16::prefixFittingUnits(name, 4) + "***@" + domain;
    }
    // Four characters from the fourth are hidden; an account too short for that shows its
    // first three characters (all of a shorter one) before the stars.
    if (Utf16::length(account) < 7) return Utf16::substringToIndex(account, std::min<std::size_t>(3, Utf16::length(account))) + "****";
    return Utf16::substringToIndex(account, 3) + "****" + Utf16::substringFromIndex(account, 7);
}

bool QMWithdrawViewController::amountEditAllowed(const std::string& current, const std::string& replacement) {
    if (replacement.empty()) return true;
    if (replacement == "." && current.find('.') != std::string::npos) return false;
    const std::size_t length = Utf16::length(current);
    return !(length > 3 && Utf16::substringFromIndex(current, length - 3).front() == '.');
}

bool QMWithdrawViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange, const std::string& string) {
    return amountEditAllowed(field.text(), string);
}

void QMWithdrawViewController::unbindButtonClickAction() {
    auto nav = navigationController();
    if (!nav) return;
    if (alipayAccount_.empty()) {
        nav->pushViewController(std::make_shared<QMAlipayBindingViewController>(), true);
    } else {
        auto modify = std::make_shared<QMModifyAlipayViewController>();
        modify->exsitAlipayAccount = alipayAccount_;
        nav->pushViewController(modify, true);
    }
}

void QMWithdrawViewController::withdrawButtonClickAction() {
    // The busy HUD lets nothing through, but a second tap can land before it shows: one
    // withdrawal at a time, so a tap never pays out twice.
    if (withdrawing_) return;
    view()->endEditing(true);
    const std::string typed = amountTextField->text();
    withdrawing_ = true;
    startProgressHUD();
    walletService->withdrawWithParams(
        QMWalletEndpoints::WithdrawParams{typed},
        guarded(this, [typed](QMWithdrawViewController& screen, const QMReply<QMRawData>& reply) {
            screen.withdrawing_ = false;
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            screen.showHUDHintWithText(QMLocalization::stringForKey("withdraw_success"));
            if (screen.withdrawSuccessBlock) screen.withdrawSuccessBlock(QMMoney::yuanFromCents(QMMoney::centsFromText(typed)));
            dispatch_after(2.0, dispatch_get_main_queue(), guarded(&screen, [](QMWithdrawViewController& s) {
                if (auto nav = s.navigationController()) nav->popViewControllerAnimated(true);
            }));
        }),
        guarded(this, [](QMWithdrawViewController& screen, const QMNetReply&) {
            screen.withdrawing_ = false;
            screen.stopProgressHUD();
            screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}
