#pragma once
// The destinations of the groups screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerGroupsRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMGroupMemberModel;
class QMHomeCourseModel;
class QMHotGroupModel;
class QMMyGroupsSelectViewController;
class QMRecommondedGroupModel;
class UINavigationController;
class UITableViewCell;
class UIViewController;

// Hears which group (single choice) or groups (multiple choice) the user picked in the group
// picker. The picker pops itself before it tells its delegate.
class QMMyGroupsSelectViewControllerDelegate {
public:
    virtual ~QMMyGroupsSelectViewControllerDelegate() = default;
    // Single choice: the tapped group.
    virtual void groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController& picker,
                                                         const std::shared_ptr<QMHotGroupModel>& group) {
        (void)picker;
        (void)group;
    }
    // Multiple choice: the ticked groups, in the order they were ticked, when confirmed.
    virtual void groupsSelectViewControllerDidSelectGroupArray(QMMyGroupsSelectViewController& picker,
                                                              const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) {
        (void)picker;
        (void)groups;
    }
};

// How the group picker is opened: its delegate, single or multiple choice, and whether a
// dubbing just published is being shared.
struct QMGroupPickerOpening {
    std::weak_ptr<QMMyGroupsSelectViewControllerDelegate> delegate;
    bool multiple = false;
    bool fromDubbing = false;
};

// What the "@" of a group chat opens: the members to pick from, and what a pick does.
struct QMGroupMemberPicking {
    std::string groupId;
    std::vector<std::shared_ptr<QMGroupMemberModel>> members;
    // The member picked.
    std::function<void(const std::shared_ptr<QMGroupMemberModel>& member)> picked;
    // The member list as the picker holds it when it closes.
    std::function<void(const std::vector<std::shared_ptr<QMGroupMemberModel>>& members)> membersChanged;
};

// A dubbing work to send into a group chat.
struct QMGroupWorkMessage {
    std::string workId;
    std::string picture;
    std::string courseTitle;
};

class QMGroupsRoutes {
public:
    virtual ~QMGroupsRoutes() = default;

    // The picker of the user's groups (QMMyGroupsSelectViewController).
    virtual std::shared_ptr<UIViewController> groupPicker(const QMGroupPickerOpening& opening) {
        (void)opening;
        return nullptr;
    }
    // Group discovery (QMDiscoverGroupViewController).
    virtual std::shared_ptr<UIViewController> discoverGroups() { return nullptr; }
    // The group search by name or number (SearchGroupViewController).
    virtual std::shared_ptr<UIViewController> searchGroups() { return nullptr; }
    // The chat of a group the user is in (QMGroupChatMainViewController); `badgeChanged` runs
    // when the group's unread count may have changed.
    virtual std::shared_ptr<UIViewController> groupChat(const std::shared_ptr<QMHotGroupModel>& group, std::function<void()> badgeChanged) {
        (void)group, (void)badgeChanged;
        return nullptr;
    }
    // Sends a work into `screen` when it is a group chat, on its chat tab; false for any other screen.
    virtual bool sendWorkToGroupChat(UIViewController& screen, const QMGroupWorkMessage& work) {
        (void)screen, (void)work;
        return false;
    }
    // The groups whose join requests wait for an answer (QMGroupUnprocessedViewController).
    virtual std::shared_ptr<UIViewController> pendingGroups(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) {
        (void)groups;
        return nullptr;
    }
    // The member picker of a group chat's "@" (QMGroupMemberListViewController).
    virtual std::shared_ptr<UIViewController> memberPicker(const QMGroupMemberPicking& picking) {
        (void)picking;
        return nullptr;
    }
    // The profile of a group to join (QMGroupJoinApplyViewController); `fromPersonHomePage`
    // when a person's page lists it.
    virtual std::shared_ptr<UIViewController> groupProfile(const std::shared_ptr<QMHotGroupModel>& group, bool fromPersonHomePage) {
        (void)group, (void)fromPersonHomePage;
        return nullptr;
    }
    // The video chooser of a group task or a contest (QMAddTaskTableViewController):
    // `contest` picks for a contest, `fromEmptyList` when an empty video list opened it.
    virtual std::shared_ptr<UIViewController> taskVideoChooser(bool contest, bool fromEmptyList) {
        (void)contest, (void)fromEmptyList;
        return nullptr;
    }
    // Goes on from a video picker on `nav` with the basket of picked videos: back to the
    // contest's video list, or on to the group task's form; `removed` runs after the user took
    // a video out there.
    virtual void continueTaskFromPicker(UINavigationController& nav, bool contest, const std::string& groupId, std::function<void(const std::shared_ptr<QMHomeCourseModel>& removed)> removed) {
        (void)nav, (void)contest, (void)groupId, (void)removed;
    }
    // A row of a group list (QMHotGroupTableViewCell), made for a table's `reuseIdentifier`.
    virtual std::shared_ptr<UITableViewCell> groupRow(const std::string& reuseIdentifier) {
        (void)reuseIdentifier;
        return nullptr;
    }
    // Shows a recommended or searched `group` in a row made by groupRow.
    virtual void showGroupInRow(UITableViewCell& row, const std::shared_ptr<QMRecommondedGroupModel>& group) {
        (void)row, (void)group;
    }
};
