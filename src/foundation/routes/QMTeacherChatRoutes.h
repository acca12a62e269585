#pragma once
// The destinations of the teacherchat screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerTeacherChatRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>

class UIViewController;
class BVChatListModel;

class QMTeacherChatRoutes {
public:
    virtual ~QMTeacherChatRoutes() = default;

    // The chat with a teacher (BVTextChatViewController) of that conversation; from the call
    // records (`fromChatRecord`) it is read-only: no call button, a Chinese teacher's input.
    virtual std::shared_ptr<UIViewController> chat(const std::shared_ptr<BVChatListModel>& room, bool fromChatRecord) {
        (void)room, (void)fromChatRecord;
        return nullptr;
    }
    // The chat over a running call (BVTextChatDetailManager in its video-call mode, presented
    // over the full screen); `adjustOriginY` while the call's warning strip shows.
    virtual std::shared_ptr<UIViewController> callChat(bool adjustOriginY) { (void)adjustOriginY; return nullptr; }
    // The conversation of a chat made by callChat, and whether it opens the keyboard the next
    // time it is presented.
    virtual void setCallChatModel(const std::shared_ptr<UIViewController>& callChat, const std::shared_ptr<BVChatListModel>& model) {
        (void)callChat, (void)model;
    }
    virtual void setCallChatOpensKeyboard(const std::shared_ptr<UIViewController>& callChat, bool openKeyboard) {
        (void)callChat, (void)openKeyboard;
    }
    // The student's conversations with teachers (BVStuChatListViewController), a page of the
    // message centre; `refreshUnread` runs when its unread count changes.
    virtual std::shared_ptr<UIViewController> studentChats(std::function<void()> refreshUnread) {
        (void)refreshUnread;
        return nullptr;
    }
    // Clears the unread counts of a list made by studentChats.
    virtual void clearStudentChatsUnread(const std::shared_ptr<UIViewController>& studentChats) { (void)studentChats; }
};
