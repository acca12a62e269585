#pragma once
// The viewer's calls with foreign teachers, 20 to a page: pull down to refresh, the footer
// loads more, a swipe deletes a record, and a tap on a teacher's portrait opens the teacher's
// page. The personal centre pushes it titled "通话记录".
#include "src/teachers/records/QMCallRecordListViewController.h"

#include <memory>
#include <vector>

class QMForeignChatRecordModel;

class QMForeignChatRecordViewController : public QMCallRecordListViewController {
public:
    std::vector<std::shared_ptr<QMForeignChatRecordModel>> chatArrays;

    void viewWillAppear(bool animated) override;

    void requestChatRecordInfoWithType(long type);
    void deleteRecord(const std::shared_ptr<QMForeignChatRecordModel>& record);
    void openTeacher(long teacherId);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;

protected:
    void queryPage(long type) override { requestChatRecordInfoWithType(type); }
    void prepareList() override { chatArrays.clear(); }
    bool endsPullsAtOnce() const override { return true; }
    void removeRecord(long cid) override;

private:
    void pageArrived(long type, long start, const QMNetReply& reply,
                     const std::vector<std::shared_ptr<QMForeignChatRecordModel>>& records);
};
