#pragma once
// Reading dynamic values (numbers, texts, booleans, null, containers from JSON or plists) the
// way the app's code read them through intValue, integerValue, doubleValue, boolValue,
// stringValue and "%@". Servers send numbers as texts and texts as numbers; these conversions
// never throw and never fail: what cannot be read gives 0, false or the empty text.
//
//   Numbers   a fractional number truncates toward zero and saturates at the type's limits
//             (NaN gives 0); an integer too wide for the type keeps its low bits, as NSNumber
//             did; boolValue is "not zero".
//   Texts     leading white space, an optional sign and the leading digits are read and the
//             rest ignored ("12abc" -> 12, " 7" -> 7, "3.9" -> 3); overflow saturates.
//             boolValue is true when, after white space, an optional sign and leading zeros,
//             the text starts with Y, y, T, t or a digit 1-9 ("YES", "true", "1", "007").
//   Booleans  1 and 0; "%@" prints 1 or 0.
//   null and absent members: 0, false and the empty text ("%@" prints "<null>").
//   Containers: numeric conversions give 0/false; stringValue gives the "%@" description
//             (the platform raised an exception there; a readable text is the safe answer).
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/JsonFwd.h"
#include "platform/core/Types.h"

// The member `key` of an object, or a null value when `obj` is not an object or lacks the key.
const Json& jsonAt(const Json& obj, std::string_view key);
// The element at `index` of an array, or null when out of range or not an array.
const Json& jsonAt(const Json& array, std::size_t index);
// True for a missing member and for JSON null.
bool isNull(const Json& value);

int intValue(const Json& value);
long integerValue(const Json& value);
long long longLongValue(const Json& value);
unsigned long long unsignedLongLongValue(const Json& value);
double doubleValue(const Json& value);
float floatValue(const Json& value);
bool boolValue(const Json& value);
std::string stringValue(const Json& value);
// The "%@" description.
std::string describe(const Json& value);

// The same conversions for texts (NSString's own intValue etc.). The std::string and C-string
// forms exist so that a text argument is never mistaken for a Json value.
int intValue(std::string_view text);
long integerValue(std::string_view text);
long long longLongValue(std::string_view text);
double doubleValue(std::string_view text);
float floatValue(std::string_view text);
bool boolValue(std::string_view text);
inline int intValue(const std::string& t) { return intValue(std::string_view(t)); }
inline int intValue(const char* t) { return intValue(std::string_view(t ? t : "")); }
inline long integerValue(const std::string& t) { return integerValue(std::string_view(t)); }
inline long integerValue(const char* t) { return integerValue(std::string_view(t ? t : "")); }
inline long long longLongValue(const std::string& t) { return longLongValue(std::string_view(t)); }
inline long long longLongValue(const char* t) { return longLongValue(std::string_view(t ? t : "")); }
inline double doubleValue(const std::string& t) { return doubleValue(std::string_view(t)); }
inline double doubleValue(const char* t) { return doubleValue(std::string_view(t ? t : "")); }
inline float floatValue(const std::string& t) { return floatValue(std::string_view(t)); }
inline float floatValue(const char* t) { return floatValue(std::string_view(t ? t : "")); }
inline bool boolValue(const std::string& t) { return boolValue(std::string_view(t)); }
inline bool boolValue(const char* t) { return boolValue(std::string_view(t ? t : "")); }

// How NSNumber printed a double: integral values without a fraction ("3"), others in the
// shortest form that reads back the same ("0.1", "1e+20").
std::string describeNumber(double value);

// JSON text.
struct JSONReadingOptions {
    bool allowFragments = false;  // accept a top-level text, number, boolean or null
};
// Parses UTF-8 JSON text. On failure returns nothing and, when `error` is given, fills it with
// domain NSCocoaErrorDomain, code 3840 and a description naming the byte offset and the fault.
std::optional<Json> parseJSON(std::string_view text, NSError* error = nullptr, JSONReadingOptions options = {});
// The same for a reply body or file contents.
std::optional<Json> parseJSON(const Bytes& data, NSError* error = nullptr, JSONReadingOptions options = {});
std::optional<Json> parseJSON(const char* text, NSError* error = nullptr, JSONReadingOptions options = {});
std::optional<Json> parseJSON(const std::string& text, NSError* error = nullptr, JSONReadingOptions options = {});

struct JSONWritingOptions {
    bool prettyPrinted = false;   // two-space indent, "key" : value, as the platform wrote it
    bool escapeSlashes = true;    // "/" written as "\/", as the platform wrote it
};
// JSON text of the value. Invalid UTF-8 inside texts is written as U+FFFD; never throws.
std::string toJSONString(const Json& value, JSONWritingOptions options = {});
inline std::string compactJSON(const Json& value) { return toJSONString(value, {false, true}); }
inline std::string prettyJSON(const Json& value) { return toJSONString(value, {true, true}); }
