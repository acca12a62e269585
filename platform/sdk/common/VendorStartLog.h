#pragma once
// The order in which the vendor kits were started in this process, for tests: each kit's start
// call (crash reporter, push, call kit, statistics, analytics, the share clients' registrations)
// adds its name and the key it was given.
#include <string>
#include <vector>

namespace VendorStartLog {

struct Entry {
    std::string kit;
    std::string key;
    bool operator==(const Entry&) const = default;
};

void record(const std::string& kit, const std::string& key);
std::vector<Entry> entries();
void reset();

}  // namespace VendorStartLog
