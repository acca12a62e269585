#pragma once
// Turns a logged event into a record with the application's and the device's facts, and
// hands it to the buffer. The device facts are built once; the public IP joins them when its
// lookup (started once, on a low-priority queue) has answered on the main queue.
#include "platform/core/Json.h"
#include "platform/core/Object.h"

#include <memory>
#include <optional>
#include <string>

class QMLogBufferManager;

class QMLogToolManager : public Object {
public:
    static std::shared_ptr<QMLogToolManager> sharedManager();
    // Drops the shared manager (and the buffer manager's) between tests.
    static void resetForTests();

    void setup();
    void sendLogWithModule(const std::string& module, const std::string& action, long code,
                           const std::string& title, const std::string& flowID, long seriesNum,
                           const Json& logInfo);
    void getDeviceInfo();
    static std::optional<std::string> getCarrierName();
    void loadIpAddress();

    std::shared_ptr<QMLogBufferManager> bufferManager;
    Json deviceInfo = Json::object();
    std::optional<std::string> ipAddress;
};
