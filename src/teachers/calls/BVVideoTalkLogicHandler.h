#pragma once
// The application's driver of a video call with a teacher. A screen that calls a teacher owns
// one handler, is its delegate and, once its own pre-check has passed, hands it the call's
// context (startVideoTalkWithChatListModel). The handler checks microphone, camera and network,
// turns the context into the call library's transfer model, becomes the library facade's
// delegate and dials. During the call it opens the recharge screen and the in-call text chat
// over the call screen when that screen asks; when the call is over it opens the teacher
// rating screen, once both the end-of-call report and the closing of the call screen arrived.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "src/CommonLib/api/BVVideoTalkSDKDelegate.h"
#include "src/teachers/api/QMTeacherCallDriver.h"
#include "src/foundation/routes/QMWalletRoutes.h"

#include <memory>
#include <optional>
#include <string>

class UINavigationController;
class UIViewController;
class BVChatListModel;
class BVChatRoomModel;
class BVTeachInfoModel;
class QMCallingServer;

inline constexpr const char* kVideoViewControllerGotoAliPay = "kVideoViewControllerGotoAliPay";
inline constexpr const char* kTextChatTalkNotification = "kTextChatTalkNotification";
inline constexpr const char* kSuperViewControllerKey = "kSuperViewControllerKey";

class BVVideoTalkLogicHandler : public Object,
                                public QMTeacherCallDriver,
                                public BVVideoTalkSDKDelegate,
                                public UIAlertViewDelegate,
                                public QMMyAccountRefreshDelegate {
public:
    BVVideoTalkLogicHandler();
    ~BVVideoTalkLogicHandler() override;

    std::weak_ptr<BVVideoTalkLogicHandlerDelegate> delegate;
    std::shared_ptr<BVTeachInfoModel> teachInfoModel;   // facts for the teacher's conversation window
    bool isRequestLoading = false;
    std::shared_ptr<QMCallingServer> callServer;
    // The chat over the running call, made once per call (the teacher chat's BVTextChatDetailManager).
    std::shared_ptr<UIViewController> textChatVCInVideoTalkMode;
    bool isMessageChatting = false;
    bool preCheckIsDone = false;
    bool shouldPopToCourseAndTeacher = false;

    std::shared_ptr<BVChatListModel> chatListModel() const override { return chatListModel_; }
    void setChatListModel(const std::shared_ptr<BVChatListModel>& model);

    // The entry every screen uses: permissions, then the dial.
    void startVideoTalkWithChatListModel(const std::shared_ptr<BVChatListModel>& model) override;
    // The second entry, with a check of the network's kind.
    void requestVideoTalking();
    void beginCalling();
    void shouldContinueCall();
    void requestTeachinfoSeverWithUserID(long userId) {}
    void saveTeacherInfo(const std::shared_ptr<BVTeachInfoModel>& info);
    void initNotification();
    void GotoPayViewController(const NSNotification& notification);
    void sendTextChatTalkNotification(const NSNotification& notification);
    void willTermVideoTalkNotification(const NSNotification& notification);
    // The current user as a teacher, and a call's context seen from the teacher's side.
    std::shared_ptr<BVChatRoomModel> getCurrentChatRoomModel() const;
    std::shared_ptr<BVChatListModel> getChatListModelWithNotification(const NSNotification& notification) const;
    // A teacher model from the stored conversation window of that id (nothing without an id).
    std::shared_ptr<BVTeachInfoModel> teachInfoModelWithUserID(const std::optional<std::string>& userId) const;

    // The end-of-call report held until the rating screen opens.
    std::shared_ptr<BVCallEndInfoModel> heldReport() const { return endInfo_; }
    // Whether the call screen of the last call has closed (one flag for every handler).
    static bool callScreenClosed();
    static void resetForTests();

    // ---- BVVideoTalkSDKDelegate ----
    void videoTalkSDKManagerActionType(BVVideoTalkSDKManager&, unsigned, const std::optional<NSError>&) override {}
    void videoTalkSDKManagerUserEventType(BVVideoTalkSDKManager& manager, unsigned type,
                                          const std::shared_ptr<BVCallEndInfoModel>& model,
                                          const std::optional<std::string>& cidText) override;
    void backToLoginAgain() override {}
    void startLoadingViewWithText(const std::string& text) override;
    void stopLoadingView() override {}
    // Present so that the library ends a call that lost the network for 20 s.
    bool respondsToShowHint() const override { return true; }
    void showHintWithText(const std::string&) override {}
    void shouldBackToCourseViewController(bool) override { shouldPopToCourseAndTeacher = true; }
    void showTermExceptionCode(long code) override;
    void callTermAction() override;
    void writeRecordInfoToDB(const Json& record) override;

    // ---- alerts and recharge ----
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) override;
    void shouldReloadAccountPage() override;

private:
    std::shared_ptr<BVVideoTalkLogicHandlerDelegate> owner() const { return delegate.lock(); }
    bool isFacadeDelegate() const;
    void showTeacherCommentViewControllerWithChatRoomModel();

    std::shared_ptr<BVChatListModel> chatListModel_;
    std::shared_ptr<BVCallEndInfoModel> endInfo_;
};
