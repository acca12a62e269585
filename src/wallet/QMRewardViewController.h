#pragma once
// The tipping card as a presented screen, with a typed amount: the proposed amount or one the
// viewer types (0.01 to 188, two decimals), a method chosen against the balance, and the tip.
// Text hints report every outcome but a paid tip, which shows the success box and closes.
//
// Amounts are compared in whole cents; the tip button takes one tap per request.
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "src/foundation/controls/TapNameLabel.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMMyWalletNewModel;
class QMMyWalletService;
class QMRewardCard;
class QMThirdPartPayService;
class UIButton;
class UILabel;
class UIScrollView;

class QMRewardViewController : public QMCommonViewController,
                               public TapNameLabelDelegate,
                               public UITableViewDataSource,
                               public UITableViewDelegate,
                               public UITextFieldDelegate {
public:
    QMRewardViewController();
    ~QMRewardViewController() override;

    void viewDidLoad() override;

    void dismissView();
    void toInputMoney();
    void toReward();
    void backToReward();
    void changePayMentButtonAction(const std::shared_ptr<UIButton>& button);
    void changePaymentWithTag(long row);
    void tapNameLabel(TapNameLabel& label, long index, NSRange range) override;
    // Hides the card, calls the host and shows the box; the screen closes 1 s later.
    void showSuccessAlertView();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tv, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;
    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& string) override;

    std::string courseID;
    std::function<void()> rewardSuccessBlock;
    std::map<std::string, std::string> params;   // "type", "amount", "show_id", "uid"
    std::shared_ptr<QMMyWalletNewModel> walletModel;
    std::shared_ptr<QMMyWalletService> walletService;
    std::shared_ptr<QMThirdPartPayService> payService;
    std::vector<std::string> iconTitleArray;
    std::vector<std::string> iconImageArray;
    std::weak_ptr<UIButton> beforeSelectedButton;
    std::optional<std::string> rewardString;

    std::unique_ptr<QMRewardCard> card;
    std::shared_ptr<UIView> rewardRootView;
    std::shared_ptr<UIScrollView> rewardScrollView;
    std::shared_ptr<UIView> randomView;
    std::shared_ptr<UIView> paymentView;
    std::shared_ptr<UILabel> moneyLabel;
    std::shared_ptr<UIButton> toInputButton;
    std::shared_ptr<UIButton> toRewardButton;
    std::shared_ptr<TapNameLabel> changeInfoLabel;
    std::shared_ptr<UITableView> paymentTableView;
    std::shared_ptr<UITextField> inputMoneyTF;
    std::shared_ptr<UILabel> tipsLabel;
    std::shared_ptr<UIView> alertBgView;

    bool isRewarding() const { return rewarding_; }

private:
    void setRewardButtonEnabled(bool enabled);
    void writePayInfo();
    bool rewarding_ = false;
};
