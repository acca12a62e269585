#pragma once
// Text transforms the app uses for sorting and display: Chinese characters to pinyin (for the
// contact index and search), full-width forms to their ASCII forms (for scored sentences).
#include <string>
#include <string_view>

namespace Transliterate {

// Han and other scripts to Latin letters: "中国" -> "zhōng guó", or "zhong guo" when diacritics
// are stripped (the to-Latin transform followed by strip-diacritics).
std::string toLatin(std::string_view text, bool stripDiacritics = true);
// Upper-case first letters of each transliterated syllable or word: "中国" -> "ZG",
// "Tom 张" -> "TZ". Characters without a Latin form are left out.
std::string pinyinInitials(std::string_view text);
// One letter per character: the upper-case pinyin initial of each Chinese character and "#" for
// every other character ("张3a" -> "Z##"), as the contact sorter files names.
std::string hanInitials(std::string_view text);
// The upper-case initial of the first character ("张三" -> "Z", "apple" -> "A"), or "#" when it
// has no Latin letter.
std::string firstLetter(std::string_view text);
// Full-width forms to half-width ("ＡＢＣ１２３，" -> "ABC123,", the ideographic space to a space).
std::string fullWidthToHalfWidth(std::string_view text);
// Any ICU transform by its identifier ("Any-Latin; Latin-ASCII"); the text unchanged when the
// identifier is unknown.
std::string transform(std::string_view text, const std::string& identifier);

}  // namespace Transliterate
