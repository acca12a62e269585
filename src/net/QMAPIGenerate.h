#pragma once
// Turns an API name ("user_login", "show_support") into the URL of that API for the server
// mode the build runs in. Names map to paths through the bundle resource
// "QMLarkwellConfig.json" ({name: {"protocol", "control", "action"}}); the hosts of the three
// modes are deployment settings (QMNetworkSettings).
//
// The returned text ends in "?"; callers pass parameters separately to the request manager.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

class QMAPIGenerate : public Object {
public:
    enum class ServerMode { Production, Test, PreRelease };

    static std::shared_ptr<QMAPIGenerate> sharedInstance();

    // The parsed dictionary, or nothing when the resource is missing or not a JSON object.
    // Read afresh on every call, so a changed resource needs no restart.
    static std::optional<Json> apiDictionary();

    // The URL of the API, or nothing for an empty name.
    std::optional<std::string> API(const std::string& name) const;

    bool isTestMode() const { return isTestMode_.load(); }
    void setIsTestMode(bool testMode) { isTestMode_.store(testMode); }

    // The mode both the host and the pinned certificate follow: pre-release when the Info
    // dictionary's "APIPreReleaseMode" is on, else test when isTestMode is set, else
    // production. Deciding both from one place keeps host and certificate in agreement.
    ServerMode serverMode() const;
    // The host of the current mode (what API() puts after "://").
    std::string currentHost() const;

private:
    std::atomic<bool> isTestMode_{false};
};
