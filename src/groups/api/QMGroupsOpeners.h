#pragma once
// How other folders open the groups screens. The screens register these at launch
// (registerGroupsOpeners, called by the application delegate); an opener nobody registered gives no screen.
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

struct QMGroupsOpeners {
    // The picker of the user's groups (QMMyGroupsSelectViewController).
    std::function<std::shared_ptr<UIViewController>(const QMGroupPickerOpening& opening)> groupPicker;
    // Group discovery (QMDiscoverGroupViewController).
    std::function<std::shared_ptr<UIViewController>()> discoverGroups;
    // The group search by name or number (SearchGroupViewController).
    std::function<std::shared_ptr<UIViewController>()> searchGroups;
    // The chat of a group the user is in (QMGroupChatMainViewController); `badgeChanged` runs
    // when the group's unread count may have changed.
    std::function<std::shared_ptr<UIViewController>(const std::shared_ptr<QMHotGroupModel>& group, std::function<void()> badgeChanged)>
        groupChat;
    // Sends a work into `screen` when it is a group chat, on its chat tab; false for any other screen.
    std::function<bool(UIViewController& screen, const QMGroupWorkMessage& work)> sendWorkToGroupChat;
    // The groups whose join requests wait for an answer (QMGroupUnprocessedViewController).
    std::function<std::shared_ptr<UIViewController>(const std::vector<std::shared_ptr<QMHotGroupModel>>& groups)> pendingGroups;
    // The member picker of a group chat's "@" (QMGroupMemberListViewController).
    std::function<std::shared_ptr<UIViewController>(const QMGroupMemberPicking& picking)> memberPicker;
    // The profile of a group to join (QMGroupJoinApplyViewController); `fromPersonHomePage`
    // when a person's page lists it.
    std::function<std::shared_ptr<UIViewController>(const std::shared_ptr<QMHotGroupModel>& group, bool fromPersonHomePage)>
        groupProfile;
    // The video chooser of a group task or a contest (QMAddTaskTableViewController):
    // `contest` picks for a contest, `fromEmptyList` when an empty video list opened it.
    std::function<std::shared_ptr<UIViewController>(bool contest, bool fromEmptyList)> taskVideoChooser;
    // Goes on from a video picker on `nav` with the basket of picked videos: back to the
    // contest's video list, or on to the group task's form; `removed` runs after the user took
    // a video out there.
    std::function<void(UINavigationController& nav, bool contest, const std::string& groupId,
                       std::function<void(const std::shared_ptr<QMHomeCourseModel>& removed)> removed)>
        continueTaskFromPicker;
    // A row of a group list (QMHotGroupTableViewCell), made for a table's `reuseIdentifier`.
    std::function<std::shared_ptr<UITableViewCell>(const std::string& reuseIdentifier)> groupRow;
    // Shows a recommended or searched `group` in a row made by groupRow.
    std::function<void(UITableViewCell& row, const std::shared_ptr<QMRecommondedGroupModel>& group)> showGroupInRow;
    static QMGroupsOpeners& shared() {
        static QMGroupsOpeners openers;
        return openers;
    }
};
