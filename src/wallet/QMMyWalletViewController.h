#pragma once
// The older wallet, for teachers as well as learners: the balance with the recharge button and,
// for a teacher, the income with the withdrawal button and the call price with the change
// button; the bill button opens the bills screen. Recharging asks for a bound phone first.
#include "src/foundation/screens/QMCommonViewController.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class QMMyWalletModel;
class QMMyWalletService;
class QMStyleSheet;
class UIButton;
class UILabel;

struct QMWalletIds {
    static constexpr UIViewId<UILabel> balance{"wallet.balanceLabel"};
    static constexpr UIViewId<UIButton> rechargeButton{"wallet.rechargeButton"};
    // A teacher's income and call price, each in its own box.
    static constexpr UIViewId<UIView> incomeBox{"wallet.incomeView"};
    static constexpr UIViewId<UIView> priceBox{"wallet.priceView"};
    static constexpr UIViewId<UILabel> price{"wallet.priceLabel"};
    static constexpr UIViewId<UIButton> changePriceButton{"wallet.changePriceButton"};
    static constexpr UIViewId<UILabel> income{"wallet.incomeLabel"};
    static constexpr UIViewId<UIButton> withdrawalButton{"wallet.withdrawalButton"};
};

class QMMyWalletViewController : public QMCommonViewController {
public:
    std::shared_ptr<UILabel> balanceTitleLabel, balanceLabel;
    std::shared_ptr<UIButton> rechargeButton;
    std::shared_ptr<UIView> incomeView;
    std::shared_ptr<UILabel> incomeTitleLabel, incomeLabel;
    std::shared_ptr<UIButton> withdrawalButton;
    std::shared_ptr<UIView> priceView;
    std::shared_ptr<UILabel> priceTitleLabel, priceLabel;
    std::shared_ptr<UIButton> changePriceButton;
    std::shared_ptr<UIView> horizontalLineView, verticalLineView;
    std::shared_ptr<UIButton> billButton;
    std::shared_ptr<QMMyWalletService> walletService;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<QMMyWalletModel> model;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void billButtonClickAction();
    void rechargeButtonClickAction();
    void withdrawalButtonClickAction();
    void changePriceButtonClickAction();
    void pushToRechargeViewController();
    void getWalletDataFromNetwork();
};
