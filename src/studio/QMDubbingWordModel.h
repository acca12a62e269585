#pragma once
// A word of a sentence with its range in the English line (UTF-16 units) and its score.
#include "platform/core/JsonFwd.h"
#include "platform/core/NSRange.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <string>

class QMDubbingWordModel : public Object {
public:
    std::int64_t wordIndex = 0;
    std::string word;
    NSRange wordRange{0, 0};
    std::int64_t score = -100;   // not scored yet

    // {"wordIndex", "word", "score", "rangeLocation", "rangeLength"}
    Json toDictionary() const;
};
