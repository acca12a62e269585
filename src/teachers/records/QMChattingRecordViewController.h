#pragma once
// The viewer's calls with Chinese voice teachers, 20 to a page: pull down to refresh, the
// footer (shown once a page came) loads more, a swipe deletes a record, a tap opens the
// read-only conversation with the other party and a portrait opens that person's page.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMNetWorkManager.h"

#include <memory>
#include <vector>

class QMChattingRecordModel;
class QMChattingRecordService;
class RefreshFooter;
class RefreshHeader;

class QMChattingRecordViewController : public QMCommonViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate {
public:
    static constexpr long kPageRows = 20;
    enum : long { kFirstLoad = 0, kRefresh = 1, kLoadMore = 2 };

    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMChattingRecordModel>> items;
    std::shared_ptr<QMChattingRecordService> service;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void queryDataWithType(long type);
    void deleteRecord(const std::shared_ptr<QMChattingRecordModel>& record);
    // Opens the person page of the user with this id.
    void judgeIsTeacherWithId(long userId);
    void openConversation(const QMChattingRecordModel& record);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<bool> tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;

private:
    void pageArrived(long type, long status, const QMNetMessage& msg, const QMResponseData& data);
    void pageFailed(long type);
    void endRefreshing();
};
