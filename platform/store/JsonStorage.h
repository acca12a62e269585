#pragma once
// JSON files of the store (user defaults, archives, the keychain's contents). Bytes inside a
// value (Json binary, the platform's NSData) are written as {"__larkwell_data__": "<Base64>"}
// and read back as Json binary, so a value keeps its kind across a save.
#include "platform/core/JsonFwd.h"
#include "platform/core/Types.h"

#include <optional>
#include <string>

namespace JsonStorage {

// Compact JSON text; invalid UTF-8 inside texts is replaced, never thrown.
std::string serialize(const Json& value);
// Parses text written by serialize(); nothing (with an NSCocoaErrorDomain 259 error) when the
// text is not JSON.
std::optional<Json> deserialize(const std::string& text, NSError* error = nullptr);

}  // namespace JsonStorage
