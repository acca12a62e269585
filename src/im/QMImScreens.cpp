#include "src/im/QMImScreens.h"

#include "src/im/QMChatListViewController.h"
#include "src/im/QMMyGroupsViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMImRoutes.h"

namespace {

class ImRoutes final : public QMImRoutes {
public:
    std::shared_ptr<UIViewController> personChat(const std::shared_ptr<QMIMTargetInfo>& target) override {
        auto chat = std::make_shared<QMChatListViewController>();
        chat->targetInfo = target;
        return chat;
    }
    QMGroupChatPage groupChat(const QMGroupChatOpening& opening) override {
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
                                         const std::string& courseTitle)
        {
            if (auto c = weak.lock()) c->sendDubbingMessageWithDubbingID(dubbingID, thumbnailImageURL, courseTitle);
        };
        return page;
    }
    std::shared_ptr<UIViewController> myGroups() override { return std::make_shared<QMMyGroupsViewController>(); }
};

}  // namespace

void registerImRoutes() { QMRouter::registerRoutes<QMImRoutes>(std::make_shared<ImRoutes>()); }
