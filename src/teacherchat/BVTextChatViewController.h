#pragma once
// The text chat a student opens with a teacher: the teacher's name as title, the embedded chat
// screen (BVTextChatDetailManager) and a video-call button in the navigation bar. The button
// runs the call pre-check and, by the call time the student's balance covers, starts the call
// (five minutes or more), asks first whether to go on or recharge (one to five minutes), or
// offers the recharge screen (less than a minute). Opened from the conversation list and a
// foreign teacher's page; the call records open it read-only (no call button, no input bar).
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "platform/ui/UIAlertView.h"
#include "src/teachers/api/QMTeacherCallDriver.h"

#include <memory>

class BVChatListModel;

struct BVTextChatScreenIds {
    static constexpr UIViewId<UIButton> callButton{"textChatScreen.videoTalkButton"};   // in the navigation bar
};
class QMCallingServer;
class QMForeignTeacherCheckModel;
class QMUIButton;

class BVTextChatViewController : public QMCommonViewController,
                                 public BVTextChatDetailDelegate,
                                 public BVVideoTalkLogicHandlerDelegate,
                                 public UIAlertViewDelegate {
public:
    // The boolean is accepted and not used.
    BVTextChatViewController(std::shared_ptr<BVChatListModel> roomModel, bool fromChatRecord);
    ~BVTextChatViewController() override;
    void viewDidLoad() override;
    // The navigation bar's back button pops this screen as usual.
    bool navigationShouldPopOnBackButton() const { return true; }
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    std::shared_ptr<BVChatListModel> chatRoomModel() const { return chatRoomModel_; }
    std::shared_ptr<BVTextChatDetailManager> textChatDetailManager() const { return textChatDetailManager_; }
    // YES (set before the view loads): no video-call button.
    bool hideRightButton = false;
    void setHideRightButton(bool hide) { hideRightButton = hide; }
    std::shared_ptr<QMCallingServer> callServer;
    // Made at the first press of the call button.
    std::shared_ptr<QMTeacherCallDriver> videoTalkLogicHandler;
    // The call built from the last pre-check that let the call go ahead.
    std::shared_ptr<BVChatListModel> callListModel;
    // The video-call button; none when hidden.
    std::shared_ptr<QMUIButton> videoTalkButton;

    // The call button (and the "CALLTEACHER" notification).
    void onVideoTalkButton();
    // The tab bar stays out of the chat: height 0 and hidden; leaving gives it its height back.
    void hideTabBar();
    void showTabBar();

    // ---- BVVideoTalkLogicHandlerDelegate ----
    std::shared_ptr<UINavigationController> currentNavigationViewController() override;
    std::shared_ptr<UIViewController> superViewController() override;
    void startLoadingView(const std::string& text) override;
    void startLoadingViewWithText(const std::string& text) override;
    void stopLoadingView() override;
    void showHintWithText(const std::string& text) override;

    // ---- the balance alerts ----
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) override;

private:
    void addMyUserInfoWithModel(const std::shared_ptr<BVChatListModel>& model);
    void initVideoTalkLogicHandler();
    void callTeacher();
    void callForeignTeacher();
    void callWithCheckModel(const QMForeignTeacherCheckModel& check);
    void pushRecharge();
    void giveNavigationBarTouchesBack();

    std::shared_ptr<BVChatListModel> chatRoomModel_;
    std::shared_ptr<BVTextChatDetailManager> textChatDetailManager_;
    NSNotificationToken callTeacherToken_;
};
