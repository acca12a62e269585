#include "src/CommonLib/QMUserVideoTalkSDK/BVCallConfigManagers.h"

#include "platform/media/AVAudioSession.h"
#include "platform/sdk/callkit/Zmf.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcSessTimer.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/teacherchat/api/BVChatCache.h"

BVIMConfigManager& BVIMConfigManager::shareInstance() {
    static BVIMConfigManager instance;
    return instance;
}

long BVIMConfigManager::getNoReadCountWithJustalkID(const std::string& justalkId) const {
    auto uid = BVJusTalkConfigHandler::GetUidWithJustalkID(justalkId);
    if (!uid) return -1;
    return BVChatCache::getNoReadCountWithUserID(*uid);
}

BVMtcCallConfigManager& BVMtcCallConfigManager::shareInstance() {
    static BVMtcCallConfigManager instance;
    return instance;
}

BVCameraConfigManager& BVCameraConfigManager::shareInstance() {
    static BVCameraConfigManager instance;
    return instance;
}

std::string CallCaptureCamera(int mode, bool frontCamera) {
    if (mode == 0) return ZmfVideoCaptureFront;
    if (mode == 1) return ZmfVideoCaptureBack;
    if (mode == 2) return frontCamera ? ZmfVideoCaptureFront : ZmfVideoCaptureBack;
    return {};
}

void StartCallCapture(int mode, bool frontCamera) {
    const std::string camera = CallCaptureCamera(mode, frontCamera);
    if (camera.empty()) return;
    MdmCaptureParms parms;
    MdmGetCaptureParms(&parms);
    if (CallFeatureFlag("MagnView")) Zmf_VideoCaptureStart(camera, 1280, 720, parms.frameRate);
    else Zmf_VideoCaptureStart(camera, 640, 480, 15);
}

void BVCameraConfigManager::videoCaptureStart() { StartCallCapture(cameraVideo, frontCamera); }

BVVideoTalkConfigManager& BVVideoTalkConfigManager::shareInstance() {
    static BVVideoTalkConfigManager instance;
    return instance;
}

long BVVideoTalkConfigManager::chatSeconds() const { return sessTimer ? static_cast<long>(sessTimer->allSessTimeSec()) : 0; }

BVSpeakerConfigManager& BVSpeakerConfigManager::shareInstance() {
    static BVSpeakerConfigManager instance;
    return instance;
}

bool BVSpeakerConfigManager::isHeadsetPluggedIn() {
    headSetPluggedIn = false;
    if (auto route = AVAudioSession::sharedInstance()->currentRoute())
        for (const auto& output : route->outputs)
            if (output && output->portType == AVAudioSessionPortHeadphones) headSetPluggedIn = true;
    return headSetPluggedIn;
}

void BVSpeakerConfigManager::resetOutputTarget() {
    AVAudioSession::sharedInstance()->overrideOutputAudioPort(isHeadsetPluggedIn() ? AVAudioSessionPortOverride::None
                                                                                   : AVAudioSessionPortOverride::Speaker);
}
