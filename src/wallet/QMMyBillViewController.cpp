#include "src/wallet/QMMyBillViewController.h"

#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/QMBillRecordTableViewCell.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMThirdPartPayService.h"
#include "src/wallet/QMWithdrawFailInfoViewController.h"
#include "src/wallet/api/QMWalletEndpoints.h"

void QMMyBillViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    billsArray.clear();
    sectionArray.clear();
    walletService = std::make_shared<QMMyWalletService>();
    payService = std::make_shared<QMThirdPartPayService>();
    css = QMStyleSheet::currentStyleSheet();

    setTitle(QMLocalization::stringForKey("bill"));
    view()->setBackgroundColor(css->color_8);
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMMyBillIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;   // fills the view below the bar
    tableView->rowHeight = 70;
    tableView->setBackgroundColor(css->color_8);
    tableView->registerClass<QMBillRecordTableViewCell>(kQMBillRecordTableViewCellIdentifier);
    tableView->registerHeaderFooterClass(kQMBillSectionHeaderViewIdentifier, [](const std::string& id) {
        return std::make_shared<QMBillSectionHeaderView>(id);
    });
    tableView->setDataSourceAndDelegate(self<QMMyBillViewController>());
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(
        guarded(this, [](QMMyBillViewController& screen) { screen.getBillsFromNetwork(1); }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(
        guarded(this, [](QMMyBillViewController& screen) { screen.getBillsFromNetwork(2); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    view()->addSubview(tableView);
    if (loadingView) {
        loadingView->clickButtonBlock = guarded(this, [](QMMyBillViewController& screen, const std::shared_ptr<Object>&) {
            screen.loadingView->show();
            screen.getBillsFromNetwork(0);
        });
        view()->bringSubviewToFront(loadingView);
        loadingView->show();
    }
    getBillsFromNetwork(0);
}

void QMMyBillViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

void QMMyBillViewController::getBillsFromNetwork(long mode) {
    const QMPageParams params{mode == 2 ? static_cast<long>(billsArray.size()) : 0L, kPageRows};
    walletService->getBillsWithParams(
        params,
        guarded(this, [mode](QMMyBillViewController& screen, const QMReply<QMList<QMBillRecordModel>>& reply) {
            screen.refreshHeader->endRefreshing();
            screen.refreshFooter->endRefreshing();
            if (!reply.ok()) {
                if (mode == 0) screen.failedLoadingViewWithTitle(std::nullopt);
                else screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            if (mode == 0) screen.hideLoadingView();
            if (mode == 0 || mode == 1) {
                screen.billsArray.clear();
                screen.sectionArray.clear();
                screen.refreshFooter->resetNoMoreData();
            }
            auto bills = reply.rows();
            screen.billsArray.insert(screen.billsArray.end(), bills.begin(), bills.end());
            screen.makeSectionArrayWithBillsArray(bills);
            screen.tableView->reloadData();
            if (static_cast<long>(bills.size()) < kPageRows) screen.refreshFooter->endRefreshingWithNoMoreData();
        }),
        guarded(this, [mode](QMMyBillViewController& screen, const QMNetReply&) {
            screen.refreshHeader->endRefreshing();
            screen.refreshFooter->endRefreshing();
            if (mode == 0) screen.failedLoadingViewWithTitle(std::nullopt);
            else screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMMyBillViewController::makeSectionArrayWithBillsArray(const std::vector<std::shared_ptr<QMBillRecordModel>>& bills) {
    QMBillSectionModel::appendBillsByMonth(sectionArray, bills, &QMMyBillViewController::toCellString);
}

std::string QMMyBillViewController::toCellString(Date date) { return NSDateFormatter::format(date, "M-dd HH:mm"); }

std::shared_ptr<QMBillRecordModel> QMMyBillViewController::billAt(const NSIndexPath& ip) const {
    return QMBillSectionModel::billAt(sectionArray, ip.section, ip.row);
}

NSInteger QMMyBillViewController::numberOfSectionsInTableView(UITableView&) { return static_cast<NSInteger>(sectionArray.size()); }

NSInteger QMMyBillViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return static_cast<NSInteger>(sectionArray.at(static_cast<std::size_t>(section))->billArray.size());
}

std::shared_ptr<UITableViewCell> QMMyBillViewController::tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMBillRecordTableViewCell>(
        tv.dequeueReusableCellWithIdentifier(kQMBillRecordTableViewCellIdentifier, ip));
    cell->olderCoding = true;   // this list's bills come from the older bill API
    cell->setModel(billAt(ip));
    return cell;
}

std::optional<CGFloat> QMMyBillViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 35; }
std::optional<CGFloat> QMMyBillViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

std::shared_ptr<UIView> QMMyBillViewController::tableViewViewForHeaderInSection(UITableView& tv, NSInteger section) {
    auto header = std::dynamic_pointer_cast<QMBillSectionHeaderView>(
        tv.dequeueReusableHeaderFooterViewWithIdentifier(kQMBillSectionHeaderViewIdentifier));
    if (header) header->titleLabel->setText(sectionArray.at(static_cast<std::size_t>(section))->sectionTitle);
    return header;
}

void QMMyBillViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    auto bill = billAt(ip);
    if (!bill || bill->state != 0) return;
    if (bill->type == 1) {
        payAgain(bill, ip);
    } else if (bill->type == 2) {
        if (auto nav = navigationController()) nav->pushViewController(std::make_shared<QMWithdrawFailInfoViewController>(), true);
    }
}

void QMMyBillViewController::payAgain(const std::shared_ptr<QMBillRecordModel>& bill, const NSIndexPath& ip) {
    startProgressHUD();
    auto deselect = [](QMMyBillViewController& screen) {
        if (auto selected = screen.tableView->indexPathForSelectedRow()) screen.tableView->deselectRowAtIndexPath(*selected, true);
    };
    payService->rechargeWithOrderId(
        bill->orderId,
        guarded(this, [deselect](QMMyBillViewController& screen, long status, const QMNetMessage& msg,
                                 const std::shared_ptr<QMRechargeOrderModel>&) {
            screen.stopProgressHUD();
            deselect(screen);
            if (status != 1) screen.showHUDErrorMessage(msg.value_or(""));
        }),
        guarded(this, [deselect](QMMyBillViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            deselect(screen);
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }),
        guarded(this, [bill, ip](QMMyBillViewController& screen, long resultStatus) {
            if (resultStatus == 9000) {
                bill->state = 1;
                bill->remark = QMLocalization::stringForKey("pay_bill_success");
                if (screen.billAt(ip) == bill) screen.tableView->reloadRowsAtIndexPaths({ip}, UITableViewRowAnimation::Automatic);
                else screen.tableView->reloadData();
            } else if (auto key = QMThirdPartPayService::resultTextKey(resultStatus)) {
                screen.showHUDErrorMessage(QMLocalization::stringForKey(*key));
            }
        }),
        guarded(this, [](QMMyBillViewController& screen) { screen.stopProgressHUD(); }));
}
