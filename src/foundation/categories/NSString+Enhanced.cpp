#include "src/foundation/categories/NSString+Enhanced.h"

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"

#include <random>

namespace NSString_Enhanced {
namespace {

std::string upToFirstZero(const std::string& s) { return s.substr(0, s.find('\0')); }

bool isWhiteSpaceOrNewline(char16_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string MD5Hash(const std::string& text) { return Crypto::md5Hex(text, false); }

std::size_t lengthForAlgorithm(std::uint32_t algorithm) {
    switch (algorithm) {
        case 0: return 20;
        case 1: return 16;
        case 2: return 32;
        case 3: return 48;
        case 4: return 64;
        default: return 1;
    }
}

std::string hmacWithHashingAlgorithm(const std::string& text, std::uint32_t algorithm, const std::string& key) {
    if (algorithm > 4) return "";
    return Crypto::hmacBase64(static_cast<Crypto::HmacAlgorithm>(algorithm), upToFirstZero(key), upToFirstZero(text)).value_or("");
}

std::string randomStringWithLength(unsigned long length) {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, 61);
    std::string out;
    out.reserve(length);
    for (unsigned long i = 0; i < length; ++i) out.push_back(alphabet[pick(engine)]);
    return out;
}

bool containsString(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

unsigned long lengthRespecting32BitCharacters(const std::string& text) {
    unsigned long count = 0;
    for (const char16_t unit : Utf16::toUtf16(text)) {
        if (unit < 0xDC00 || unit > 0xDFFF) ++count;   // a low surrogate ends a pair already counted
    }
    return count;
}

bool qm_isEmpty(const std::string& text) { return text.empty(); }

bool qm_isEmpty(const Json& value) {
    return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty());
}

std::optional<std::string> stringToTrimWhiteSpace(const std::string& text) {
    // Every white-space and line-break character lies in the basic plane, so UTF-16 units
    // can be tested one by one.
    const std::u16string units = Utf16::toUtf16(text);
    std::size_t begin = 0, end = units.size();
    while (begin < end && isWhiteSpaceOrNewline(units[begin])) ++begin;
    while (end > begin && isWhiteSpaceOrNewline(units[end - 1])) --end;
    if (begin == end) return std::nullopt;
    return Utf16::fromUtf16(std::u16string_view(units).substr(begin, end - begin));
}

}  // namespace NSString_Enhanced
