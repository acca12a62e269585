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
struct QMGroupChatPage {
    std::shared_ptr<UIViewController> screen;
    std::function<void(const std::shared_ptr<QMHotGroupModel>& group)> setGroup;   // the group changed
    std::function<void(const std::string& taskID, const std::string& title, const std::vector<std::string>& picArray,
                       const std::string& groupID, const std::vector<std::string>& albumFlagArray)>
        sendTaskMessage;
    std::function<void(const std::string& notice)> sendNoticeMessage;
    std::function<void(const std::string& text, const std::string& remindUserName, const std::string& remindUserId)>
        sendRemidMessage;
    std::function<void(const std::string& dubbingID, const std::string& thumbnailImageURL, const std::string& courseTitle)>
        sendDubbingMessage;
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
    virtual QMGroupChatPage groupChat(const QMGroupChatOpening& opening) { (void)opening; return {}; }
    // The messages tab's list of groups and messages (QMMyGroupsViewController), as a page.
    virtual std::shared_ptr<UIViewController> myGroups() { return nullptr; }
};
