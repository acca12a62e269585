#include "platform/core/Log.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>

#include "platform/core/Json.h"

namespace Log {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

Sink& currentSink() {
    static Sink sink;
    return sink;
}

std::atomic<int>& level() {
    static std::atomic<int> l{static_cast<int>(LogLevel::Debug)};
    return l;
}

const char* levelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Error: return "ERROR";
    }
    return "LOG";
}

std::vector<std::string> wordsOfKey(std::string_view key) {
    std::vector<std::string> words;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) words.push_back(std::move(current));
        current.clear();
    };
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c == '_' || c == '-' || c == '.' || c == ' ') {
            flush();
            continue;
        }
        const bool upper = std::isupper(static_cast<unsigned char>(c));
        if (upper && i > 0 && std::islower(static_cast<unsigned char>(key[i - 1]))) flush();
        current += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    flush();
    return words;
}

}  // namespace

void setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

void setMinimumLevel(LogLevel l) { level() = static_cast<int>(l); }
LogLevel minimumLevel() { return static_cast<LogLevel>(level().load()); }

void write(LogLevel l, std::string_view message) {
    if (static_cast<int>(l) < level().load()) return;
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        currentSink()(l, std::string(message));
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", levelName(l), static_cast<int>(message.size()), message.data());
}

bool isSecretKey(std::string_view key) {
    static const char* const kSecretWords[] = {"token",         "password", "passwd", "pwd",    "secret", "key",
                                               "sign",          "signature", "authorization", "cookie", "ticket"};
    for (const auto& w : wordsOfKey(key))
        for (const char* s : kSecretWords)
            if (w == s) return true;
    return false;
}

Json redact(const Json& value) {
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = isSecretKey(it.key()) ? Json(kMask) : redact(it.value());
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto& item : value) out.push_back(redact(item));
        return out;
    }
    return value;
}

std::map<std::string, std::string> redact(const std::map<std::string, std::string>& parameters) {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : parameters) out[k] = isSecretKey(k) ? kMask : v;
    return out;
}

std::vector<std::pair<std::string, std::string>> redact(const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(parameters.size());
    for (const auto& [k, v] : parameters) out.emplace_back(k, isSecretKey(k) ? kMask : v);
    return out;
}

std::string redactURL(std::string_view url) {
    // Works on the text itself so that even a string that does not parse as a URL is masked.
    const auto q = url.find('?');
    const std::size_t start = q == std::string_view::npos ? 0 : q + 1;
    if (q == std::string_view::npos && url.find('=') == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, start));
    std::size_t i = start;
    while (i <= url.size()) {
        std::size_t end = url.find_first_of("&#", i);
        if (end == std::string_view::npos) end = url.size();
        const std::string_view part = url.substr(i, end - i);
        const auto eq = part.find('=');
        if (eq != std::string_view::npos && isSecretKey(part.substr(0, eq))) {
            out += part.substr(0, eq + 1);
            out += kMask;
        } else {
            out += part;
        }
        if (end == url.size()) break;
        out += url[end];
        if (url[end] == '#') {
            out += url.substr(end + 1);
            break;
        }
        i = end + 1;
    }
    return out;
}

}  // namespace Log
