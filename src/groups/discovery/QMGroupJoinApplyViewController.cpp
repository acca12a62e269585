#include "src/groups/discovery/QMGroupJoinApplyViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/discovery/QMHotGroupModel.h"
#include "src/groups/discovery/QMGroupJoinCheck.h"
#include "src/groups/discovery/QMJoinGroupVerifyViewController.h"
#include "src/groups/discovery/QMTeamTaskService.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/members/QMGroupMemberService.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/im/QMIMTargetInfo.h"
#include "src/net/QMLoginManager.h"

namespace {
constexpr NSInteger kJoinApplyActionLabelTag = 301;
}  // namespace

void QMGroupJoinApplyViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    setTitle(QMLocalization::stringForKey("grouppage_mygroup_groupProfile"));
    teamService = std::make_shared<QMTeamTaskService>();
    memberService = std::make_shared<QMGroupMemberService>();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->showsVerticalScrollIndicator = false;
    tableView->setDataSourceAndDelegate(self<QMGroupJoinApplyViewController>());
    view()->addSubview(tableView);
}

void QMGroupJoinApplyViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    getInfo();
    getMember();
    conditionPopup.startObserving(self<QMGroupJoinApplyViewController>());
}

void QMGroupJoinApplyViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    conditionPopup.stopObserving();
}

std::string QMGroupJoinApplyViewController::actionTitle() const {
    std::string title = "申请加入小组";
    if (QMLoginManager::sharedManager().hasLogin() && model && model->levelValue() != 0) title = "进入小组";
    if (isInvite) title = "同意加入小组";
    return title;
}

void QMGroupJoinApplyViewController::getInfo() {
    if (!model) return;
    teamService->getGroupDetailWithParams(
        Json{{"group_id", model->identifier}},
        guarded(this, [](QMGroupJoinApplyViewController& screen, long status, const QMNetMessage&, const QMResponseData& data) {
            if (status != 1) {
                screen.showHUDError();
                return;
            }
            if (auto group = data.modelAs<QMHotGroupModel>()) {
                screen.model = group;
                screen.tableView->reloadData();
            }
        }),
        guarded(this, [](QMGroupJoinApplyViewController& screen, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            screen.showHUDError();
        }));
}

void QMGroupJoinApplyViewController::getMember() {
    if (!model) return;
    memberService->queryGroupMemberWithParams(
        Json{{"group_id", model->identifier}, {"type", "all"}},
        guarded(this, [](QMGroupJoinApplyViewController& screen, long status, const QMNetMessage&, const QMResponseData& data) {
            if (status != 1) {
                screen.showHUDError();
                return;
            }
            screen.Memberarray = data.modelsAs<QMGroupMemberModel>();
            screen.tableView->reloadData();
        }),
        guarded(this, [](QMGroupJoinApplyViewController& screen, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            screen.showHUDError();
        }));
}

// ---- rows

NSInteger QMGroupJoinApplyViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return RowCount; }

std::optional<CGFloat> QMGroupJoinApplyViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    switch (indexPath.row) {
        case RowHeader: return 85;
        case RowMembers: return 43;
        default: return 83;
    }
}

