#pragma once
// Turns an English subtitle line into the reference text the speech engine scores against:
// only letters, digits and a few marks, no leading junk, runs of marks collapsed, numbers,
// times and dates set apart from the words around them, one space after punctuation and
// around quoted parts, trimmed. All patterns are case-insensitive ICU expressions.
#include "platform/core/JsonFwd.h"

#include <string>
#include <vector>

class QMDubEvaluationChivoxTextConverter {
public:
    std::string convertString(const std::string& text) const;

    std::string replaceInvalidCharacter(std::string& text) const;
    std::string replaceHeaderSimbol(std::string& text) const;
    std::string replaceMiscellaneous(const std::string& text) const;
    std::string replaceNumberSpace(const std::string& text) const;
    std::string replaceRepeatPunctuation(const std::string& text) const;
    std::string replacePunctuationTrim(const std::string& text) const;

    // Replaces every match of `regex` in `text` by the template; `text` is changed and returned.
    std::string& replaceString(std::string& text, const std::string& replaceString, const std::string& regex) const;
    // Inside each match of `searchRegex` replaces `replaceRegex` by the template.
    std::string replaceString(const std::string& text, const std::string& replaceString, const std::string& searchRegex,
                              const std::string& replaceRegex) const;

    struct Segment {
        std::string text;
        bool match = false;
    };
    // The matches of `regex` and the non-empty texts between them, in order.
    std::vector<Segment> findMatchResultsInString(const std::string& text, const std::string& regex) const;
    // {"text": text, "match": match}
    static Json makeDicWithText(const std::string& text, bool match);
};
