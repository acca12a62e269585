#include "platform/store/Plist.h"

#include "platform/core/Json.h"
#include "platform/store/FileIO.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <plist/plist.h>

namespace Plist {
namespace {

// libplist of this generation counts dates from 2001-01-01, the platform's reference date.
constexpr double kReferenceDate1970 = 978307200.0;
// Deeper nesting than any real list; guards the recursive conversion against crafted files.
constexpr int kMaxDepth = 256;

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

void setError(NSError* error, long code, std::string text) {
    if (error) *error = NSError(PlistErrorDomain, code, std::move(text));
}

// libplist aborts the process when it is asked for a text that holds a NUL character, which
// a crafted list can carry. Such lists are refused before they reach it: an XML list may not
// hold a NUL byte at all, and a binary list's text objects (keys included) are checked here.
bool holdsNulText(const Bytes& data, bool binary) {
    if (!binary) return std::find(data.begin(), data.end(), std::uint8_t(0)) != data.end();
    const std::size_t n = data.size();
    if (n < 8 + 32) return false;   // too short to be read at all; libplist refuses it
    auto be = [&](std::size_t at, std::size_t width) {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < width; ++i) v = (v << 8) | data[at + i];
        return v;
    };
    const std::size_t trailer = n - 32;
    const std::size_t offsetSize = data[trailer + 6];
    const std::uint64_t count = be(trailer + 8, 8);
    const std::uint64_t table = be(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || count > n || table > trailer || (trailer - table) / offsetSize < count)
        return false;   // a damaged trailer: libplist refuses it
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = be(static_cast<std::size_t>(table + i * offsetSize), offsetSize);
        if (at >= n) continue;
        const std::uint8_t marker = data[at];
        const int kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6) continue;
        std::uint64_t length = marker & 0x0f;
        std::uint64_t start = at + 1;
        if (length == 0x0f) {
            // The length follows as an integer object: 0x1N and 2^N bytes.
            if (start >= n || (data[start] >> 4) != 0x1) continue;
            const std::size_t width = std::size_t(1) << (data[start] & 0x0f);
            if (width > 8 || start + 1 + width > n) continue;
            length = be(static_cast<std::size_t>(start + 1), width);
            start += 1 + width;
        }
        const std::uint64_t unit = kind == 0x6 ? 2 : 1;
        if (length > n || start + length * unit > n) continue;
        for (std::uint64_t c = 0; c < length; ++c) {
            const std::size_t p = static_cast<std::size_t>(start + c * unit);
            if (data[p] == 0 && (unit == 1 || data[p + 1] == 0)) return true;
        }
    }
    return false;
}

std::optional<Json> toJson(plist_t node, int depth, std::string& problem) {
    if (depth > kMaxDepth) {
        problem = "nesting too deep";
        return std::nullopt;
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Json(b != 0);
    }
    case PLIST_UINT: {
        std::uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // Negative integers are kept as their 64-bit two's complement; read them back signed.
        return Json(static_cast<std::int64_t>(v));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Json(d);
    }
    case PLIST_STRING: {
        std::uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        return Json(s ? std::string(s, static_cast<std::size_t>(length)) : std::string());
    }
    case PLIST_DATE: {
        std::int32_t sec = 0;
        std::int32_t usec = 0;
        plist_get_date_val(node, &sec, &usec);
        return Json(double(sec) + double(usec) / 1e6 + kReferenceDate1970);
    }
    case PLIST_DATA: {
        std::uint64_t len = 0;
        const auto* d = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &len));
        std::vector<std::uint8_t> bytes;
        if (d) bytes.assign(d, d + len);
        return Json::binary(std::move(bytes));
    }
    case PLIST_UID: {
        std::uint64_t v = 0;
        plist_get_uid_val(node, &v);
        return Json{{"CF$UID", v}};
    }
    case PLIST_ARRAY: {
        Json out = Json::array();
        const std::uint32_t n = plist_array_get_size(node);
        for (std::uint32_t i = 0; i < n; ++i) {
            auto item = toJson(plist_array_get_item(node, i), depth + 1, problem);
            if (!item) return std::nullopt;
            out.push_back(std::move(*item));
        }
        return out;
    }
    case PLIST_DICT: {
        Json out = Json::object();
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            if (!value) {
                std::free(key);
                break;
            }
            auto item = toJson(value, depth + 1, problem);
            if (!item) {
                std::free(key);
                std::free(it);
                return std::nullopt;
            }
            out[key ? key : ""] = std::move(*item);
            std::free(key);
        }
        std::free(it);
        return out;
    }
    default:
        problem = "an element of unknown type";
        return std::nullopt;
    }
}

