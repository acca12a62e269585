#pragma once
// Deployment settings of the app shell and its vendors, read from the bundle's
// "QMAppSettings.json": vendor ids, keys and secrets (WeChat, Weibo, QQ, the IM service, push,
// statistics, analytics, crash reports and the voice service), the vendors' open-API hosts, the tracking
// endpoint, the open-app web host and the App Store page. None of them lives in code or logs;
// tests point the hosts at 127.0.0.1.
#include "platform/core/JsonFwd.h"

#include <string>

class QMAppSettings {
public:
    // The text of a setting, empty when it is missing.
    static std::string text(const std::string& key);
    // Replaces one setting for the rest of the process (tests and tools).
    static void setValueForTests(const std::string& key, const Json& value);
    static void resetForTests();
};
