#include "platform/core/URL.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"

namespace URLEncoding {

const std::string_view kURLQueryAllowed = "!$&'()*+,-./:;=?@_~";
const std::string_view kURLPathAllowed = "!$&'()*+,-./:=@_~";
const std::string_view kURLFragmentAllowed = "!$&'()*+,-./:;=?@_~";
const std::string_view kURLHostAllowed = "!$&'()*+,-.:;=[]_~";

namespace {

bool isAlnum(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendEscaped(std::string& out, unsigned char c) {
    static const char* hex = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 15];
}

}  // namespace

std::string addPercentEncoding(std::string_view text, std::string_view allowed) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAlnum(c) || (c < 0x80 && allowed.find(ch) != std::string_view::npos)) out += ch;
        else appendEscaped(out, c);
    }
    return out;
}

std::string escapeQueryValue(std::string_view text) { return addPercentEncoding(text, "-._~/?"); }

std::string queryString(const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::string out;
    for (const auto& [name, value] : parameters) {
        if (!out.empty()) out += '&';
        out += escapeQueryValue(name);
        out += '=';
        out += escapeQueryValue(value);
    }
    return out;
}

namespace {
void collectPairs(const std::string& key, const Json& value, std::vector<std::pair<std::string, std::optional<std::string>>>& out) {
    if (value.is_object()) {
        std::vector<std::string> keys;
        for (auto it = value.begin(); it != value.end(); ++it) keys.push_back(it.key());
        std::sort(keys.begin(), keys.end());
        for (const auto& k : keys) collectPairs(key.empty() ? k : key + "[" + k + "]", value.at(k), out);
    } else if (value.is_array()) {
        for (const auto& item : value) collectPairs(key + "[]", item, out);
    } else if (value.is_null()) {
        out.emplace_back(key, std::nullopt);
    } else {
        out.emplace_back(key, stringValue(value));
    }
}
}  // namespace

std::string queryStringFromParameters(const Json& parameters) {
    if (!parameters.is_object()) return {};
    std::vector<std::pair<std::string, std::optional<std::string>>> pairs;
    collectPairs("", parameters, pairs);
    std::string out;
    for (const auto& [name, value] : pairs) {
        if (!out.empty()) out += '&';
        out += escapeQueryValue(name);
        if (value) {
            out += '=';
            out += escapeQueryValue(*value);
        }
    }
    return out;
}

std::string addPercentEscapes(std::string_view text) { return addPercentEncoding(text, "!$&'()*+,-./:;=?@_~#%"); }

std::optional<std::string> removePercentEncoding(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    if (!Utf16::isValidUtf8(out)) return std::nullopt;
    return out;
}

std::string decodeFormComponent(std::string_view text) {
    std::string spaced(text);
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    return Utf16::sanitize(decodePercentLeniently(spaced));
}

std::string decodePercentLeniently(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace URLEncoding

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Characters that may appear in URL text at all; everything else makes the text not a URL.
bool allowedInURL(char c) {
    return isAlpha(c) || isDigit(c) || std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool percentEscapesWellFormed(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') continue;
        if (i + 2 >= s.size()) return false;
        if (!isHex(s[i + 1]) || !isHex(s[i + 2])) return false;
        i += 2;
    }
    return true;
}

// RFC 3986 remove_dot_segments.
std::string removeDotSegments(std::string input) {
    std::string output;
    while (!input.empty()) {
        if (input.rfind("../", 0) == 0) input.erase(0, 3);
        else if (input.rfind("./", 0) == 0) input.erase(0, 2);
        else if (input.rfind("/./", 0) == 0) input.replace(0, 3, "/");
        else if (input == "/.") input = "/";
        else if (input.rfind("/../", 0) == 0 || input == "/..") {
            input = input == "/.." ? "/" : input.substr(3);
            auto p = output.rfind('/');
            output.erase(p == std::string::npos ? 0 : p);
        } else if (input == "." || input == "..") input.clear();
        else {
            std::size_t start = input[0] == '/' ? 1 : 0;
            std::size_t next = input.find('/', start);
            if (next == std::string::npos) next = input.size();
            output += input.substr(0, next);
            input.erase(0, next);
        }
    }
    return output;
}

std::string decodeOr(std::string_view raw) {
    auto d = URLEncoding::removePercentEncoding(raw);
    return d ? *d : std::string(raw);
}

}  // namespace

