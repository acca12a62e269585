#pragma once
// The profile page of a group the user belongs to: a card with avatar, name and number, weekly
// rank and liveness, tags, introduction, city and notice; then creation time, member limit,
// the user's nickname in the group, administrators and a strip of members; the mute switch
// and the clearing of the chat; the join setting (leader and administrators) and report; and
// "删除并退出". Every appearance reloads the group and its members; every loaded group goes
// to the delegate. The rows open the nickname, administrator, member, join-setting, editor
// and report screens; the screen mutes, clears and quits the group and, after an edit,
// announces a changed notice to the whole group.
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/discovery/QMEditGroupInfoViewController.h"
#include "src/groups/members/EditNameViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMGroupDetailViewControllerDelegate;
class QMGroupMemberModel;
class QMGroupMemberService;
class QMHotGroupModel;
class QMIMTargetInfo;
class QMSwitchLocationModel;
class QMSwitchLocationService;
class QMTeamTaskService;
class UIImageView;
class UISwitch;

struct QMGroupDetailIds {
    static constexpr UIViewId<UITableView> table{"groupDetail.table"};
    static constexpr UIViewId<UIButton> editButton{"groupDetail.editButton"};
};

class QMGroupDetailViewController : public QMCommonViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    public UIActionSheetDelegate,
                                    public QMEditGroupInfoViewControllerDelegate,
                                    public editNameDelegate {
public:
    std::shared_ptr<QMHotGroupModel> model;
    std::shared_ptr<QMIMTargetInfo> targetInfo;
    std::weak_ptr<QMGroupDetailViewControllerDelegate> delegate;

    std::shared_ptr<QMTeamTaskService> teamService;
    std::shared_ptr<QMGroupMemberService> memberService;
    std::shared_ptr<QMSwitchLocationService> switchLocationService;
    std::shared_ptr<QMSwitchLocationModel> locationModel;
    std::string areaName;
    std::string lastBBS;
    std::shared_ptr<UIButton> rightButton;
    std::vector<std::shared_ptr<QMGroupMemberModel>> Memberarray;
    std::shared_ptr<UIImageView> im;
    std::shared_ptr<UISwitch> switchon;
    double name_height = 0;

    std::shared_ptr<UITableView> tableView() const { return tableView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getInfo();
    void getMember();
    void setLocation();

    // "%ld秒前", "%ld分钟前", "%ld小时前", else the date in Asia/Shanghai.
    static std::string gettime(long long seconds);
    static std::string timeFormatted(long long seconds);
    // Heights of the introduction and notice rows.
    static CGFloat getIntrodution(const std::string& text);
    static CGFloat getgroupBBS(const std::string& text) { return getIntrodution(text); }
    // The tag row's view (its height is the view's).
    std::shared_ptr<UIView> getTagView() const;
    std::shared_ptr<UIView> getMemberView() const;

    void edit();
    void introductionGroup();
    void switchValueChanged();
    void outOfGroup();
    void sendBBSToGroupModel(const std::shared_ptr<QMHotGroupModel>& group, const std::string& bbsMessage);

    void editGroupInfoViewControllerDidChangeAvatar(QMEditGroupInfoViewController& editor,
                                                    const std::shared_ptr<UIImage>& image,
                                                    const std::string& avatarURL) override;
    void editGroupInfoViewControllerDidChangeGroupInfo(QMEditGroupInfoViewController& editor,
                                                       const std::shared_ptr<QMHotGroupModel>& group) override;
    void editNameSuccess(const std::string& name) override;

    // Table.
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) override;

private:
    bool isManager() const;
    void createTableView();
    void buildRow(const std::shared_ptr<UITableViewCell>& cell, NSInteger section, NSInteger row);
    void showSheet(NSInteger tag, const std::string& title, const std::string& destructive);
    std::shared_ptr<UITableView> tableView_;
};
