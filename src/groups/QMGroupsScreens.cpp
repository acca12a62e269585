#include "src/groups/QMGroupsScreens.h"

#include "src/groups/api/QMGroupsOpeners.h"
#include "src/groups/discovery/QMDiscoverGroupViewController.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMHotGroupTableViewCell.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"
#include "src/groups/discovery/SearchGroupViewController.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/members/QMGroupMemberListViewController.h"
#include "src/groups/members/QMGroupUnprocessedViewController.h"
#include "src/groups/tasks/QMAddTaskCommitViewController.h"
#include "src/groups/tasks/QMAddTaskTableViewController.h"
#include "src/im/api/QMIMTargetInfo.h"

void registerGroupsOpeners() {
    auto& openers = QMGroupsOpeners::shared();
    openers.groupPicker = [](const QMGroupPickerOpening& opening) -> std::shared_ptr<UIViewController> {
        auto picker = std::make_shared<QMMyGroupsSelectViewController>();
        if (opening.multiple) picker->setIsMultiSelected(true);
        picker->delegate = opening.delegate;
        picker->isFromDubbing = opening.fromDubbing;
        return picker;
    };
    openers.discoverGroups = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMDiscoverGroupViewController>(); };
    openers.searchGroups = []() -> std::shared_ptr<UIViewController> { return std::make_shared<SearchGroupViewController>(); };
    openers.groupChat = [](const std::shared_ptr<QMHotGroupModel>& group,
                           std::function<void()> badgeChanged) -> std::shared_ptr<UIViewController> {
        if (!group) return nullptr;
        auto page = std::make_shared<QMGroupChatMainViewController>();
        page->groupModel = group;
        page->targetInfo = std::make_shared<QMIMTargetInfo>(group->identifier, group->groupName, 3);   // a group conversation
        page->refreshGroupBadge = std::move(badgeChanged);
        return page;
    };
    openers.sendWorkToGroupChat = [](UIViewController& screen, const QMGroupWorkMessage& work) {
        auto* chat = dynamic_cast<QMGroupChatMainViewController*>(&screen);
        if (!chat) return false;
        chat->switchViewController(0);
        chat->sendDubbingMessageWithDubbingID(work.workId, work.picture, work.courseTitle);
        return true;
    };
    openers.pendingGroups = [](const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) -> std::shared_ptr<UIViewController> {
        auto todo = std::make_shared<QMGroupUnprocessedViewController>();
        todo->unprocessedGroups = groups;
        return todo;
    };
    openers.memberPicker = [](const QMGroupMemberPicking& picking) -> std::shared_ptr<UIViewController> {
        auto picker = std::make_shared<QMGroupMemberListViewController>();
        picker->group_id = picking.groupId;
        picker->usersArray = picking.members;
        picker->selectBlock = picking.picked;
        picker->setBlock = picking.membersChanged;
        return picker;
    };
    openers.groupProfile = [](const std::shared_ptr<QMHotGroupModel>& group, bool fromPersonHomePage) -> std::shared_ptr<UIViewController> {
        auto profile = std::make_shared<QMGroupJoinApplyViewController>();
        profile->model = group;
        profile->isFromPersonHomePage = fromPersonHomePage;
        return profile;
    };
    openers.taskVideoChooser = [](bool contest, bool fromEmptyList) -> std::shared_ptr<UIViewController> {
        auto chooser = std::make_shared<QMAddTaskTableViewController>();
        chooser->addToDubCompetition = contest;
        chooser->fromNull = fromEmptyList;
        return chooser;
    };
    openers.continueTaskFromPicker = QMAddTaskCommitViewController::continueFromPicker;
    openers.groupRow = [](const std::string& reuseIdentifier) -> std::shared_ptr<UITableViewCell> {
        return std::make_shared<QMHotGroupTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    };
    openers.showGroupInRow = [](UITableViewCell& row, const std::shared_ptr<QMRecommondedGroupModel>& group) {
        if (auto* cell = dynamic_cast<QMHotGroupTableViewCell*>(&row)) cell->updateCellWithGroupModel(group);
    };
}
