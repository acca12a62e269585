#include "src/im/QMImScreens.h"

#include "src/im/QMChatListViewController.h"
#include "src/im/QMMyGroupsViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMImRoutes.h"

namespace {

// A group's chat as the page of the group's main page.
class GroupChatPage final : public QMGroupChatPage {
public:
    explicit GroupChatPage(std::shared_ptr<QMChatListViewController> chat) : chat_(std::move(chat)) {}
    std::shared_ptr<UIViewController> screen() const override { return chat_; }
    void setGroup(const std::shared_ptr<QMHotGroupModel>& group) override { chat_->groupModel = group; }
    void sendTaskMessage(const std::string& taskID, const std::string& title, const std::vector<std::string>& picArray,
                         const std::string& groupID, const std::vector<std::string>& albumFlagArray) override {
        chat_->sendTaskMessage(taskID, title, picArray, groupID, albumFlagArray);
    }
    void sendNoticeMessage(const std::string& notice) override { chat_->sendNoticeMessage(notice); }
    void sendRemidMessage(const std::string& text, const std::string& remindUserName, const std::string& remindUserId) override {
        chat_->sendRemidMessage(text, remindUserName, remindUserId);
    }
    void sendDubbingMessage(const std::string& dubbingID, const std::string& thumbnailImageURL,
                            const std::string& courseTitle) override {
        chat_->sendDubbingMessageWithDubbingID(dubbingID, thumbnailImageURL, courseTitle);
    }

private:
    std::shared_ptr<QMChatListViewController> chat_;
};

class ImRoutes final : public QMImRoutes {
public:
    std::shared_ptr<UIViewController> personChat(const std::shared_ptr<QMIMTargetInfo>& target) override {
        auto chat = std::make_shared<QMChatListViewController>();
        chat->targetInfo = target;
        return chat;
    }
    std::shared_ptr<QMGroupChatPage> groupChat(const QMGroupChatOpening& opening) override {
        auto chat = std::make_shared<QMChatListViewController>();
        chat->targetInfo = opening.targetInfo;
        chat->refreshUnreadCount = opening.refreshUnreadCount;
        chat->groupModel = opening.group;
        chat->privateUnreadCount = opening.privateUnreadCount;
        chat->isGroupChat = true;
        chat->selectedHomeWorkTask = opening.selectedHomeWorkTask;
        return std::make_shared<GroupChatPage>(std::move(chat));
    }
    std::shared_ptr<UIViewController> myGroups() override { return std::make_shared<QMMyGroupsViewController>(); }
};

}  // namespace

void registerImRoutes() { QMRouter::registerRoutes<QMImRoutes>(std::make_shared<ImRoutes>()); }
