#include "platform/core/Regex.h"

#include "platform/core/IcuString.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>

namespace {

// The search window in UTF-16 units, clamped to the text.
std::pair<std::int32_t, std::int32_t> window(const icu::UnicodeString& s, const std::optional<NSRange>& range) {
    const auto len = static_cast<std::size_t>(s.length());
    if (!range) return {0, s.length()};
    const std::size_t start = std::min(range->location, len);
    const std::size_t end = start + std::min(range->length, len - start);
    return {static_cast<std::int32_t>(start), static_cast<std::int32_t>(end)};
}

}  // namespace

struct NSRegularExpression::Impl {
    std::unique_ptr<icu::RegexPattern> compiled;

    // A fresh matcher per call: ICU matchers keep state and are not shared between threads.
    std::unique_ptr<icu::RegexMatcher> matcher(const icu::UnicodeString& text, const std::optional<NSRange>& range) const {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> m(compiled->matcher(text, status));
        if (U_FAILURE(status) || !m) return nullptr;
        auto [start, end] = window(text, range);
        m->region(start, end, status);
        // The platform searched a range as if the text ended there, with lookaround kept inside.
        m->useTransparentBounds(false);
        m->useAnchoringBounds(true);
        if (U_FAILURE(status)) return nullptr;
        return m;
    }

    static NSTextCheckingResult resultOf(icu::RegexMatcher& m) {
        NSTextCheckingResult r;
        UErrorCode status = U_ZERO_ERROR;
        const std::int32_t groups = m.groupCount();
        for (std::int32_t g = 0; g <= groups; ++g) {
            const std::int32_t s = m.start(g, status);
            const std::int32_t e = m.end(g, status);
            if (U_FAILURE(status) || s < 0) {
                r.ranges.push_back({NSNotFound, 0});
                status = U_ZERO_ERROR;
            } else {
                r.ranges.push_back({static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)});
            }
        }
        r.range = r.ranges.empty() ? NSRange{NSNotFound, 0} : r.ranges[0];
        return r;
    }
};

std::string NSTextCheckingResult::substring(std::string_view text, std::size_t group) const {
    const NSRange r = rangeAtIndex(group);
    if (r.location == NSNotFound) return {};
    return Utf16::substringWithRange(text, r);
}

NSRegularExpression::NSRegularExpression(Key) {}
NSRegularExpression::~NSRegularExpression() = default;

std::shared_ptr<NSRegularExpression> NSRegularExpression::regularExpressionWithPattern(const std::string& pattern,
                                                                                       unsigned long options,
                                                                                       NSError* error) {
    std::uint32_t flags = 0;
    if (options & NSRegularExpressionCaseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    if (options & NSRegularExpressionAllowCommentsAndWhitespace) flags |= UREGEX_COMMENTS;
    if (options & NSRegularExpressionIgnoreMetacharacters) flags |= UREGEX_LITERAL;
    if (options & NSRegularExpressionDotMatchesLineSeparators) flags |= UREGEX_DOTALL;
    if (options & NSRegularExpressionAnchorsMatchLines) flags |= UREGEX_MULTILINE;
    if (options & NSRegularExpressionUseUnixLineSeparators) flags |= UREGEX_UNIX_LINES;
    if (options & NSRegularExpressionUseUnicodeWordBoundaries) flags |= UREGEX_UWORD;

    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(toIcu(pattern), flags, parseError, status));
    if (U_FAILURE(status) || !compiled) {
        if (error) {
            *error = NSError(NSCocoaErrorDomain, 2048,
                             "The pattern \"" + pattern + "\" is invalid: " + u_errorName(status) + " at offset " +
                                 std::to_string(parseError.offset));
            error->userInfo["NSInvalidValue"] = pattern;
        }
        return nullptr;
    }
    auto re = std::make_shared<NSRegularExpression>(Key());
    re->pattern_ = pattern;
    re->options_ = options;
    re->impl_ = std::make_unique<Impl>();
    re->impl_->compiled = std::move(compiled);
    return re;
}

