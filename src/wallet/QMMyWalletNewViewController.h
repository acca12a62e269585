#pragma once
// The user's wallet: the balance with the recharge button, and the bills by month in the order
// the server sends them, ten to a page, with pull-down refresh and load-more. A recharge still
// awaiting payment is paid again by a tap (Alipay or WeChat Pay, as its order says); a
// withdrawal opens why it failed. Money is counted in cents: a recharge raises the balance shown
// at once.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <vector>

class QMBillRecordModel;
class QMBillSectionModel;
class QMMyWalletNewModel;
class QMMyWalletService;
class QMStyleSheet;
class QMThirdPartPayService;
class RefreshFooter;
class RefreshHeader;
class UIButton;
class UIImageView;
class UILabel;

struct QMMyWalletHeaderIds {
    static constexpr UIViewId<UILabel> balance{"myWalletHeader.balanceLabel"};
    static constexpr UIViewId<UIButton> chargeButton{"myWalletHeader.chargeButton"};
};

struct QMMyWalletNewIds {
    static constexpr UIViewId<UITableView> table{"myWalletNew.tableView"};
};

class QMMyWalletTableHeaderView : public UIView {
public:
    static std::shared_ptr<QMMyWalletTableHeaderView> create(CGRect frame);
    explicit QMMyWalletTableHeaderView(CGRect frame);

    std::shared_ptr<UIView> balanceView, withdrawView, horizontalSeparator, verticalSeparator, buttonBottomSeparator,
        spaceView, billSeparator, bottomLine;
    std::shared_ptr<UIImageView> balanceIconImageView;
    std::shared_ptr<UILabel> balanceLabel, withdrawLabel, myBillLabel;
    std::shared_ptr<UIButton> withdrawButton, exchangeButton, chargeButton;
    std::function<void()> withdrawBlock, chargeBlock, exchangeBlock;

    void withdrawButtonClickAction();
    void chargeButtonClickAction();
    void exchangeButtonClickAction();
    void layoutSubviews() override;

private:
    void awakeFromNib();
    void setupStyle();
};

class QMMyWalletNewViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kPageRows = 10;

    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMMyWalletTableHeaderView> headerView;
    std::shared_ptr<QMMyWalletService> walletService;
    std::shared_ptr<QMThirdPartPayService> payService;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<QMMyWalletNewModel> walletModel;
    std::vector<std::shared_ptr<QMBillRecordModel>> billsArray;
    std::vector<std::shared_ptr<QMBillSectionModel>> sectionArray;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void toWithdraw();
    void toCharge();
    void toExchange();
    void getWalletDataFromNetwork();
    void getBillFromNetwork(bool refresh);
    void makeSectionArrayWithBillsArray(const std::vector<std::shared_ptr<QMBillRecordModel>>& bills);
    CGFloat getContentSize(const std::shared_ptr<QMBillRecordModel>& bill);
    void setupHeaderLabelText();

    NSInteger numberOfSectionsInTableView(UITableView& tv) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tv, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tv, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tv, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tv, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;

private:
    std::shared_ptr<QMBillRecordModel> billAt(const NSIndexPath& ip) const;
    void payAgain(const std::shared_ptr<QMBillRecordModel>& bill, const NSIndexPath& ip);
    void markPaid(const std::shared_ptr<QMBillRecordModel>& bill, const NSIndexPath& ip);
};
