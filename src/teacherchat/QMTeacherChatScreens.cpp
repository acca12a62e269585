#include "src/teacherchat/QMTeacherChatScreens.h"

#include "src/teacherchat/BVStuChatListViewController.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "src/teacherchat/BVTextChatViewController.h"
#include "src/teacherchat/api/QMTeacherChatOpeners.h"

void registerTeacherChatOpeners() {
    auto& openers = QMTeacherChatOpeners::shared();
    openers.chat = [](const std::shared_ptr<BVChatListModel>& room, bool fromChatRecord) -> std::shared_ptr<UIViewController> {
        auto chat = std::make_shared<BVTextChatViewController>(room, fromChatRecord);
        if (fromChatRecord) {
            chat->setHideRightButton(true);
            chat->textChatDetailManager()->isChaneseTeacher = true;
        }
        return chat;
    };
    openers.callChat = [](bool adjustOriginY) -> std::shared_ptr<UIViewController> {
        auto chat = std::make_shared<BVTextChatDetailManager>();
        chat->setIsVideoPush(true);
        chat->modalPresentationStyle = UIModalPresentationStyle::OverFullScreen;
        chat->needAdjustOriginY = adjustOriginY;
        return chat;
    };
    openers.setCallChatModel = [](const std::shared_ptr<UIViewController>& callChat, const std::shared_ptr<BVChatListModel>& model) {
        if (auto chat = std::dynamic_pointer_cast<BVTextChatDetailManager>(callChat)) chat->setChatListModel(model);
    };
    openers.setCallChatOpensKeyboard = [](const std::shared_ptr<UIViewController>& callChat, bool openKeyboard) {
        if (auto chat = std::dynamic_pointer_cast<BVTextChatDetailManager>(callChat)) chat->shouldOpenKeyboard = openKeyboard;
    };
    openers.studentChats = [](std::function<void()> refreshUnread) -> std::shared_ptr<UIViewController> {
        auto chats = std::make_shared<BVStuChatListViewController>();
        chats->refreshUnreadBlock = std::move(refreshUnread);
        return chats;
    };
    openers.clearStudentChatsUnread = [](const std::shared_ptr<UIViewController>& studentChats) {
        if (auto chats = std::dynamic_pointer_cast<BVStuChatListViewController>(studentChats)) chats->clearAllUnreadCount();
    };
}
