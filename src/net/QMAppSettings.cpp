#include "src/net/QMAppSettings.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"

#include <mutex>

namespace {

std::mutex appSettingsMutex;
Json appSettingsOverrides = Json::object();

Json appSetting(const std::string& key) {
    {
        std::lock_guard<std::mutex> lock(appSettingsMutex);
        if (appSettingsOverrides.contains(key)) return jsonAt(appSettingsOverrides, key);
    }
    auto path = NSBundle::mainBundle()->pathForResource("QMAppSettings", "json");
    if (!path) {
        Log::error("QMAppSettings.json is missing from the bundle");
        return nullptr;
    }
    auto content = FileIO::readText(*path);
    Json document = content ? Json::parse(*content, nullptr, false) : Json();
    if (!document.is_object()) {
        Log::error("QMAppSettings.json is not a JSON object");
        return nullptr;
    }
    return jsonAt(document, key);
}

}  // namespace

std::string QMAppSettings::text(const std::string& key) {
    Json value = appSetting(key);
    return isNull(value) ? std::string() : stringValue(value);
}

void QMAppSettings::setValueForTests(const std::string& key, const Json& value) {
    std::lock_guard<std::mutex> lock(appSettingsMutex);
    appSettingsOverrides[key] = value;
}

void QMAppSettings::resetForTests() {
    std::lock_guard<std::mutex> lock(appSettingsMutex);
    appSettingsOverrides = Json::object();
}
