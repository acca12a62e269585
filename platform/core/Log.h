#pragma once
// The console log. Messages go to standard error (or to the sink a test installs) with their
// level; messages below the minimum level are dropped.
//
// Secrets never reach the log: whenever parameters, headers or replies are logged they pass
// through redact(), which masks the values of secret-looking keys (token, auth_token,
// password, secret, key, sign, ...) at any depth, and redactURL() masks such query values.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Format.h"
#include "platform/core/JsonFwd.h"

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

namespace Log {

using Sink = std::function<void(LogLevel, const std::string&)>;

// Replaces the sink; an empty function restores the console.
void setSink(Sink sink);
void setMinimumLevel(LogLevel level);
LogLevel minimumLevel();

void write(LogLevel level, std::string_view message);

// Arguments pass through safeArg before formatting: Json values and parameter lists are
// redacted, and texts that carry "name=value" pairs have secret values masked. The first
// argument is a format, so outside text is logged through "%@", never as the format itself.
template <class... Args> void debug(std::string_view fmt, const Args&... args);
template <class... Args> void info(std::string_view fmt, const Args&... args);
template <class... Args> void warn(std::string_view fmt, const Args&... args);
template <class... Args> void error(std::string_view fmt, const Args&... args);

// The text that replaces a secret value.
inline constexpr const char* kMask = "******";

// Whether a key names a secret: one of its words (split at "_", "-", "." and lower-to-upper
// case changes) is token, password, passwd, pwd, secret, key, sign, signature, authorization,
// cookie or ticket. "auth_token", "accessToken", "appKey", "X-Auth-Token" are secrets;
// "keyword", "monkey", "design" are not.
bool isSecretKey(std::string_view key);
// A copy of the value with every secret member (at any depth) replaced by kMask.
Json redact(const Json& value);
std::map<std::string, std::string> redact(const std::map<std::string, std::string>& parameters);
std::vector<std::pair<std::string, std::string>> redact(const std::vector<std::pair<std::string, std::string>>& parameters);
// The URL or query text with the values of secret query items masked.
std::string redactURL(std::string_view url);
// Free text with secret values masked where they appear as name=value (queries, forms,
// headers) or as "name": value (JSON text).
std::string redactText(std::string_view text);

FormatArg safeArg(const Json& value);
FormatArg safeArg(const std::map<std::string, std::string>& parameters);
FormatArg safeArg(const std::vector<std::pair<std::string, std::string>>& parameters);
FormatArg safeArg(std::string_view text);
inline FormatArg safeArg(const std::string& text) { return safeArg(std::string_view(text)); }
inline FormatArg safeArg(const char* text) { return text ? safeArg(std::string_view(text)) : FormatArg(); }
template <class T> FormatArg safeArg(const T& value) { return FormatArg(value); }

template <class... Args> void logAt(LogLevel level, std::string_view fmt, const Args&... args) {
    if (level < minimumLevel()) return;
    write(level, formatArgs(fmt, std::vector<FormatArg>{safeArg(args)...}));
}
template <class... Args> void debug(std::string_view fmt, const Args&... args) { logAt(LogLevel::Debug, fmt, args...); }
template <class... Args> void info(std::string_view fmt, const Args&... args) { logAt(LogLevel::Info, fmt, args...); }
template <class... Args> void warn(std::string_view fmt, const Args&... args) { logAt(LogLevel::Warn, fmt, args...); }
template <class... Args> void error(std::string_view fmt, const Args&... args) { logAt(LogLevel::Error, fmt, args...); }

}  // namespace Log
