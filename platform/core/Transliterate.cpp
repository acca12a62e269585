#include "platform/core/Transliterate.h"

#include "platform/core/IcuString.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <memory>

namespace {

// Transliterators are costly to build and not safe to share between threads: each thread keeps
// its own, by identifier.
icu::Transliterator* transliterator(const std::string& id) {
    thread_local std::map<std::string, std::unique_ptr<icu::Transliterator>> cache;
    auto it = cache.find(id);
    if (it != cache.end()) return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status)) t.reset();
    return cache.emplace(id, std::move(t)).first->second.get();
}

}  // namespace

namespace Transliterate {

std::string transform(std::string_view text, const std::string& identifier) {
    icu::Transliterator* t = transliterator(identifier);
    if (!t) return std::string(text);
    icu::UnicodeString s = toIcu(text);
    t->transliterate(s);
    std::string out;
    s.toUTF8String(out);
    return out;
}

std::string toLatin(std::string_view text, bool stripDiacritics) {
    // Han characters become pinyin syllables separated by spaces.
    return transform(text, stripDiacritics ? "Any-Latin; Latin-ASCII" : "Any-Latin");
}

std::string pinyinInitials(std::string_view text) {
    // Transliterate one character at a time so every Han character gives exactly one syllable
    // (and one initial), whatever the transform does with spacing.
    const icu::UnicodeString s = toIcu(text);
    std::string out;
    bool inWord = false;
    for (std::int32_t i = 0; i < s.length();) {
        const UChar32 c = s.char32At(i);
        const std::int32_t next = s.moveIndex32(i, 1);
        std::string character;
        s.tempSubString(i, next - i).toUTF8String(character);
        i = next;
        const bool asciiLetter = c < 0x80 && std::isalpha(static_cast<int>(c));
        if (asciiLetter) {
            if (!inWord) out += static_cast<char>(std::toupper(static_cast<int>(c)));
            inWord = true;
            continue;
        }
        inWord = false;
        if (c < 0x80) continue;  // spaces, digits and ASCII punctuation separate words
        const std::string latin = toLatin(character, true);
        for (char ch : latin) {
            if (std::isalpha(static_cast<unsigned char>(ch))) {
                out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                break;
            }
        }
    }
    return out;
}

std::string firstLetter(std::string_view text) {
    const icu::UnicodeString s = toIcu(text);
    if (s.isEmpty()) return "#";
    std::string first;
    s.tempSubString(0, s.moveIndex32(0, 1)).toUTF8String(first);
    const std::string latin = toLatin(first, true);
    if (!latin.empty() && std::isalpha(static_cast<unsigned char>(latin[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(latin[0]))));
    return "#";
}

std::string hanInitials(std::string_view text) {
    const icu::UnicodeString s = toIcu(text);
    std::string out;
    for (std::int32_t i = 0; i < s.length();) {
        const UChar32 c = s.char32At(i);
        const std::int32_t next = s.moveIndex32(i, 1);
        UErrorCode status = U_ZERO_ERROR;
        std::string initial = "#";
        if (uscript_getScript(c, &status) == USCRIPT_HAN && U_SUCCESS(status)) {
            std::string character;
            s.tempSubString(i, next - i).toUTF8String(character);
            const std::string latin = toLatin(character, true);
            if (!latin.empty() && std::isalpha(static_cast<unsigned char>(latin[0])))
                initial = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(latin[0]))));
        }
        out += initial;
        i = next;
    }
    return out;
}

std::string fullWidthToHalfWidth(std::string_view text) { return transform(text, "Fullwidth-Halfwidth"); }

}  // namespace Transliterate
