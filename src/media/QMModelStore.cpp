#include "src/media/QMModelStore.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/NSPersistentContainer.h"
#include "platform/store/Sandbox.h"

#include <mutex>

namespace {

const std::vector<std::string> kVideoDataColumns{"videoUrl", "videoPath", "tsUrl", "tsName", "tsPath", "videoIdenty"};

NSManagedObjectModel videoDataModel() {
    NSManagedObjectModel model;
    model.version = 1;
    model.createStatements =
        "CREATE TABLE VideoData (id INTEGER PRIMARY KEY AUTOINCREMENT, videoUrl TEXT, videoPath TEXT, tsUrl TEXT, "
        "tsName TEXT, tsPath TEXT, videoIdenty TEXT)";
    model.matches = [](FMDatabase& db) {
        auto rows = db.executeQuery("PRAGMA table_info(VideoData)");
        if (!rows) return false;
        std::vector<std::string> columns;
        for (auto& row : *rows)
            if (row.value("name", "") != "id") columns.push_back(row.value("name", ""));
        return columns == kVideoDataColumns;
    };
    return model;
}

// Never destroyed: HLS downloads may still save records while the process ends.
NSPersistentContainer& container() {
    static auto* store = new NSPersistentContainer("Model", videoDataModel());
    return *store;
}

std::mutex& storeMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<FMDatabaseQueue> openStoreLocked() {
    auto& store = container();
    if (!store.store()) store.loadPersistentStore(Sandbox::libraryPath() + "/Application Support");
    return store.store();
}

VideoData recordFromRow(const Json& row) {
    auto text = [&](const char* key) { return row.contains(key) && row[key].is_string() ? row[key].get<std::string>() : std::string(); };
    return {text("videoUrl"), text("videoPath"), text("tsUrl"), text("tsName"), text("tsPath"), text("videoIdenty")};
}

}  // namespace

std::string QMModelStore::storePath() { return container().storePath(Sandbox::libraryPath() + "/Application Support"); }

bool QMModelStore::setUpCoreDataStack() {
    std::lock_guard<std::mutex> lock(storeMutex());
    return bool(openStoreLocked());
}

void QMModelStore::cleanUp() {
    std::lock_guard<std::mutex> lock(storeMutex());
    container().close();
}

bool QMModelStore::isOpen() {
    std::lock_guard<std::mutex> lock(storeMutex());
    return bool(container().store());
}

bool QMModelStore::saveVideoData(const VideoData& r) { return saveVideoData(std::vector<VideoData>{r}); }

bool QMModelStore::saveVideoData(const std::vector<VideoData>& records) {
    if (records.empty()) return true;
    std::lock_guard<std::mutex> lock(storeMutex());
    auto queue = openStoreLocked();
    if (!queue) return false;
    bool ok = false;
    // One transaction for the lot: a playlist of thousands of segments is one write to the
    // disk, not one each.
    const bool committed = queue->inTransaction([&](FMDatabase& db, bool& rollback) {
        for (const auto& r : records) {
            if (!db.executeUpdate("INSERT INTO VideoData (videoUrl, videoPath, tsUrl, tsName, tsPath, videoIdenty) VALUES (?, ?, ?, ?, ?, ?)",
                                  {r.videoUrl, r.videoPath, r.tsUrl, r.tsName, r.tsPath, r.videoIdenty})) {
                rollback = true;
                return;
            }
        }
        ok = true;
    });
    return committed && ok;
}

std::vector<VideoData> QMModelStore::fetchVideoData(const std::string& videoUrl, const std::string& tsName) {
    std::lock_guard<std::mutex> lock(storeMutex());
    std::vector<VideoData> out;
    auto queue = openStoreLocked();
    if (!queue) return out;
    queue->inDatabase([&](FMDatabase& db) {
        if (auto rows = db.executeQuery("SELECT * FROM VideoData WHERE videoUrl = ? AND tsName = ? ORDER BY id", {videoUrl, tsName}))
            for (auto& row : *rows) out.push_back(recordFromRow(row));
    });
    return out;
}

std::vector<VideoData> QMModelStore::allVideoData() {
    std::lock_guard<std::mutex> lock(storeMutex());
    std::vector<VideoData> out;
    auto queue = openStoreLocked();
    if (!queue) return out;
    queue->inDatabase([&](FMDatabase& db) {
        if (auto rows = db.executeQuery("SELECT * FROM VideoData ORDER BY id")) for (auto& row : *rows) out.push_back(recordFromRow(row));
    });
    return out;
}
