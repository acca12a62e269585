#include "src/albums/QMPurchaseViewController.h"
#include "src/albums/QMAlbumsViewKit.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/albums/QMPayStrategyViews.h"
#include "src/albums/QMPurchaseCells.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/wallet/api/QMMoney.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMThirdPartPayService.h"
#include "src/wallet/api/QMWXPayManager.h"
#include "src/wallet/api/QMWalletAccountModels.h"

namespace {

constexpr CGFloat kPayRowHeight = 50;

struct PayRow {
    const char* title;
    long iconType;   // the payment cell's icon kinds: 2 WeChat Pay, 1 Alipay, 0 balance
};
constexpr PayRow kPayRows[] = {{"微信支付", 2}, {"支付宝支付", 1}, {"使用余额", 0}};

}  // namespace

long QMPurchaseViewController::serverPayType(long type) {
    switch (type) {
        case kPayBalance: return 0;
        case kPayAlipay: return 1;
        default: return 3;
    }
}

// --- set-up ---

void QMPurchaseViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    queryDetail();
    getRemainingBalanceFromNetwork();
}

void QMPurchaseViewController::setupData() {
    css = QMStyleSheet::currentStyleSheet();
    showMorePayMethod = true;
    service = std::make_shared<QMMyWalletService>();
}

void QMPurchaseViewController::setupView() {
    setTitle("购买详情");
    view()->setBackgroundColor(css->colorOfBackground);
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->accessibilityIdentifier = "purchase.tableView";
    tableView->setBackgroundColor(UIColor::clearColor());
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->registerClass(kQMPaymentTableViewCellIdentifier, [](const std::string& id) {
        return std::make_shared<QMPaymentTableViewCell>(UITableViewCellStyle::Default, id);
    });
    tableView->registerHeaderFooterClass(kQMOtherPayMethodViewIdentifier,
                                         [](const std::string& id) { return std::make_shared<QMOtherPayMethodView>(id); });
    tableView->setDataSourceAndDelegate(self<QMPurchaseViewController>());
    view()->addSubview(tableView);

    buyButton = UIButton::buttonWithType(UIButtonType::Custom);
    buyButton->accessibilityIdentifier = "purchase.buyButton";
    buyButton->setTitle(std::string("确认支付"), UIControlStateNormal);
    buyButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    buyButton->titleLabel()->setFont(css->fontOfH2);
    buyButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_1), UIControlStateNormal);
    buyButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_2), UIControlStateHighlighted);
    buyButton->addTarget(self<QMPurchaseViewController>(), &QMPurchaseViewController::buyButtonClickAction, UIControlEventTouchUpInside);
    view()->addSubview(buyButton);

    headerView = QMPayStrategyHeaderView::create({0, 0, QMAlbumsViewKit::screenWidth(), QMPayStrategyHeaderView::kHeight});
    headerView->accessibilityIdentifier = "purchase.headerView";
    footerView = QMPayStrategyFooterView::create({0, 0, QMAlbumsViewKit::screenWidth(), QMPayStrategyFooterView::kHeight});
    footerView->accessibilityIdentifier = "purchase.footerView";
    if (isAlbum()) {
        headerView->setIsAlbum(true);
        footerView->setIsAlbum(true);
    }
}

void QMPurchaseViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    buyButton->setFrame({0, b.size.height - kButtonHeight, b.size.width, kButtonHeight});
    tableView->setFrame({0, 0, b.size.width, b.size.height - kButtonHeight});
    headerView->setFrame({0, 0, QMAlbumsViewKit::screenWidth(), QMPayStrategyHeaderView::kHeight});
    if (tableView->tableHeaderView() != headerView) tableView->setTableHeaderView(headerView);
    if (tableView->tableFooterView() != footerView) tableView->setTableFooterView(footerView);
}

void QMPurchaseViewController::updateBuyButtonTitle() {
    buyButton->setTitle(format("确认支付（%@元）", priceText()), UIControlStateNormal);
}

