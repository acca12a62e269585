#pragma once
// NSRegularExpression over ICU's regular expressions, which speak the same dialect. Texts are
// UTF-8; every range (matches, capture groups, search ranges) is in UTF-16 units, so results
// can be used with Utf16.h and the text views directly.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Types.h"
#include "platform/core/Utf16.h"

enum NSRegularExpressionOptions : unsigned long {
    NSRegularExpressionCaseInsensitive = 1UL << 0,
    NSRegularExpressionAllowCommentsAndWhitespace = 1UL << 1,
    NSRegularExpressionIgnoreMetacharacters = 1UL << 2,
    NSRegularExpressionDotMatchesLineSeparators = 1UL << 3,
    NSRegularExpressionAnchorsMatchLines = 1UL << 4,
    NSRegularExpressionUseUnixLineSeparators = 1UL << 5,
    NSRegularExpressionUseUnicodeWordBoundaries = 1UL << 6,
};

// One match: the whole range first, then one range per capture group; a group that took no part
// in the match has location NSNotFound.
struct NSTextCheckingResult {
    NSRange range{NSNotFound, 0};
    std::vector<NSRange> ranges;

    std::size_t numberOfRanges() const { return ranges.size(); }
    NSRange rangeAtIndex(std::size_t i) const { return i < ranges.size() ? ranges[i] : NSRange{NSNotFound, 0}; }
    // The text of group i in `text` (the string that was searched); empty for a missing group.
    std::string substring(std::string_view text, std::size_t group = 0) const;
};

class NSRegularExpression {
public:
    // Compiles the pattern; an invalid pattern gives nullptr and fills `error`
    // (NSCocoaErrorDomain, code 2048, with ICU's reason and the offset in the pattern).
    static std::shared_ptr<NSRegularExpression> regularExpressionWithPattern(const std::string& pattern,
                                                                             unsigned long options = 0,
                                                                             NSError* error = nullptr);
    ~NSRegularExpression();
    NSRegularExpression(const NSRegularExpression&) = delete;
    NSRegularExpression& operator=(const NSRegularExpression&) = delete;

    const std::string& pattern() const { return pattern_; }
    unsigned long options() const { return options_; }
    std::size_t numberOfCaptureGroups() const;

    // Searches the whole text, or the UTF-16 `range` of it (clamped to the text).
    std::vector<NSTextCheckingResult> matchesInString(std::string_view text, std::optional<NSRange> range = {}) const;
    std::optional<NSTextCheckingResult> firstMatchInString(std::string_view text,
                                                           std::optional<NSRange> range = {}) const;
    std::size_t numberOfMatchesInString(std::string_view text, std::optional<NSRange> range = {}) const;
    // {NSNotFound, 0} when nothing matches.
    NSRange rangeOfFirstMatchInString(std::string_view text, std::optional<NSRange> range = {}) const;
    // Replaces every match with the template: "$1" inserts group 1, "\\$" a literal dollar.
    std::string stringByReplacingMatchesInString(std::string_view text, std::string_view templ,
                                                 std::optional<NSRange> range = {}) const;
    // Whether the whole text matches (the "SELF MATCHES %@" predicate).
    bool matchesEntirely(std::string_view text) const;

    // A pattern or template that matches / inserts the text literally.
    static std::string escapedPatternForString(std::string_view text);
    static std::string escapedTemplateForString(std::string_view text);

    struct Impl;

    // Only regularExpressionWithPattern can build one: the key type is private.
    class Key {
        friend class NSRegularExpression;
        Key() = default;
    };
    explicit NSRegularExpression(Key);

private:
    std::string pattern_;
    unsigned long options_ = 0;
    std::unique_ptr<Impl> impl_;
};

namespace Regex {
// One-off helpers; an invalid pattern behaves as one that matches nothing.
bool fullMatch(std::string_view pattern, std::string_view text, unsigned long options = 0);
bool contains(std::string_view pattern, std::string_view text, unsigned long options = 0);
// rangeOfString:options:NSRegularExpressionSearch.
NSRange rangeOfFirstMatch(std::string_view pattern, std::string_view text, unsigned long options = 0);
std::string replaceAll(std::string_view pattern, std::string_view text, std::string_view templ,
                       unsigned long options = 0);
}  // namespace Regex
