#include "platform/core/Base64.h"

#include <array>

namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kURLSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Maps each byte to its 6-bit value, or -1 for characters outside the alphabet.
std::array<int, 256> makeTable(const char* alphabet) {
    std::array<int, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
    return table;
}

const std::array<int, 256>& standardTable() {
    static const auto table = makeTable(kStandard);
    return table;
}

const std::array<int, 256>& urlSafeTable() {
    static const auto table = makeTable(kURLSafe);
    return table;
}

std::string encodeWith(const std::uint8_t* p, std::size_t n, const char* alphabet, bool pad) {
    std::string out;
    out.reserve((n + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const std::uint32_t v = (std::uint32_t(p[i]) << 16) | (std::uint32_t(p[i + 1]) << 8) | p[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    const std::size_t rest = n - i;
    if (rest == 1) {
        const std::uint32_t v = std::uint32_t(p[i]) << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        if (pad) out += "==";
    } else if (rest == 2) {
        const std::uint32_t v = (std::uint32_t(p[i]) << 16) | (std::uint32_t(p[i + 1]) << 8);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        if (pad) out += '=';
    }
    return out;
}

// Decodes a run of 6-bit values (no padding, no foreign characters). A trailing group of
// one value carries no whole byte and is refused; unused low bits of the last value must be
// zero, so that every byte string has exactly one encoding.
std::optional<Bytes> decodeValues(const std::vector<int>& values) {
    const std::size_t n = values.size();
    if (n % 4 == 1) return std::nullopt;
    Bytes out;
    out.reserve(n / 4 * 3 + 2);
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const std::uint32_t v = (std::uint32_t(values[i]) << 18) | (std::uint32_t(values[i + 1]) << 12) |
                                (std::uint32_t(values[i + 2]) << 6) | std::uint32_t(values[i + 3]);
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    const std::size_t rest = n - i;
    if (rest == 2) {
        if (values[i + 1] & 0x0f) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>((values[i] << 2) | (values[i + 1] >> 4)));
    } else if (rest == 3) {
        if (values[i + 2] & 0x03) return std::nullopt;
        const std::uint32_t v = (std::uint32_t(values[i]) << 18) | (std::uint32_t(values[i + 1]) << 12) |
                                (std::uint32_t(values[i + 2]) << 6);
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return out;
}

}  // namespace

namespace Base64 {

std::string encode(const Bytes& data) { return encodeWith(data.data(), data.size(), kStandard, true); }

std::string encode(std::string_view data) {
    return encodeWith(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), kStandard, true);
}

std::optional<Bytes> decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    const auto& table = standardTable();
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    std::vector<int> values;
    values.reserve(text.size());
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        const int v = table[static_cast<unsigned char>(text[i])];
        if (v < 0) return std::nullopt;
        values.push_back(v);
    }
    return decodeValues(values);
}

std::optional<Bytes> decodeLenient(std::string_view text) {
    const auto& table = standardTable();
    std::vector<int> values;
    values.reserve(text.size());
    bool paddingSeen = false;
    for (char c : text) {
        if (c == '=') {
            paddingSeen = true;
            continue;
        }
        const int v = table[static_cast<unsigned char>(c)];
        if (v < 0) continue;
        if (paddingSeen) return std::nullopt;   // data after the end mark: two texts run together
        values.push_back(v);
    }
    // Lenient reading forgives stray bits in the last character too.
    if (values.size() % 4 == 2) values.back() &= ~0x0f;
    if (values.size() % 4 == 3) values.back() &= ~0x03;
    return decodeValues(values);
}

std::string encodeURLSafe(const Bytes& data) { return encodeWith(data.data(), data.size(), kURLSafe, false); }

std::optional<Bytes> decodeURLSafe(std::string_view text) {
    for (int i = 0; i < 2 && !text.empty() && text.back() == '='; ++i) text.remove_suffix(1);
    const auto& table = urlSafeTable();
    std::vector<int> values;
    values.reserve(text.size());
    for (char c : text) {
        const int v = table[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        values.push_back(v);
    }
    return decodeValues(values);
}

}  // namespace Base64
