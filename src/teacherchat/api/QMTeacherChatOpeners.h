#pragma once
// How other folders open the teacher chat's screens. The screens register these at launch
// (registerTeacherChatOpeners, called by the application delegate); an opener nobody registered
// gives no screen.
#include <functional>
#include <memory>

class UIViewController;
class BVChatListModel;

struct QMTeacherChatOpeners {
    // The chat with a teacher (BVTextChatViewController) of that conversation; from the call
    // records (`fromChatRecord`) it is read-only: no call button, a Chinese teacher's input.
    std::function<std::shared_ptr<UIViewController>(const std::shared_ptr<BVChatListModel>& room, bool fromChatRecord)> chat;
    // The chat over a running call (BVTextChatDetailManager in its video-call mode, presented
    // over the full screen); `adjustOriginY` while the call's warning strip shows.
    std::function<std::shared_ptr<UIViewController>(bool adjustOriginY)> callChat;
    // The conversation of a chat made by callChat, and whether it opens the keyboard the next
    // time it is presented.
    std::function<void(const std::shared_ptr<UIViewController>& callChat, const std::shared_ptr<BVChatListModel>& model)>
        setCallChatModel;
    std::function<void(const std::shared_ptr<UIViewController>& callChat, bool openKeyboard)> setCallChatOpensKeyboard;
    // The student's conversations with teachers (BVStuChatListViewController), a page of the
    // message centre; `refreshUnread` runs when its unread count changes.
    std::function<std::shared_ptr<UIViewController>(std::function<void()> refreshUnread)> studentChats;
    // Clears the unread counts of a list made by studentChats.
    std::function<void(const std::shared_ptr<UIViewController>& studentChats)> clearStudentChatsUnread;

    static QMTeacherChatOpeners& shared() {
        static QMTeacherChatOpeners openers;
        return openers;
    }
};
