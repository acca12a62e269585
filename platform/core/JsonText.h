#pragma once
// Writing JSON text that may hold text from outside (typed, received, read from files).
#include "platform/core/JsonFwd.h"

#include <optional>
#include <string>

// JSON text exactly as the JSON library writes it (`indent` below 0: one line, else that many
// spaces per level), for texts that are not the platform's own format (wire payloads, stored
// records, request bodies). Bytes of texts that are not UTF-8 are written as U+FFFD, so
// writing text that came from outside never throws.
std::string jsonText(const Json& value, int indent = -1);
// The same, or nothing when a text in the value is not UTF-8: for writers that must fail the
// one write rather than change what they were given.
std::optional<std::string> jsonTextIfValid(const Json& value, int indent = -1);
