#include "platform/core/Log.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>

#include "platform/core/Json.h"

namespace Log {
namespace {

// Recursive so that a sink may itself log without deadlocking.
std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex m;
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
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

void setMinimumLevel(LogLevel l) { level() = static_cast<int>(l); }
LogLevel minimumLevel() { return static_cast<LogLevel>(level().load()); }

void write(LogLevel l, std::string_view message) {
    if (static_cast<int>(l) < level().load()) return;
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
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

namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

// End of a JSON string starting at the opening quote `at` (one past the closing quote).
std::size_t skipJSONString(std::string_view text, std::size_t at) {
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i + 1;
    }
    return text.size();
}

}  // namespace

std::string redactText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '=') {
            // name=value, as in queries, forms and headers.
            std::size_t nameStart = out.size();
            while (nameStart > 0 && isNameChar(out[nameStart - 1])) --nameStart;
            out += c;
            ++i;
            if (nameStart < out.size() - 1 && isSecretKey(std::string_view(out).substr(nameStart, out.size() - 1 - nameStart))) {
                while (i < text.size() && std::string_view("&# \t\r\n,;\"'}").find(text[i]) == std::string_view::npos) ++i;
                out += kMask;
            }
            continue;
        }
        if (c == '"') {
            // "name" : value, as in JSON text.
            const std::size_t end = skipJSONString(text, i);
            const std::string_view name = text.substr(i + 1, end > i + 1 ? end - i - 2 : 0);
            out += text.substr(i, end - i);
            i = end;
            std::size_t j = i;
            while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
            if (j < text.size() && text[j] == ':' && isSecretKey(name)) {
                ++j;
                while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
                out += text.substr(i, j - i);
                if (j < text.size() && text[j] == '"') {
                    j = skipJSONString(text, j);
                } else {
                    while (j < text.size() && std::string_view(",}] \t\r\n").find(text[j]) == std::string_view::npos) ++j;
                }
                out += '"';
                out += kMask;
                out += '"';
                i = j;
            }
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::string redactURL(std::string_view url) { return redactText(url); }

FormatArg safeArg(const Json& value) { return FormatArg(redact(value)); }

namespace {
template <class Pairs> FormatArg describePairs(const Pairs& pairs) {
    Json object = Json::object();
    for (const auto& [k, v] : pairs) object[k] = v;
    return FormatArg(redact(object));
}
}  // namespace

FormatArg safeArg(const std::map<std::string, std::string>& parameters) { return describePairs(parameters); }
FormatArg safeArg(const std::vector<std::pair<std::string, std::string>>& parameters) { return describePairs(parameters); }

FormatArg safeArg(std::string_view text) { return FormatArg(redactText(text)); }

}  // namespace Log
