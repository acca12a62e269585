#include "platform/core/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Utf16.h"

namespace {

const Json& nullJson() {
    static const Json null;
    return null;
}

// Leading white space as the platform skipped it: ASCII blanks and line ends plus the Unicode
// space separators (no-break space, the en/em spaces, ideographic space ...).
std::size_t skipSpace(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            ++i;
            continue;
        }
        auto rest = s.substr(i);
        auto starts = [&](std::string_view p) { return rest.substr(0, p.size()) == p; };
        if (starts("\xC2\xA0") ) { i += 2; continue; }                       // U+00A0
        if (starts("\xE3\x80\x80") || starts("\xE2\x80\xAF") || starts("\xE2\x81\x9F") ||
            starts("\xE1\x9A\x80")) { i += 3; continue; }                    // U+3000 U+202F U+205F U+1680
        if (rest.size() >= 3 && static_cast<unsigned char>(rest[0]) == 0xE2 &&
            static_cast<unsigned char>(rest[1]) == 0x80 && static_cast<unsigned char>(rest[2]) >= 0x80 &&
            static_cast<unsigned char>(rest[2]) <= 0x8A) { i += 3; continue; }  // U+2000..U+200A
        break;
    }
    return i;
}

// Reads [space][sign]digits, saturating at [lo, hi].
template <class T> T scanInteger(std::string_view s) {
    std::size_t i = skipSpace(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Accumulate the magnitude with a cap just past the largest magnitude the type can hold.
    const unsigned long long cap = negative
        ? static_cast<unsigned long long>(std::numeric_limits<T>::max()) + 1ULL
        : static_cast<unsigned long long>(std::numeric_limits<T>::max());
    unsigned long long magnitude = 0;
    bool overflow = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(s[i] - '0');
        if (overflow || magnitude > (cap - digit) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (overflow) return negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    if (negative) {
        if (magnitude == 0) return 0;
        return static_cast<T>(-static_cast<long long>(magnitude - 1) - 1);
    }
    return static_cast<T>(magnitude);
}

// Double to integer, truncating toward zero and saturating; NaN gives 0.
template <class T> T saturate(double d) {
    if (std::isnan(d)) return 0;
    if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(d);
}

template <class T> T numberAs(const Json& v) {
    switch (v.type()) {
    case Json::value_t::number_integer: return static_cast<T>(v.get<std::int64_t>());
    case Json::value_t::number_unsigned: return static_cast<T>(v.get<std::uint64_t>());
    case Json::value_t::number_float: return saturate<T>(v.get<double>());
    case Json::value_t::boolean: return v.get<bool>() ? 1 : 0;
    case Json::value_t::string: return scanInteger<T>(v.get_ref<const std::string&>());
    default: return 0;
    }
}

// Characters that the platform left unquoted when it printed a text inside a container.
bool plainDescriptionChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '.' || c == '/' || c == ':' || c == '-';
}

std::string quoteForDescription(const std::string& s) {
    bool plain = !s.empty();
    for (unsigned char c : s) plain = plain && plainDescriptionChar(c);
    if (plain) return s;
    std::string out = "\"";
    for (char16_t u : Utf16::toUtf16(s)) {
        switch (u) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\n': out += "\\n"; break;
        case u'\t': out += "\\t"; break;
        case u'\r': out += "\\r"; break;
        default:
            if (u >= 0x20 && u < 0x7F) {
                out += static_cast<char>(u);
            } else {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\U%04x", static_cast<unsigned>(u));
                out += buf;
            }
        }
    }
    out += '"';
    return out;
}

