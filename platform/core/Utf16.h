#pragma once
// Text is UTF-8 in memory, but the app counts characters, cursors and ranges in UTF-16 units
// as the phone did. These helpers translate between the two without ever producing invalid
// UTF-8: a cut that would land inside a surrogate pair (or, for the grapheme cuts, inside a
// combining sequence) moves to the nearest whole character instead.
//
// Ill-formed UTF-8 input is read as U+FFFD per maximal ill-formed subsequence (one UTF-16
// unit each), the same way ICU reads it, so lengths agree with Regex and the date formatter.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/NSRange.h"

namespace Utf16 {

// Number of UTF-16 units of the text (the platform's `length`).
std::size_t length(std::string_view text);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view text);
// The text with every ill-formed sequence replaced by U+FFFD.
std::string sanitize(std::string_view text);

std::u16string toUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string fromUtf16(std::u16string_view text);

// Byte offset of the UTF-16 index. An index inside a surrogate pair moves back to the start of
// the pair; an index past the end gives text.size().
std::size_t byteOffset(std::string_view text, std::size_t utf16Index);
// UTF-16 index of the byte offset. An offset inside a multi-byte sequence moves back to the
// start of that character; an offset past the end gives length(text).
std::size_t utf16Index(std::string_view text, std::size_t byteOffset);

struct ByteRange {
    std::size_t offset = 0, length = 0;
    bool operator==(const ByteRange&) const = default;
};
// Bytes covered by the UTF-16 range; empty when the range reaches past the end (the platform
// raised an exception there). Ends inside a surrogate pair drop the partial character.
std::optional<ByteRange> byteRange(std::string_view text, NSRange range);
NSRange rangeOfBytes(std::string_view text, ByteRange bytes);

// The UTF-16 unit at the index (0 past the end).
char16_t characterAtIndex(std::string_view text, std::size_t index);

// substringWithRange / ToIndex / FromIndex in UTF-16 units. Out-of-range parts are clamped to
// the text; a partial surrogate pair at either end is left out.
std::string substringWithRange(std::string_view text, NSRange range);
std::string substringToIndex(std::string_view text, std::size_t index);
std::string substringFromIndex(std::string_view text, std::size_t index);

// Whole user-perceived characters (grapheme clusters, by ICU).
std::size_t graphemeCount(std::string_view text);
// The range of the composed character sequence holding the UTF-16 index
// (rangeOfComposedCharacterSequenceAtIndex:); {length(text), 0} past the end.
NSRange rangeOfComposedCharacterSequence(std::string_view text, std::size_t utf16Index);
// The longest prefix made of whole grapheme clusters whose UTF-16 length is at most maxUnits.
std::string prefixFittingUnits(std::string_view text, std::size_t maxUnits);
// The first `count` grapheme clusters.
std::string prefixGraphemes(std::string_view text, std::size_t count);

// Word ranges in UTF-16 units, as enumerating substrings by words did: spaces and punctuation
// between words are not words.
std::vector<NSRange> wordRanges(std::string_view text);
std::vector<std::string> words(std::string_view text);

}  // namespace Utf16
