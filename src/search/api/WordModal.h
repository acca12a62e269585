#pragma once
// A word of the older word list, filled from a reply row by key-value assignment (keys it has
// no field for are skipped).
#include "platform/core/JsonFwd.h"

#include <string>

class WordModal {
public:
    std::string ids;          // "id"
    std::string word;
    std::string meaning;
    std::string usphonetic;
    std::string uploaded;
    void setValuesForKeysWithDictionary(const Json& row);
};
