#pragma once
// A feature's own folder under the app's Library/Caches folder, kept below 500 MiB: items are copied or
// moved in under keys (a server hash, a URL's hash), found again by key, and the folder is
// trimmed by 100 MiB once it grows past 500 MiB. Keys and file names never lead out of the
// folder (see QMDiskFolder.h). Failures give NO, nothing or 0 and a console line.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <optional>
#include <string>

class QMDiskCacheManager : public Object {
public:
    QMDiskCacheManager() = default;   // no folder: only the operations on full paths serve
    explicit QMDiskCacheManager(const std::string& relativePath);

    // Keyed lookups: the path when an item is there; otherwise the folder is trimmed and nothing
    // comes back.
    std::optional<std::string> isNeedDownloadForhash(const std::string& hash);
    std::optional<std::string> isNeedDownloadForhash(const std::optional<std::string>& hash, const std::string& type);
    std::optional<std::string> isNeedDownload(const std::string& url);

    std::string copyItemToCache(const std::string& source, const std::string& type, const std::string& url);
    std::string copyItemToCache(const std::string& source, const std::string& url);
    std::string moveItemToCache(const std::string& source, const std::string& hash, const std::string& type);
    std::string moveItemToCache(const std::string& source, const std::string& hash);
    std::string moveItemToCacheUrl(const std::string& source, const std::string& url);
    std::string moveItemToCacheTypeUrl(const std::string& source, const std::string& type, const std::string& url);
    // folder/name when something is there; nothing for an empty or non-plain name.
    std::optional<std::string> filePathAtCacheForFileName(const std::string& fileName);
    std::optional<std::string> writeFileToCacheDirWithdata(const std::optional<Bytes>& data, const std::string& fileName);
    std::optional<Bytes> readFileFromCacheDirWithFileName(const std::string& fileName);
    // A folder of that name in the temporary folder, created when missing.
    std::optional<std::string> getCacheDirectory(const std::string& name);
    std::string getDirectoryRoot();
    std::string getDirectoryDocuments();
    std::string getDirectoryLibrary();
    std::string getDirectoryCache();
    std::string getDirectoryTmp();

    // The folder's path is all a manager holds.
    std::string cacheDirectory;
    const std::string& getCacheDirectory() const { return cacheDirectory; }
    void setCacheDirectory(const std::string& path) { cacheDirectory = path; }

    int fileSizeForCompletePath(const std::string& path);
    std::optional<std::string> checkAndReleaseFolderSize(const std::string& folder);
    void deletAllFilesOfTheDir(const std::string& dir);
    bool deleteFile(const std::string& path);
    bool copyFileAtPath(const std::string& from, const std::string& to);
    bool moveFileAtPath(const std::string& from, const std::string& to);
    bool createDirectory(const std::string& path);
    bool dirExistsAtPath(const std::string& path, bool* isDir);
    bool fileExistsAtPath(const std::string& path);
    bool createFile(const std::string& path);
};
