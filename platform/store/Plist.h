#pragma once
// Property lists (XML and binary) read into Json and written from it, through libplist.
//   dictionaries and arrays   -> Json objects (keys in file order) and arrays
//   strings, booleans, reals  -> texts, booleans, doubles
//   integers                  -> integers (negative values as written)
//   dates                     -> seconds since 1970 (double); the kind is not kept
//   data                      -> Json binary (the same form user defaults use for bytes)
//   keyed-archive UIDs        -> {"CF$UID": n}
// Writing maps back the same way (doubles with no fraction stay reals only if they were
// doubles in the Json). Json null has no plist form: writing one fails.
#include "platform/core/JsonFwd.h"
#include "platform/core/Types.h"

#include <memory>
#include <optional>
#include <string>

inline constexpr const char* PlistErrorDomain = "PlistErrorDomain";

namespace Plist {

// XML or binary data. A broken list gives nothing and an error naming the problem.
std::optional<Json> parse(const Bytes& data, NSError* error = nullptr);
// The file read and parsed; missing or unreadable files give the file error.
std::optional<Json> readFile(const std::string& path, NSError* error = nullptr);
// The same, for tables read again and again (a region name for every row): parsed once and
// kept while the file stays as it is (the same file, size and modification time). Null when
// the file cannot be read or parsed.
std::shared_ptr<const Json> readFileShared(const std::string& path);

std::optional<std::string> toXML(const Json& value, NSError* error = nullptr);
std::optional<Bytes> toBinary(const Json& value, NSError* error = nullptr);
// Written atomically as XML.
bool writeXMLFile(const Json& value, const std::string& path, NSError* error = nullptr);

}  // namespace Plist
