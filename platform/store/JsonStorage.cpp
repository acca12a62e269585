#include "platform/store/JsonStorage.h"

#include "platform/core/Base64.h"
#include "platform/core/Json.h"

namespace JsonStorage {
namespace {

constexpr const char* kDataTag = "__larkwell_data__";

Json encode(const Json& v) {
    if (v.is_binary()) {
        const auto& b = v.get_binary();
        return Json{{kDataTag, Base64::encode(Bytes(b.begin(), b.end()))}};
    }
    if (v.is_object()) {
        Json out = Json::object();
        for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = encode(it.value());
        return out;
    }
    if (v.is_array()) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(encode(e));
        return out;
    }
    return v;
}

Json decode(Json&& v) {
    if (v.is_object()) {
        if (v.size() == 1 && v.contains(kDataTag) && v[kDataTag].is_string()) {
            if (auto bytes = Base64::decode(v[kDataTag].get_ref<const std::string&>()))
                return Json::binary(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
        }
        for (auto it = v.begin(); it != v.end(); ++it) it.value() = decode(std::move(it.value()));
        return std::move(v);
    }
    if (v.is_array()) {
        for (auto& e : v) e = decode(std::move(e));
        return std::move(v);
    }
    return std::move(v);
}

}  // namespace

std::string serialize(const Json& value) {
    return encode(value).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

std::optional<Json> deserialize(const std::string& text, NSError* error) {
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        if (error) *error = NSError(NSCocoaErrorDomain, 259, "the data is not valid JSON");
        return std::nullopt;
    }
    return decode(std::move(parsed));
}

}  // namespace JsonStorage
