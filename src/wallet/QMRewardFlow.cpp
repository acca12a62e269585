#include "src/wallet/QMRewardFlow.h"

#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "src/net/QMLoginUser.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/QMPaymentCells.h"
#include "src/wallet/QMRewardCard.h"
#include "src/wallet/api/QMThirdPartPayService.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/api/QMWalletEndpoints.h"

QMRewardFlow::QMRewardFlow() = default;
QMRewardFlow::~QMRewardFlow() = default;

void QMRewardFlow::startFlow() {
    walletService = std::make_shared<QMMyWalletService>();
    payService = std::make_shared<QMThirdPartPayService>();
    walletModel = std::make_shared<QMMyWalletNewModel>();
    iconTitleArray.clear();
    iconImageArray.clear();
    for (const auto& payment : QMRewardCard::paymentsFor(ownWork())) {
        iconTitleArray.emplace_back(payment.title);
        iconImageArray.emplace_back(payment.image);
    }
    params["type"] = "0";
    rewardString.reset();
}

void QMRewardFlow::makeCard(const std::string& secondTitle, const std::string& secondImage) {
    card = std::make_unique<QMRewardCard>(secondTitle, secondImage);
    rewardRootView = card->rewardRootView;
    rewardScrollView = card->rewardScrollView;
    randomView = card->randomView;
    paymentView = card->paymentView;
    moneyLabel = card->moneyLabel;
    toInputButton = card->toInputButton;
    toRewardButton = card->toRewardButton;
    changeInfoLabel = card->changeInfoLabel;
    paymentTableView = card->paymentTableView;
    auto self = flow();
    std::weak_ptr<QMRewardFlow> weak = self;
    card->backButton->addAction(
        [weak] {
            if (auto f = weak.lock()) f->backToReward();
        },
        UIControlEventTouchUpInside);
    changeInfoLabel->delegate = std::static_pointer_cast<TapNameLabelDelegate>(self);
    paymentTableView->setDataSourceAndDelegate(self);
}

void QMRewardFlow::writePayInfo() { card->writePayInfo(params["type"], payInfoColor()); }

QMWalletEndpoints::RewardParams QMRewardFlow::requestParams() {
    params["show_id"] = courseID;
    params["uid"] = QMLoginUser::userID().value_or("");
    const auto amount = params.find("amount");
    return {amount == params.end() ? std::nullopt : std::optional<std::string>(amount->second), params["show_id"],
            params["type"], params["uid"]};
}

void QMRewardFlow::backToReward() { card->showAmountPage(); }

void QMRewardFlow::changePayMentButtonAction(const std::shared_ptr<UIButton>& button) {
    if (button) changePaymentWithTag(button->tag);
}

void QMRewardFlow::changePaymentWithTag(long row) {
    if (auto type = QMRewardCard::typeOfRow(row, ownWork())) {
        card->checkRow(row, beforeSelectedButton);
        params["type"] = *type;
        writePayInfo();
    }
    card->showAmountPage();
}

NSInteger QMRewardFlow::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(iconTitleArray.size());
}

std::shared_ptr<UITableViewCell> QMRewardFlow::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    std::weak_ptr<QMRewardFlow> weak = flow();
    return card->rowCell(ip, ownWork(), params["type"], walletModel->balance, rewardString, beforeSelectedButton,
                         [weak](long row) {
                             if (auto f = weak.lock()) f->changePaymentWithTag(row);
                         });
}

void QMRewardFlow::tableViewDidSelectRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    tv.deselectRowAtIndexPath(ip, true);
    if (card->rowTakesTouches(ip.row)) changePaymentWithTag(ip.row);
}
