#pragma once
// Base64 text of bytes, in the forms the app meets: strict decoding for values we produced
// ourselves or that must be exact, lenient decoding for server replies and key texts that
// arrive wrapped in lines or with stray characters.
#include "platform/core/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace Base64 {

// Standard alphabet with "=" padding and no line breaks.
std::string encode(const Bytes& data);
std::string encode(std::string_view data);

// Strict: only the standard alphabet, the length a multiple of four and padding only at the
// end. Anything else gives nothing.
std::optional<Bytes> decode(std::string_view text);

// Lenient: every character outside the alphabet (line breaks, spaces, stray marks) is
// skipped and missing padding is accepted. Gives nothing only when what is left cannot be
// Base64 (a single dangling character) or when padding appears in the middle of the data.
std::optional<Bytes> decodeLenient(std::string_view text);

// URL-safe alphabet ("-" and "_"), without padding.
std::string encodeURLSafe(const Bytes& data);
// URL-safe decoding; accepts padding or its absence, refuses any other character.
std::optional<Bytes> decodeURLSafe(std::string_view text);

}  // namespace Base64
