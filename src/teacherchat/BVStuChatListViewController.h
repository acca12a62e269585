#pragma once
// The student's list of teacher-chat conversations.
// Least form: the conversations of the teacher-chat store, newest first, with their last
// message and unread count; reloaded when a teacher-chat message arrives, which it reports
// through refreshUnreadBlock. Completed by the teacher text chat feature (rows that open the
// conversation).
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <vector>

struct BVChatWindowModel;

class BVStuChatListViewController : public QMCommonViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate {
public:
    ~BVStuChatListViewController() override;
    std::shared_ptr<UITableView> tableView;
    // Called after the list reloads on an arriving teacher-chat message and on clearAllUnreadCount.
    std::function<void()> refreshUnreadBlock;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    // Reloads the list and calls refreshUnreadBlock; it marks nothing read.
    void clearAllUnreadCount();
    void reloadList();
    const std::vector<BVChatWindowModel>& windows() const { return windows_; }

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;

private:
    std::vector<BVChatWindowModel> windows_;
    NSNotificationToken receiveToken_;
};
