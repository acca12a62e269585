#pragma once
// The teacher text chat screen: the conversation with one teacher, opened from the chat list
// or, in video mode, over a running call (presented by the call driver).
//
// Least form: takes the conversation's context (making it the store's current chat target and
// loading its messages) and the video-mode settings; completed by the teacher text chat
// feature (message list, input bar, sending).
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class BVChatListModel;
struct BVChatMessageModel;


class BVTextChatDetailManager : public QMCommonViewController {
public:
    BVTextChatDetailManager();
    ~BVTextChatDetailManager() override;
    void viewDidLoad() override;

    bool isVideoPush = false;        // over a call: it also closes when the call ends
    bool needAdjustOriginY = false;  // the partner's camera is off: the chat sits lower
    bool shouldOpenKeyboard = false;
    // A Chinese teacher's chat: no input, nothing can be typed or sent.
    bool isChaneseTeacher = false;

    std::shared_ptr<BVChatListModel> chatListModel() const { return chatListModel_; }
    void setChatListModel(const std::shared_ptr<BVChatListModel>& model);
    const std::vector<BVChatMessageModel>& messages() const { return messages_; }
    // Whether the input is offered (hidden for a Chinese teacher once the view loaded).
    bool inputHidden() const { return inputHidden_; }

private:
    std::shared_ptr<BVChatListModel> chatListModel_;
    std::vector<BVChatMessageModel> messages_;
    bool inputHidden_ = false;
};
