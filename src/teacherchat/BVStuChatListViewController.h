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

class UIButton;
class UIView;

class BVStuChatListViewController : public QMCommonViewController, public BVChatListDelegate {
public:
    BVStuChatListViewController();
    ~BVStuChatListViewController() override;

    std::shared_ptr<BVChatListViewController> chatListVC;
    std::shared_ptr<UIView> messageRedPoint;
    // A count badge a host may give the page; none in this application.
    std::shared_ptr<UIButton> NoticeButton;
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
    // The notice button's count: hidden at 0, "99+" from 100 on; nothing without a button.
    void setNoticeWithNum(unsigned long count);
    // The page's title and images for a host that shows it as a tab.
    static std::string tabTitle();
    static std::string tabNormalImageName() { return "myForeign_normal"; }
    static std::string tabSelectedImageName() { return "myForeign_selected"; }

private:
    NSNotificationToken receiveToken_;
};
