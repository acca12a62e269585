#include "platform/sdk/pay/PayNotice.h"

#include "platform/core/Crypto.h"

std::string PayNotice::sign(const std::map<std::string, std::string>& fields, const std::string& key) {
    std::string text;
    for (const auto& [name, value] : fields) {
        if (value.empty() || name == "sign") continue;
        text += name + "=" + value + "&";
    }
    text += "key=" + key;
    return Crypto::md5Hex(text, true);
}

bool PayNotice::verify(const std::map<std::string, std::string>& fields, const std::string& key) {
    auto given = fields.find("sign");
    if (key.empty() || given == fields.end() || given->second.empty()) return false;
    const std::string expected = sign(fields, key);
    // Compared in full whatever the first difference, so the time taken tells nothing.
    if (expected.size() != given->second.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) diff |= static_cast<unsigned char>(expected[i] ^ given->second[i]);
    return diff == 0;
}
