#pragma once
// A record filled by key-value coding: keys without a property are skipped.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

class Mymodel : public Object {
public:
    virtual ~Mymodel() = default;
    // Sets every key of the dictionary that names a property; returns the keys skipped.
    std::vector<std::string> setValuesForKeysWithDictionary(const Json& dictionary);
    // The properties and their values.
    virtual Json dictionaryValue() const = 0;

protected:
    // false: no such property (setValue:forUndefinedKey: does nothing).
    virtual bool setValueForKey(const std::string& key, const Json& value) = 0;
};
