#pragma once
// Whole-file reads and crash-safe whole-file writes. The atomic write is what user defaults,
// the keychain, archives and plists are saved through: readers see the old file or the new
// one, never a half-written mix, even if the process dies mid-write.
#include "platform/core/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace FileIO {

// The whole file. Missing or unreadable files give nothing and an NSCocoaErrorDomain error
// (260 no such file, 257 no permission, 256 other read failures).
std::optional<Bytes> readFile(const std::string& path, NSError* error = nullptr);
std::optional<std::string> readText(const std::string& path, NSError* error = nullptr);

// What tells a file's present contents apart without reading them: a replacement (every
// writeFileAtomically) gives a new inode and times, a write in place new times. Nothing for a
// file that cannot be looked at.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long long modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> stampOf(const std::string& path);

// How far a write must reach before it returns.
enum class Durability {
    Disk,      // flushed to the disk: survives a power cut
    Process,   // in the system's cache: survives the process dying, not a power cut (cheaper)
};

// Writes `data` to a temporary file beside `path`, gives it `mode`, renames it over `path`
// and (for Durability::Disk) flushes the file and its folder to disk. Either way a reader sees
// the old file or the new one, never a mix. On failure the old file is untouched, the
// temporary file removed, and an NSCocoaErrorDomain error (512, 513 or 640) reported.
bool writeFileAtomically(const std::string& path, const Bytes& data, NSError* error = nullptr, mode_t mode = 0644,
                         Durability durability = Durability::Disk);
bool writeFileAtomically(const std::string& path, std::string_view data, NSError* error = nullptr,
                         mode_t mode = 0644, Durability durability = Durability::Disk);
// Flushes a file written with Durability::Process, and its folder, to disk.
bool flushToDisk(const std::string& path, NSError* error = nullptr);

// A process that never has to survive a power cut (a test run) may turn flushing off: a write
// asked with Durability::Disk then stops at the system's cache as Process does, and
// flushToDisk does nothing. Writes stay atomic: a reader still sees the old file or the new one.
void setDiskFlushesEnabled(bool enabled);

// Tests only: called with the temporary file's path after it is written and flushed, just
// before the rename (a test ends its process here to act out a crash).
void setBeforeRenameHookForTests(void (*hook)(const std::string& tempPath));

}  // namespace FileIO
