// Parameter encoding and response file names, following the app's request serializer.
#include "platform/core/Json.h"
#include "platform/core/URL.h"
#include "platform/core/Value.h"
#include "platform/net/HTTPClient.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <curl/curl.h>

namespace HTTPEncoding {
namespace {

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Keeps a name inside whatever folder it is saved to: only its last path component counts,
// control characters go, and "." / ".." are no names at all.
std::string safeFileName(const std::string& name) {
    std::string last = name;
    auto slash = last.find_last_of("/\\");
    if (slash != std::string::npos) last = last.substr(slash + 1);
    std::string out;
    for (char c : last) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out.push_back(c);
    }
    out = trim(out);
    if (out == "." || out == "..") return {};
    return out;
}

// The value of a parameter of a header such as Content-Disposition ("attachment; filename=...").
std::optional<std::string> headerParameter(const std::string& header, const std::string& wanted) {
    std::size_t i = 0;
    while (i < header.size()) {
        auto semi = header.find(';', i);
        if (semi == std::string::npos) return std::nullopt;
        i = semi + 1;
        auto eq = header.find('=', i);
        if (eq == std::string::npos) return std::nullopt;
        std::string name = lower(trim(header.substr(i, eq - i)));
        std::size_t v = eq + 1;
        while (v < header.size() && (header[v] == ' ' || header[v] == '\t')) ++v;
        std::string value;
        if (v < header.size() && header[v] == '"') {
            ++v;
            while (v < header.size() && header[v] != '"') {
                if (header[v] == '\\' && v + 1 < header.size()) ++v;
                value.push_back(header[v]);
                ++v;
            }
            i = v < header.size() ? v + 1 : v;
        } else {
            auto end = header.find(';', v);
            value = trim(header.substr(v, end == std::string::npos ? std::string::npos : end - v));
            i = end == std::string::npos ? header.size() : end;
        }
        if (name == wanted) return value;
    }
    return std::nullopt;
}

}  // namespace

// The serializer's encoding lives in platform/core (URL.h, Value.h); these forward to it so
// the client and code that builds URLs by hand always agree.
std::string percentEscape(const std::string& text) { return URLEncoding::escapeQueryValue(text); }

std::string valueText(const Json& value) { return stringValue(value); }

std::string queryString(const Json& parameters) {
    if (!parameters.is_object()) return {};
    return URLEncoding::queryStringFromParameters(parameters);
}

std::string suggestedFilename(const std::string& contentDisposition, const std::string& url) {
    if (!contentDisposition.empty()) {
        // RFC 6266: filename* (charset''percent-encoded) wins over filename.
        if (auto extended = headerParameter(contentDisposition, "filename*")) {
            auto quote = extended->find("''");
            std::string encoded = quote == std::string::npos ? *extended : extended->substr(quote + 2);
            std::string name = safeFileName(URLEncoding::decodePercentLeniently(encoded));
            if (!name.empty()) return name;
        }
        if (auto plain = headerParameter(contentDisposition, "filename")) {
            std::string name = safeFileName(*plain);
            if (!name.empty()) return name;
        }
    }
    std::string path;
    if (CURLU* u = curl_url()) {
        char* p = nullptr;
        if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PATH, &p, 0) == CURLUE_OK && p) {
            path = p;
        }
        curl_free(p);
        curl_url_cleanup(u);
    }
    while (!path.empty() && path.back() == '/') path.pop_back();
    auto slash = path.find_last_of('/');
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string name = safeFileName(URLEncoding::decodePercentLeniently(last));
    return name.empty() ? "Unknown" : name;
}

}  // namespace HTTPEncoding
