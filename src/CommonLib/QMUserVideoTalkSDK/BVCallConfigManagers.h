#pragma once
// The call library's process-wide managers of one call's devices and counts: unread chats by
// kit account, the camera, the audio route and the call clock.
#include <memory>
#include <string>

class MtcSessTimer;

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
