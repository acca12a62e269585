#pragma once
// Deployment settings of the foundation, read from the bundle's "FoundationSettings.json":
// the log server's address (scheme and host), the plain-text public-IP service, the bounds of
// the event log's re-sends and buffer, and the hosts whose pages may use the page bridge.
// Addresses never live in code; tests point them at 127.0.0.1.
#include "platform/core/JsonFwd.h"

#include <string>
#include <vector>

class QMFoundationSettings {
public:
    static std::string logServerURL();
    static std::string publicIPServiceURL();
    // How many times one batch of the event log is sent at most, and the seconds between tries.
    static long logUploadMaxAttempts();
    static double logUploadRetryDelay();
    // The most records the event log keeps waiting; older ones are dropped beyond it.
    static long logBufferMaxRecords();
    // Hosts (and their sub-domains) whose pages get the page bridge.
    static std::vector<std::string> pageBridgeHosts();
    // Whether a page address belongs to one of those hosts (http or https only).
    static bool isPageBridgeURL(const std::string& url);

    // Replaces one setting for the rest of the process (tests and tools).
    static void setValueForTests(const std::string& key, const Json& value);
};
