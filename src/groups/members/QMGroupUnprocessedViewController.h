#pragma once
// The user's pending group matters: join requests to groups he leads or administers,
// invitations, and notices about his own standing; above them, the groups he manages whose
// profile is incomplete, each with "去完善" to open the group detail screen. Matters are
// agreed, ignored (deleted) and marked as read; a matter's picture opens the applicant's page
// or, for an invitation, the group's profile. Opening the screen marks every matter as seen.
// The multi-selection pieces (bottom bar, delete of selected rows) are built but not offered.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/SwipeableTableViewCell.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/members/QMGroupDetailViewControllerDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMGroupMemberService;
class QMHotGroupModel;
class QMTeamTaskService;
class QMUnprocessMatterModel;
class UIImageView;

class QMIncompleteGroupTableViewCell : public UITableViewCell {
public:
    QMIncompleteGroupTableViewCell();
    std::shared_ptr<UIImageView> groupImageView;
    std::shared_ptr<UILabel> groupNameLabel;
    std::shared_ptr<UILabel> incompleteLabel;
    std::shared_ptr<UIButton> completeButton;
    std::function<void()> completeProfileBlock;
    void setModel(const std::shared_ptr<QMHotGroupModel>& model);
    void layoutSubviews() override;

private:
    void completeTapped();
    bool targetAdded_ = false;
};

class QMUnprocessMatterTableViewCell : public SwipeableTableViewCell {
public:
    QMUnprocessMatterTableViewCell();
    std::shared_ptr<UIImageView> groupImageView;
    std::shared_ptr<UILabel> groupNameLabel;
    std::shared_ptr<UILabel> inviteTypeLabel;
    std::shared_ptr<UILabel> memberCountLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UIButton> submitButton;
    std::shared_ptr<UIButton> ignoreButton;
    std::function<void()> submitBlock;
    std::function<void()> ignoreBlock;
    std::function<void(const std::shared_ptr<QMUnprocessMatterModel>&)> toDetailBlock;
    const std::shared_ptr<QMUnprocessMatterModel>& model() const { return model_; }
    void setModel(const std::shared_ptr<QMUnprocessMatterModel>& model);
    void layoutSubviews() override;
    // The type line a matter shows ("申请加入" gets a ":" after its four characters).
    static std::string typeLine(const QMUnprocessMatterModel& matter);

private:
    void submitTapped();
    void ignoreTapped();
    std::shared_ptr<QMUnprocessMatterModel> model_;
    bool targetsAdded_ = false;
};

struct QMGroupUnprocessedIds {
    static constexpr UIViewId<UITableView> table{"groupToDo.table"};
};

class QMGroupUnprocessedViewController : public QMCommonViewController,
                                         public UITableViewDataSource,
                                         public UITableViewDelegate,
                                         public SwipeableTableViewCellDelegate,
                                         public QMGroupDetailViewControllerDelegate {
public:
    static constexpr long kPageSize = 20;
    // The groups of the viewer that lack their data, shown above the matters until edited.
    std::vector<std::shared_ptr<QMHotGroupModel>> unprocessedGroups;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void groupDetailViewControllerDidChangeGroupModel(const std::shared_ptr<QMHotGroupModel>& group) override;
    void swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SwipeableTableViewCell& cell, NSInteger index) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void getUnprocessedMatters(bool refresh);
    void markUnprocessedMattersAsReadWithIds(const std::vector<std::string>& ids, bool isAllMarked);
    void deleteUnprocessedMattersWithIds(const std::vector<std::string>& ids);
    void adminAgreeJoinGroup(const std::shared_ptr<QMUnprocessMatterModel>& matter);
    void userAgreeJoinGroup(const std::shared_ptr<QMUnprocessMatterModel>& matter);
    void markAllMattersAsReadAction();
    void deleteSelectedMatters();
    void multiCellSelectionAction();
    void openDetail(const std::shared_ptr<QMUnprocessMatterModel>& matter);
    void removeMatter(const std::string& identifier);
    void finishLoading();

    std::vector<std::shared_ptr<QMUnprocessMatterModel>> unprocessedMatterArray;
    std::shared_ptr<QMGroupMemberService> service;
    std::shared_ptr<QMTeamTaskService> teamTaskService;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIView> bottomView;
    std::shared_ptr<UIButton> allReadButton;
    std::shared_ptr<UIButton> deleteButton;
};
