#pragma once
// Values attached to individual objects (the tags the categories keep on tables, cells and
// recognisers). A value lives as long as its object: lookups check that the object the value
// was attached to is still the one at that address, and dead entries are swept on writes.
#include "platform/core/Object.h"

#include <any>
#include <memory>
#include <string>

namespace QMAttachedValue {
// Stores `value` under `key` on `object` (an empty std::any removes it).
void set(const std::shared_ptr<const Object>& object, const std::string& key, std::any value);
// The value stored under `key`, or an empty std::any.
std::any get(const std::shared_ptr<const Object>& object, const std::string& key);
// Number of live entries (diagnostics).
std::size_t liveCount();
}  // namespace QMAttachedValue
