#pragma once
// Slide cards of a lesson: unpacking a lesson's card archive into the one card folder
// ("cacheCardPath" in Documents) and the size and removal operations of the Documents,
// Caches and card folders. Class operations only; no state.
//
// Unpacking is all or nothing: the entries go to a fresh folder next to the card folder,
// which takes the card folder's place only when every entry was written whole and checked
// by its CRC. An entry that would land outside the folder (an absolute name, a ".."
// component, a symbolic link) fails the archive, so a failure leaves no card folder and
// nothing half-written. So does an archive that would unpack past a card set's size (in all,
// against its own size, in entries, or beyond the disk's free space): it is refused from its
// directory, before anything is unpacked.
#include <string>
#include <vector>

struct QMMCUnzipResult {
    int status = -1;                 // 1 unpacked, -2 opened but failed, -1 did not open
    std::string msg;                 // "unzip succeed", "unzip failed", "open zip file failed"
    std::vector<std::string> paths;  // on 1: the written files' full paths in entry order
};

class QMMCCacheManager {
public:
    // "<Documents>/cacheCardPath".
    static std::string cardFolderPath();

    static QMMCUnzipResult zipArchive(const std::string& archivePath);

    // Sizes in MiB (bytes / 1,048,576); 0 for a missing item.
    static float fileCacheSizeAtPath(const std::string& path);
    static float folderCacheSizeAtPath(const std::string& path);
    static float documentsCacheSizeAtPath();
    static float cacheSizeAtPath();
    // The card folder's size in bytes.
    static float cardCacheSizePath();

    static void removeFileCache(const std::string& path);
    // Deletes everything below the folder, keeping the folder.
    static void removefolderFileCache(const std::string& path);
    static void removeDocumentsFileCache();
    static void removeCacheFileCache();
    static void removeCardCacheFileCache();
    // Empties the shared URL response cache (replies kept for downloads).
    static void removeCache();
};
