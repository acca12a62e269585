#include "src/search/api/QMSearchText.h"

#include "platform/core/Utf16.h"

#include <unicode/uchar.h>

std::optional<long long> QMSearchText::caseInsensitiveLocation(std::string_view text, std::string_view word) {
    if (word.empty()) return std::nullopt;
    const auto fold = [](std::u16string s) {
        for (auto& unit : s) {
            if (unit < 0xD800 || unit > 0xDFFF) unit = static_cast<char16_t>(u_foldCase(unit, U_FOLD_CASE_DEFAULT));
        }
        return s;
    };
    const auto haystack = fold(Utf16::toUtf16(text));
    const auto needle = fold(Utf16::toUtf16(word));
    const auto at = haystack.find(needle);
    if (at == std::u16string::npos) return std::nullopt;
    return static_cast<long long>(at);
}
