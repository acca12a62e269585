#pragma once
// The private letters page: one row per private IM conversation kept on the device, in the IM
// client's order, with the other user's name, avatar, medal, the last message's summary and
// time and the unread badge. A row opens the chat; a swipe deletes the conversation; marking
// all read clears every listed conversation's unread state. The rows are rebuilt each time
// the page appears and whenever private messages arrive.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMIMConversationModel;
class QMMessageCenterUserModel;

struct QMPrivateMessageIds {
    static constexpr UIViewId<UITableView> table{"privateMessages.table"};
};

class QMPrivateMessageViewController : public QMCommonViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate {
public:
    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMMessageCenterUserModel>> userModels;
    // Called when the unread state may have changed.
    std::function<void()> refreshUnreadBlock;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // The rows of the private conversations; none without a login.
    std::vector<std::shared_ptr<QMMessageCenterUserModel>> getAllLocalSession() const;
    // The row of one conversation; nothing for a conversation the list leaves out.
    static std::shared_ptr<QMMessageCenterUserModel> rowForConversation(const QMIMConversationModel& conversation,
                                                                       const std::string& userId);
    // Rebuilds the rows, reloads the table and tells refreshUnreadBlock.
    void privateMessageDidReceived();
    // Marks every listed conversation read, then rebuilds.
    void clearAllUnreadCount();
    // A picture value as a full address: a bare path gets the picture host in front.
    static std::string fullAvatarImageURL(const std::string& value);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<bool> tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(UITableView& tableView,
                                                                                         const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style,
                                     const NSIndexPath& indexPath) override;

private:
    NSNotificationToken privateMessageToken_;
};
