#include "platform/device/DeviceInfo.h"

#include "platform/core/RunLoop.h"

#include <map>
#include <mutex>
#include <random>

namespace {

std::string randomHex(std::size_t digits) {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < digits; ++i) s += hex[rng() & 15];
    return s;
}

std::string uuid() {
    std::string h = randomHex(32);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

struct DeviceState {
    std::mutex mutex;
    std::string idfa = uuid();
    bool tracking = true;
    std::string idfv = uuid();
    std::string openUdid;
    std::string machine = "iPhone9,1";
    std::string name = "Larkwell iPhone";
    std::string version = "10.3";
    std::shared_ptr<CTCarrier> carrier;
    std::string radio = CTRadioAccessTechnologyLTE;
    std::vector<std::string> calls;
    bool camera = true;
    std::map<std::string, AVAuthorizationStatus> auth;
    std::map<std::string, bool> answers;

    DeviceState() {
        for (char c : randomHex(40)) openUdid += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        carrier = std::make_shared<CTCarrier>();
        carrier->carrierName = "中国移动";
        carrier->mobileCountryCode = "460";
        carrier->mobileNetworkCode = "00";
        carrier->isoCountryCode = "cn";
    }
};

DeviceState& deviceState() {
    static DeviceState s;
    return s;
}

}  // namespace

ASIdentifierManager& ASIdentifierManager::sharedManager() {
    static ASIdentifierManager m;
    return m;
}

std::string ASIdentifierManager::advertisingIdentifier() const {
    std::lock_guard lock(deviceState().mutex);
    return deviceState().tracking ? deviceState().idfa : "00000000-0000-0000-0000-000000000000";
}

bool ASIdentifierManager::isAdvertisingTrackingEnabled() const {
    std::lock_guard lock(deviceState().mutex);
    return deviceState().tracking;
}

namespace DeviceIdentifiers {
std::string identifierForVendor() {
    std::lock_guard lock(deviceState().mutex);
    return deviceState().idfv;
}
std::string openUDID() {
    std::lock_guard lock(deviceState().mutex);
    return deviceState().openUdid;
}
std::string machineName() {
    std::lock_guard lock(deviceState().mutex);
    return deviceState().machine;
}
std::string deviceName() {
    std::lock_guard lock(deviceState().mutex);
    return deviceState().name;
}
std::string systemName() { return "iOS"; }
std::string systemVersion() {
    std::lock_guard lock(deviceState().mutex);
    return deviceState().version;
}
std::string model() {
    // The model text follows the machine: "iPad6,7" is an "iPad", "iPod7,1" an "iPod touch".
    std::string machine = machineName();
    if (machine.rfind("iPad", 0) == 0) return "iPad";
    if (machine.rfind("iPod", 0) == 0) return "iPod touch";
    return "iPhone";
}
}  // namespace DeviceIdentifiers

std::shared_ptr<CTCarrier> CTTelephonyNetworkInfo::subscriberCellularProvider() const {
    std::lock_guard lock(deviceState().mutex);
    return deviceState().carrier;
}

std::string CTTelephonyNetworkInfo::currentRadioAccessTechnology() const {
    std::lock_guard lock(deviceState().mutex);
    return deviceState().carrier ? deviceState().radio : std::string();
}

std::vector<std::shared_ptr<CTCall>> CTCallCenter::currentCalls() const {
    std::lock_guard lock(deviceState().mutex);
    std::vector<std::shared_ptr<CTCall>> out;
    int n = 0;
    for (const auto& s : deviceState().calls) {
        auto c = std::make_shared<CTCall>();
        c->callID = "call-" + std::to_string(++n);
        c->callState = s;
        out.push_back(c);
    }
    return out;
}

namespace DeviceCamera {

bool isSourceTypeAvailable(UIImagePickerControllerSourceType type) {
    if (type != UIImagePickerControllerSourceTypeCamera) return true;
    std::lock_guard lock(deviceState().mutex);
    return deviceState().camera;
}

bool isCameraDeviceAvailableFront() { return isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera); }
bool isCameraDeviceAvailableRear() { return isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera); }

AVAuthorizationStatus authorizationStatusForMediaType(const std::string& mediaType) {
    std::lock_guard lock(deviceState().mutex);
    auto it = deviceState().auth.find(mediaType);
    return it == deviceState().auth.end() ? AVAuthorizationStatusNotDetermined : it->second;
}

void requestAccessForMediaType(const std::string& mediaType, std::function<void(bool)> handler) {
    bool granted;
    {
        std::lock_guard lock(deviceState().mutex);
        auto& status = deviceState().auth[mediaType];
        if (status == AVAuthorizationStatusNotDetermined) {
            auto a = deviceState().answers.find(mediaType);
            bool yes = a == deviceState().answers.end() ? true : a->second;
            status = yes ? AVAuthorizationStatusAuthorized : AVAuthorizationStatusDenied;
        }
        granted = status == AVAuthorizationStatusAuthorized;
    }
    if (handler) RunLoop::main().post([handler, granted] { handler(granted); });
}

}  // namespace DeviceCamera

namespace DeviceInfoTestHandle {

void reset() {
    std::lock_guard lock(deviceState().mutex);
    auto fresh = DeviceState();
    auto& s = deviceState();
    s.idfa = fresh.idfa;
    s.tracking = true;
    s.idfv = fresh.idfv;
    s.openUdid = fresh.openUdid;
    s.machine = fresh.machine;
    s.name = fresh.name;
    s.version = fresh.version;
    s.carrier = fresh.carrier;
    s.radio = fresh.radio;
    s.calls.clear();
    s.camera = true;
    s.auth.clear();
    s.answers.clear();
}
void setAdvertising(const std::string& identifier, bool trackingEnabled) {
    std::lock_guard lock(deviceState().mutex);
    deviceState().idfa = identifier;
    deviceState().tracking = trackingEnabled;
}
void setIdentifierForVendor(const std::string& identifier) {
    std::lock_guard lock(deviceState().mutex);
    deviceState().idfv = identifier;
}
void setMachineName(const std::string& machine) {
    std::lock_guard lock(deviceState().mutex);
    deviceState().machine = machine;
}
void setDeviceName(const std::string& name) {
    std::lock_guard lock(deviceState().mutex);
    deviceState().name = name;
}
void setSystemVersion(const std::string& version) {
    std::lock_guard lock(deviceState().mutex);
    deviceState().version = version;
}
void setCarrier(std::shared_ptr<CTCarrier> carrier) {
    std::lock_guard lock(deviceState().mutex);
    deviceState().carrier = std::move(carrier);
}
void setRadioAccessTechnology(const std::string& technology) {
    std::lock_guard lock(deviceState().mutex);
    deviceState().radio = technology;
}
void setCellularCalls(const std::vector<std::string>& states) {
    std::lock_guard lock(deviceState().mutex);
    deviceState().calls = states;
}
void setCameraAvailable(bool available) {
    std::lock_guard lock(deviceState().mutex);
    deviceState().camera = available;
}
void setAuthorization(const std::string& mediaType, AVAuthorizationStatus status) {
    std::lock_guard lock(deviceState().mutex);
    deviceState().auth[mediaType] = status;
}
void setAccessAnswer(const std::string& mediaType, bool granted) {
    std::lock_guard lock(deviceState().mutex);
    deviceState().answers[mediaType] = granted;
}

}  // namespace DeviceInfoTestHandle
