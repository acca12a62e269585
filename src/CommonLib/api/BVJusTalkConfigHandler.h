#pragma once
// Settings of the call library that differ between the host applications of its family,
// answered from the project type the kit sign-in stores (0 until then; this application is 2).
// Kit account IDs are a prefix, the uid and the ucid joined by "_" ("tm" this application's
// users, "bv" teachers); parsing takes the uid between the first and the last "_".
//
// Deployment settings (kit app keys, the kit router's host and the shared kit password) come
// from the bundle's "QMVideoTalkSettings.json"; they never live in code and are never logged.
#include "platform/graphics/UIColor.h"

#include <memory>
#include <optional>
#include <string>

class BVJusTalkConfigHandler {
public:
    // Stores the project type, then answers its kit app key (type 2's for unknown types).
    static std::string GetJustalkAppKeyWithProjectType(unsigned type);
    static unsigned projectType();

    // idType 0: one's own account, any other: the peer's. Nothing for an empty uid or a
    // missing ucid, or a type without a format.
    static std::optional<std::string> GetJustalkIDWithUid(const std::optional<std::string>& uid,
                                                          const std::optional<std::string>& ucid, unsigned idType);
    static std::optional<std::string> GetJustalkIDWithUid(const std::optional<std::string>& uid,
                                                          const std::optional<std::string>& ucid,
                                                          const std::string& idPrefix, unsigned idType);
    static std::optional<std::string> GetJustalkIDWithUid(const std::optional<std::string>& uid,
                                                          const std::optional<std::string>& ucid);
    static std::optional<std::string> GetJustalkIDWithUidPrefix(const std::optional<std::string>& uid,
                                                                const std::optional<std::string>& ucid,
                                                                const std::string& idPrefix);
    static std::optional<std::string> GetUidWithJustalkID(const std::optional<std::string>& justalkId);
    static std::optional<std::string> GetUCIDWithJustalkID(const std::optional<std::string>& justalkId);
    static std::optional<std::string> GetIDPrefixWithJustalkID(const std::optional<std::string>& justalkId);
    static std::optional<std::string> GetUidWithJustalkUri(const std::optional<std::string>& uri);
    static bool IsValidJustalkID(const std::optional<std::string>& justalkId);

    // Per-type server API names (nothing where the type has none).
    static std::optional<std::string> SignCheckApi();
    static std::optional<std::string> RequestUCallID();
    static std::optional<std::string> RequestCallInfo();
    static std::optional<std::string> NoticeReceiveCall();
    static std::optional<std::string> RecordInfo();
    static std::optional<std::string> TeacherOffline();
    static bool isRequestSuccessWithStatus(long status);
    static bool IsTestServer();
    static std::optional<std::string> DefaultHeadFileName();
    static bool IsChineseLanguage();
    static bool IsOnlyCallOutType();

    // Call type 1: this side dialled; 2: this side received.
    static bool IsCallOutWithType(unsigned callType) { return callType == 1; }
    static bool IsReceiveCallWithType(unsigned callType) { return !IsCallOutWithType(callType); }
    static long CommentSecondsWithCallType(unsigned callType) { return callType == 1 ? 59 : 0; }
    static long TalkWarnSeconds() { return 60; }
    // The whiteboard brush: yellow for the caller, red for the receiver, none otherwise.
    static std::optional<UIColor> GetBrushColorWithCallType(unsigned callType);
    static double GetBrushLineWidthWithType(unsigned) { return 4.0; }
    static bool ShouldRecordingAudio() { return true; }
    static bool IsOpenCheckOnline(const std::optional<std::string>& value, bool isHaveInParam);

    // The kit's router address ("http:<host>:8080") and the kit password.
    static std::string routerAddress();
    static std::string kitPassword();

    static void resetForTests();
};
