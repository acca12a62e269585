#pragma once
// The destinations of the im screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerImRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMHotGroupModel;
class QMIMTargetInfo;
class UIViewController;

// What the chat of a group is opened with on the group's main page.
struct QMGroupChatOpening {
    std::shared_ptr<QMIMTargetInfo> targetInfo;
    std::shared_ptr<QMHotGroupModel> group;
    long long privateUnreadCount = 0;                 // unread at opening
    std::function<void()> refreshUnreadCount;         // once, when the chat goes away
    std::function<void(const std::string& taskID)> selectedHomeWorkTask;   // a task card tapped
};

// The chat of a group as a page of the group's main page, with what that page relays to it.
class QMGroupChatPage {
public:
    virtual ~QMGroupChatPage() = default;
    // The chat screen (QMChatListViewController), a child of the group's main page.
    virtual std::shared_ptr<UIViewController> screen() const = 0;
    // The group changed.
    virtual void setGroup(const std::shared_ptr<QMHotGroupModel>& group) = 0;
    // Sends a task card, a notice, a reminder of a member or a work to the group.
    virtual void sendTaskMessage(const std::string& taskID, const std::string& title, const std::vector<std::string>& picArray,
                                 const std::string& groupID, const std::vector<std::string>& albumFlagArray) = 0;
    virtual void sendNoticeMessage(const std::string& notice) = 0;
    virtual void sendRemidMessage(const std::string& text, const std::string& remindUserName, const std::string& remindUserId) = 0;
    virtual void sendDubbingMessage(const std::string& dubbingID, const std::string& thumbnailImageURL,
                                    const std::string& courseTitle) = 0;
};

class QMImRoutes {
public:
    virtual ~QMImRoutes() = default;

    // The chat with one person (QMChatListViewController).
    virtual std::shared_ptr<UIViewController> personChat(const std::shared_ptr<QMIMTargetInfo>& target) {
        (void)target;
        return nullptr;
    }
    // The chat of a group (QMChatListViewController as a group chat); no screen, no page.
    virtual std::shared_ptr<QMGroupChatPage> groupChat(const QMGroupChatOpening& opening) { (void)opening; return nullptr; }
    // The messages tab's list of groups and messages (QMMyGroupsViewController), as a page.
    virtual std::shared_ptr<UIViewController> myGroups() { return nullptr; }
};
