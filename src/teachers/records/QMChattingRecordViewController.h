#pragma once
// The viewer's calls with Chinese voice teachers, 20 to a page: pull down to refresh, the
// footer (shown once a page came) loads more, a swipe deletes a record, a tap opens the
// read-only conversation with the other party and a portrait opens that person's page.
#include "src/teachers/records/QMCallRecordListViewController.h"

#include <memory>
#include <vector>

class QMChattingRecordModel;

class QMChattingRecordViewController : public QMCallRecordListViewController {
public:
    std::vector<std::shared_ptr<QMChattingRecordModel>> items;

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
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;

protected:
    void queryPage(long type) override { queryDataWithType(type); }
    void prepareList() override;
    bool hidesFooterUntilAPage() const override { return true; }
    void removeRecord(long cid) override;

private:
    void pageArrived(long type, const QMNetReply& reply,
                     const std::vector<std::shared_ptr<QMChattingRecordModel>>& records);
};
