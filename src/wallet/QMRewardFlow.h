#pragma once
// What the two tipping forms (the pop-up and the presented screen) share: the request's
// parameters, the wallet, the services, the card with its pages and the payment method list. A
// chosen row sets "type", checks its mark, writes the pay-info line and slides back to the
// amount page; a short balance row takes no taps.
#include "platform/graphics/UIColor.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/controls/TapNameLabel.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QMWalletEndpoints {
struct RewardParams;
}

class QMMyWalletNewModel;
class QMMyWalletService;
class QMRewardCard;
class QMThirdPartPayService;
class UIButton;
class UILabel;
class UIScrollView;

class QMRewardFlow : public TapNameLabelDelegate, public UITableViewDataSource, public UITableViewDelegate {
public:
    QMRewardFlow();
    ~QMRewardFlow() override;

    void backToReward();
    void changePayMentButtonAction(const std::shared_ptr<UIButton>& button);
    void changePaymentWithTag(long row);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tv, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;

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
    std::shared_ptr<UIView> alertBgView;

protected:
    // The services, an empty wallet, the method rows and "type" "0".
    void startFlow();
    // The card, its second button titled and pictured as given, wired to `owner`'s list and link.
    void makeCard(const std::string& secondTitle, const std::string& secondImage);
    // Writes the pay-info line of "type".
    void writePayInfo();
    // The parameters as the request sends them, "show_id" and "uid" filled in.
    QMWalletEndpoints::RewardParams requestParams();
    // For the author's own work only Alipay and WeChat Pay are offered.
    virtual bool ownWork() const { return false; }
    virtual UIColor payInfoColor() const = 0;
    // The flow, for the callbacks of the list's marks.
    virtual std::shared_ptr<QMRewardFlow> flow() = 0;
};
