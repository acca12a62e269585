#include "platform/store/Archiver.h"

#include "platform/core/Json.h"
#include "platform/store/FileIO.h"
#include "platform/store/JsonStorage.h"

namespace Archiver {
namespace {

constexpr const char* kArchiverName = "Larkwell";
constexpr int kVersion = 1;

void notAnArchive(NSError* error, const std::string& why) {
    if (error) *error = NSError(NSCocoaErrorDomain, 4864, "not a keyed archive: " + why);   // NSCoderReadCorruptError
}

}  // namespace

Bytes archivedData(const Json& root, const std::string& className) {
    Json archive = Json::object();
    archive["$archiver"] = kArchiverName;
    archive["$version"] = kVersion;
    archive["$class"] = className;
    archive["$root"] = root;
    const std::string text = JsonStorage::serialize(archive);
    return Bytes(text.begin(), text.end());
}

std::optional<ArchivedObject> unarchiveObjectWithData(const Bytes& data, NSError* error) {
    auto parsed = JsonStorage::deserialize(std::string(data.begin(), data.end()));
    if (!parsed || !parsed->is_object()) {
        notAnArchive(error, "the data is not JSON");
        return std::nullopt;
    }
    Json& a = *parsed;
    if (!a.contains("$archiver") || a["$archiver"] != kArchiverName || !a.contains("$class") ||
        !a["$class"].is_string() || !a.contains("$root")) {
        notAnArchive(error, "the archive header is missing");
        return std::nullopt;
    }
    if (!a.contains("$version") || !a["$version"].is_number_integer() || a["$version"].get<int>() > kVersion) {
        notAnArchive(error, "written by a newer version");
        return std::nullopt;
    }
    ArchivedObject out;
    out.className = a["$class"].get<std::string>();
    out.root = std::make_unique<Json>(std::move(a["$root"]));
    return out;
}

bool archiveRootObject(const Json& root, const std::string& className, const std::string& path, NSError* error) {
    return FileIO::writeFileAtomically(path, archivedData(root, className), error);
}

std::optional<ArchivedObject> unarchiveObjectWithFile(const std::string& path, NSError* error) {
    auto data = FileIO::readFile(path, error);
    if (!data) return std::nullopt;
    auto out = unarchiveObjectWithData(*data, error);
    if (!out && error) error->localizedDescription += " (" + path + ")";
    return out;
}

}  // namespace Archiver