plist_t fromJson(const Json& v, int depth, std::string& problem) {
    if (depth > kMaxDepth) {
        problem = "nesting too deep";
        return nullptr;
    }
    switch (v.type()) {
    case Json::value_t::boolean: return plist_new_bool(v.get<bool>() ? 1 : 0);
    case Json::value_t::number_integer: return plist_new_uint(static_cast<std::uint64_t>(v.get<std::int64_t>()));
    case Json::value_t::number_unsigned: return plist_new_uint(v.get<std::uint64_t>());
    case Json::value_t::number_float: return plist_new_real(v.get<double>());
    case Json::value_t::string: return plist_new_string(v.get_ref<const std::string&>().c_str());
    case Json::value_t::binary: {
        const auto& b = v.get_binary();
        return plist_new_data(reinterpret_cast<const char*>(b.data()), b.size());
    }
    case Json::value_t::array: {
        plist_t arr = plist_new_array();
        for (const auto& e : v) {
            plist_t item = fromJson(e, depth + 1, problem);
            if (!item) {
                plist_free(arr);
                return nullptr;
            }
            plist_array_append_item(arr, item);
        }
        return arr;
    }
    case Json::value_t::object: {
        if (v.size() == 1 && v.contains("CF$UID") && v["CF$UID"].is_number_unsigned())
            return plist_new_uid(v["CF$UID"].get<std::uint64_t>());
        plist_t dict = plist_new_dict();
        for (auto it = v.begin(); it != v.end(); ++it) {
            plist_t item = fromJson(it.value(), depth + 1, problem);
            if (!item) {
                plist_free(dict);
                return nullptr;
            }
            plist_dict_set_item(dict, it.key().c_str(), item);
        }
        return dict;
    }
    default:
        problem = "null has no property-list form";
        return nullptr;
    }
}

PlistPtr build(const Json& value, NSError* error) {
    std::string problem;
    plist_t root = fromJson(value, 0, problem);
    if (!root) setError(error, 2, "cannot write a property list: " + problem);
    return PlistPtr(root);
}

}  // namespace

std::optional<Json> parse(const Bytes& data, NSError* error) {
    if (data.empty() || data.size() > std::numeric_limits<std::uint32_t>::max()) {
        setError(error, 1, data.empty() ? "empty property list" : "property list too large");
        return std::nullopt;
    }
    plist_t root = nullptr;
    const auto* p = reinterpret_cast<const char*>(data.data());
    const auto n = static_cast<std::uint32_t>(data.size());
    const bool binary = plist_is_binary(p, n);
    if (holdsNulText(data, binary)) {
        setError(error, 1, "the property list holds a text with a NUL character");
        return std::nullopt;
    }
    if (binary)
        plist_from_bin(p, n, &root);
    else
        plist_from_xml(p, n, &root);
    PlistPtr owner(root);
    if (!root) {
        setError(error, 1, "not a property list (broken XML or binary data)");
        return std::nullopt;
    }
    std::string problem;
    auto out = toJson(root, 0, problem);
    if (!out) setError(error, 1, "unreadable property list: " + problem);
    return out;
}

std::optional<Json> readFile(const std::string& path, NSError* error) {
    auto data = FileIO::readFile(path, error);
    if (!data) return std::nullopt;
    auto out = parse(*data, error);
    if (!out && error) error->localizedDescription += " in " + path;
    return out;
}

std::shared_ptr<const Json> readFileShared(const std::string& path) {
    auto stamp = FileIO::stampOf(path);
    if (!stamp) return nullptr;
    struct Kept {
        FileIO::FileStamp stamp;
        std::shared_ptr<const Json> table;
    };
    static std::mutex mutex;
    static std::map<std::string, Kept> kept;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = kept.find(path);
        if (it != kept.end() && it->second.stamp == *stamp) return it->second.table;
    }
    auto parsed = readFile(path);
    if (!parsed) return nullptr;
    auto table = std::make_shared<const Json>(std::move(*parsed));
    std::lock_guard<std::mutex> lock(mutex);
    kept[path] = Kept{*stamp, table};
    return table;
}

std::optional<std::string> toXML(const Json& value, NSError* error) {
    PlistPtr root = build(value, error);
    if (!root) return std::nullopt;
    char* xml = nullptr;
    std::uint32_t len = 0;
    plist_to_xml(static_cast<plist_t>(root.get()), &xml, &len);
    if (!xml) {
        setError(error, 2, "cannot write a property list");
        return std::nullopt;
    }
    std::string out(xml, len);
    plist_to_xml_free(xml);
    return out;
}

std::optional<Bytes> toBinary(const Json& value, NSError* error) {
    PlistPtr root = build(value, error);
    if (!root) return std::nullopt;
    char* bin = nullptr;
    std::uint32_t len = 0;
    plist_to_bin(static_cast<plist_t>(root.get()), &bin, &len);
    if (!bin) {
        setError(error, 2, "cannot write a property list");
        return std::nullopt;
    }
    Bytes out(reinterpret_cast<std::uint8_t*>(bin), reinterpret_cast<std::uint8_t*>(bin) + len);
    plist_to_bin_free(bin);
    return out;
}

bool writeXMLFile(const Json& value, const std::string& path, NSError* error) {
    auto xml = toXML(value, error);
    return xml && FileIO::writeFileAtomically(path, *xml, error);
}

}  // namespace Plist
