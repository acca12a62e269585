#include "src/im/QMImScreens.h"

#include "src/im/QMChatListViewController.h"
#include "src/im/QMMyGroupsViewController.h"
#include "src/im/api/QMImOpeners.h"

void registerImOpeners() {
    auto& openers = QMImOpeners::shared();
    openers.personChat = [](const std::shared_ptr<QMIMTargetInfo>& target) -> std::shared_ptr<UIViewController> {
        auto chat = std::make_shared<QMChatListViewController>();
        chat->targetInfo = target;
        return chat;
    };
    openers.groupChat = [](const QMGroupChatOpening& opening) -> QMGroupChatPage {
        auto chat = std::make_shared<QMChatListViewController>();
        chat->targetInfo = opening.targetInfo;
        chat->refreshUnreadCount = opening.refreshUnreadCount;
        chat->groupModel = opening.group;
        chat->privateUnreadCount = opening.privateUnreadCount;
        chat->isGroupChat = true;
        chat->selectedHomeWorkTask = opening.selectedHomeWorkTask;
        // The page holds the chat; the relays hold it weakly.
        std::weak_ptr<QMChatListViewController> weak = chat;
        QMGroupChatPage page;
        page.screen = chat;
        page.setGroup = [weak](const std::shared_ptr<QMHotGroupModel>& group) {
            if (auto c = weak.lock()) c->groupModel = group;
        };
        page.sendTaskMessage = [weak](const std::string& taskID, const std::string& title, const std::vector<std::string>& pictures,
                                      const std::string& groupID, const std::vector<std::string>& albumFlags) {
            if (auto c = weak.lock()) c->sendTaskMessage(taskID, title, pictures, groupID, albumFlags);
        };
        page.sendNoticeMessage = [weak](const std::string& notice) {
            if (auto c = weak.lock()) c->sendNoticeMessage(notice);
        };
        page.sendRemidMessage = [weak](const std::string& text, const std::string& remindUserName, const std::string& remindUserId) {
            if (auto c = weak.lock()) c->sendRemidMessage(text, remindUserName, remindUserId);
        };
        page.sendDubbingMessage = [weak](const std::string& dubbingID, const std::string& thumbnailImageURL,
                                         const std::string& courseTitle) {
            if (auto c = weak.lock()) c->sendDubbingMessageWithDubbingID(dubbingID, thumbnailImageURL, courseTitle);
        };
        return page;
    };
    openers.myGroups = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMMyGroupsViewController>(); };
}
