#pragma once
// The host's side of a teacher call: it fills the call context, dials through the call
// library's facade and hears the library's reports (BVVideoTalkSDKDelegate); the rating screen
// opens once the call screen has closed and the end-of-call report has come, in either order.
// It also opens the recharge screen over the call screen and the teacher text chat over a call.
//
// Least form: the host screen it serves is any screen that adopts BVVideoTalkLogicHost, and the
// rating and text-chat screens are least forms; completed by the teachers' and the teacher text
// chat's features.
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "platform/core/NSNotificationCenter.h"

#include <memory>
#include <optional>
#include <string>

class UIViewController;
class BVCallEndInfoModel;

inline constexpr const char* kVideoViewControllerGotoAliPay = "kVideoViewControllerGotoAliPay";
inline constexpr const char* kTextChatTalkNotification = "kTextChatTalkNotification";
inline constexpr const char* kSuperViewControllerKey = "kSuperViewControllerKey";

// What the screen that dials does for the handler.
class BVVideoTalkLogicHost {
public:
    virtual ~BVVideoTalkLogicHost() = default;
    virtual void startLoadingView(const std::string& text) = 0;
    virtual void stopLoadingView() = 0;
    virtual void showTermErrorCode(long code) = 0;
    virtual void callTermsAction() = 0;
    virtual void writeRecordInfoToDatabase(const Json& record) = 0;
    // The rating screen of the finished call (its report; goes back to the lesson when asked).
    virtual void showRatingScreen(const std::shared_ptr<UIViewController>& rating) = 0;
    // The student chat list is told the sign-in must be done again (error 403).
    virtual void reportErrorCode(long code) = 0;
};

// The rating screen of a finished call. Least form: holds the report; completed by the
// teachers' feature.
class QMCommentTeacherViewController;

// The teacher text chat shown over a call. Least form: the chat screen in video-call mode for
// one partner; completed by the teacher text chat feature.
class BVTextChatDetailManager;

class BVVideoTalkLogicHandler : public Object, public BVVideoTalkSDKDelegate {
public:
    static std::shared_ptr<BVVideoTalkLogicHandler> create(const std::shared_ptr<BVVideoTalkLogicHost>& host);
    ~BVVideoTalkLogicHandler() override;

    // Dials the teacher with the context; the handler becomes the facade's delegate.
    void call(const std::string& teacherUid, const std::string& ownName, const std::string& teacherName,
              const std::shared_ptr<BVUserTalkTransferModel>& context);

    void videoTalkSDKManagerActionType(BVVideoTalkSDKManager&, unsigned, const std::optional<NSError>&) override {}
    void videoTalkSDKManagerUserEventType(BVVideoTalkSDKManager&, unsigned type, const std::shared_ptr<BVCallEndInfoModel>& model,
                                          const std::optional<std::string>& cid) override;
    void backToLoginAgain() override;
    void startLoadingViewWithText(const std::string& text) override;
    void stopLoadingView() override {}
    void shouldBackToCourseViewController(bool back) override { backToCourse_ = back; }
    void showTermExceptionCode(long code) override;
    void callTermAction() override;
    void writeRecordInfoToDB(const Json& record) override;

    std::shared_ptr<QMCommentTeacherViewController> ratingScreen() const { return rating_; }
    std::shared_ptr<BVTextChatDetailManager> textChat() const { return textChat_; }

private:
    void observe();
    void openRatingWhenReady();
    std::weak_ptr<BVVideoTalkLogicHost> host_;
    bool closed_ = false, reported_ = false, backToCourse_ = false;
    std::shared_ptr<BVCallEndInfoModel> report_;
    std::shared_ptr<QMCommentTeacherViewController> rating_;
    std::shared_ptr<BVTextChatDetailManager> textChat_;
};
