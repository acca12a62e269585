#pragma once
// Everyday text operations of the platform's string class that the app uses all over:
// trimming, case changes, splitting and replacing. Texts are UTF-8; white space and case follow
// Unicode, as the platform's did.
#include <string>
#include <string_view>
#include <vector>

namespace Text {

// stringByTrimmingCharactersInSet: with the white space set (spaces and tabs, including the
// ideographic and no-break spaces) or the white space and newline set (adds line ends).
std::string trimWhitespace(std::string_view text);
std::string trimWhitespaceAndNewlines(std::string_view text);
bool isBlank(std::string_view text);  // empty once trimmed of white space and newlines

std::string uppercase(std::string_view text);
std::string lowercase(std::string_view text);
// capitalizedString: the first letter of every word (words are separated by white space and
// line ends) upper case, the other letters lower case.
std::string capitalized(std::string_view text);

// componentsSeparatedByString: an empty separator gives the whole text; adjacent separators
// give empty components.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
// stringByReplacingOccurrencesOfString:withString: (an empty target changes nothing).
std::string replaceAll(std::string_view text, std::string_view target, std::string_view replacement);
// An empty part is never contained, prefix or suffix, as the platform answered.
bool contains(std::string_view text, std::string_view part);
// The same, ignoring letter case and diacritics ("É" finds "e"), as a localized search does.
bool containsIgnoringCaseAndDiacritics(std::string_view text, std::string_view part);
bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);

// The text made safe inside HTML or XML content and quoted attribute values: "&", "<", ">",
// '"' and "'" are written as character references.
std::string escapeMarkup(std::string_view text);

}  // namespace Text
