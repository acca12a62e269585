#include "platform/core/Text.h"

#include <unicode/normalizer2.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace Text {
namespace {

bool isWhitespace(UChar32 c) { return c == 0x09 || u_charType(c) == U_SPACE_SEPARATOR; }
bool isNewline(UChar32 c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

template <class Pred> std::string trimIf(std::string_view text, Pred pred) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::int32_t n = static_cast<std::int32_t>(text.size());
    std::int32_t begin = 0;
    while (begin < n) {
        std::int32_t i = begin;
        UChar32 c;
        U8_NEXT(s, i, n, c);
        if (c < 0 || !pred(c)) break;
        begin = i;
    }
    std::int32_t end = n;
    while (end > begin) {
        std::int32_t i = end;
        UChar32 c;
        U8_PREV(s, 0, i, c);
        if (c < 0 || !pred(c)) break;
        end = i;
    }
    return std::string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

icu::UnicodeString toIcu(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<std::int32_t>(s.size())));
}

std::string toUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

}  // namespace

std::string trimWhitespace(std::string_view text) { return trimIf(text, isWhitespace); }

std::string trimWhitespaceAndNewlines(std::string_view text) {
    return trimIf(text, [](UChar32 c) { return isWhitespace(c) || isNewline(c); });
}

bool isBlank(std::string_view text) { return trimWhitespaceAndNewlines(text).empty(); }

std::string uppercase(std::string_view text) {
    icu::UnicodeString s = toIcu(text);
    s.toUpper(icu::Locale::getRoot());
    return toUtf8(s);
}

std::string lowercase(std::string_view text) {
    icu::UnicodeString s = toIcu(text);
    s.toLower(icu::Locale::getRoot());
    return toUtf8(s);
}

std::string capitalized(std::string_view text) {
    const icu::UnicodeString s = toIcu(text);
    icu::UnicodeString out;
    bool atWordStart = true;
    for (std::int32_t i = 0; i < s.length();) {
        const UChar32 c = s.char32At(i);
        i = s.moveIndex32(i, 1);
        if (isWhitespace(c) || isNewline(c)) {
            out.append(c);
            atWordStart = true;
            continue;
        }
        out.append(atWordStart ? u_totitle(c) : u_tolower(c));
        atWordStart = false;
    }
    return toUtf8(out);
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    if (separator.empty()) {
        out.emplace_back(text);
        return out;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string replaceAll(std::string_view text, std::string_view target, std::string_view replacement) {
    if (target.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(target, start);
        if (at == std::string_view::npos) break;
        out += text.substr(start, at - start);
        out += replacement;
        start = at + target.size();
    }
    out += text.substr(start);
    return out;
}

bool contains(std::string_view text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string_view::npos;
}
bool hasPrefix(std::string_view text, std::string_view prefix) { return !prefix.empty() && text.substr(0, prefix.size()) == prefix; }
bool hasSuffix(std::string_view text, std::string_view suffix) {
    return !suffix.empty() && text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace Text

namespace Text {

namespace {
// Decomposed, without combining marks, case-folded.
icu::UnicodeString searchForm(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(toIcu(text), status) : toIcu(text);
    if (U_FAILURE(status)) decomposed = toIcu(text);
    icu::UnicodeString plain;
    for (std::int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i = decomposed.moveIndex32(i, 1);
        if (u_charType(c) != U_NON_SPACING_MARK) plain.append(c);
    }
    return plain.foldCase();
}
}  // namespace

bool containsIgnoringCaseAndDiacritics(std::string_view text, std::string_view part) {
    if (part.empty()) return false;
    return searchForm(text).indexOf(searchForm(part)) >= 0;
}

std::string escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace Text
