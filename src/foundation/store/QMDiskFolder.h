#pragma once
// The file work shared by the Caches and Documents folder managers: the 500 MiB trim, keyed
// paths and the logged file operations. Names that come from outside (server hashes, URLs,
// file names) are kept inside the manager's folder: a key that is not a plain file name is
// replaced by its MD5 text, and a file name that is not plain is refused.
#include "platform/core/Types.h"

#include <optional>
#include <string>

namespace QMDiskFolder {

inline constexpr unsigned long long kTrimThreshold = 524'288'000ULL;   // 500 MiB
inline constexpr unsigned long long kTrimAmount = 104'857'600ULL;      // 100 MiB

// A plain file name: not empty, not "." or "..", no "/" and no NUL.
bool isPlainFileName(const std::string& name);
// The file name used for a key: the key itself when plain, otherwise its MD5 hex text.
std::string fileNameForKey(const std::string& key);
// The key of a URL: the text after the first "&hash=" (or the whole URL), cut before its first
// "&" unless that is its first character.
std::string keyForURL(const std::string& url);
std::string join(const std::string& folder, const std::string& name);

// Creates the folder with its parents when missing (logged either way).
bool createDirectory(const std::string& path);
void ensureFolder(const std::string& folder);
// Trims the folder when everything below it is more than 500 MiB (see kTrim*).
void checkAndReleaseFolderSize(const std::string& folder, const char* errorPrefix);
// Size as a signed 32-bit value; 0 when missing or unreadable.
int fileSizeForCompletePath(const std::string& path, const char* errorPrefix);
void deletAllFilesOfTheDir(const std::string& dir);
bool deleteFile(const std::string& path);
bool copyFileAtPath(const std::string& from, const std::string& to);
bool moveFileAtPath(const std::string& from, const std::string& to);
bool dirExistsAtPath(const std::string& path, bool* isDir);
bool fileExistsAtPath(const std::string& path);
bool createFile(const std::string& path);
// A folder of that name in the temporary folder, created when missing; nothing for a name
// that is not plain.
std::optional<std::string> getTempSubDirectory(const std::string& name, const char* failureLog);

// The keyed operations on `folder`.
std::optional<std::string> isNeedDownload(const std::string& folder, const std::string& name, const char* errorPrefix);
// Copies or moves `source` to folder/name when nothing is there yet (trimming first); the
// destination path in both cases.
std::string copyIntoFolder(const std::string& folder, const std::string& source, const std::string& name,
                           const char* errorPrefix);
std::string moveIntoFolder(const std::string& folder, const std::string& source, const std::string& name,
                           const char* errorPrefix);
std::optional<std::string> filePathForFileName(const std::string& folder, const std::string& fileName);
std::optional<std::string> writeFile(const std::string& folder, const std::optional<Bytes>& data,
                                     const std::string& fileName);
std::optional<Bytes> readFile(const std::string& folder, const std::string& fileName);

}  // namespace QMDiskFolder
