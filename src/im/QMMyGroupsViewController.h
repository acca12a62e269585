#pragma once
// The third tab's root, "消息": everything that can be unread for the logged-in user in one
// list. First the message rows (pending group matters when there are any, private letters, new
// likes, new fans, comment replies, visitors) with their counts, then every group of the user
// ordered by its conversation's latest message, then the way to group discovery. A red dot on
// the tab bar's third item shows while anything is unread. Logged out, only the five message
// rows (which open the login screen) and the discovery row show, and the dot stays hidden.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QMHotGroupModel;
class QMMessageCenterMainModel;
class QMMyGroupsModel;
class QMPersonCenterService;
class QMTeamTaskService;
class RefreshHeader;
class UIButton;

struct QMMyGroupsIds {
    static constexpr UIViewId<UITableView> table{"myGroups.table"};
};

class QMMyGroupsViewController : public QMCommonViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate {
public:
    ~QMMyGroupsViewController() override;

    std::shared_ptr<UIButton> discoverButton;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMMyGroupsModel> model;
    std::vector<std::shared_ptr<QMHotGroupModel>> myGroupsArray;
    std::shared_ptr<QMMessageCenterMainModel> messageCountModel;
    std::vector<std::shared_ptr<QMHotGroupModel>> incompleteGroups;
    // "unread", "undo" and "incomplete"; empty while there is no pending matter.
    std::map<std::string, long long> incompleteDictionary;
    bool hasIncomplete = false;
    long long groupUnreadCount = 0;
    long long privateUnreadCount = 0;
    long long foreignUnreadCount = 0;
    long long totalUnreadCount = 0;
    std::shared_ptr<UIView> tabbarDot;
    bool isFirstRequest = false;
    bool clearLocalconversations = false;
    std::vector<std::shared_ptr<QMHotGroupModel>> needClearHandleGroupsArray;
    std::shared_ptr<QMTeamTaskService> service;
    std::shared_ptr<QMPersonCenterService> personService;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Records the click and pushes the group discovery page, the tab bar hidden.
    void discoverGroups();
    // The older group search; no control of the screen leads here.
    void didClickSearchButton();
    void searchButtonTaped();

    // "group_my_group_list" with every group in one reply.
    void getMyGroups(bool refresh, bool didUserChanged = false);
    // Each group gets its IM conversation, when the IM client has one.
    void getSessionListFromGotyeWithGroups(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups);
    // Groups with a conversation first, newest last message first (of equal times the later
    // in the reply first), then the others in reply order.
    static std::vector<std::shared_ptr<QMHotGroupModel>> orderedByLastMessage(
        const std::vector<std::shared_ptr<QMHotGroupModel>>& groups);
    void sortMyGroupsWithLastMessage();
    // Once per screen: group conversations of groups the user no longer belongs to are
    // cleared and removed, off the main queue.
    void clearLocalConversations(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups);
    // A group the user leads or administers whose picture, introduction, name or tags are missing.
    static bool isIncompleteGroup(const QMHotGroupModel& group);
    void incompleteGroupsWithGroups(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups);
    void makeIncompleteEventDictionary();
    // "messages_index".
    void getUnreadMessageCount();
    void refreshUnreadMessageCount();
    void setTotalUnreadCount(long long total);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    // The user's groups arrived: the list, its conversations, pending matters and counts.
    void onMyGroups(const QMReply<QMMyGroupsModel>& answer);
    void onMyGroupsFailed(const QMNetReply& failure);
    enum class MessageRow { Pending, Letters, Likes, Fans, Comments, Visitors };
    MessageRow messageRowAt(NSInteger row) const;
    void openMessageRow(MessageRow row);
    void openGroup(const std::shared_ptr<QMHotGroupModel>& group);
    void installRefreshHeader();
    void removeRefreshHeader();
    void installTabbarDot();
    void loggedOut();
    void regroup();
    std::shared_ptr<RefreshHeader> refreshHeader_;
    std::vector<NSNotificationToken> tokens_;
};
