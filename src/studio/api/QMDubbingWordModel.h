#pragma once
// A word of a sentence with its range in the English line (UTF-16 units) and its score.
#include "platform/core/JsonFwd.h"
#include "platform/core/NSRange.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>

class QMDubbingWordModel : public Object {
public:
    std::int64_t wordIndex = 0;
    std::string word;
    NSRange wordRange{0, 0};
    std::int64_t score = -100;   // not scored yet

    // {"wordIndex", "word", "score", "rangeLocation", "rangeLength"}
    Json toDictionary() const;
    // The model of a dictionary of that form; nothing without "wordIndex". Numbers are read as
    // whole numbers.
    static std::shared_ptr<QMDubbingWordModel> fromDictionary(const Json& dictionary);
};
