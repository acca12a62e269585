#include "src/app/window/LarkwellRequestRecord.h"

#include "platform/core/Json.h"
#include "platform/net/HTTPClient.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <mutex>
#include <set>
#include <vector>

namespace {

struct Record;
void writeSection(Record& r);

struct Record {
    std::mutex mutex;
    std::ofstream out;
    std::string section;
    std::vector<std::string> lines;
    bool observing = false;

    // Made after the HTTP client (see `start`), so gone before it: the client keeps no observer
    // of a record that is gone.
    ~Record() {
        if (observing) HTTPClient::shared().observeRequests({});
        std::lock_guard<std::mutex> lock(mutex);
        writeSection(*this);
    }
};

Record& record() {
    static Record kept;
    return kept;
}

// Writes out the section gathered so far; under the record's lock.
void writeSection(Record& r) {
    if (!r.out.is_open()) return;
    if (!r.section.empty() || !r.lines.empty()) {
        r.out << "## " << (r.section.empty() ? "(start)" : r.section) << '\n';
        std::sort(r.lines.begin(), r.lines.end());
        for (const auto& line : r.lines) r.out << line << '\n';
    }
    r.lines.clear();
    r.out.flush();
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool isLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

// "k=v&k2=v2" with each value normalised.
std::string normalisedPairs(const std::string& text) {
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t amp = text.find('&', start);
        const std::string pair = text.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        const std::size_t eq = pair.find('=');
        if (start > 0) out += '&';
        out += eq == std::string::npos ? pair : pair.substr(0, eq + 1) + LarkwellRequestRecord::normalised(pair.substr(0, eq), pair.substr(eq + 1));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

// The URL without a loopback origin, its query normalised.
std::string target(const std::string& url) {
    std::string rest = url;
    const std::size_t scheme = url.find("://");
    if (scheme != std::string::npos) {
        const std::size_t pathStart = url.find_first_of("/?", scheme + 3);
        const std::string authority =
            url.substr(scheme + 3, pathStart == std::string::npos ? std::string::npos : pathStart - scheme - 3);
        const std::size_t at = authority.find('@');
        std::string host = authority.substr(at == std::string::npos ? 0 : at + 1);
        host = host.rfind('[', 0) == 0 ? host.substr(0, host.find(']') + 1) : host.substr(0, host.find(':'));
        const std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
        rest = isLoopbackHost(host) ? path : url.substr(0, scheme + 3) + authority + path;
    }
    const std::size_t query = rest.find('?');
    if (query == std::string::npos) return rest;
    return rest.substr(0, query + 1) + normalisedPairs(rest.substr(query + 1));
}

void normaliseJson(Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.value().is_structured()) {
                normaliseJson(it.value());
                continue;
            }
            const std::string text = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
            const std::string kept = LarkwellRequestRecord::normalised(it.key(), text);
            if (kept != text) it.value() = kept;
        }
    } else if (value.is_array()) {
        for (auto& item : value) normaliseJson(item);
    }
}

// The shape of a value: an object's keys in order with the shapes of their values, an array's
// distinct item shapes, a scalar's type.
Json shapeOf(const Json& value) {
    if (value.is_object()) {
        Json shape = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) shape[it.key()] = shapeOf(it.value());
        return shape;
    }
    if (value.is_array()) {
        Json shapes = Json::array();
        for (const auto& item : value) {
            Json shape = shapeOf(item);
            if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end()) shapes.push_back(std::move(shape));
        }
        return shapes;
    }
    return value.is_string() ? "string" : value.is_boolean() ? "boolean" : value.is_number() ? "number" : "null";
}

std::string bodyText(const HTTPRequest& request) {
    if (!request.multipart.empty()) {
        std::string out;
        for (const auto& part : request.multipart) {
            if (!out.empty()) out += '&';
            if (part.fileName.empty() && part.filePath.empty()) {
                out += part.name + "=" + LarkwellRequestRecord::normalised(part.name, std::string(part.data.begin(), part.data.end()));
            } else {
                out += part.name + "=@" + part.fileName + " " + part.mimeType;
            }
        }
        return out;
    }
    if (request.body.empty()) return {};
    const std::string type = request.headers.get("Content-Type").value_or("");
    const std::string text(request.body.begin(), request.body.end());
    if (type.rfind("application/x-www-form-urlencoded", 0) == 0) return normalisedPairs(text);
    if (type.rfind("application/json", 0) == 0) {
        Json parsed = Json::parse(text, nullptr, false);
        if (!parsed.is_discarded()) {
            // A list of records (the log upload) holds what happened, batched as time went: a
            // line for each of its records' shapes (see `line`).
            if (parsed.is_array()) {
                std::string out;
                for (const auto& shape : shapeOf(parsed)) out += (out.empty() ? "<record " : "\n<record ") + shape.dump() + ">";
                return out;
            }
            normaliseJson(parsed);
            return parsed.dump();
        }
    }
    return "<" + std::to_string(request.body.size()) + " bytes of " + (type.empty() ? "no type" : type) + ">";
}

// Whether `text` holds a UUID ("8-4-4-4-12" hexadecimal digits) at `at`, up to a character that is
// no hexadecimal digit.
bool uuidAt(const std::string& text, std::size_t at) {
    static const int kGroups[] = {8, 4, 4, 4, 12};
    std::size_t i = at;
    for (int g = 0; g < 5; ++g) {
        if (g > 0 && (i >= text.size() || text[i++] != '-')) return false;
        for (int n = 0; n < kGroups[g]; ++n, ++i)
            if (i >= text.size() || !isHex(text[i])) return false;
    }
    return i == text.size() || !isHex(text[i]);
}

