#pragma once
// Redeeming a code into the wallet: one field, one button, one request. The button waits for
// a code; a redeemed code empties the field, a refused one stays for correcting.
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class QMMyWalletService;
class QMStyleSheet;
class UIButton;

struct QMCodeExchangeIds {
    static constexpr UIViewId<UITextField> codeField{"codeExchange.textField"};
    static constexpr UIViewId<UIButton> exchangeButton{"codeExchange.exchangeButton"};
};

class QMCodeExchangeViewController : public QMCommonViewController, public UITextFieldDelegate {
public:
    std::shared_ptr<UITextField> textField;
    std::shared_ptr<UIButton> exchangeButton;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<QMMyWalletService> walletService;

    void viewDidLoad() override;
    void setupData();
    void setupView();
    void setupConstraits();
    void exchangeButtonClickAction();
    void exchangeCode();

    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& string) override;
    bool textFieldShouldClear(UITextField& field) override;
    bool textFieldShouldReturn(UITextField& field) override;
};
