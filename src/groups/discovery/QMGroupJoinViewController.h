#pragma once
// A compact profile of one group with one action: a member enters the group's main page, a
// visitor asks to join (after binding a phone number, and only when "group_checkVisitor" lets
// him; otherwise the condition pop-up says why). It shows the group's picture, name, number,
// weekly rank and liveness, introduction, member count and a strip of member avatars that
// leads to the full member list. The record must carry the group's fields and the viewer's
// level; the screen loads only the member list.
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/discovery/ApplyToJoinClass.h"

#include <memory>
#include <vector>

class QMGroupMemberModel;
class QMGroupMemberService;
class QMHotGroupModel;
class QMStyleSheet;
class UIButton;
class UIImageView;
class UILabel;
class UITextView;

struct QMGroupJoinIds {
    static constexpr UIViewId<UITextView> introduction{"groupJoin.introduction"};
    static constexpr UIViewId<UILabel> memberCount{"groupJoin.memberCount"};
    static constexpr UIViewId<UIView> members{"groupJoin.members"};
    static constexpr UIViewId<UIButton> joinButton{"groupJoin.joinButton"};
    // Over the member tiles: opens the member list.
    static constexpr UIViewId<UIButton> membersButton{"groupJoin.reviewMemberBtn"};
};

class QMGroupJoinViewController : public QMCommonViewController {
public:
    std::shared_ptr<QMHotGroupModel> model;
    // The not-qualified pop-up of the join check.
    void createDemoView() { conditionPopup.show(std::make_shared<ApplyToJoinClass>()); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // How many member tiles fit a screen of that width.
    static std::size_t memberTileCount(std::size_t members, CGFloat screenWidth);
    // The introduction box's height for a text of that height: at least one line's box, at
    // most 120 points.
    static CGFloat introductionHeight(CGFloat textHeight);

private:
    void joinButtonClickAction();
    void toGroupMembersListView();
    void getGroupMember();
    void ui_addMemberItems();
    void joinGroup();

    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<QMGroupMemberService> groupMemberService;
    std::vector<std::shared_ptr<QMGroupMemberModel>> memberArray;
    std::shared_ptr<UIImageView> avatarImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> groupIdLabel;
    std::shared_ptr<UILabel> groupRed;
    std::shared_ptr<UILabel> weekRank;
    std::shared_ptr<UITextView> descLabel;
    std::shared_ptr<UILabel> numLabel;
    std::shared_ptr<UIButton> joinButton;
    std::shared_ptr<UIView> memberView;
    std::shared_ptr<UILabel> weekLivenessLabel;
    std::shared_ptr<UIButton> reviewMemberBtn;
    QMConditionPopupPresenter conditionPopup;
};
