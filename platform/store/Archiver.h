#pragma once
// Keyed archives of objects, kept as Json tagged with the archived object's class name:
//   {"$archiver": "Larkwell", "$version": 1, "$class": "<class name>", "$root": <Json>}
// The archiver works at the Json level: a model class turns itself into Json (with the class
// names of nested models inside, as it chooses) and back, and keeps its own registry of class
// names. Bytes inside the Json (Json binary) survive the trip.
//
//   archiveRootObject / unarchiveObjectWithFile        the platform's file operations
//   archivedData / unarchiveObjectWithData             the same as bytes (for user defaults)
#include "platform/core/JsonFwd.h"
#include "platform/core/Types.h"

#include <memory>
#include <optional>
#include <string>

struct ArchivedObject {
    std::string className;
    std::unique_ptr<Json> root;   // never null in a returned object
    const Json& json() const { return *root; }
};

namespace Archiver {

Bytes archivedData(const Json& root, const std::string& className);
std::optional<ArchivedObject> unarchiveObjectWithData(const Bytes& data, NSError* error = nullptr);

// Written atomically: a crash leaves the old archive or the new one.
bool archiveRootObject(const Json& root, const std::string& className, const std::string& path,
                       NSError* error = nullptr);
// Nothing for a missing or unreadable file, or one that is not an archive.
std::optional<ArchivedObject> unarchiveObjectWithFile(const std::string& path, NSError* error = nullptr);

}  // namespace Archiver