std::optional<NSURL> NSURL::URLWithString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!allowedInURL(c)) return std::nullopt;
    if (!percentEscapesWellFormed(text)) return std::nullopt;

    NSURL url;
    url.text_ = std::string(text);
    std::string_view rest = text;

    // Scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
    if (auto colon = rest.find(':'); colon != std::string_view::npos && colon > 0 && isAlpha(rest[0])) {
        const std::string_view candidate = rest.substr(0, colon);
        const bool ok = std::all_of(candidate.begin(), candidate.end(), [](char c) {
            return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
        });
        if (ok) {
            url.scheme_ = std::string(candidate);
            std::transform(url.scheme_.begin(), url.scheme_.end(), url.scheme_.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            rest.remove_prefix(colon + 1);
        }
    }

    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        url.hasFragment_ = true;
        url.fragment_ = std::string(rest.substr(hash + 1));
        if (url.fragment_.find('#') != std::string::npos) return std::nullopt;
        rest = rest.substr(0, hash);
    }
    if (auto q = rest.find('?'); q != std::string_view::npos) {
        url.hasQuery_ = true;
        url.query_ = std::string(rest.substr(q + 1));
        rest = rest.substr(0, q);
    }
    if (rest.substr(0, 2) == "//") {
        url.hasAuthority_ = true;
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        if (auto at = authority.rfind('@'); at != std::string_view::npos) {
            const std::string_view info = authority.substr(0, at);
            authority.remove_prefix(at + 1);
            const auto colon = info.find(':');
            url.user_ = decodeOr(info.substr(0, colon));
            if (colon != std::string_view::npos) url.password_ = decodeOr(info.substr(colon + 1));
        }
        std::string_view portText;
        if (!authority.empty() && authority[0] == '[') {
            const auto close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            const std::string_view inside = authority.substr(1, close - 1);
            if (inside.empty() || !std::all_of(inside.begin(), inside.end(), [](char c) { return isHex(c) || c == ':' || c == '.'; }))
                return std::nullopt;
            url.host_ = std::string(inside);
            url.ipv6_ = true;
            const std::string_view after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after[0] != ':') return std::nullopt;
                portText = after.substr(1);
            }
        } else {
            const auto colon = authority.rfind(':');
            const std::string_view hostText = authority.substr(0, colon);
            if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
            if (hostText.find_first_of("[]@:") != std::string_view::npos) return std::nullopt;
            url.host_ = decodeOr(hostText);
        }
        if (!portText.empty()) {
            if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), isDigit)) return std::nullopt;
            const int port = std::stoi(std::string(portText));
            if (port > 65535) return std::nullopt;
            url.port_ = port;
        }
    }
    if (rest.find_first_of("[]") != std::string_view::npos) return std::nullopt;
    url.path_ = std::string(rest);
    return url;
}

std::optional<NSURL> NSURL::URLWithString(std::string_view text, const NSURL& base) {
    if (text.empty()) return base;
    auto ref = URLWithString(text);
    if (!ref) return std::nullopt;
    if (!ref->scheme_.empty()) return ref;
    NSURL out = base;
    out.hasFragment_ = ref->hasFragment_;
    out.fragment_ = ref->fragment_;
    if (ref->hasAuthority_) {
        out.hasAuthority_ = true;
        out.user_ = ref->user_;
        out.password_ = ref->password_;
        out.host_ = ref->host_;
        out.ipv6_ = ref->ipv6_;
        out.port_ = ref->port_;
        out.path_ = removeDotSegments(ref->path_);
        out.hasQuery_ = ref->hasQuery_;
        out.query_ = ref->query_;
    } else if (ref->path_.empty()) {
        if (ref->hasQuery_) {
            out.hasQuery_ = true;
            out.query_ = ref->query_;
        }
    } else {
        if (ref->path_[0] == '/') {
            out.path_ = removeDotSegments(ref->path_);
        } else {
            std::string merged;
            if (base.hasAuthority_ && base.path_.empty()) merged = "/" + ref->path_;
            else {
                const auto slash = base.path_.rfind('/');
                merged = (slash == std::string::npos ? std::string() : base.path_.substr(0, slash + 1)) + ref->path_;
            }
            out.path_ = removeDotSegments(merged);
        }
        out.hasQuery_ = ref->hasQuery_;
        out.query_ = ref->query_;
    }
    out.rebuild();
    return out;
}

