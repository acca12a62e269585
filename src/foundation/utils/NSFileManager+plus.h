#pragma once
// Finding, deleting and measuring files: the audio tools, dubbing, drafts, publishing and the
// advert store look up temporary recordings by file-name ending, empty folders and report
// sizes through these. They keep no state and never raise: unreadable folders give empty
// lists and zero sizes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NSFileManager;

namespace NSFileManager_plus {

// Full paths (folder + "/" + name) of the folder's entries, one level deep, whose names end
// with `suffix` (compared exactly, case included). Empty for a folder that cannot be read.
std::vector<std::string> listFilesByType(const NSFileManager& fm, const std::string& suffix,
                                         const std::string& documentDir);
// The same for the top level of the app bundle.
std::vector<std::string> getFilsByType(const NSFileManager& fm, const std::string& suffix);
std::vector<std::string> getMP3s(const NSFileManager& fm);
std::string getDocumentsDirPath(const NSFileManager& fm);
// Console listings of Documents and Caches: every entry, then the folders among them.
void listDocumentDir(const NSFileManager& fm);
void listCachesDir(const NSFileManager& fm);

// Removes the item when it may be deleted; a failed removal is logged.
void deletFile(const NSFileManager& fm, const std::string& path);
// Removes everything inside the folder; the folder stays. Failures are skipped.
void deletAllFilesOfTheDir(const NSFileManager& fm, const std::string& dir);
void deletAllFilesOfDocumentDir(const NSFileManager& fm);
void deletAllFilesOfTmpDir(const NSFileManager& fm);
// Renames the item inside its folder. A new name that is not a plain file name (a separator,
// "." or "..") would move the item elsewhere, so it is refused.
void renameFile(const NSFileManager& fm, const std::string& path, const std::string& newname);

// The item's size in bytes as decimal text; "0" when it cannot be read.
std::string getFileSizeAtPath(const NSFileManager& fm, const std::string& path);
// Sum of the sizes of every item below the folder, at any depth (folders with their own entry
// size).
std::uint64_t folderSize_int(const NSFileManager& fm, const std::string& folder);
// That sum as byte-count text in decimal units ("2 KB").
std::string folderSize(const NSFileManager& fm, const std::string& folder);
// The same, with each entry's size taken as a signed 32-bit integer before it is added (the
// old callers' arithmetic: an entry of 2 GiB or more wraps).
std::string sizeOfFolder(const NSFileManager& fm, const std::string& folder);
// Byte-count text of everything below Caches; under 1024 bytes shows zero bytes.
std::string cacheFolderSize(const NSFileManager& fm);

// The file-size style byte count: "Zero KB", "1 byte", "999 bytes", "2 KB", "1.5 MB" ...
std::string byteCountText(std::int64_t bytes);

}  // namespace NSFileManager_plus
