#include "src/search/api/QMSearchRecords.h"

#include "platform/core/Json.h"
#include "platform/store/NSUserDefaults.h"

#include <algorithm>

std::vector<std::string> QMSearchRecords::fetch(const std::string& key) {
    std::vector<std::string> records;
    const Json stored = NSUserDefaults::standardUserDefaults()->arrayForKey(key);
    for (std::size_t i = 0; stored.is_array() && i < stored.size(); ++i)
        if (stored[i].is_string()) records.push_back(stored[i].get<std::string>());
    return records;
}

void QMSearchRecords::add(std::vector<std::string>& records, const std::string& text, const std::string& key, std::size_t limit) {
    if (std::find(records.begin(), records.end(), text) != records.end()) return;
    if (records.size() >= limit) records.pop_back();
    records.insert(records.begin(), text);
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(Json(records), key);
    defaults->synchronize();
}

void QMSearchRecords::clear(std::vector<std::string>& records, const std::string& key) {
    records.clear();
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->removeObjectForKey(key);
    defaults->synchronize();
}
