#include "src/wallet/QMWithdrawViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/QMAlipayBindingViewController.h"
#include "src/wallet/QMModifyAlipayViewController.h"
#include "src/wallet/QMMoney.h"
#include "src/wallet/QMMyWalletService.h"
#include "src/wallet/QMRechargeViewController.h"

void QMWithdrawViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    walletService = std::make_shared<QMMyWalletService>();
    setTitle("提现");
    view()->setBackgroundColor(css->color_8);
    const CGFloat width = view()->bounds().size.width;
    auto row = std::make_shared<UIView>(CGRectMake(0, 15, width, 50));
    row->setBackgroundColor(css->colorOfLighterText);
    view()->addSubview(row);
    accountLabel = std::make_shared<UILabel>(CGRectMake(15, 0, width - 120, 50));
    accountLabel->setFont(css->fontOfH2);
    row->addSubview(accountLabel);
    bindButton = UIButton::buttonWithType(UIButtonType::Custom);
    bindButton->setFrame(CGRectMake(width - 100, 10, 85, 30));
    bindButton->titleLabel()->setFont(css->fontOfH3);
    bindButton->setTitleColor(css->color_1);
    bindButton->addTarget(self<QMWithdrawViewController>(), &QMWithdrawViewController::bindButtonClickAction,
                          UIControlEventTouchUpInside);
    row->addSubview(bindButton);
    amountTextField = std::make_shared<UITextField>(CGRectMake(0, 80, width, 50));
    amountTextField->setBackgroundColor(css->colorOfLighterText);
    amountTextField->placeholder = "提现金额";
    amountTextField->leftView = std::make_shared<UIView>(CGRectMake(0, 0, 15, 50));
    amountTextField->leftViewMode = UITextFieldViewMode::Always;
    amountTextField->keyboardType = UIKeyboardType::DecimalPad;
    amountTextField->delegate = self<QMWithdrawViewController>();
    view()->addSubview(amountTextField);
    withdrawButton = UIButton::buttonWithType(UIButtonType::Custom);
    withdrawButton->setFrame(CGRectMake(15, 160, width - 30, 44));
    withdrawButton->setTitle("提现");
    withdrawButton->setTitleColor(css->colorOfLighterText);
    withdrawButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_1));
    withdrawButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_2), UIControlStateHighlighted);
    withdrawButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_7), UIControlStateDisabled);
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
    auto css = QMStyleSheet::currentStyleSheet();
    if (alipayAccount_.empty()) {
        accountLabel->setText(QMLocalization::stringForKey("no_alipay_account"));
        accountLabel->setTextColor(css->color_5);
        bindButton->setTitle(QMLocalization::stringForKey("bind_now"));
    } else {
        accountLabel->setText(QMLocalization::stringForKey("alipay_prefix") + makeHiddenAccountString(alipayAccount_));
        accountLabel->setTextColor(css->color_3);
        bindButton->setTitle(QMLocalization::stringForKey("modify_bind"));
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
    // Too short to hide four characters from the fourth: hide what there is after the third.
    const std::size_t length = Utf16::length(account);
    if (length <= 3) return account;
    const std::size_t hidden = std::min<std::size_t>(4, length - 3);
    return Utf16::substringToIndex(account, 3) + std::string(hidden, '*') + Utf16::substringFromIndex(account, 3 + hidden);
}

bool QMWithdrawViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                                      const std::string& string) {
    if (string.empty()) return true;
    const std::string& now = field.text();
    const std::string after = Utf16::substringToIndex(now, range.location) + string +
                              Utf16::substringFromIndex(now, std::min(range.location + range.length, Utf16::length(now)));
    return QMRechargeViewController::isAcceptableAmountText(after);
}

void QMWithdrawViewController::bindButtonClickAction() {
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
    view()->endEditing(true);
    const std::string typed = amountTextField->text();
    startProgressHUD();
    walletService->withdrawWithParams(
        Json{{"amount", typed}},
        guarded(this, [typed](QMWithdrawViewController& screen, long status, const QMNetMessage& msg, const QMResponseData&) {
            screen.stopProgressHUD();
            if (status != 1) {
                screen.showHUDErrorMessage(msg.value_or(""));
                return;
            }
            screen.showHUDHintWithText(QMLocalization::stringForKey("withdraw_success"));
            if (screen.withdrawSuccessBlock) screen.withdrawSuccessBlock(QMMoney::yuanFromCents(QMMoney::centsFromText(typed)));
            dispatch_after(2.0, dispatch_get_main_queue(), guarded(&screen, [](QMWithdrawViewController& s) {
                if (auto nav = s.navigationController()) nav->popViewControllerAnimated(true);
            }));
        }),
        guarded(this, [](QMWithdrawViewController& screen, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            screen.stopProgressHUD();
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}
