#pragma once
// The URLs by which this application and the vendors' applications hand requests and answers
// to each other: "<scheme>://<path>?payload=<URL-safe Base64 of a JSON object>".
#include "platform/core/JsonFwd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace VendorLink {

std::string make(const std::string& scheme, const std::string& path, const Json& payload);

struct Parsed {
    std::string scheme;
    std::string path;
    std::shared_ptr<const Json> payload;   // a JSON object
};
// Nothing when the URL is of another scheme or its payload is not a JSON object.
std::optional<Parsed> parse(const std::string& url, const std::string& expectedScheme);

// Hands `url` to the other application through UIApplication::openURL (false when no
// application takes it).
bool open(const std::string& url);

// An HTTP GET on the vendor's open API; the completion runs on the main queue with the HTTP
// status (0 when no answer came) and the body.
void httpGet(const std::string& url, std::function<void(long status, const std::string& body)> completion);

}  // namespace VendorLink
