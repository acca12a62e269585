#pragma once
// The one object through which the host application drives the call library: set-up at
// launch, the application's events, the kit sign-in after the host's login and the sign-out,
// dialling teachers, teacher-chat texts and pictures, and the end of a call with its
// settlement. The library calls the host back through BVVideoTalkSDKDelegate; the call screen
// reports to the facade through BVVideoTalkLogicDelegate.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "src/CommonLib/api/BVVideoTalkSDKDelegate.h"
#include "src/CommonLib/api/SecondsCounter.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIApplication;
class UIImage;
class QMLogTool;
class BVJustalkLoginHandler;
class BVUserVideoTalkServer;
class BVUserTalkTransferModel;
class BVGetMyCallIdModel;
class BVCallEndInfoModel;
class BVTextChatManager;
class BVUserTextExtraModel;
class NSTimer;
class BVVideoTalkSDKManager;

inline constexpr const char* kUserTextExtraModelKey = "kUserTextExtraModelKey";
inline constexpr const char* kUserVideoTalkSecsKey = "kUserVideoTalkSecsKey";
inline constexpr const char* kMicroCourseContentKey = "kMicroCourseContentKey";
inline constexpr const char* kTextChatMissedCallNotification = "kTextChatMissedCallNotification";
inline constexpr const char* QMMicroCourseCallCourseSuccessNotification = "QMMicroCourseCallCourseSuccessNotification";

// What the call screen reports.
class BVVideoTalkLogicDelegate {
public:
    virtual ~BVVideoTalkLogicDelegate() = default;
    virtual void sendUserExtraMessage(std::uint32_t sessId) = 0;
    virtual void didReceiveTalkActionType(unsigned type, const Json& userInfo, const std::optional<NSError>& error) = 0;
    virtual void didReceiveUserEventType(unsigned type, const Json& userInfo, const std::optional<NSError>& error) = 0;
    virtual std::shared_ptr<BVUserTalkTransferModel> GetExtraUserMessage() = 0;
    virtual void showTermTip(long code) = 0;
    virtual void termCallAction() = 0;
    virtual void writeCallRecordInfoToDB(const Json& record) = 0;
    virtual void uploadJustalkLog(const std::string& text) = 0;
    virtual unsigned GetCurrentCallType() = 0;
};

class BVVideoTalkSDKManager : public Object, public BVVideoTalkLogicDelegate {
public:
    static constexpr unsigned kProjectType = 2;   // this application in the call library

    static std::shared_ptr<BVVideoTalkSDKManager> shareInstance();

    // ---- host calls ----
    void InitTalkSDKWithApplication(UIApplication& application, unsigned projectType, const Json& options);
    // Events: 0 local notification, 1 entered background, 2 will enter foreground, 3 became
    // active, 4 remote notification, 5 device token (bytes as a JSON binary or byte array),
    // 6 token registration failed (an error text).
    void application(UIApplication& application, unsigned applicationType, const Json& msg);
    static void Logout();
    static void onlineWithComplateBlock(std::function<void()> block);
    static bool IsHaveLoginMessage();
    static void closeTalk();

    // uid as text or number; does nothing without one.
    void loadAVSDKConfigWithUid(const Json& uid, const std::string& ucid);
    void loadAVSDKConfigWithJustalkUid(const std::string& justalkUid);
    // Dials a teacher (uid, own display name, teacher's display name, call context).
    void call(const std::optional<std::string>& uid, const std::optional<std::string>& username,
              const std::optional<std::string>& targetname, const std::shared_ptr<BVUserTalkTransferModel>& extraMessage,
              std::function<void()> failBlock = {});
    void sendText(const std::string& text, const std::shared_ptr<BVUserTextExtraModel>& extraModel);
    void sendPicture(const std::shared_ptr<UIImage>& picture, const std::shared_ptr<BVUserTextExtraModel>& extraModel);
    void updateUserTalkTime(long seconds);
    void enableSpeaker(bool) {}
    void enableCamera(bool) {}
    void switchCamera() {}

    std::shared_ptr<BVVideoTalkSDKDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<BVVideoTalkSDKDelegate>& d) { delegate_ = d; }

    // ---- call screen (BVVideoTalkLogicDelegate) ----
    void sendUserExtraMessage(std::uint32_t sessId) override;
    void didReceiveTalkActionType(unsigned type, const Json& userInfo, const std::optional<NSError>& error) override;
    void didReceiveUserEventType(unsigned type, const Json& userInfo, const std::optional<NSError>& error) override;
    std::shared_ptr<BVUserTalkTransferModel> GetExtraUserMessage() override { return transferModel; }
    void showTermTip(long code) override;
    void termCallAction() override;
    void writeCallRecordInfoToDB(const Json& record) override;
    void uploadJustalkLog(const std::string&) override {}
    unsigned GetCurrentCallType() override { return callType; }

    // ---- dialling and billing ----
    void setUserExtraMessage(const std::string& text);
    void networkMonitoringEnable(bool enable);
    void showNetworkError();
    void startCallTimer();
    void stopCallTimer();
    void getCallIdFromJustCallId();
    void requestChattingEndInfo(const std::shared_ptr<BVUserTextExtraModel>& partner);
    static std::optional<Json> parseJSONStringToNSDictionary(const std::string& text);

    // ---- state ----
    std::shared_ptr<BVUserVideoTalkServer> videoTalkServer;
    std::shared_ptr<BVGetMyCallIdModel> myCallModel;
    std::shared_ptr<BVUserTalkTransferModel> transferModel;
    std::uint32_t jCallId = 0;
    unsigned callType = 0;          // 0 none, 1 outgoing, 2 incoming
    unsigned long callSeconds = 0;
    std::shared_ptr<NSTimer> callTimer;
    SecondsCounter callTicks;
    std::shared_ptr<BVJustalkLoginHandler> loginHandler;
    std::shared_ptr<BVTextChatManager> textChatManager;
    std::shared_ptr<QMLogTool> logTool;

    // The kit account signed in now ("tm_<uid>_<ucid>"), and its parts.
    std::optional<std::string> currentAccount() const;
    std::optional<std::string> currentUcid() const;
    // Events the shell passed, in order, and whether the kit was set up (diagnostics).
    std::vector<unsigned> applicationEvents() const { return events_; }
    bool kitStarted() const { return kitStarted_; }
    // Report requests repeated for the current end-of-call report (0 after a delivery).
    int reportRetries() const { return reportRetries_; }

    static void resetForTests();

    BVVideoTalkSDKManager();
    ~BVVideoTalkSDKManager() override;

private:
    std::weak_ptr<BVVideoTalkSDKDelegate> delegate_;
    std::vector<unsigned> events_;
    bool kitStarted_ = false;
    bool networkWatch_ = false;
    std::uint64_t networkErrorTask_ = 0;
    std::uint64_t callIdTask_ = 0;
    std::uint64_t callGeneration_ = 0;   // one per talking call; late replies of an older call are dropped
    std::uint64_t dialGeneration_ = 0;
    int reportRetries_ = 0;
};