void describeInto(std::string& out, const Json& v, int level, bool nested) {
    const std::string indent(static_cast<std::size_t>(level) * 4, ' ');
    const std::string inner(static_cast<std::size_t>(level + 1) * 4, ' ');
    if (v.is_object()) {
        std::vector<std::string> keys;
        for (auto it = v.begin(); it != v.end(); ++it) keys.push_back(it.key());
        std::sort(keys.begin(), keys.end());
        out += indent + "{\n";
        for (const auto& k : keys) {
            out += inner + quoteForDescription(k) + " = ";
            describeInto(out, v.at(k), level + 1, true);
            out += ";\n";
        }
        out += indent + "}";
    } else if (v.is_array()) {
        out += indent + "(\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            out += inner;
            describeInto(out, v[i], level + 1, true);
            if (i + 1 < v.size()) out += ',';
            out += '\n';
        }
        out += indent + ")";
    } else if (v.is_string()) {
        out += nested ? quoteForDescription(v.get_ref<const std::string&>()) : v.get_ref<const std::string&>();
    } else if (v.is_null() || v.is_discarded()) {
        out += nested ? "\"<null>\"" : "<null>";
    } else {
        out += stringValue(v);
    }
}

}  // namespace

const Json& jsonAt(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullJson();
    auto it = obj.find(key);
    return it == obj.end() ? nullJson() : *it;
}

const Json& jsonAt(const Json& array, std::size_t index) {
    if (!array.is_array() || index >= array.size()) return nullJson();
    return array[index];
}

bool isNull(const Json& value) { return value.is_null() || value.is_discarded(); }

int intValue(const Json& v) { return numberAs<int>(v); }
long integerValue(const Json& v) { return numberAs<long>(v); }
long long longLongValue(const Json& v) { return numberAs<long long>(v); }
unsigned long long unsignedLongLongValue(const Json& v) {
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d < 0) return static_cast<unsigned long long>(saturate<long long>(d));
        return saturate<unsigned long long>(d);
    }
    if (v.is_number_unsigned()) return v.get<std::uint64_t>();
    return static_cast<unsigned long long>(longLongValue(v));
}

double doubleValue(const Json& v) {
    switch (v.type()) {
    case Json::value_t::number_integer: return static_cast<double>(v.get<std::int64_t>());
    case Json::value_t::number_unsigned: return static_cast<double>(v.get<std::uint64_t>());
    case Json::value_t::number_float: return v.get<double>();
    case Json::value_t::boolean: return v.get<bool>() ? 1.0 : 0.0;
    case Json::value_t::string: return doubleValue(std::string_view(v.get_ref<const std::string&>()));
    default: return 0.0;
    }
}

float floatValue(const Json& v) { return static_cast<float>(doubleValue(v)); }

bool boolValue(const Json& v) {
    switch (v.type()) {
    case Json::value_t::number_integer: return v.get<std::int64_t>() != 0;
    case Json::value_t::number_unsigned: return v.get<std::uint64_t>() != 0;
    case Json::value_t::number_float: return v.get<double>() != 0.0;
    case Json::value_t::boolean: return v.get<bool>();
    case Json::value_t::string: return boolValue(std::string_view(v.get_ref<const std::string&>()));
    default: return false;
    }
}

