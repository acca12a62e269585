#include "src/teachers/records/QMCallRecordListViewController.h"

#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/teachers/api/QMChattingRecordService.h"
#include "src/teachers/records/QMRecordDeletion.h"

void QMCallRecordListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    service = std::make_shared<QMChattingRecordService>();

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMCallRecordListIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorInset = UIEdgeInsets{0, 70, 0, 0};
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->setDataSourceAndDelegate(self<QMCallRecordListViewController>());
    view()->addSubview(tableView);

    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMCallRecordListViewController& s) {
        s.queryPage(kRefresh);
        if (s.endsPullsAtOnce()) s.refreshHeader->endRefreshing();
    }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMCallRecordListViewController& s) {
        s.queryPage(kLoadMore);
        if (s.endsPullsAtOnce()) s.refreshFooter->endRefreshing();
    }));
    if (hidesFooterUntilAPage()) refreshFooter->setHidden(true);
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    prepareList();

    loadingView->clickButtonBlock = guarded(this, [](QMCallRecordListViewController& s, const std::shared_ptr<Object>&) {
        s.loadingView->show();
        s.queryPage(kFirstLoad);
    });
    view()->bringSubviewToFront(loadingView);
    loadingView->show();
    queryPage(kFirstLoad);
}

void QMCallRecordListViewController::endRefreshing() {
    stopProgressHUD();
    refreshHeader->endRefreshing();
    refreshFooter->endRefreshing();
}

bool QMCallRecordListViewController::pageRefused(long type, const QMNetReply& reply) {
    if (reply.ok()) return false;
    if (type == kFirstLoad) loadingView->failed();
    else showHUDHintWithText(reply.msg.value_or(""));
    return true;
}

void QMCallRecordListViewController::pageFailed(long type) {
    endRefreshing();
    if (type == kFirstLoad) loadingView->failed();
    else showHUDHintWithText(QMLocalization::stringForKey("network_error"));
}

std::optional<bool> QMCallRecordListViewController::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath&) { return true; }

void QMCallRecordListViewController::deletionAnswered(long cid, const QMNetReply& reply) {
    stopProgressHUD();
    if (!reply.ok()) {
        showHUDHintWithText(kRecordDeleteRefused);
        return;
    }
    removeRecord(cid);
}
