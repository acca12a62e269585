#pragma once
// How other folders open the instant-message screens. The screens register these at launch
// (registerImOpeners, called by the application delegate); an opener nobody registered gives no screen.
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

struct QMImOpeners {
    // The chat with one person (QMChatListViewController).
    std::function<std::shared_ptr<UIViewController>(const std::shared_ptr<QMIMTargetInfo>& target)> personChat;
    // The chat of a group (QMChatListViewController as a group chat); no screen, no page.
    std::function<QMGroupChatPage(const QMGroupChatOpening& opening)> groupChat;
    // The messages tab's list of groups and messages (QMMyGroupsViewController), as a page.
    std::function<std::shared_ptr<UIViewController>()> myGroups;

    static QMImOpeners& shared() {
        static QMImOpeners openers;
        return openers;
    }
};
