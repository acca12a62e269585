#include "src/studio/api/QMDubEvaluationChivoxTextConverter.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Regex.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

std::shared_ptr<NSRegularExpression> compiled(const std::string& pattern) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<NSRegularExpression>> cache;
    std::lock_guard lock(mutex);
    auto& slot = cache[pattern];
    if (!slot) {
        NSError error;
        slot = NSRegularExpression::regularExpressionWithPattern(pattern, NSRegularExpressionCaseInsensitive, &error);
        if (!slot) Log::error("text converter pattern refused: %@ (%@)", pattern, error.localizedDescription);
    }
    return slot;
}

// Runs of marks reduced to their first mark, in this order.
const std::pair<const char*, const char*> kRepeatRules[] = {
    {R"(,[,\.';:!\?/]+)", ","},
    {R"(\.[,\.';:!\?/]+)", R"(\.)"},
    {R"('[,\.';:!\?/]+)", "'"},
    {R"(;[,\.';:!\?/]+)", ";"},
    {R"(:[,\.';:!\?/]+)", ":"},
    {R"(![,\.';:!\?/]+)", "!"},
    {R"(\?[,\.';:!\?/]+)", "?"},
    {R"("[,\.';:!\?"/]+)", "\""},
    {R"(-[,\.'";:!\?\$/-]+)", "-"},
    {R"(\$[,\.'";:!\?\$/-]+)", R"(\$)"},
    {R"(/[,\.'";:!\?\$/-]+)", "/"},
};

// Spacing after punctuation, in this order.
const std::pair<const char*, const char*> kSpacingRules[] = {
    {R"(\.(?=[a-zA-Z])|\.$)", ". "},
    {R"(\s*[\.]{3,})", "!!!"},
    {R"(\s*[\.]{2})", ". "},
    {R"(\s*[!]{3,})", "... "},
    {R"(,(?=[a-zA-Z])\d|,$)", ", "},
    {R"(\s*[,]{1,2})", ", "},
    {R"(:(?=[a-zA-Z])|:$)", ": "},
    {R"(\s*[:]{2})", ": "},
    {R"(!(?=[a-zA-Z]\d)|!$)", "! "},
    {R"(\s*[!]{1,2})", "! "},
    {R"(;(?=[a-zA-Z]\d)|;$)", "; "},
    {R"(\s*[;]{1,2})", "; "},
    {R"(\?(?=[a-zA-Z]\d)|\?$)", "? "},
    {R"(\s*[\?]{1,2})", "? "},
};

const char* kNumbersTimesDates =
    R"((-?)(\d+)?(:(-?)(\d+)?)+|(\d{1,4})(-\d{1,2})(-\d{1,4})|(\d{1,4})(/\d{1,2})(/\d{1,4})|(\d{1,4})(\.\d{1,2})(\.\d{1,4})|(-?)(\$?)(\d+)(\.\d+)?)";

}  // namespace

std::string QMDubEvaluationChivoxTextConverter::convertString(const std::string& text) const {
    std::string s = text;
    replaceInvalidCharacter(s);
    replaceHeaderSimbol(s);
    return replaceMiscellaneous(s);
}

std::string QMDubEvaluationChivoxTextConverter::replaceInvalidCharacter(std::string& text) const {
    return replaceString(text, " ", R"([^a-zA-Z\d$,.'";:!?/-]+)");
}

std::string QMDubEvaluationChivoxTextConverter::replaceHeaderSimbol(std::string& text) const {
    return replaceString(text, "", R"(^[^a-zA-Z\d"]+)");
}

std::string QMDubEvaluationChivoxTextConverter::replaceMiscellaneous(const std::string& text) const {
    std::string s = replaceNumberSpace(text);
    s = replacePunctuationTrim(s);
    for (const auto& [pattern, templ] : kSpacingRules) replaceString(s, templ, pattern);
    const auto quoted = findMatchResultsInString(s, R"x("(.*?)")x");
    if (quoted.size() > 1) {
        std::string rebuilt;
        for (const auto& seg : quoted) rebuilt += seg.match ? " " + seg.text + " " : seg.text;
        s = rebuilt;
    }
    replaceString(s, " ", R"(\s+)");
    s = replaceString(s, "", R"([\.,:!;?]\s+")", " ");
    replaceString(s, "", R"(^\s+|\s+$)");
    return s;
}

std::string QMDubEvaluationChivoxTextConverter::replaceNumberSpace(const std::string& text) const {
    std::string s = replaceRepeatPunctuation(text);
    s = replaceString(s, " ", R"(-\D+)", "-");
    s = replaceString(s, " ", R"(\$\D+)", R"(\$)");
    s = replaceString(s, " ", R"(/\D+)", "/");
    s = replaceString(s, "", R"((-?)(\d{1,3})(,\d{3})+(\.\d+)?)", ",");
    const auto segments = findMatchResultsInString(s, kNumbersTimesDates);
    if (segments.size() > 1) {
        std::string rebuilt;
        for (const auto& seg : segments) rebuilt += seg.match ? " " + seg.text : seg.text;
        s = rebuilt;
    }
    return s;
}

std::string QMDubEvaluationChivoxTextConverter::replaceRepeatPunctuation(const std::string& text) const {
    std::string s = replacePunctuationTrim(text);
    for (const auto& [pattern, templ] : kRepeatRules) replaceString(s, templ, pattern);
    return s;
}

std::string QMDubEvaluationChivoxTextConverter::replacePunctuationTrim(const std::string& text) const {
    return replaceString(text, "", R"(\s+[,\.'";\$:!\?-]\s+)", R"(\s)");
}

std::string& QMDubEvaluationChivoxTextConverter::replaceString(std::string& text, const std::string& replaceString,
                                                               const std::string& regex) const {
    auto re = compiled(regex);
    if (!re) return text;
    const std::size_t count = re->numberOfMatchesInString(text);
    if (count > 0) text = re->stringByReplacingMatchesInString(text, replaceString);
    Log::debug("replace %ld, str is %@", static_cast<long>(count), text);
    return text;
}

std::string QMDubEvaluationChivoxTextConverter::replaceString(const std::string& text, const std::string& replaceString,
                                                              const std::string& searchRegex,
                                                              const std::string& replaceRegex) const {
    std::string out;
    for (auto& seg : findMatchResultsInString(text, searchRegex)) {
        if (seg.match) this->replaceString(seg.text, replaceString, replaceRegex);
        out += seg.text;
    }
    return out;
}

std::vector<QMDubEvaluationChivoxTextConverter::Segment>
QMDubEvaluationChivoxTextConverter::findMatchResultsInString(const std::string& text, const std::string& regex) const {
    std::vector<Segment> segments;
    auto re = compiled(regex);
    if (!re) return {{text, false}};
    std::size_t last = 0;  // UTF-16 units
    for (const auto& m : re->matchesInString(text)) {
        if (m.range.location > last)
            segments.push_back({Utf16::substringWithRange(text, {last, m.range.location - last}), false});
        segments.push_back({Utf16::substringWithRange(text, m.range), true});
        last = m.range.location + m.range.length;
    }
    const std::size_t total = Utf16::length(text);
    if (last < total || segments.empty()) segments.push_back({Utf16::substringWithRange(text, {last, total - last}), false});
    return segments;
}

Json QMDubEvaluationChivoxTextConverter::makeDicWithText(const std::string& text, bool match) {
    return Json{{"text", text}, {"match", match}};
}