std::size_t NSRegularExpression::numberOfCaptureGroups() const {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(impl_->compiled->matcher(status));
    if (U_FAILURE(status) || !m) return 0;
    return static_cast<std::size_t>(m->groupCount());
}

std::vector<NSTextCheckingResult> NSRegularExpression::matchesInString(std::string_view text,
                                                                       std::optional<NSRange> range) const {
    std::vector<NSTextCheckingResult> out;
    const icu::UnicodeString s = toIcu(text);
    auto m = impl_->matcher(s, range);
    if (!m) return out;
    UErrorCode status = U_ZERO_ERROR;
    while (m->find(status) && U_SUCCESS(status)) out.push_back(Impl::resultOf(*m));
    return out;
}

std::optional<NSTextCheckingResult> NSRegularExpression::firstMatchInString(std::string_view text,
                                                                            std::optional<NSRange> range) const {
    const icu::UnicodeString s = toIcu(text);
    auto m = impl_->matcher(s, range);
    if (!m) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    if (m->find(status) && U_SUCCESS(status)) return Impl::resultOf(*m);
    return std::nullopt;
}

std::size_t NSRegularExpression::numberOfMatchesInString(std::string_view text, std::optional<NSRange> range) const {
    const icu::UnicodeString s = toIcu(text);
    auto m = impl_->matcher(s, range);
    if (!m) return 0;
    std::size_t n = 0;
    UErrorCode status = U_ZERO_ERROR;
    while (m->find(status) && U_SUCCESS(status)) ++n;
    return n;
}

NSRange NSRegularExpression::rangeOfFirstMatchInString(std::string_view text, std::optional<NSRange> range) const {
    auto r = firstMatchInString(text, range);
    return r ? r->range : NSRange{NSNotFound, 0};
}

std::string NSRegularExpression::stringByReplacingMatchesInString(std::string_view text, std::string_view templ,
                                                                  std::optional<NSRange> range) const {
    const icu::UnicodeString s = toIcu(text);
    auto m = impl_->matcher(s, range);
    if (!m) return std::string(text);
    const icu::UnicodeString replacement = toIcu(templ);
    // appendReplacement copies the text between matches (including any text before the search
    // window) and the expanded template; appendTail adds the rest, so text outside the window is
    // kept unchanged.
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out;
    while (m->find(status) && U_SUCCESS(status)) {
        m->appendReplacement(out, replacement, status);
        if (U_FAILURE(status)) return std::string(text);  // a bad template leaves the text as it was
    }
    if (U_FAILURE(status)) return std::string(text);
    m->appendTail(out);
    return toUtf8(out);
}

bool NSRegularExpression::matchesEntirely(std::string_view text) const {
    const icu::UnicodeString s = toIcu(text);
    auto m = impl_->matcher(s, std::nullopt);
    if (!m) return false;
    UErrorCode status = U_ZERO_ERROR;
    const bool ok = m->matches(status);
    return U_SUCCESS(status) && ok;
}

std::string NSRegularExpression::escapedPatternForString(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}-/#& ").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

std::string NSRegularExpression::escapedTemplateForString(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '$') out += '\\';
        out += c;
    }
    return out;
}

namespace Regex {

bool fullMatch(std::string_view pattern, std::string_view text, unsigned long options) {
    auto re = NSRegularExpression::regularExpressionWithPattern(std::string(pattern), options);
    return re && re->matchesEntirely(text);
}

bool contains(std::string_view pattern, std::string_view text, unsigned long options) {
    return rangeOfFirstMatch(pattern, text, options).location != NSNotFound;
}

NSRange rangeOfFirstMatch(std::string_view pattern, std::string_view text, unsigned long options) {
    auto re = NSRegularExpression::regularExpressionWithPattern(std::string(pattern), options);
    return re ? re->rangeOfFirstMatchInString(text) : NSRange{NSNotFound, 0};
}

std::string replaceAll(std::string_view pattern, std::string_view text, std::string_view templ,
                       unsigned long options) {
    auto re = NSRegularExpression::regularExpressionWithPattern(std::string(pattern), options);
    return re ? re->stringByReplacingMatchesInString(text, templ) : std::string(text);
}

}  // namespace Regex
