#include "src/foundation/utils/QMFoundationSettings.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/URL.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace {

std::mutex settingsMutex;
Json overrides = Json::object();

Json setting(const std::string& key) {
    {
        std::lock_guard<std::mutex> lock(settingsMutex);
        if (overrides.contains(key)) return jsonAt(overrides, key);
    }
    auto path = NSBundle::mainBundle()->pathForResource("FoundationSettings", "json");
    if (!path) {
        Log::error("FoundationSettings.json is missing from the bundle");
        return nullptr;
    }
    auto text = FileIO::readText(*path);
    Json document = text ? Json::parse(*text, nullptr, false) : Json();
    if (!document.is_object()) {
        Log::error("FoundationSettings.json is not a JSON object");
        return nullptr;
    }
    return jsonAt(document, key);
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string QMFoundationSettings::logServerURL() { return stringValue(setting("logServerURL")); }

std::string QMFoundationSettings::publicIPServiceURL() { return stringValue(setting("publicIPServiceURL")); }

long QMFoundationSettings::logUploadMaxAttempts() {
    long value = integerValue(setting("logUploadMaxAttempts"));
    return value > 0 ? value : 1;
}

double QMFoundationSettings::logUploadRetryDelay() {
    double value = doubleValue(setting("logUploadRetryDelay"));
    return value > 0 ? value : 10.0;
}

long QMFoundationSettings::logBufferMaxRecords() {
    long value = integerValue(setting("logBufferMaxRecords"));
    return value > 0 ? value : 1000;
}

std::vector<std::string> QMFoundationSettings::pageBridgeHosts() {
    std::vector<std::string> hosts;
    Json list = setting("pageBridgeHosts");
    if (!list.is_array()) return hosts;
    for (const auto& host : list)
        if (host.is_string() && !host.get<std::string>().empty()) hosts.push_back(lower(host.get<std::string>()));
    return hosts;
}

bool QMFoundationSettings::isPageBridgeURL(const std::string& url) {
    auto parsed = NSURL::URLWithString(url);
    if (!parsed) return false;
    const std::string scheme = lower(parsed->scheme());
    if (scheme != "http" && scheme != "https") return false;
    const std::string host = lower(parsed->host());
    if (host.empty()) return false;
    for (const auto& allowed : pageBridgeHosts()) {
        if (host == allowed) return true;
        // A sub-domain: "m.example.com" for "example.com", never "evilexample.com".
        if (host.size() > allowed.size() + 1 && host.compare(host.size() - allowed.size(), allowed.size(), allowed) == 0 &&
            host[host.size() - allowed.size() - 1] == '.')
            return true;
    }
    return false;
}

void QMFoundationSettings::setValueForTests(const std::string& key, const Json& value) {
    std::lock_guard<std::mutex> lock(settingsMutex);
    overrides[key] = value;
}
