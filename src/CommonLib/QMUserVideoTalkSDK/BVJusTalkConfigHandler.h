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

class MtcSessTimer;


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

// Unread counts of teacher chats by kit account.
class BVIMConfigManager {
public:
    static BVIMConfigManager& shareInstance();
    // -1 when the ID has no uid part, 0 when there is no such chat.
    long getNoReadCountWithJustalkID(const std::string& justalkId) const;
};

// The kit's camera for a camera mode (0 front, 1 back, 2 front or back by `frontCamera`);
// empty for any other mode.
std::string CallCaptureCamera(int mode, bool frontCamera);
// Starts the kit's capture on that camera: 640 × 480 at 15 frames per second, or, with the
// library's "MagnView" option, 1280 × 720 at the kit's capture frame rate. Nothing for another mode.
void StartCallCapture(int mode, bool frontCamera);

// Starts the kit's capture for a camera mode: 0 front, 1 back, 2 front or back by frontCamera.
class BVCameraConfigManager {
public:
    static BVCameraConfigManager& shareInstance();
    bool frontCamera = true;
    int cameraVideo = 0;
    // 640 × 480 at 15 frames per second; nothing for another mode.
    void videoCaptureStart();
};

// The audio route: the loudspeaker unless a headset is plugged in.
class BVSpeakerConfigManager {
public:
    static BVSpeakerConfigManager& shareInstance();
    bool headSetPluggedIn = false;
    bool isHeadsetPluggedIn();
    void resetOutputTarget();
};

// Holds a call clock for the hosts that read the talk time from it (nothing in this host sets one).
class BVVideoTalkConfigManager {
public:
    static BVVideoTalkConfigManager& shareInstance();
    std::shared_ptr<MtcSessTimer> sessTimer;
    // 0 without a clock, else its minutes × 60 + its seconds.
    long chatSeconds() const;
};

// A single instance without state (kept for the hosts that look it up).
class BVMtcCallConfigManager {
public:
    static BVMtcCallConfigManager& shareInstance();
};
