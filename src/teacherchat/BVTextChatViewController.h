#pragma once
// The text chat with one teacher, pushed from a teacher's page or the chat list: it keeps the
// conversation's context and embeds the chat screen (BVTextChatDetailManager).
//
// Least form: the context, the embedded chat and the hidden call button; completed by the
// teacher text chat feature (the bar's video-call button and its pre-check).
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class BVChatListModel;
class BVTextChatDetailManager;

class BVTextChatViewController : public QMCommonViewController {
public:
    // The boolean is accepted and not used.
    BVTextChatViewController(std::shared_ptr<BVChatListModel> roomModel, bool fromChatRecord);
    void viewDidLoad() override;

    std::shared_ptr<BVChatListModel> roomModel() const { return roomModel_; }
    std::shared_ptr<BVTextChatDetailManager> textChatDetailManager() const { return textChatDetailManager_; }
    // YES: no video-call button ("聊天") in the bar.
    bool hideRightButton = false;
    void setHideRightButton(bool hide) { hideRightButton = hide; }

private:
    std::shared_ptr<BVChatListModel> roomModel_;
    std::shared_ptr<BVTextChatDetailManager> textChatDetailManager_;
};