NSURL NSURL::fileURLWithPath(std::string_view path) {
    std::string absolute(path);
    if (absolute.empty() || absolute[0] != '/') {
        std::error_code ec;
        const auto cwd = std::filesystem::current_path(ec);
        absolute = (ec ? std::string("/") : cwd.string() + "/") + absolute;
    }
    NSURL url;
    url.scheme_ = "file";
    url.hasAuthority_ = true;
    url.path_ = URLEncoding::addPercentEncoding(absolute, URLEncoding::kURLPathAllowed);
    url.rebuild();
    return url;
}

void NSURL::rebuild() {
    std::string t;
    if (!scheme_.empty()) t += scheme_ + ":";
    if (hasAuthority_) {
        t += "//";
        if (!user_.empty() || !password_.empty()) {
            t += URLEncoding::addPercentEncoding(user_, "!$&'()*+,;=-._~");
            if (!password_.empty()) t += ":" + URLEncoding::addPercentEncoding(password_, "!$&'()*+,;=-._~");
            t += "@";
        }
        t += ipv6_ ? "[" + host_ + "]" : URLEncoding::addPercentEncoding(host_, "!$&'()*+,;=-._~");
        if (port_) t += ":" + std::to_string(*port_);
    }
    t += path_;
    if (hasQuery_) t += "?" + query_;
    if (hasFragment_) t += "#" + fragment_;
    text_ = std::move(t);
}

std::string NSURL::path() const {
    std::string p = decodeOr(path_);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::vector<std::string> NSURL::pathComponents() const {
    std::vector<std::string> out;
    const std::string p = path();
    if (p.empty()) return out;
    if (p[0] == '/') out.push_back("/");
    std::size_t start = 0;
    while (start < p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        if (end > start) out.push_back(p.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string NSURL::lastPathComponent() const {
    const auto parts = pathComponents();
    return parts.empty() ? std::string() : parts.back();
}

std::string NSURL::pathExtension() const {
    const std::string last = lastPathComponent();
    const auto dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == last.size()) return {};
    return last.substr(dot + 1);
}

std::vector<NSURLQueryItem> NSURL::queryItems() const {
    std::vector<NSURLQueryItem> out;
    if (!hasQuery_) return out;
    std::size_t start = 0;
    while (start <= query_.size()) {
        std::size_t end = query_.find('&', start);
        if (end == std::string::npos) end = query_.size();
        const std::string_view part = std::string_view(query_).substr(start, end - start);
        if (!part.empty()) {
            const auto eq = part.find('=');
            NSURLQueryItem item;
            item.name = decodeOr(part.substr(0, eq));
            if (eq != std::string_view::npos) item.value = decodeOr(part.substr(eq + 1));
            out.push_back(std::move(item));
        }
        start = end + 1;
    }
    return out;
}

std::optional<std::string> NSURL::valueForQueryItem(std::string_view name) const {
    for (const auto& item : queryItems())
        if (item.name == name) return item.value.value_or(std::string());
    return std::nullopt;
}

NSURL NSURL::URLByAppendingPathComponent(std::string_view component) const {
    NSURL out = *this;
    std::string p = out.path_;
    if (p.empty() ? out.hasAuthority_ : p.back() != '/') p += '/';
    std::string_view c = component;
    while (!c.empty() && c.front() == '/' && !p.empty() && p.back() == '/') c.remove_prefix(1);
    p += URLEncoding::addPercentEncoding(c, URLEncoding::kURLPathAllowed);
    out.path_ = std::move(p);
    out.rebuild();
    return out;
}

NSURL NSURL::URLByDeletingLastPathComponent() const {
    NSURL out = *this;
    std::string p = out.path_;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const auto slash = p.rfind('/');
    p = slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
    out.path_ = std::move(p);
    out.rebuild();
    return out;
}

NSURL NSURL::URLByReplacingQuery(const std::vector<std::pair<std::string, std::string>>& parameters) const {
    NSURL out = *this;
    out.hasQuery_ = !parameters.empty();
    out.query_ = URLEncoding::queryString(parameters);
    out.rebuild();
    return out;
}
