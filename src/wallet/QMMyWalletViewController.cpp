#include "src/wallet/QMMyWalletViewController.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/net/QMLoginUser.h"
#include "src/wallet/QMChangePriceViewController.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/QMMyBillViewController.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/QMRechargeViewController.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/QMWithdrawViewController.h"

namespace {

std::shared_ptr<UILabel> makeLabel(const std::shared_ptr<UIView>& parent, const UIFontPtr& font, const UIColor& colour) {
    auto label = std::make_shared<UILabel>();
    label->setFont(font);
    label->setTextColor(colour);
    parent->addSubview(label);
    return label;
}

}  // namespace

void QMMyWalletViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    walletService = std::make_shared<QMMyWalletService>();
    css = QMStyleSheet::currentStyleSheet();
    setTitle(QMLocalization::stringForKey("my_wallet"));
    view()->setBackgroundColor(css->color_8);
    const CGFloat width = view()->bounds().size.width;
    const CGFloat pixel = 1.0 / UIScreen::mainScreen()->scale();

    auto balanceView = std::make_shared<UIView>(CGRectMake(0, 0, width, 150));
    balanceView->setBackgroundColor(css->colorOfLighterText);
    view()->addSubview(balanceView);
    balanceTitleLabel = makeLabel(balanceView, css->fontOfH2, css->color_3);
    balanceTitleLabel->setText(QMLocalization::stringForKey("balance_title"));
    balanceTitleLabel->setFrame(CGRectMake(15, 20, 100, 20));
    balanceLabel = makeLabel(balanceView, UIFont::systemFontOfSize(40), UIColor_Hex::colorWithHex(0xFF8106));
    markView(*balanceLabel, QMWalletIds::balance);
    balanceLabel->setFrame(CGRectMake(15, 55, width - 130, 60));
    auto button = [&](const std::shared_ptr<UIView>& parent, const char* key, CGRect frame) {
        auto b = UIButton::buttonWithType(UIButtonType::Custom);
        b->layer().cornerRadius = 4;
        b->setClipsToBounds(true);
        b->layer().borderWidth = 1;
        b->layer().borderColor = css->color_1;
        b->setTitle(QMLocalization::stringForKey(key));
        b->setTitleColor(css->color_1);
        b->titleLabel()->setFont(css->fontOfH3);
        b->setFrame(frame);
        parent->addSubview(b);
        return b;
    };
    rechargeButton = button(balanceView, "recharge", CGRectMake(width - 95, 67, 80, 32));
    markView(*rechargeButton, QMWalletIds::rechargeButton);
    rechargeButton->addTarget(self<QMMyWalletViewController>(), &QMMyWalletViewController::rechargeButtonClickAction,
                              UIControlEventTouchUpInside);

    incomeView = std::make_shared<UIView>(CGRectMake(0, 150, width / 2, 110));
    markView(*incomeView, QMWalletIds::incomeBox);
    priceView = std::make_shared<UIView>(CGRectMake(width / 2, 150, width / 2, 110));
    markView(*priceView, QMWalletIds::priceBox);
    for (const auto& v : {incomeView, priceView}) {
        v->setBackgroundColor(css->colorOfLighterText);
        view()->addSubview(v);
    }
    incomeTitleLabel = makeLabel(incomeView, css->fontOfH2, css->color_3);
    incomeTitleLabel->setText(QMLocalization::stringForKey("income_label"));
    incomeTitleLabel->setFrame(CGRectMake(15, 15, width / 2 - 30, 20));
    incomeLabel = makeLabel(incomeView, css->fontOfH2, css->color_3);
    markView(*incomeLabel, QMWalletIds::income);
    incomeLabel->setFrame(CGRectMake(15, 40, width / 2 - 30, 20));
    withdrawalButton = button(incomeView, "withdrawal", CGRectMake(15, 68, 80, 30));
    markView(*withdrawalButton, QMWalletIds::withdrawalButton);
    withdrawalButton->addTarget(self<QMMyWalletViewController>(), &QMMyWalletViewController::withdrawalButtonClickAction,
                                UIControlEventTouchUpInside);
    priceTitleLabel = makeLabel(priceView, css->fontOfH2, css->color_3);
    priceTitleLabel->setText(QMLocalization::stringForKey("price_label"));
    priceTitleLabel->setFrame(CGRectMake(15, 15, width / 2 - 30, 20));
    priceLabel = makeLabel(priceView, css->fontOfH2, css->color_3);
    markView(*priceLabel, QMWalletIds::price);
    priceLabel->setFrame(CGRectMake(15, 40, width / 2 - 30, 20));
    changePriceButton = button(priceView, "change_price", CGRectMake(15, 68, 80, 30));
    markView(*changePriceButton, QMWalletIds::changePriceButton);
    changePriceButton->addTarget(self<QMMyWalletViewController>(), &QMMyWalletViewController::changePriceButtonClickAction,
                                 UIControlEventTouchUpInside);

    horizontalLineView = std::make_shared<UIView>(CGRectMake(0, 150, width, pixel));
    verticalLineView = std::make_shared<UIView>(CGRectMake(width / 2, 150, pixel, 110));
    for (const auto& v : {horizontalLineView, verticalLineView}) {
        v->setBackgroundColor(css->color_7);
        view()->addSubview(v);
    }
    const bool teacher = QMLoginUser::userSchoolIdentity() == 1;
    for (const auto& v : {verticalLineView, horizontalLineView, incomeView, priceView}) v->setHidden(!teacher);

    billButton = UIButton::buttonWithType(UIButtonType::Custom);
    billButton->setFrame(CGRectMake(0, 0, 50, 45));
    billButton->setTitle(QMLocalization::stringForKey("bill"));
    billButton->setTitleColor(css->colorOfMainTint);
    billButton->titleLabel()->setFont(css->fontOfH3);
    billButton->addTarget(self<QMMyWalletViewController>(), &QMMyWalletViewController::billButtonClickAction,
                          UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-10), std::make_shared<UIBarButtonItem>(billButton)});

    if (loadingView) {
        loadingView->clickButtonBlock = guarded(this, [](QMMyWalletViewController& screen, const std::shared_ptr<Object>&) {
            screen.loadingView->show();
            screen.getWalletDataFromNetwork();
        });
        view()->bringSubviewToFront(loadingView);
        loadingView->show();
    }
}

void QMMyWalletViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    getWalletDataFromNetwork();
}

void QMMyWalletViewController::getWalletDataFromNetwork() {
    walletService->getMyWalletDataWithSuccess(
        guarded(this, [](QMMyWalletViewController& screen, const QMReply<QMMyWalletModel>& reply) {
            auto wallet = reply.model;
            if (!reply.ok()) {
                screen.failedLoadingViewWithTitle(std::nullopt);
                return;
            }
            screen.hideLoadingView();
            screen.model = wallet ? wallet : std::make_shared<QMMyWalletModel>();
            screen.balanceLabel->setText(screen.model->balance);
            screen.incomeLabel->setText(screen.model->income);
            screen.priceLabel->setText(screen.model->price + QMLocalization::stringForKey("price_suffix"));
        }),
        guarded(this, [](QMMyWalletViewController& screen, const QMNetReply&) {
            screen.failedLoadingViewWithTitle(std::nullopt);
        }));
}

void QMMyWalletViewController::billButtonClickAction() {
    if (auto nav = navigationController()) nav->pushViewController(std::make_shared<QMMyBillViewController>(), true);
}

void QMMyWalletViewController::rechargeButtonClickAction() {
    if (QMLoginUser::isUserType(1)) {
        pushToRechargeViewController();
        return;
    }
    QMCommonTool::bindCellPhoneWithSuccessBlock(
        guarded(this, [](QMMyWalletViewController& screen) { screen.pushToRechargeViewController(); }), navigationController(),
        "亲，绑定手机号才能充值哦！", "暂不充值", "立即绑定");
}

void QMMyWalletViewController::pushToRechargeViewController() {
    auto recharge = std::make_shared<QMRechargeViewController>();
    recharge->rechargeSuccessBlock = guarded(this, [](QMMyWalletViewController& screen, double amount) {
        if (!screen.model) return;
        screen.model->balance =
            QMMoney::textFromCents(QMMoney::centsFromText(screen.model->balance) + QMMoney::centsFromYuan(amount));
        screen.balanceLabel->setText(screen.model->balance);
    });
    if (auto nav = navigationController()) nav->pushViewController(recharge, true);
}

void QMMyWalletViewController::withdrawalButtonClickAction() {
    auto withdraw = std::make_shared<QMWithdrawViewController>();
    withdraw->setAlipayAccount(model ? model->alipayAccount : std::string());
    withdraw->withdrawSuccessBlock = guarded(this, [](QMMyWalletViewController& screen, double amount) {
        if (!screen.model) return;
        screen.model->income =
            QMMoney::textFromCents(QMMoney::centsFromText(screen.model->income) - QMMoney::centsFromYuan(amount));
        screen.incomeLabel->setText(screen.model->income);
    });
    if (auto nav = navigationController()) nav->pushViewController(withdraw, true);
}

void QMMyWalletViewController::changePriceButtonClickAction() {
    auto change = std::make_shared<QMChangePriceViewController>();
    change->currentPrice = model ? model->price : std::string();
    change->changePriceSuccessBlock = guarded(this, [](QMMyWalletViewController& screen, double newPrice) {
        if (!screen.model) return;
        screen.model->price = QMMoney::textFromCents(QMMoney::centsFromYuan(newPrice)) +
                              QMLocalization::stringForKey("price_suffix");
        screen.priceLabel->setText(screen.model->price);
    });
    if (auto nav = navigationController()) nav->pushViewController(change, true);
}
