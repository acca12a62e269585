#pragma once
// Dynamic data from JSON and plists (the platform's id, NSNumber, NSDictionary, NSArray).
// Headers that only pass Json around include JsonFwd.h instead.
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
