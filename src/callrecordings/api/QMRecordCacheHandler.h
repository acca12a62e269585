#pragma once
// Where call recordings live: "Documents/CourseRecord/<record id>/" holds the pieces the call
// kit records ("<id>-<n>.amr", numbered by the entries already in the folder) and the merged
// recording ("merged-<id>.amr", "merged-<id>.wav"). Class operations only; the file system is
// the only state. Record ids are the calls' open ids.
#include "platform/core/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QMRecordCacheHandler {
public:
    static std::string CacheDir();
    static std::string cacheDirectoryWithRecordID(std::int64_t recordId);
    // The path of the next piece; nothing for id 0 (and nothing is created then).
    static std::optional<std::string> CacheFilePathWithID(std::int64_t recordId);
    static std::optional<std::vector<std::string>> cacheFilesPathsWithID(std::int64_t recordId);
    static bool IsHaveCacheWithRecordID(std::int64_t recordId);
    static std::string mergedFilePathWithID(std::int64_t recordId);
    static bool isMergedFileExistsWithID(std::int64_t recordId);
    static std::string convertedWavFilePathWithID(std::int64_t recordId);
    static bool isConvertedWavFileExistsWithRecordID(std::int64_t recordId);
    static void DeleteCache();
    static void DeleteCache(std::int64_t recordId);
    // Ids as numbers or decimal texts.
    static void deleteAllFilesWithOpenIDs(const Json& ids);
    // Removes every piece of those records, keeping their merged files.
    static void deleteCachesWithOpenIDs(const Json& ids);
    // Removes every record folder whose name is not among the ids to keep (numbers or texts).
    static void deleteUploadedCachesWithUnuploadedOpenIDs(const Json& keep);
    static std::uint64_t recordFileSize();
    static std::uint64_t folderSize_int(const std::string& folder);
};
