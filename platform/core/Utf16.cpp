#include "platform/core/Utf16.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Utf16 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Calls fn(byteStart, byteEnd, codePoint) for every character; ill-formed input reads as U+FFFD.
template <class Fn> void forEachCodePoint(std::string_view text, Fn&& fn) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::int64_t n = static_cast<std::int64_t>(text.size());
    std::int64_t i = 0;
    while (i < n) {
        const std::int64_t start = i;
        UChar32 c;
        U8_NEXT(s, i, n, c);
        if (c < 0) c = static_cast<UChar32>(kReplacement);
        if (!fn(static_cast<std::size_t>(start), static_cast<std::size_t>(i), static_cast<char32_t>(c))) return;
    }
}

std::size_t unitsOf(char32_t c) { return c > 0xFFFF ? 2 : 1; }

void appendUtf8(std::string& out, char32_t c) {
    char buf[4];
    std::int32_t len = 0;
    UBool err = false;
    U8_APPEND(reinterpret_cast<std::uint8_t*>(buf), len, 4, static_cast<UChar32>(c), err);
    if (err) {
        out += "\xEF\xBF\xBD";
        return;
    }
    out.append(buf, static_cast<std::size_t>(len));
}

icu::UnicodeString toIcu(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::unique_ptr<icu::BreakIterator> characterBreaks(const icu::UnicodeString& s) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) return nullptr;
    it->setText(s);
    return it;
}

}  // namespace

std::size_t length(std::string_view text) {
    std::size_t units = 0;
    forEachCodePoint(text, [&](std::size_t, std::size_t, char32_t c) {
        units += unitsOf(c);
        return true;
    });
    return units;
}

bool isValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::int64_t n = static_cast<std::int64_t>(text.size());
    std::int64_t i = 0;
    while (i < n) {
        UChar32 c;
        U8_NEXT(s, i, n, c);
        if (c < 0) return false;
    }
    return true;
}

std::string sanitize(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    forEachCodePoint(text, [&](std::size_t, std::size_t, char32_t c) {
        appendUtf8(out, c);
        return true;
    });
    return out;
}

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    forEachCodePoint(text, [&](std::size_t, std::size_t, char32_t c) {
        if (c > 0xFFFF) {
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        return true;
    });
    return out;
}

std::string fromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
            c = static_cast<char32_t>(U16_GET_SUPPLEMENTARY(c, text[i + 1]));
            ++i;
        } else if (U16_IS_SURROGATE(c)) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::size_t byteOffset(std::string_view text, std::size_t index) {
    std::size_t units = 0;
    std::size_t result = text.size();
    forEachCodePoint(text, [&](std::size_t start, std::size_t, char32_t c) {
        const std::size_t next = units + unitsOf(c);
        if (index < next) {
            result = start;
            return false;
        }
        units = next;
        return true;
    });
    return result;
}

std::size_t utf16Index(std::string_view text, std::size_t offset) {
    std::size_t units = 0;
    forEachCodePoint(text, [&](std::size_t, std::size_t end, char32_t c) {
        if (end > offset) return false;
        units += unitsOf(c);
        return true;
    });
    return units;
}

namespace {
// Byte offsets of the whole characters inside [from, to) in UTF-16 units: a character counts
// only when both of its units lie inside.
ByteRange clampedBytes(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t units = 0;
    std::size_t begin = text.size(), end = text.size();
    bool begun = false;
    forEachCodePoint(text, [&](std::size_t start, std::size_t stop, char32_t c) {
        const std::size_t next = units + unitsOf(c);
        if (!begun && units >= from) {
            begin = start;
            begun = true;
        }
        if (next > to) {
            end = begun ? start : begin;
            return false;
        }
        units = next;
        (void)stop;
        return true;
    });
    if (!begun) return {text.size(), 0};
    if (end < begin) end = begin;
    return {begin, end - begin};
}
}  // namespace

std::optional<ByteRange> byteRange(std::string_view text, NSRange range) {
    const std::size_t total = length(text);
    if (range.location > total || range.length > total - range.location) return std::nullopt;
    return clampedBytes(text, range.location, range.location + range.length);
}

NSRange rangeOfBytes(std::string_view text, ByteRange bytes) {
    const std::size_t begin = std::min(bytes.offset, text.size());
    const std::size_t end = std::min(text.size(), begin + std::min(bytes.length, text.size() - begin));
    const std::size_t loc = utf16Index(text, begin);
    // The end rounds up to the next character boundary so the range covers a partial character.
    std::size_t endUnits = 0;
    forEachCodePoint(text, [&](std::size_t start, std::size_t, char32_t c) {
        if (start >= end) return false;
        endUnits += unitsOf(c);
        return true;
    });
    return {loc, endUnits >= loc ? endUnits - loc : 0};
}