std::string describeNumber(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    if (d == std::trunc(d) && std::fabs(d) < 1e16) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

std::string stringValue(const Json& v) {
    switch (v.type()) {
    case Json::value_t::string: return v.get<std::string>();
    case Json::value_t::number_integer: return std::to_string(v.get<std::int64_t>());
    case Json::value_t::number_unsigned: return std::to_string(v.get<std::uint64_t>());
    case Json::value_t::number_float: return describeNumber(v.get<double>());
    case Json::value_t::boolean: return v.get<bool>() ? "1" : "0";
    case Json::value_t::object:
    case Json::value_t::array: return describe(v);
    default: return {};
    }
}

std::string describe(const Json& v) {
    std::string out;
    describeInto(out, v, 0, false);
    return out;
}

int intValue(std::string_view s) { return scanInteger<int>(s); }
long integerValue(std::string_view s) { return scanInteger<long>(s); }
long long longLongValue(std::string_view s) { return scanInteger<long long>(s); }

double doubleValue(std::string_view s) {
    std::size_t i = skipSpace(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    // An exponent counts only when digits follow it ("2e" reads as 2).
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
            i = j;
        }
    }
    double value = 0.0;
    auto res = std::from_chars(s.data() + start, s.data() + i, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero.
        const auto e = s.find_first_of("eE", start);
        const bool tiny = e != std::string_view::npos && e < i && s.substr(e + 1, 1) == "-";
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (res.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

float floatValue(std::string_view s) { return static_cast<float>(doubleValue(s)); }

bool boolValue(std::string_view s) {
    std::size_t i = skipSpace(s);
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] == '0') ++i;
    if (i >= s.size()) return false;
    const char c = s[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

namespace {

constexpr long kJSONReadingError = 3840;  // the platform's code for unreadable JSON text
constexpr std::size_t kMaxJSONDepth = 512;

void fail(NSError* error, const std::string& detail) {
    if (!error) return;
    *error = NSError(NSCocoaErrorDomain, kJSONReadingError, "The JSON text could not be read: " + detail);
    error->userInfo["NSDebugDescription"] = detail;
}

// Deeply nested input would exhaust the stack when the value is later printed or destroyed, so
// it is refused up front, as the platform refused it.
std::optional<std::size_t> tooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > kMaxJSONDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) --depth;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Json> parseJSON(std::string_view text, NSError* error, JSONReadingOptions options) {
    if (text.empty()) {
        fail(error, "no data");
        return std::nullopt;
    }
    // The JSON reader takes a NUL byte for the end of the text and would ignore whatever
    // follows the value after one. JSON never holds a raw NUL (inside a text it must be
    // escaped), so one anywhere makes the text malformed.
    if (auto at = text.find('\0'); at != std::string_view::npos) {
        fail(error, "a NUL byte at byte " + std::to_string(at));
        return std::nullopt;
    }
    if (auto at = tooDeepAt(text)) {
        fail(error, "nesting deeper than " + std::to_string(kMaxJSONDepth) + " levels at byte " + std::to_string(*at));
        return std::nullopt;
    }
    Json value;
    try {
        value = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        if (auto p = what.find("] "); what.rfind("[json.exception", 0) == 0 && p != std::string::npos)
            what = what.substr(p + 2);
        fail(error, what + " (byte " + std::to_string(e.byte) + ")");
        return std::nullopt;
    } catch (const std::exception& e) {
        fail(error, e.what());
        return std::nullopt;
    }
    if (!options.allowFragments && !value.is_object() && !value.is_array()) {
        fail(error, "the top-level value is not an object or an array");
        return std::nullopt;
    }
    return value;
}

std::optional<Json> parseJSON(const Bytes& data, NSError* error, JSONReadingOptions options) {
    return parseJSON(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), error, options);
}

std::optional<Json> parseJSON(const char* text, NSError* error, JSONReadingOptions options) {
    return parseJSON(std::string_view(text ? text : ""), error, options);
}

std::optional<Json> parseJSON(const std::string& text, NSError* error, JSONReadingOptions options) {
    return parseJSON(std::string_view(text), error, options);
}

std::string toJSONString(const Json& value, JSONWritingOptions options) {
    std::string raw;
    try {
        raw = value.dump(options.prettyPrinted ? 2 : -1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        return {};
    }
    std::string out;
    out.reserve(raw.size() + raw.size() / 16);
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            if (c == '/' && options.escapeSlashes) {
                out += "\\/";
                continue;
            }
            out += c;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == ':' && options.prettyPrinted) {
            out += " :";
            continue;
        } else if (c == '.' && i + 1 < raw.size() && raw[i + 1] == '0' && i > 0 && raw[i - 1] >= '0' &&
                   raw[i - 1] <= '9' &&
                   (i + 2 == raw.size() || raw[i + 2] == ',' || raw[i + 2] == ']' || raw[i + 2] == '}' ||
                    raw[i + 2] == '\n' || raw[i + 2] == ' ')) {
            // Integral doubles are written without a fraction ("1", not "1.0"), as the platform did.
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}