// The port after a loopback host at `at` ("127.0.0.1:8710", escaped "127.0.0.1%3A8710"): the
// length of the host and its separator, 0 when there is none.
std::size_t loopbackPortAt(const std::string& text, std::size_t at) {
    for (const char* host : {"127.0.0.1", "localhost"}) {
        const std::string h = host;
        if (text.compare(at, h.size(), h) != 0) continue;
        for (const char* separator : {":", "%3A", "%3a"}) {
            const std::string s = separator;
            const std::size_t digits = at + h.size() + s.size();
            if (text.compare(at + h.size(), s.size(), s) == 0 && digits < text.size() && isDigit(text[digits]))
                return h.size() + s.size();
        }
    }
    return 0;
}

}  // namespace

namespace LarkwellRequestRecord {

std::string normalised(const std::string& key, const std::string& value) {
    // The request's clock and the signature over it, the access token the log-in gave, the call
    // kit's nonce, and the address book, encrypted with random padding: made anew by every run.
    static const std::set<std::string> kVolatile = {"timestamp", "sign", "auth_token", "nonce", "contacts"};
    return kVolatile.count(key) ? "*" : value;
}

std::string scrubbed(const std::string& text, long long now) {
    std::set<std::string> days;
    for (int d = -10; d <= 1; ++d) {
        const std::time_t t = std::time_t(now + d * 86400LL);
        std::tm parts{};
        gmtime_r(&t, &parts);
        char date[16];
        std::strftime(date, sizeof date, "%Y-%m-%d", &parts);
        days.insert(date);
    }
    std::string out;
    out.reserve(text.size());
    // Whether the character before `i` continues a hexadecimal word or a number (a percent
    // escape counts as neither).
    bool afterHex = false, afterDigit = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            out.append(text, i, 3);
            i += 3;
            afterHex = afterDigit = false;
            continue;
        }
        if (const std::size_t host = loopbackPortAt(text, i)) {
            out.append(text, i, host);
            out += "<port>";
            i += host;
            while (i < text.size() && isDigit(text[i])) ++i;
            afterHex = afterDigit = false;
            continue;
        }
        if (!afterHex && uuidAt(text, i)) {
            out += "<uuid>";
            i += 36;
            afterHex = afterDigit = false;
            continue;
        }
        if (!afterHex && isHex(text[i])) {
            std::size_t end = i;
            while (end < text.size() && isHex(text[end])) ++end;
            if (end - i >= 32) {
                out += "<digest>";
                i = end;
                afterHex = afterDigit = false;
                continue;
            }
        }
        if (isDigit(text[i]) && !afterDigit) {
            std::size_t end = i;
            while (end < text.size() && isDigit(text[end])) ++end;
            const std::string digits = text.substr(i, end - i);
            // The clock in milliseconds (13 digits), or in seconds alone or leading a longer
            // number (an order number of the clock, the user's id and a serial).
            auto isNow = [now](long long seconds) { return seconds > now - 10 * 86400LL && seconds < now + 86400LL; };
            std::size_t clock = 0;
            if (digits.size() == 13 && isNow(std::stoll(digits) / 1000)) clock = 13;
            else if (digits.size() >= 10 && isNow(std::stoll(digits.substr(0, 10)))) clock = 10;
            if (clock) {
                out += "<clock>" + digits.substr(clock);
                i = end;
            } else if (digits.size() == 4 && days.count(text.substr(i, 10))) {
                out += "<date>";
                i += 10;
            } else {
                out += digits;
                i = end;
            }
            afterHex = afterDigit = true;
            continue;
        }
        afterHex = isHex(text[i]);
        afterDigit = false;
        out += text[i++];
    }
    return out;
}

std::string line(const HTTPRequest& request) {
    const std::string start = request.method + " " + target(request.url);
    const std::string body = bodyText(request);
    if (body.empty()) return scrubbed(start, std::time(nullptr));
    std::string out;
    for (std::size_t from = 0;;) {
        const std::size_t end = body.find('\n', from);
        out += (from ? "\n" : "") + start + " " + body.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return scrubbed(out, std::time(nullptr));
}

void start(const std::string& path) {
    HTTPClient& client = HTTPClient::shared();
    Record& r = record();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        writeSection(r);
        r.out.close();
        r.out.open(path, std::ios::app);
        r.section.clear();
        r.observing = true;
    }
    client.observeRequests([](const HTTPRequest& request) {
        const std::string text = line(request);
        Record& r = record();
        std::lock_guard<std::mutex> lock(r.mutex);
        for (std::size_t from = 0;;) {
            const std::size_t end = text.find('\n', from);
            r.lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
            if (end == std::string::npos) break;
            from = end + 1;
        }
    });
}

void section(const std::string& name) {
    Record& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    writeSection(r);
    r.section = name;
}

void flush() {
    Record& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    writeSection(r);
}

void stop() {
    Record& r = record();
    if (r.observing) HTTPClient::shared().observeRequests({});
    std::lock_guard<std::mutex> lock(r.mutex);
    r.observing = false;
    writeSection(r);
    r.out.close();
    r.section.clear();
}

}  // namespace LarkwellRequestRecord
