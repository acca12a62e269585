#pragma once
// The text conversation between the logged-in student and one teacher: embedded in the
// student's chat screen, read-only from the call records, or over a running call (presented by
// the call driver). Texts and pictures go to the call library's text-chat transport, which
// stores every message and announces it; rows follow those announcements and pages of the
// teacher-chat store. Send and receive events of other conversations are ignored.
//
// Least form: the conversation's rows, paging, the message flow, sending texts, the block query
// and the chat target; completed by the chat's views (bubbles, input bar, menus, keyboard).
#include "platform/core/NSNotificationCenter.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class BVChatListModel;
class BVUserTextExtraModel;
struct BVChatMessageModel;

class BVTextChatDetailDelegate {
public:
    virtual ~BVTextChatDetailDelegate() = default;
    virtual void teacherRefreshModel(const std::string& content, long long time) { (void)content, (void)time; }
    virtual void chatManagerTapTeacherPhoto(const std::string& teacherUid) { (void)teacherUid; }
};

class BVTextChatDetailManager : public QMCommonViewController {
public:
    BVTextChatDetailManager();
    ~BVTextChatDetailManager() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    bool isVideoPush = false;        // over a call: it also closes when the call ends
    bool needAdjustOriginY = false;  // the call's warning strip shows as the chat opens
    bool shouldOpenKeyboard = false;
    bool isChaneseTeacher = false;   // read-only: no input
    bool isShowEnglish = false;
    bool isBlocked = false;          // the teacher blocked the student
    long refreshPage = 0;            // older pages loaded beyond the newest
    std::weak_ptr<BVTextChatDetailDelegate> delegate;

    std::shared_ptr<BVChatListModel> chatListModel() const { return textChatRoomModel_; }
    void setChatListModel(const std::shared_ptr<BVChatListModel>& model);
    // The rows shown, oldest first.
    const std::vector<BVChatMessageModel>& messages() const { return resultArray_; }
    bool inputHidden() const { return inputHidden_; }
    // Whether older messages can be pulled in.
    bool hasOlderPage() const { return headerShown_; }

    void headerRereshing();
    void refreshSetChatListModel(const std::shared_ptr<BVChatListModel>& model, long page);
    // The send button or a typed line break: nothing for an empty text.
    void onPressedSendButton(const std::string& text);
    void sendText(const std::string& text);
    void queryBlockStatus();
    // The extra data of an outgoing message from the conversation.
    std::shared_ptr<BVUserTextExtraModel> extraModel() const;

private:
    void sendTextMessageEventNotification(const NSNotification& n);
    void recvTextMessageEventNotification(const NSNotification& n);
    void tellDelegate(const std::string& content, long long time);
    std::shared_ptr<BVChatListModel> textChatRoomModel_;
    std::vector<BVChatMessageModel> resultArray_;
    bool inputHidden_ = false;
    bool headerShown_ = false;
    NSNotificationToken sendToken_, recvToken_;
};