// --- balance ---

void QMPurchaseViewController::getRemainingBalanceFromNetwork() {
    showLoadingViewWithCompletedBlock(nullptr);
    service->getMyWalletWithSuccess(
        guarded(this, [](auto& screen, const QMReply<QMMyWalletNewModel>& reply) {
            screen.hideLoadingView();
            auto wallet = reply.model;
            if (!reply.ok() || !wallet) {
                screen.showHUDHintWithText("获取余额失败");
                return;
            }
            screen.remainingBalance = doubleValue(wallet->balance);
            screen.remainingBalanceCents = QMMoney::centsFromText(wallet->balance);
            screen.tableView->reloadData();
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.hideLoadingView();
            screen.showHUDHintWithText("获取余额失败");
        }));
}

// --- pay methods ---

NSInteger QMPurchaseViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    if (showMorePayMethod) return 1;
    return remainingBalanceCents >= 1 ? 3 : 2;
}

std::shared_ptr<UITableViewCell> QMPurchaseViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMPaymentTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMPaymentTableViewCellIdentifier, indexPath));
    const long row = static_cast<long>(indexPath.row);
    if (row < 0 || row > kPayBalance) return cell;
    cell->type = row;
    cell->indexPath = indexPath;
    const bool balanceRow = row == kPayBalance;
    // A balance smaller than the price greys the row; it cannot be chosen.
    const bool enabled = !balanceRow || priceCents() <= remainingBalanceCents;
    cell->setTitle(kPayRows[row].title, kPayRows[row].iconType, balanceRow, remainingBalance, enabled);
    cell->setButtonSelectStatus(payType == row);
    if (enabled) cell->selectTypeBlock = guarded(this, [](auto& screen, long type, bool selected) {
        if (selected) screen.choosePayType(type);
    });
    else cell->selectTypeBlock = nullptr;
    return cell;
}

void QMPurchaseViewController::choosePayType(long type) {
    payType = type;
    for (long row = 0; row <= kPayBalance; ++row) {
        if (row == type) continue;
        if (auto other = std::dynamic_pointer_cast<QMPaymentTableViewCell>(
                tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0))))
            other->setButtonSelectStatus(false);
    }
}

std::optional<CGFloat> QMPurchaseViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return kPayRowHeight; }

std::optional<CGFloat> QMPurchaseViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) {
    return showMorePayMethod ? kPayRowHeight : 0;
}

std::shared_ptr<UIView> QMPurchaseViewController::tableViewViewForFooterInSection(UITableView& table, NSInteger) {
    if (!showMorePayMethod) return std::make_shared<UIView>(CGRect{0, 0, QMAlbumsViewKit::screenWidth(), 10});
    auto footer = std::dynamic_pointer_cast<QMOtherPayMethodView>(table.dequeueReusableHeaderFooterViewWithIdentifier(kQMOtherPayMethodViewIdentifier));
    footer->setShowMoreBlock(guarded(this, [](auto& screen) {
        screen.showMorePayMethod = false;
        screen.tableView->reloadData();
    }));
    return footer;
}

void QMPurchaseViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    auto cell = std::dynamic_pointer_cast<QMPaymentTableViewCell>(table.cellForRowAtIndexPath(indexPath));
    // A greyed row keeps its check mark off: a tap on it changes nothing.
    if (cell && cell->selectButton->isEnabled()) cell->selectAction();
}

// --- purchase ---

void QMPurchaseViewController::buyButtonClickAction() {
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<QMPurchaseViewController>());
        return;
    }
    if (payType != kPayBalance) {
        buyPackage();
        return;
    }
    auto alert = UIAlertController::alertControllerWithTitle(std::string("立即支付"), balanceAlertMessage(), UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel, nullptr));
    auto screen = self<QMPurchaseViewController>();
    alert->addAction(UIAlertAction::actionWithTitle("确定", UIAlertActionStyle::Default,
                                                    [screen](const std::shared_ptr<UIAlertAction>&) { screen->buyPackage(); }));
    presentViewController(alert, true);
}

