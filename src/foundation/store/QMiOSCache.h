#pragma once
// The app's object cache: objects under text keys in memory and on disk (Library/Caches/
// "QMiOSCache"), so they survive a restart. Objects are JSON-mapped models (they come back as
// the class they were stored as), lists of them, or decoded JSON. All users share one key
// space. Keys are never used as file names directly: each entry lives in a file named by the
// MD5 of its key, so no key can reach outside the folder.
//
// Safe from any thread; the asynchronous forms call their block on the cache's own queue.
#include "platform/core/Types.h"
#include "src/foundation/model/QMResponseData.h"

#include <functional>
#include <optional>
#include <string>

class QMiOSCache {
public:
    using ObjectBlock = std::function<void(const std::string& key, const std::optional<QMResponseData>& object)>;
    using Block = std::function<void()>;

    static std::optional<QMResponseData> objectForKey(const std::string& key);
    // A missing payload stores nothing and leaves the cache as it was.
    static void setObject(const QMResponseData& object, const std::string& key);
    static void removeObjectForKey(const std::string& key);
    // Removes every object not used (stored or read) since the date.
    static void trimToDate(Date date);
    static void removeAllObjects();

    static void objectForKey(const std::string& key, ObjectBlock block);
    static void setObject(const QMResponseData& object, const std::string& key, ObjectBlock block);
    static void removeObjectForKey(const std::string& key, ObjectBlock block);
    static void trimToDate(Date date, Block block);
    static void removeAllObjects(Block block);

    static long long cacheSizeOnDisk();
    // Drops the memory part only (a restart, as tests make one).
    static void clearMemoryForTests();
    static std::string directory();
};
