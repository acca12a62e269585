#include "src/foundation/log/QMLogToolManager.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/device/DeviceInfo.h"
#include "platform/store/NSBundle.h"
#include "src/foundation/log/QMGetDeviceInfoService.h"
#include "src/foundation/log/QMLogBufferManager.h"
#include "src/foundation/log/QMLogModel.h"
#include "src/foundation/utils/QMAccountServices.h"
#include "src/foundation/utils/QMFoundationSettings.h"
#include "src/foundation/utils/UIDeviceUtil.h"

#include <mutex>

namespace {
std::optional<std::string> infoText(const std::string& key) {
    const Json& value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
    if (value.is_null()) return std::nullopt;
    return stringValue(value);
}
}  // namespace

namespace {
std::recursive_mutex toolManagerMutex;
std::shared_ptr<QMLogToolManager>& toolManagerSlot() {
    static std::shared_ptr<QMLogToolManager> shared;
    return shared;
}
}  // namespace

std::shared_ptr<QMLogToolManager> QMLogToolManager::sharedManager() {
    std::lock_guard<std::recursive_mutex> lock(toolManagerMutex);
    auto& shared = toolManagerSlot();
    if (!shared) {
        shared = std::make_shared<QMLogToolManager>();
        shared->setup();
    }
    return shared;
}

void QMLogToolManager::resetForTests() {
    {
        std::lock_guard<std::recursive_mutex> lock(toolManagerMutex);
        toolManagerSlot().reset();
    }
    QMLogBufferManager::resetForTests();
}

void QMLogToolManager::setup() {
    bufferManager = QMLogBufferManager::sharedManager();
    getDeviceInfo();
}

void QMLogToolManager::sendLogWithModule(const std::string& module, const std::string& action, long code,
                                         const std::string& title, const std::string& flowID, long seriesNum,
                                         const Json& logInfo) {
    auto log = std::make_shared<QMLogModel>();
    log->bundleID = NSBundle::mainBundle()->bundleIdentifier();
    log->module = module;
    log->action = action;
    if (auto account = QMAccountServices::current()) log->userID = account->userID();
    log->version = infoText("CFBundleShortVersionString");
    log->build = infoText("CFBundleVersion");
    log->appType = "2";
    log->deviceToken = DeviceIdentifiers::identifierForVendor();
    log->deviceInfo = deviceInfo;
    log->errorCode = format("%ld", code);
    log->title = title;
    log->flowID = flowID;
    log->seriesNum = seriesNum;
    log->logInfo = logInfo.is_object() ? logInfo : Json();
    bufferManager->bufferLog(log);
}

void QMLogToolManager::getDeviceInfo() {
    Json info = Json::object();
    info["model"] = UIDeviceUtil::hardwareString();
    info["os_version"] = DeviceIdentifiers::systemVersion();
    if (auto carrier = getCarrierName()) info["carrier"] = *carrier;
    info["idfv"] = DeviceIdentifiers::identifierForVendor();
    if (ipAddress) {
        info["ip"] = *ipAddress;
    } else {
        info["ip"] = "";
        loadIpAddress();
    }
    deviceInfo = info;
}

std::optional<std::string> QMLogToolManager::getCarrierName() { return QMGetDeviceInfoService::getCarrierName(); }

void QMLogToolManager::loadIpAddress() {
    std::weak_ptr<QMLogToolManager> weak = sharedAs<QMLogToolManager>();
    dispatch_async(dispatch_get_global_queue(DispatchPriority::Low), [weak, url = QMFoundationSettings::publicIPServiceURL()] {
        // A manager let go before the read starts (a test's, or one replaced) asks nothing.
        if (weak.expired()) return;
        auto address = QMGetDeviceInfoService::readPublicIP(url);
        // Records are built on the main thread from deviceInfo, so the result is applied there.
        RunLoop::main().post([weak, address] {
            auto self = weak.lock();
            if (!self) return;
            self->ipAddress = address;
            Json info = self->deviceInfo;
            if (address) {
                info["ip"] = *address;
            } else {
                info.erase("ip");
            }
            self->deviceInfo = info;
        });
    });
}
