#pragma once
// Conversions between the platform's UTF-8 strings and ICU's UTF-16 strings, shared by the
// sources that call ICU.
#include <unicode/unistr.h>

#include <cstdint>
#include <string>
#include <string_view>

inline icu::UnicodeString toIcu(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<std::int32_t>(s.size())));
}

inline std::string toUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}
