#include "src/teacherchat/QMTeacherChatScreens.h"

#include "src/teacherchat/BVStuChatListViewController.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "src/teacherchat/BVTextChatViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMTeacherChatRoutes.h"

namespace {

class TeacherChatRoutes final : public QMTeacherChatRoutes {
public:
    std::shared_ptr<UIViewController> chat(const std::shared_ptr<BVChatListModel>& room, bool fromChatRecord) override {
        auto chat = std::make_shared<BVTextChatViewController>(room, fromChatRecord);
        if (fromChatRecord)
        {
            chat->setHideRightButton(true);
            chat->textChatDetailManager()->isChaneseTeacher = true;
        }
        return chat;
    }
    std::shared_ptr<UIViewController> callChat(bool adjustOriginY) override {
        auto chat = std::make_shared<BVTextChatDetailManager>();
        chat->setIsVideoPush(true);
        chat->modalPresentationStyle = UIModalPresentationStyle::OverFullScreen;
        chat->needAdjustOriginY = adjustOriginY;
        return chat;
    }
    void setCallChatModel(const std::shared_ptr<UIViewController>& callChat, const std::shared_ptr<BVChatListModel>& model) override {
        if (auto chat = std::dynamic_pointer_cast<BVTextChatDetailManager>(callChat)) chat->setChatListModel(model);
    }
    void setCallChatOpensKeyboard(const std::shared_ptr<UIViewController>& callChat, bool openKeyboard) override {
        if (auto chat = std::dynamic_pointer_cast<BVTextChatDetailManager>(callChat)) chat->shouldOpenKeyboard = openKeyboard;
    }
    std::shared_ptr<UIViewController> studentChats(std::function<void()> refreshUnread) override {
        auto chats = std::make_shared<BVStuChatListViewController>();
        chats->refreshUnreadBlock = std::move(refreshUnread);
        return chats;
    }
    void clearStudentChatsUnread(const std::shared_ptr<UIViewController>& studentChats) override {
        if (auto chats = std::dynamic_pointer_cast<BVStuChatListViewController>(studentChats)) chats->clearAllUnreadCount();
    }
};

}  // namespace

void registerTeacherChatRoutes() { QMRouter::registerRoutes<QMTeacherChatRoutes>(std::make_shared<TeacherChatRoutes>()); }
