#pragma once
// Basic value types shared by every layer.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;
using Date = double;            // seconds since 1970-01-01 00:00:00 UTC
using NSInteger = long;
using NSUInteger = unsigned long;
using NSTimeInterval = double;  // seconds

// The platform's error object: a domain, a code and a readable description.
struct NSError {
    std::string domain;
    long code = 0;
    std::string localizedDescription;
    std::map<std::string, std::string> userInfo;

    NSError() = default;
    NSError(std::string d, long c, std::string desc = {})
        : domain(std::move(d)), code(c), localizedDescription(std::move(desc)) {}
};

// Well-known error domains and codes used by the stand-ins.
inline constexpr const char* NSURLErrorDomain = "NSURLErrorDomain";
inline constexpr const char* NSCocoaErrorDomain = "NSCocoaErrorDomain";
inline constexpr const char* NSPOSIXErrorDomain = "NSPOSIXErrorDomain";
inline constexpr long NSURLErrorUnknown = -1;
inline constexpr long NSURLErrorCancelled = -999;
inline constexpr long NSURLErrorBadURL = -1000;
inline constexpr long NSURLErrorTimedOut = -1001;
inline constexpr long NSURLErrorCannotConnectToHost = -1004;
inline constexpr long NSURLErrorNetworkConnectionLost = -1005;
inline constexpr long NSURLErrorNotConnectedToInternet = -1009;
inline constexpr long NSURLErrorBadServerResponse = -1011;
inline constexpr long NSURLErrorCannotDecodeContentData = -1016;
inline constexpr long NSURLErrorServerCertificateUntrusted = -1202;
inline constexpr long NSURLErrorCannotCreateFile = -3000;

using Task = std::function<void()>;
