#pragma once
// A feature's own folder under the app's Documents folder, kept below 500 MiB: items are copied or
// moved in under keys (a server hash, a URL's hash), found again by key, and the folder is
// trimmed by 100 MiB once it grows past 500 MiB. Keys and file names never lead out of the
// folder (see QMDiskFolder.h). Failures give NO, nothing or 0 and a console line.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <optional>
#include <string>

class QMDiskDocumentsManager : public Object {
public:
    QMDiskDocumentsManager() = default;   // no folder: only the operations on full paths serve
    explicit QMDiskDocumentsManager(const std::string& relativePath);

    // Keyed lookups: the path when an item is there; otherwise the folder is trimmed and nothing
    // comes back.
    std::optional<std::string> isNeedDownloadForhash(const std::string& hash);
    std::optional<std::string> isNeedDownloadForhash(const std::optional<std::string>& hash, const std::string& type);
    std::optional<std::string> isNeedDownload(const std::string& url);

    std::string copyItemToDocuments(const std::string& source, const std::string& type, const std::string& url);
    std::string copyItemToDocuments(const std::string& source, const std::string& url);
    std::string moveItemToDocuments(const std::string& source, const std::string& hash, const std::string& type);
    std::string moveItemToDocuments(const std::string& source, const std::string& hash);
    std::string moveItemToDocumentsUrl(const std::string& source, const std::string& url);
    std::string moveItemToDocumentsTypeUrl(const std::string& source, const std::string& type, const std::string& url);
    std::optional<std::string> filePathAtDocumentsForFileName(const std::string& fileName);
    std::optional<std::string> writeFileToDocumentsDirWithdata(const std::optional<Bytes>& data, const std::string& fileName);
    std::optional<Bytes> readFileFromDocumentsDirWithFileName(const std::string& fileName);
    std::optional<std::string> getdocumentsDirectory(const std::string& name);
    std::string getDirectoryDocuments();
    // Moves the items of an old folder into this one, after removing this folder's ".caf"
    // items; an item of the same name here is replaced. Always NO.
    bool moveFilesFromOldPath(const std::string& oldPath);

    // The folder's path is all a manager holds.
    std::string documentsDirectory;
    const std::string& getDocumentsDirectory() const { return documentsDirectory; }
    void setDocumentsDirectory(const std::string& path) { documentsDirectory = path; }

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
