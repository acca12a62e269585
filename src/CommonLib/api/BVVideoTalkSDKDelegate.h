#pragma once
// What a host application of the call library sees of it: the delegate it adopts to hear about
// a call, and the call screen's notifications it observes.
#include "platform/core/JsonFwd.h"
#include "platform/core/Types.h"

#include <memory>
#include <optional>
#include <string>

class BVCallEndInfoModel;
class BVVideoTalkSDKManager;

// Posted when a call has ended (no user info).
inline constexpr const char* kTextChatPopTeacherInfoNotification = "kTextChatPopTeacherInfoNotification";
// Posted when the warning strip at the top of the call screen comes or goes
// ({"ErrorWindowStatus": NO while it shows}).
inline constexpr const char* KErrorWindowStatusChanged = "KErrorWindowStatusChanged";

// The host's side (every operation optional: the defaults do nothing).
class BVVideoTalkSDKDelegate {
public:
    virtual ~BVVideoTalkSDKDelegate() = default;
    // Action 2: an incoming call's context was read; 5: a call started talking.
    virtual void videoTalkSDKManagerActionType(BVVideoTalkSDKManager&, unsigned, const std::optional<NSError>&) {}
    // Event 0: the end-of-call report (or none); 1: the partner was reported (model: the cid
    // as text); 2: the call screen closed.
    virtual void videoTalkSDKManagerUserEventType(BVVideoTalkSDKManager&, unsigned,
                                                  const std::shared_ptr<BVCallEndInfoModel>&,
                                                  const std::optional<std::string>& cidText) {}
    virtual void backToLoginAgain() {}
    virtual void startLoadingViewWithText(const std::string&) {}
    virtual void stopLoadingView() {}
    // Whether showHintWithText is implemented (the network watch's hint ends the call only then).
    virtual bool respondsToShowHint() const { return false; }
    virtual void showHintWithText(const std::string&) {}
    virtual void shouldBackToCourseViewController(bool) {}
    virtual void showTermExceptionCode(long) {}
    virtual void callTermAction() {}
    virtual void writeRecordInfoToDB(const Json&) {}
};
