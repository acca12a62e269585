#pragma once
// The tipping card as a presented screen, with a typed amount: the proposed amount or one the
// viewer types (0.01 to 188, two decimals), a method chosen against the balance, and the tip.
// Text hints report every outcome but a paid tip, which shows the success box and closes.
//
// Amounts are compared in whole cents; the tip button takes one tap per request.
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/wallet/QMRewardFlow.h"

#include <memory>
#include <string>

struct QMRewardScreenIds {
    static constexpr UIViewId<UITextField> amountField{"rewardScreen.inputMoneyTF"};
    static constexpr UIViewId<UILabel> tips{"rewardScreen.tipsLabel"};
};

class QMRewardViewController : public QMCommonViewController, public QMRewardFlow, public UITextFieldDelegate {
public:
    QMRewardViewController();
    ~QMRewardViewController() override;

    void viewDidLoad() override;

    void dismissView();
    void toInputMoney();
    void toReward();
    void tapNameLabel(TapNameLabel& label, long index, NSRange range) override;
    // Hides the card, calls the host and shows the box; the screen closes 1 s later.
    void showSuccessAlertView();

    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& string) override;

    std::shared_ptr<UITextField> inputMoneyTF;
    std::shared_ptr<UILabel> tipsLabel;

    bool isRewarding() const { return rewarding_; }

protected:
    UIColor payInfoColor() const override;
    std::shared_ptr<QMRewardFlow> flow() override;

private:
    void setRewardButtonEnabled(bool enabled);
    bool rewarding_ = false;
};
