#pragma once
// The platform's file manager over std::filesystem. Nothing throws: failures return false or
// nothing and fill an NSError in NSCocoaErrorDomain with the platform's file error codes.
// Copy and move refuse an existing target, as the platform did; remove is recursive.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// NSCocoaErrorDomain file error codes.
inline constexpr long NSFileNoSuchFileError = 4;
inline constexpr long NSFileReadUnknownError = 256;
inline constexpr long NSFileReadNoPermissionError = 257;
inline constexpr long NSFileReadCorruptFileError = 259;
inline constexpr long NSFileReadNoSuchFileError = 260;
inline constexpr long NSFileWriteFileExistsError = 516;
inline constexpr long NSFileWriteUnknownError = 512;
inline constexpr long NSFileWriteNoPermissionError = 513;
inline constexpr long NSFileWriteOutOfSpaceError = 640;

struct NSFileAttributes {
    unsigned long long fileSize = 0;   // NSFileSize (64-bit: recordings and videos pass 4 GB)
    Date modificationDate = 0;         // NSFileModificationDate
    bool isDirectory = false;          // NSFileType == NSFileTypeDirectory
    bool isSymbolicLink = false;
    unsigned posixPermissions = 0;     // NSFilePosixPermissions
};

struct NSFileSystemAttributes {
    unsigned long long systemSize = 0;       // NSFileSystemSize
    unsigned long long systemFreeSize = 0;   // NSFileSystemFreeSize (space an ordinary user may use)
};

// One entry of a folder walk.
struct NSDirectoryEntry {
    std::string relativePath;      // from the walked folder, "a/b.txt"
    unsigned long long size = 0;   // bytes; 0 for folders
    bool isDirectory = false;
};

class NSFileManager : public Object {
public:
    static std::shared_ptr<NSFileManager> defaultManager();

    bool fileExistsAtPath(const std::string& path) const;
    bool fileExistsAtPath(const std::string& path, bool* isDirectory) const;
    bool isReadableFileAtPath(const std::string& path) const;
    bool isWritableFileAtPath(const std::string& path) const;

    bool createDirectoryAtPath(const std::string& path, bool withIntermediateDirectories, NSError* error = nullptr) const;
    // Writes the file whole (replacing any old one) through an atomic write; false on failure.
    bool createFileAtPath(const std::string& path, const Bytes& contents, NSError* error = nullptr) const;
    std::optional<Bytes> contentsAtPath(const std::string& path) const;

    std::optional<NSFileAttributes> attributesOfItemAtPath(const std::string& path, NSError* error = nullptr) const;
    std::optional<NSFileSystemAttributes> attributesOfFileSystemForPath(const std::string& path,
                                                                       NSError* error = nullptr) const;
    // Tests: the free size every file system reports from now on (none: the real one).
    static void setFreeSizeForTests(std::optional<unsigned long long> bytes);
    // Size of a file in bytes; 0 when it is missing or unreadable.
    unsigned long long fileSizeAtPath(const std::string& path) const;
    // Sum of the sizes of every file under a folder (or the file's own size); 0 when missing.
    unsigned long long folderSizeAtPath(const std::string& path) const;

    // Copies a file or a whole folder. Fails with NSFileWriteFileExistsError when the target
    // exists, with NSFileNoSuchFileError when the source does not.
    bool copyItemAtPath(const std::string& srcPath, const std::string& dstPath, NSError* error = nullptr) const;
    // Moves (renames, or copies and removes across file systems); the same refusals as copy.
    bool moveItemAtPath(const std::string& srcPath, const std::string& dstPath, NSError* error = nullptr) const;
    // Removes a file or a folder with everything in it. A missing item is an error.
    bool removeItemAtPath(const std::string& path, NSError* error = nullptr) const;

    // Names of a folder's entries (not recursive), sorted.
    std::optional<std::vector<std::string>> contentsOfDirectoryAtPath(const std::string& path,
                                                                      NSError* error = nullptr) const;
    // Relative paths of everything under a folder, sorted; empty when it is missing.
    std::vector<std::string> subpathsAtPath(const std::string& path) const;
    // Full paths of a folder's entries whose names end with `suffix` (not recursive), sorted.
    std::vector<std::string> contentsOfDirectoryAtPath(const std::string& path, const std::string& suffix) const;
    // Every file and folder under `path` with sizes, sorted by relative path. Symbolic links
    // are listed but not followed.
    std::vector<NSDirectoryEntry> walkDirectoryAtPath(const std::string& path) const;
};