std::shared_ptr<UITableViewCell> QMGroupJoinApplyViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                const NSIndexPath& indexPath) {
    // Every row's content is drawn anew from the latest record and members.
    auto cell = table.dequeueReusableCellWithIdentifier("cell");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
    while (!cell->contentView()->subviews().empty()) cell->contentView()->subviews().back()->removeFromSuperview();
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->setBackgroundColor(UIColor::whiteColor());
    auto sheet = QMStyleSheet::currentStyleSheet();
    const CGFloat W = view()->bounds().size.width;
    auto label = [&](CGRect frame, CGFloat size, const UIColor& color, const std::string& text) {
        auto l = std::make_shared<UILabel>(frame);
        l->setFont(UIFont::systemFontOfSize(size));
        l->setTextColor(color);
        l->setText(text);
        cell->contentView()->addSubview(l);
        return l;
    };
    switch (indexPath.row) {
        case RowHeader: {
            auto name = label(CGRectMake(76, 10, 180, 40), 15, sheet->color_3, model ? model->groupName : "");
            name->setNumberOfLines(0);
            label(CGRectMake(76, 55, 40, 17), 12, sheet->color_5, "小组号");
            label(CGRectMake(121, 56, 80, 15), 12, sheet->color_5, model ? model->identifier : "");
            break;
        }
        case RowMembers: {
            label(CGRectMake(10, 5, 200, 30), 16, sheet->color_3, "成员");
            auto count = label(CGRectMake(W - 100, 10, 75, 20), 15, UIColor::lightGrayColor(),
                               format("%lu人", static_cast<unsigned long>(Memberarray.size())));
            count->setTextAlignment(NSTextAlignment::Right);
            break;
        }
        default: {
            cell->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
            auto action = label(CGRectMake(10, 20, W - 20, 43), 16, UIColor::whiteColor(), actionTitle());
            action->setTextAlignment(NSTextAlignment::Center);
            action->setBackgroundColor(sheet->color_1);
            action->layer().cornerRadius = 21.5;
            action->setClipsToBounds(true);
            action->tag = kJoinApplyActionLabelTag;
            break;
        }
    }
    return cell;
}

void QMGroupJoinApplyViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row == RowMembers) toGroupMembersListView();
    if (indexPath.row == RowAction) actionTapped();
}

// ---- actions

void QMGroupJoinApplyViewController::toGroupMembersListView() {
    if (!model) return;
    auto members = std::make_shared<QMGroupMemberViewController>();
    members->groupId = model->identifier;
    members->level = QMLoginManager::sharedManager().hasLogin() ? model->level.value_or("0") : "-1";
    members->memberArray = Memberarray;
    members->setTitle(format("小组成员(%lu)", static_cast<unsigned long>(Memberarray.size())));
    if (auto nav = navigationController()) nav->pushViewController(members, true);
}

void QMGroupJoinApplyViewController::actionTapped() {
    if (!model) return;
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<UIViewController>());
        return;
    }
    if (isInvite) {
        userAgreeTojoin();
        return;
    }
    MobClick::event(isFromPersonHomePage ? "potrait_info_group_apply_join" : "click_apply_join_group");
    if (model->levelValue() == 0) {
        joinGroup();
        return;
    }
    auto page = std::make_shared<QMGroupChatMainViewController>();
    page->groupModel = model;
    page->targetInfo = std::make_shared<QMIMTargetInfo>(model->identifier, model->groupName, 3);
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}

void QMGroupJoinApplyViewController::joinGroup() { QMGroupJoinCheck(*this, *memberService, model->identifier); }

void QMGroupJoinApplyViewController::userAgreeTojoin() {
    startProgressHUD();
    memberService->userAgreeInvitationWithParams(
        Json{{"group_id", model->identifier}},
        guarded(this, [](QMGroupJoinApplyViewController& screen, long status, const QMNetMessage& msg, const QMResponseData&) {
            screen.stopProgressHUD();
            if (status != 1) {
                screen.showHUDErrorMessage(msg.value_or(""));
                return;
            }
            const std::string done = QMLocalization::stringForKey("user_agree_invitation");
            auto nav = screen.navigationController();
            // The hint goes onto the screen the user returns to, so that leaving does not take it away.
            std::shared_ptr<QMCommonViewController> below;
            if (nav && nav->viewControllers().size() > 1) {
                const auto& stack = nav->viewControllers();
                below = std::dynamic_pointer_cast<QMCommonViewController>(stack[stack.size() - 2]);
            }
            (below ? below.get() : &screen)->showHUDErrorMessage(done);
            if (nav) nav->popViewControllerAnimated(true);
        }),
        guarded(this, [](QMGroupJoinApplyViewController& screen, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            screen.stopProgressHUD();
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}
