#pragma once
// Facts about the device: identifiers (vendor, advertising with its tracking limit, an open
// device id), names and system version; the SIM carrier and the radio technology; cellular
// calls in progress; camera availability and permission. All settable (DeviceInfoTestHandle).
#include "platform/core/Object.h"
#include "platform/media/AVMediaType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGImage;

class ASIdentifierManager {
public:
    static ASIdentifierManager& sharedManager();
    // All zeros while the user limits ad tracking, as the platform answers.
    std::string advertisingIdentifier() const;
    bool isAdvertisingTrackingEnabled() const;
};

namespace DeviceIdentifiers {
std::string identifierForVendor();   // stable per installation
std::string openUDID();              // 40 hex digits, stable per device
std::string machineName();           // "iPhone9,1"
std::string deviceName();            // the user's name for the device
std::string systemName();
std::string systemVersion();
std::string model();                 // "iPhone", "iPad" or "iPod touch", after the machine
}  // namespace DeviceIdentifiers

// Core Telephony.
class CTCarrier : public Object {
public:
    std::string carrierName;        // "中国移动"
    std::string mobileCountryCode;  // "460"
    std::string mobileNetworkCode;  // "00"
    std::string isoCountryCode;     // "cn"
    bool allowsVOIP = true;
};

inline constexpr const char* CTRadioAccessTechnologyGPRS = "CTRadioAccessTechnologyGPRS";
inline constexpr const char* CTRadioAccessTechnologyEdge = "CTRadioAccessTechnologyEdge";
inline constexpr const char* CTRadioAccessTechnologyWCDMA = "CTRadioAccessTechnologyWCDMA";
inline constexpr const char* CTRadioAccessTechnologyHSDPA = "CTRadioAccessTechnologyHSDPA";
inline constexpr const char* CTRadioAccessTechnologyCDMA1x = "CTRadioAccessTechnologyCDMA1x";
inline constexpr const char* CTRadioAccessTechnologyCDMAEVDORev0 = "CTRadioAccessTechnologyCDMAEVDORev0";
inline constexpr const char* CTRadioAccessTechnologyLTE = "CTRadioAccessTechnologyLTE";

class CTTelephonyNetworkInfo : public Object {
public:
    // Nothing without a SIM.
    std::shared_ptr<CTCarrier> subscriberCellularProvider() const;
    // Empty when no cellular radio is in use.
    std::string currentRadioAccessTechnology() const;
};

inline constexpr const char* CTCallStateDialing = "CTCallStateDialing";
inline constexpr const char* CTCallStateIncoming = "CTCallStateIncoming";
inline constexpr const char* CTCallStateConnected = "CTCallStateConnected";
inline constexpr const char* CTCallStateDisconnected = "CTCallStateDisconnected";

class CTCall : public Object {
public:
    std::string callID;
    std::string callState;
};

class CTCallCenter : public Object {
public:
    std::vector<std::shared_ptr<CTCall>> currentCalls() const;
};

// Camera and microphone.
enum AVAuthorizationStatus {
    AVAuthorizationStatusNotDetermined = 0,
    AVAuthorizationStatusRestricted = 1,
    AVAuthorizationStatusDenied = 2,
    AVAuthorizationStatusAuthorized = 3,
};
enum UIImagePickerControllerSourceType {
    UIImagePickerControllerSourceTypePhotoLibrary = 0,
    UIImagePickerControllerSourceTypeCamera = 1,
    UIImagePickerControllerSourceTypeSavedPhotosAlbum = 2,
};

namespace DeviceCamera {
bool isSourceTypeAvailable(UIImagePickerControllerSourceType type);
bool isCameraDeviceAvailableFront();
bool isCameraDeviceAvailableRear();
AVAuthorizationStatus authorizationStatusForMediaType(const std::string& mediaType);
// Asks once; the answer comes on the main queue.
void requestAccessForMediaType(const std::string& mediaType, std::function<void(bool granted)> handler);
// What the camera sees, upright as the phone is held (480 by 640 pixels): the front camera the
// person holding the phone in a room, the back one a desk with a book. Drawn once per camera.
std::shared_ptr<CGImage> picture(bool front);
}  // namespace DeviceCamera

namespace DeviceInfoTestHandle {
void reset();
void setAdvertising(const std::string& identifier, bool trackingEnabled);
void setIdentifierForVendor(const std::string& identifier);
void setMachineName(const std::string& machine);
void setDeviceName(const std::string& name);
void setSystemVersion(const std::string& version);
void setCarrier(std::shared_ptr<CTCarrier> carrier);   // nullptr: no SIM
void setRadioAccessTechnology(const std::string& technology);
void setCellularCalls(const std::vector<std::string>& states);
void setCameraAvailable(bool available);
void setAuthorization(const std::string& mediaType, AVAuthorizationStatus status);
void setAccessAnswer(const std::string& mediaType, bool granted);
}  // namespace DeviceInfoTestHandle
