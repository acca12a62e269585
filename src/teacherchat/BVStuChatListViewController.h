#pragma once
// The student's page of teacher-chat conversations (the "外教消息" page of the private
// messages): hosts the conversation list, opens the chat with a teacher, and drives the red
// dot of new messages on the tab bar.
#include "platform/core/NSNotificationCenter.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/teacherchat/BVChatListViewController.h"

#include <functional>
#include <memory>
#include <vector>

class UIView;

class BVStuChatListViewController : public QMCommonViewController, public BVChatListDelegate {
public:
    BVStuChatListViewController();
    ~BVStuChatListViewController() override;

    std::shared_ptr<BVChatListViewController> chatListVC;
    std::shared_ptr<UIView> messageRedPoint;
    // Run after every reload on a received message, after mark-all-read and after a chat opened.
    std::function<void()> refreshUnreadBlock;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void messageDidReceived();
    void clearAllUnreadCount();
    // The rows shown.
    const std::vector<std::shared_ptr<BVChatListModel>>& windows() const { return chatListVC->chatListDataSource; }

    void didSelectSection(long section, long index, const std::shared_ptr<BVChatListModel>& model) override;
    void addMessageRedPoint() override;
    void cleanNewMessageRedDot() override;
    void showBadgeView();
    void initMessageRedPoint();
    void pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);

private:
    NSNotificationToken receiveToken_;
};
