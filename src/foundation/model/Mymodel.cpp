#include "src/foundation/model/Mymodel.h"

#include "platform/core/Json.h"

std::vector<std::string> Mymodel::setValuesForKeysWithDictionary(const Json& dictionary) {
    std::vector<std::string> skipped;
    if (!dictionary.is_object()) return skipped;
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
        if (!setValueForKey(it.key(), it.value())) skipped.push_back(it.key());
    return skipped;
}
