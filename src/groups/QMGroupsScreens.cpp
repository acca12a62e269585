#include "src/groups/QMGroupsScreens.h"

#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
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

namespace {

class GroupsRoutes final : public QMGroupsRoutes {
public:
    std::shared_ptr<UIViewController> groupPicker(const QMGroupPickerOpening& opening) override {
        auto picker = std::make_shared<QMMyGroupsSelectViewController>();
        if (opening.multiple) picker->setIsMultiSelected(true);
        picker->delegate = opening.delegate;
        picker->isFromDubbing = opening.fromDubbing;
        return picker;
    }
    std::shared_ptr<UIViewController> discoverGroups() override { return std::make_shared<QMDiscoverGroupViewController>(); }
    std::shared_ptr<UIViewController> searchGroups() override { return std::make_shared<SearchGroupViewController>(); }
    std::shared_ptr<UIViewController> groupChat(const std::shared_ptr<QMHotGroupModel>& group, std::function<void()> badgeChanged) override {
        if (!group) return nullptr;
        auto page = std::make_shared<QMGroupChatMainViewController>();
        page->groupModel = group;
        page->targetInfo = std::make_shared<QMIMTargetInfo>(group->identifier, group->groupName, 3);   // a group conversation
        page->refreshGroupBadge = std::move(badgeChanged);
        return page;
    }
    bool sendWorkToGroupChat(UIViewController& screen, const QMGroupWorkMessage& work) override {
        auto* chat = dynamic_cast<QMGroupChatMainViewController*>(&screen);
        if (!chat) return false;
        chat->switchViewController(0);
        chat->sendDubbingMessageWithDubbingID(work.workId, work.picture, work.courseTitle);
        return true;
    }
    std::shared_ptr<UIViewController> pendingGroups(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) override {
        auto todo = std::make_shared<QMGroupUnprocessedViewController>();
        todo->unprocessedGroups = groups;
        return todo;
    }
    std::shared_ptr<UIViewController> memberPicker(const QMGroupMemberPicking& picking) override {
        auto picker = std::make_shared<QMGroupMemberListViewController>();
        picker->group_id = picking.groupId;
        picker->usersArray = picking.members;
        picker->selectBlock = picking.picked;
        picker->setBlock = picking.membersChanged;
        return picker;
    }
    std::shared_ptr<UIViewController> groupProfile(const std::shared_ptr<QMHotGroupModel>& group, bool fromPersonHomePage) override {
        auto profile = std::make_shared<QMGroupJoinApplyViewController>();
        profile->model = group;
        profile->isFromPersonHomePage = fromPersonHomePage;
        return profile;
    }
    std::shared_ptr<UIViewController> taskVideoChooser(bool contest, bool fromEmptyList) override {
        auto chooser = std::make_shared<QMAddTaskTableViewController>();
        chooser->addToDubCompetition = contest;
        chooser->fromNull = fromEmptyList;
        return chooser;
    }
    std::shared_ptr<UITableViewCell> groupRow(const std::string& reuseIdentifier) override {
        return std::make_shared<QMHotGroupTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    }
    void showGroupInRow(UITableViewCell& row, const std::shared_ptr<QMRecommondedGroupModel>& group) override {
        if (auto* cell = dynamic_cast<QMHotGroupTableViewCell*>(&row)) cell->updateCellWithGroupModel(group);
    }
    void continueTaskFromPicker(UINavigationController& nav, bool contest, const std::string& groupId,
                                std::function<void(const std::shared_ptr<QMHomeCourseModel>& removed)> removed) override {
        QMAddTaskCommitViewController::continueFromPicker(nav, contest, groupId, std::move(removed));
    }
};

}  // namespace

void registerGroupsRoutes() { QMRouter::registerRoutes<QMGroupsRoutes>(std::make_shared<GroupsRoutes>()); }
