#pragma once
// What the two call-record lists share (QMChattingRecordViewController for the voice teachers,
// QMForeignChatRecordViewController for the foreign ones): the table under a pull-down header
// and a load-more footer, the loading view of the first load and its retry, pages of twenty,
// the answers that end a page's wait, and the swipe that deletes a record on the server before
// it leaves the list. Each list asks for its own pages and shows its own rows.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <memory>

class QMChattingRecordService;
class RefreshFooter;
class RefreshHeader;

struct QMCallRecordListIds {
    static constexpr UIViewId<UITableView> table{"callRecordList.tableView"};
};

class QMCallRecordListViewController : public QMCommonViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate {
public:
    static constexpr long kPageRows = 20;
    // Load types: the first load (and the loading view's retry), a pull-down refresh, more.
    enum : long { kFirstLoad = 0, kRefresh = 1, kLoadMore = 2 };

    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMChattingRecordService> service;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    // Sets the list up (prepareList for what differs), then asks for the first page.
    void viewDidLoad() override;

    std::optional<bool> tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    // Asks for a page of that load type.
    virtual void queryPage(long type) = 0;
    // The list's own set-up, after the table, header and footer are made and before the first
    // page is asked for.
    virtual void prepareList() {}
    // Whether the header and footer stop as soon as they asked for a page, rather than when the
    // page came.
    virtual bool endsPullsAtOnce() const { return false; }
    // Whether the footer shows only once a page came (the list shows it then).
    virtual bool hidesFooterUntilAPage() const { return false; }

    void endRefreshing();
    // A page the server refused: the first load's failed state, else the server's message.
    // Says whether it was refused.
    bool pageRefused(long type, const QMNetReply& reply);
    void pageFailed(long type);

    // The answer to the deletion of record `cid`: a refusal is said (a failure is the screen's
    // stock failure); once the server agreed the record leaves the list (removeRecord).
    void deletionAnswered(long cid, const QMNetReply& reply);
    virtual void removeRecord(long cid) = 0;
};
