#pragma once
// String helpers used throughout the app: digests, random texts, containment, trimming.
#include "platform/core/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace NSString_Enhanced {

// MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
std::string MD5Hash(const std::string& text);
// HMAC of the text under the key (each read up to its first zero byte) with the platform's
// algorithm number (0 SHA-1, 1 MD5, 2 SHA-256, 3 SHA-384, 4 SHA-512), as Base64 text. Other
// algorithm numbers give the empty text.
std::string hmacWithHashingAlgorithm(const std::string& text, std::uint32_t algorithm, const std::string& key);
// Digest length in bytes of an algorithm number; 1 for numbers it does not know.
std::size_t lengthForAlgorithm(std::uint32_t algorithm);
// `length` characters drawn uniformly from a-z, A-Z and 0-9.
std::string randomStringWithLength(unsigned long length);
// Whether `part` occurs in `text`; an empty part never occurs.
bool containsString(const std::string& text, const std::string& part);
// Number of Unicode code points.
unsigned long lengthRespecting32BitCharacters(const std::string& text);
// The empty text, or the collections' null marker.
bool qm_isEmpty(const std::string& text);
bool qm_isEmpty(const Json& value);
// Without leading and trailing white space and line breaks; nothing when nothing is left.
std::optional<std::string> stringToTrimWhiteSpace(const std::string& text);

}  // namespace NSString_Enhanced
