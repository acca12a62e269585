#pragma once
// The list of text-chat conversations with teachers, newest first. Rows come from the
// teacher-chat store and move to the top as the transport announces messages; a swipe deletes
// a conversation with all its messages. Types 0 and 1 also pin a system-message row.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class BVChatListModel;

struct BVChatListIds {
    static constexpr UIViewId<UITableView> table{"chatList.tableView"};
};

class BVChatListDelegate {
public:
    virtual ~BVChatListDelegate() = default;
    virtual void didSelectSection(long section, long index, const std::shared_ptr<BVChatListModel>& model) {
        (void)section, (void)index, (void)model;
    }
    virtual void addMessageRedPoint() {}
    virtual void cleanNewMessageRedDot() {}
};

class BVChatListViewController : public QMCommonViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate {
public:
    // 0: Chinese list with the system row, 1: English with it, 2: the student's list without.
    // The list follows the transport's send and receive events once its view has loaded.
    explicit BVChatListViewController(unsigned long type);
    ~BVChatListViewController() override;

    unsigned long showType = 2;
    std::weak_ptr<BVChatListDelegate> delegate;
    std::vector<std::shared_ptr<BVChatListModel>> chatListDataSource;
    std::vector<std::shared_ptr<BVChatListModel>> systemListDataSource;
    std::string titleString;
    std::shared_ptr<UITableView> tableView;
    bool isInView() const { return inView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void reloadDataAndList();
    void reloadChatList();
    void addWindowModel(const std::shared_ptr<BVChatListModel>& model);
    void updateWindowModel(const std::shared_ptr<BVChatListModel>& model);
    void refreshChatWindowCacheAndUIWithNotification(const NSNotification& notification);
    void reloadSystemMessage();
    void clearAllUnreadCount();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<bool> tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;
    std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(UITableView& tableView,
                                                                                      const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    bool hasSystemRow() const { return showType == 0 || showType == 1; }
    bool isConversationSection(long section) const;
    NSNotificationToken sendToken_, recvToken_;
    bool inView_ = false;
};
