#include "src/teachers/api/QMTeacherCallDriver.h"

#include "platform/device/DeviceInfo.h"
#include "platform/media/AVAudioSession.h"

bool QMTeacherCallDriver::canRecord() {
    auto session = AVAudioSession::sharedInstance();
    const auto permission = session->recordPermission();
    if (permission == AVAudioSessionRecordPermission::Undetermined) {
        session->requestRecordPermission([](bool) {});
        return true;
    }
    return permission != AVAudioSessionRecordPermission::Denied;
}

bool QMTeacherCallDriver::canTakePhoto() {
    const auto status = DeviceCamera::authorizationStatusForMediaType(AVMediaTypeVideo);
    return status != AVAuthorizationStatusRestricted && status != AVAuthorizationStatusDenied;
}
