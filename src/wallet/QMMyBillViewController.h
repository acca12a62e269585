#pragma once
// The older bill list ("funds_billRecord"): bills by month with pull-down refresh and
// load-more, in the older coding (type 1 recharge, 2 withdrawal; state 0 open). An open recharge
// is paid again through Alipay; an open withdrawal opens the failure screen.
#include "platform/core/Types.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

class QMBillRecordModel;
class QMBillSectionModel;
class QMMyWalletService;
class QMStyleSheet;
class QMThirdPartPayService;
class RefreshFooter;
class RefreshHeader;

struct QMMyBillIds {
    static constexpr UIViewId<UITableView> table{"myBill.tableView"};
};

class QMMyBillViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kPageRows = 10;
    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMBillRecordModel>> billsArray;
    std::vector<std::shared_ptr<QMBillSectionModel>> sectionArray;
    std::shared_ptr<QMMyWalletService> walletService;
    std::shared_ptr<QMThirdPartPayService> payService;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // 0 first load (under the loading view), 1 pull-down, 2 load more.
    void getBillsFromNetwork(long mode);
    void makeSectionArrayWithBillsArray(const std::vector<std::shared_ptr<QMBillRecordModel>>& bills);
    // A bill's time in its row: "M-dd HH:mm" in the device's time zone.
    static std::string toCellString(Date date);

    NSInteger numberOfSectionsInTableView(UITableView& tv) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tv, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tv, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tv, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tv, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;

private:
    std::shared_ptr<QMBillRecordModel> billAt(const NSIndexPath& ip) const;
    void payAgain(const std::shared_ptr<QMBillRecordModel>& bill, const NSIndexPath& ip);
};
