#pragma once
// The group profile as seen from outside: avatar, name and number, weekly rank and liveness
// (with its rule), tags, introduction, city, the first members, a report entry and one action
// row. The record it is given (often a placeholder built from a list row) is replaced by the
// "group_detail" reply each time the screen shows; the members and the city list load beside it
// and every reply redraws the rows, in whatever order they come.
//
// The action asks a guest to log in, accepts an invitation (invitation mode), lets a member
// enter the group's main page, and lets a visitor ask to join once "group_checkVisitor" allows
// it; when it does not, the condition pop-up says why and offers phone binding. The screen does
// not read the group's join setting: whether a request is possible is the server's answer.
#include "platform/graphics/UIFont.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/discovery/ApplyToJoinClass.h"

#include <memory>
#include <string>
#include <vector>

class QMGroupMemberModel;
class QMGroupMemberService;
class QMHotGroupModel;
class QMHotGroupSimpleTagModel;
class QMStyleSheet;
class QMSwitchLocationModel;
class QMSwitchLocationService;
class QMTeamTaskService;
class UIImageView;
class UILabel;

struct QMGroupJoinApplyIds {
    static constexpr UIViewId<UITableView> table{"groupProfile.table"};
    // The values of the rows, and the action row's text.
    static constexpr UIViewId<UILabel> weekRank{"groupProfile.weekRank"};
    static constexpr UIViewId<UILabel> city{"groupProfile.city"};
    static constexpr UIViewId<UILabel> memberCount{"groupProfile.memberCount"};
    static constexpr UIViewId<UILabel> action{"groupProfile.action"};
};

class QMGroupJoinApplyViewController : public QMCommonViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate {
public:
    enum Row : NSInteger {
        RowHeader = 0,
        RowWeekRank = 1,
        RowWeekLiveness = 2,
        RowTags = 3,
        RowIntroduction = 4,
        RowLocation = 5,
        RowMembers = 6,
        RowReport = 7,
        RowAction = 8,
        RowCount = 9
    };

    std::shared_ptr<QMHotGroupModel> model;
    bool isInvite = false;
    bool isFromPersonHomePage = false;

    // The not-qualified pop-up of the join check.
    void createDemoView() { conditionPopup.show(std::make_shared<ApplyToJoinClass>()); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    // The action row's text for the current login, record and mode.
    std::string actionTitle() const;
    // The weekly rank row's value and whether it is the "not ranked" text.
    std::pair<std::string, bool> weekRankText() const;
    void getInfo();
    void getMember();
    // The name of the group's city, once the city list is known (a group without a city, "0",
    // keeps the former name).
    void setLocation();
    void createTableView();
    void joinGroup();
    void userAgreeTojoin();
    // The rule of the weekly liveness, in an alert.
    void introductionGroup();
    void toGroupMembersListView();

    // Layout pieces. W is the width of the screen's view, S the screen's width in whole points.
    std::shared_ptr<UILabel> getLabelWithFrame(CGRect frame, CGFloat fontSize, const std::string& hexColor) const;
    // The tag chips, wrapping to new lines 25 points apart; `height` receives the view's height.
    std::shared_ptr<UIView> getTagView(const std::vector<std::shared_ptr<QMHotGroupSimpleTagModel>>& tags,
                                       CGFloat& height);
    // The size of a tag's name at 13 points, bounded by W - 146 and 13 points.
    CGRect getRectwithtext(const std::string& text, CGFloat height);
    // The size of a text wrapped at `width` in `font`.
    CGRect getNameRectwithtext(const std::string& text, CGFloat width, const UIFontPtr& font) const;
    // The strip of the first four members' avatars and names.
    std::shared_ptr<UIView> getMemberView();
    // The introduction row's height.
    CGFloat getIntrodution(const QMHotGroupModel* group);
    // The members row's height and the side of a member's avatar.
    static CGFloat memberItemSide();
    void actionTapped();
    void reportTapped();
    void fillRow(UITableViewCell& cell, NSInteger row);

    std::shared_ptr<QMTeamTaskService> teamService;
    std::shared_ptr<QMGroupMemberService> memberService;
    std::shared_ptr<QMSwitchLocationService> switchLocationService;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<QMSwitchLocationModel> locationModel;
    std::string areaName;
    std::vector<std::shared_ptr<QMGroupMemberModel>> Memberarray;
    std::shared_ptr<UIImageView> im;   // the avatar of the header row
    std::shared_ptr<UITableView> tableView;
    QMConditionPopupPresenter conditionPopup;   // the not-qualified pop-up and its observers
};
