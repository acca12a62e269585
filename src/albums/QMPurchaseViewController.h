#pragma once
// What the two purchase screens of an album share ("购买详情"): a header with what is bought
// and its price, the pay methods (WeChat Pay first; Alipay and the wallet balance behind
// "其他支付方式"), the purchase terms and the bottom button "确认支付". The button orders the
// purchase; a balance purchase is done when the order is accepted, WeChat Pay and Alipay go
// on in their applications with the order. Success shows "支付成功", closes the screen 2 s
// later and then tells the opener; a failure leaves the screen open.
//
// Prices and the balance are compared in whole fen. The login manager's payment-pending flag
// is set from an accepted order until its outcome.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <string>

class QMMyWalletService;
class QMPayStrategyFooterView;
class QMPayStrategyHeaderView;
class QMRechargeOrderModel;
class QMStyleSheet;
class QMThirdPartPayService;
class QMWXPayManager;
class UIButton;

class QMPurchaseViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    // The screen's pay methods, in the order of the full list.
    static constexpr long kPayWechat = 0;
    static constexpr long kPayAlipay = 1;
    static constexpr long kPayBalance = 2;
    static constexpr CGFloat kButtonHeight = 45;

    std::string albumID;
    std::function<void()> paySuccessBlock;
    std::function<void(const std::string& message)> payFailedBlock;

    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<QMMyWalletService> service;
    std::shared_ptr<QMThirdPartPayService> thirdPartPayService;
    std::shared_ptr<QMWXPayManager> wechatPayManager;
    bool showMorePayMethod = true;
    long payType = kPayWechat;
    double remainingBalance = 0;   // yuan
    long long remainingBalanceCents = 0;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void setupData();
    void setupView();
    void getRemainingBalanceFromNetwork();
    void buyButtonClickAction();
    void buyPackage();
    void payWithAlipay(const std::shared_ptr<QMRechargeOrderModel>& order);
    void payWithWechat(const std::shared_ptr<QMRechargeOrderModel>& order);
    void paySuccess();
    void payFailedWithMessage(const std::string& message);
    void toHelpPage();
    void toAgreementPage();
    void resetPayMethod() {}
    // The server's "type" for a pay method: WeChat Pay 3, Alipay 1, balance 0.
    static long serverPayType(long payType);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    // The views, identified as "purchase.<name>".
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIButton> buyButton;
    std::shared_ptr<QMPayStrategyHeaderView> headerView;
    std::shared_ptr<QMPayStrategyFooterView> footerView;

    // What the two screens do differently.
    virtual bool isAlbum() const = 0;
    virtual void queryDetail() = 0;
    // The price as the screen shows and sends it, and in whole fen.
    virtual std::string priceText() const = 0;
    virtual long long priceCents() const = 0;
    virtual std::string balanceAlertMessage() const = 0;
    virtual void order(long serverType, QMSuccess<QMRechargeOrderModel> success, QMFailure failure) = 0;
    void updateBuyButtonTitle();

private:
    void choosePayType(long type);
};