void QMPurchaseViewController::buyPackage() {
    startLoadingView();
    const long chosen = payType;
    order(serverPayType(chosen),
          guarded(this, [chosen](auto& screen, const QMReply<QMRechargeOrderModel>& reply) {
              screen.stopLoadingView();
              if (!reply.ok()) {
                  screen.showHUDHintWithText(reply.msg.value_or(""));
                  screen.payFailedWithMessage(reply.msg.value_or(""));
                  return;
              }
              QMLoginManager::sharedManager().setHoldingPaymentStatus(true);
              auto orderModel = reply.model;
              if (chosen == kPayBalance) {
                  screen.paySuccess();
              } else if (!orderModel) {
                  // An accepted order without the payment's details cannot be paid.
                  screen.showHUDHintWithText("支付失败");
                  screen.payFailedWithMessage("请求订单信息失败");
              } else if (chosen == kPayAlipay) {
                  screen.payWithAlipay(orderModel);
              } else {
                  screen.payWithWechat(orderModel);
              }
          }),
          guarded(this, [](auto& screen, const QMNetReply&) {
              screen.stopLoadingView();
              screen.showHUDHintWithText("支付失败");
              screen.payFailedWithMessage("请求订单信息失败");
          }));
}

void QMPurchaseViewController::payWithAlipay(const std::shared_ptr<QMRechargeOrderModel>& orderModel) {
    thirdPartPayService = std::make_shared<QMThirdPartPayService>();
    thirdPartPayService->alipayWithRechargeOrder(orderModel, guarded(this, [](auto& screen, long result) {
        switch (result) {
            case 9000: screen.paySuccess(); break;
            case 8000: screen.showHUDHintWithText("支付中..."); break;
            case 4000:
                screen.showHUDHintWithText("支付失败");
                screen.payFailedWithMessage("支付失败");
                break;
            case 6001:
                screen.showHUDHintWithText("支付取消");
                screen.payFailedWithMessage("支付取消");
                break;
            case 6002:
                screen.showHUDHintWithText("网络异常");
                screen.payFailedWithMessage("网络异常");
                break;
            default: break;
        }
    }));
}

void QMPurchaseViewController::payWithWechat(const std::shared_ptr<QMRechargeOrderModel>& orderModel) {
    wechatPayManager = QMWXPayManager::sharedManager();
    wechatPayManager->wxPayRequestWithResponseBlock(guarded(this, [](auto& screen, long code, const std::string& message) {
        if (code == 1) {
            screen.paySuccess();
        } else if (code == 0 || code == 2 || code == 3) {
            screen.showHUDHintWithText(message);
            screen.payFailedWithMessage(message);
        }
    }), orderModel);
}

void QMPurchaseViewController::paySuccess() {
    showHUDHintWithText("支付成功");
    QMLoginManager::sharedManager().setHoldingPaymentStatus(false);
    // The delayed close keeps the screen until it has run.
    auto screen = self<QMPurchaseViewController>();
    dispatch_after(2.0, dispatch_get_main_queue(), [screen] {
        if (auto nav = screen->navigationController()) nav->popViewControllerAnimated(true);
        if (screen->paySuccessBlock) screen->paySuccessBlock();
    });
}

void QMPurchaseViewController::payFailedWithMessage(const std::string& message) {
    QMLoginManager::sharedManager().setHoldingPaymentStatus(false);
    if (payFailedBlock) payFailedBlock(message);
}

void QMPurchaseViewController::toHelpPage() {
    if (auto nav = navigationController()) nav->pushViewController(std::make_shared<QMCommonWebViewController>(), true);
}

void QMPurchaseViewController::toAgreementPage() {
    if (auto nav = navigationController()) nav->pushViewController(std::make_shared<QMCommonWebViewController>(), true);
}