char16_t characterAtIndex(std::string_view text, std::size_t index) {
    std::size_t units = 0;
    char16_t result = 0;
    forEachCodePoint(text, [&](std::size_t, std::size_t, char32_t c) {
        if (c > 0xFFFF) {
            if (index == units) result = static_cast<char16_t>(U16_LEAD(c));
            if (index == units + 1) result = static_cast<char16_t>(U16_TRAIL(c));
        } else if (index == units) {
            result = static_cast<char16_t>(c);
        }
        units += unitsOf(c);
        return units <= index;
    });
    return result;
}

std::string substringWithRange(std::string_view text, NSRange range) {
    const std::size_t from = range.location;
    const std::size_t to = range.length > NSNotFound - from ? NSNotFound : from + range.length;
    const ByteRange b = clampedBytes(text, from, to);
    return sanitize(text.substr(b.offset, b.length));
}

std::string substringToIndex(std::string_view text, std::size_t index) {
    return substringWithRange(text, {0, index});
}

std::string substringFromIndex(std::string_view text, std::size_t index) {
    return substringWithRange(text, {index, NSNotFound});
}

std::size_t graphemeCount(std::string_view text) {
    const icu::UnicodeString s = toIcu(text);
    auto it = characterBreaks(s);
    if (!it) return static_cast<std::size_t>(s.countChar32());
    std::size_t count = 0;
    for (std::int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) ++count;
    return count;
}

NSRange rangeOfComposedCharacterSequence(std::string_view text, std::size_t index) {
    const icu::UnicodeString s = toIcu(text);
    const auto total = static_cast<std::size_t>(s.length());
    if (index >= total) return {total, 0};
    auto it = characterBreaks(s);
    if (!it) return {index, 1};
    std::int32_t i = static_cast<std::int32_t>(index);
    // An index on the second half of a surrogate pair belongs to the character that starts one
    // unit earlier; ICU would otherwise pin it to an unrelated boundary.
    if (i > 0 && U16_IS_TRAIL(s.charAt(i)) && U16_IS_LEAD(s.charAt(i - 1))) --i;
    std::int32_t start = it->isBoundary(i) ? i : it->preceding(i);
    if (start == icu::BreakIterator::DONE) start = 0;
    std::int32_t end = it->following(start);
    if (end == icu::BreakIterator::DONE) end = s.length();
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)};
}

namespace {
std::string prefixByBoundaries(std::string_view text, std::size_t maxUnits, std::size_t maxClusters) {
    const icu::UnicodeString s = toIcu(text);
    auto it = characterBreaks(s);
    std::int32_t cut = 0;
    if (it) {
        std::size_t clusters = 0;
        for (std::int32_t p = it->next(); p != icu::BreakIterator::DONE && clusters < maxClusters; p = it->next()) {
            if (static_cast<std::size_t>(p) > maxUnits) break;
            cut = p;
            ++clusters;
        }
    } else {
        // Without a break iterator fall back to whole code points.
        std::int32_t p = 0;
        std::size_t n = 0;
        while (p < s.length() && n < maxClusters) {
            const std::int32_t next = s.moveIndex32(p, 1);
            if (static_cast<std::size_t>(next) > maxUnits) break;
            p = next;
            ++n;
        }
        cut = p;
    }
    std::string out;
    s.tempSubString(0, cut).toUTF8String(out);
    return out;
}
}  // namespace

std::string prefixFittingUnits(std::string_view text, std::size_t maxUnits) {
    return prefixByBoundaries(text, maxUnits, static_cast<std::size_t>(-1));
}

std::string prefixGraphemes(std::string_view text, std::size_t count) {
    return prefixByBoundaries(text, static_cast<std::size_t>(-1), count);
}

std::vector<NSRange> wordRanges(std::string_view text) {
    std::vector<NSRange> out;
    const icu::UnicodeString s = toIcu(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createWordInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status) || !it) return out;
    it->setText(s);
    std::int32_t start = it->first();
    for (std::int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        // Rule status "none" marks spaces and punctuation between words.
        if (it->getRuleStatus() == UBRK_WORD_NONE) continue;
        out.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
    }
    return out;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    const icu::UnicodeString s = toIcu(text);
    for (const NSRange& r : wordRanges(text)) {
        std::string w;
        s.tempSubString(static_cast<std::int32_t>(r.location), static_cast<std::int32_t>(r.length)).toUTF8String(w);
        out.push_back(std::move(w));
    }
    return out;
}

}  // namespace Utf16
