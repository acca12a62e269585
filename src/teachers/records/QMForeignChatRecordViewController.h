#pragma once
// The viewer's calls with foreign teachers, 20 to a page: pull down to refresh, the footer
// loads more, a swipe deletes a record, and a tap on a teacher's portrait opens the teacher's
// page. The personal centre pushes it titled "通话记录".
#include "platform/core/JsonFwd.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMNetWorkManager.h"

#include <memory>
#include <vector>

class QMChattingRecordService;
class QMForeignChatRecordModel;
class RefreshFooter;
class RefreshHeader;

class QMForeignChatRecordViewController : public QMCommonViewController,
                                          public UITableViewDataSource,
                                          public UITableViewDelegate {
public:
    static constexpr long kPageRows = 20;
    // Load types: the first load (and the loading view's retry), a pull-down refresh, more.
    enum : long { kFirstLoad = 0, kRefresh = 1, kLoadMore = 2 };

    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMForeignChatRecordModel>> chatArrays;
    std::shared_ptr<QMChattingRecordService> service;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void requestChatRecordInfoWithType(long type);
    void deleteRecord(const std::shared_ptr<QMForeignChatRecordModel>& record);
    void openTeacher(long teacherId);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<bool> tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;

private:
    void pageArrived(long type, long start, long status, const QMNetMessage& msg, const QMResponseData& data);
    void pageFailed(long type);
    void endRefreshing();
};
