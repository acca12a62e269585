#include "src/wallet/QMCodeExchangeViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/api/QMWalletEndpoints.h"

void QMCodeExchangeViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    setupConstraits();
}

// The views are placed by their frames in setupView; nothing is left to constrain.
void QMCodeExchangeViewController::setupConstraits() {}

void QMCodeExchangeViewController::setupData() {
    css = QMStyleSheet::currentStyleSheet();
    walletService = std::make_shared<QMMyWalletService>();
}

void QMCodeExchangeViewController::setupView() {
    setTitle(QMLocalization::stringForKey("exchange_code"));
    view()->setBackgroundColor(css->color_8);
    const CGFloat width = view()->bounds().size.width;

    textField = std::make_shared<UITextField>(CGRectMake(15, 20, width - 30, 44));
    markView(*textField, QMCodeExchangeIds::codeField);
    textField->layer().borderWidth = 1.0 / UIScreen::mainScreen()->scale();
    textField->layer().borderColor = css->color_7;
    textField->leftView = std::make_shared<UIView>(CGRectMake(0, 0, 15, 10));
    textField->leftViewMode = UITextFieldViewMode::Always;
    textField->placeholder = QMLocalization::stringForKey("input_code");
    textField->textColor = css->color_3;
    textField->setFont(css->fontOfH2);
    textField->setBackgroundColor(css->colorOfLighterText);
    textField->clearButtonMode = UITextFieldViewMode::WhileEditing;
    textField->delegate = self<QMCodeExchangeViewController>();
    view()->addSubview(textField);

    exchangeButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*exchangeButton, QMCodeExchangeIds::exchangeButton);
    exchangeButton->setFrame(CGRectMake(15, CGRectGetMaxY(textField->frame()) + 30, width - 30, 44));
    exchangeButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_1));
    exchangeButton->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonDisabled), UIControlStateDisabled);
    exchangeButton->setTitle(QMLocalization::stringForKey("exchange_now"));
    exchangeButton->setTitleColor(css->colorOfLighterText);
    exchangeButton->layer().cornerRadius = 4;
    exchangeButton->setClipsToBounds(true);
    exchangeButton->setEnabled(false);
    exchangeButton->addTarget(self<QMCodeExchangeViewController>(), &QMCodeExchangeViewController::exchangeButtonClickAction,
                              UIControlEventTouchUpInside);
    view()->addSubview(exchangeButton);
}

bool QMCodeExchangeViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                                          const std::string& string) {
    // Only an edit that leaves the field empty disables the button.
    const bool emptiesField = string.empty() && range.length == Utf16::length(field.text());
    exchangeButton->setEnabled(!emptiesField);
    return true;
}

bool QMCodeExchangeViewController::textFieldShouldClear(UITextField&) {
    exchangeButton->setEnabled(false);
    return true;
}

bool QMCodeExchangeViewController::textFieldShouldReturn(UITextField& field) {
    field.resignFirstResponder();
    return true;
}

void QMCodeExchangeViewController::exchangeButtonClickAction() {
    view()->endEditing(true);
    exchangeCode();
}

void QMCodeExchangeViewController::exchangeCode() {
    const QMWalletEndpoints::CodeDepositParams params{textField->text()};
    startProgressHUD();
    walletService->codeExchangeWithParams(
        params,
        guarded(this, [](QMCodeExchangeViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (reply.ok()) {
                screen.showHUDHintWithText(QMLocalization::stringForKey("exchange_code_success"));
                screen.textField->setText("");
                screen.exchangeButton->setEnabled(false);   // an empty field has nothing to redeem
            } else {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
            }
        }),
        networkFailure());
}
