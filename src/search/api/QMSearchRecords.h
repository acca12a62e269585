#pragma once
// A search history of the older search screens, kept in user defaults under the screen's key:
// texts newest first, no two equal, and a text searched again stays where it is.
#include <cstddef>
#include <string>
#include <vector>

namespace QMSearchRecords {
// The stored texts (entries that are not texts are skipped).
std::vector<std::string> fetch(const std::string& key);
// Puts `text` in front unless the list holds it, dropping the last text of a full list first,
// and stores the list.
void add(std::vector<std::string>& records, const std::string& text, const std::string& key, std::size_t limit);
// Empties the list and removes the key.
void clear(std::vector<std::string>& records, const std::string& key);
}  // namespace QMSearchRecords
