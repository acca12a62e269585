#include "src/media/QMModelStore.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/Sandbox.h"

#include <filesystem>
#include <mutex>

namespace {

const std::vector<std::string> kVideoDataColumns{"videoUrl", "videoPath", "tsUrl", "tsName", "tsPath", "videoIdenty"};

std::shared_ptr<FMDatabaseQueue>& storeSlot() {
    static std::shared_ptr<FMDatabaseQueue> queue;
    return queue;
}

std::mutex& storeMutex() {
    static std::mutex m;
    return m;
}

bool storeMatchesModel(FMDatabaseQueue& queue) {
    bool matches = false;
    queue.inDatabase([&](FMDatabase& db) {
        if (!db.tableExists("VideoData")) {
            matches = db.executeStatements(
                "CREATE TABLE VideoData (id INTEGER PRIMARY KEY AUTOINCREMENT, videoUrl TEXT, videoPath TEXT, tsUrl TEXT, "
                "tsName TEXT, tsPath TEXT, videoIdenty TEXT)");
            return;
        }
        auto rows = db.executeQuery("PRAGMA table_info(VideoData)");
        if (!rows) return;
        std::vector<std::string> columns;
        for (auto& row : *rows)
            if (row.value("name", "") != "id") columns.push_back(row.value("name", ""));
        matches = columns == kVideoDataColumns;
    });
    return matches;
}

std::shared_ptr<FMDatabaseQueue> openStoreLocked() {
    auto& queue = storeSlot();
    if (queue) return queue;
    const std::string path = QMModelStore::storePath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    for (int attempt = 0; attempt < 2 && !queue; ++attempt) {
        NSError error;
        auto opened = FMDatabaseQueue::databaseQueueWithPath(path, &error);
        if (opened && storeMatchesModel(*opened)) {
            queue = opened;
            break;
        }
        // A store that does not fit the model (or is no database) is made anew.
        Log::info("object store does not match its model: made anew");
        if (opened) opened->close();
        std::filesystem::remove(path, ec);
    }
    return queue;
}

VideoData recordFromRow(const Json& row) {
    auto text = [&](const char* key) { return row.contains(key) && row[key].is_string() ? row[key].get<std::string>() : std::string(); };
    return {text("videoUrl"), text("videoPath"), text("tsUrl"), text("tsName"), text("tsPath"), text("videoIdenty")};
}

}  // namespace

std::string QMModelStore::storePath() { return Sandbox::libraryPath() + "/Application Support/Model.sqlite"; }

bool QMModelStore::setUpCoreDataStack() {
    std::lock_guard<std::mutex> lock(storeMutex());
    return bool(openStoreLocked());
}

void QMModelStore::cleanUp() {
    std::lock_guard<std::mutex> lock(storeMutex());
    if (auto& queue = storeSlot()) {
        queue->close();
        queue.reset();
    }
}

bool QMModelStore::isOpen() {
    std::lock_guard<std::mutex> lock(storeMutex());
    return bool(storeSlot());
}

bool QMModelStore::saveVideoData(const VideoData& r) {
    std::lock_guard<std::mutex> lock(storeMutex());
    auto queue = openStoreLocked();
    if (!queue) return false;
    bool ok = false;
    queue->inDatabase([&](FMDatabase& db) {
        ok = db.executeUpdate("INSERT INTO VideoData (videoUrl, videoPath, tsUrl, tsName, tsPath, videoIdenty) VALUES (?, ?, ?, ?, ?, ?)",
                              {r.videoUrl, r.videoPath, r.tsUrl, r.tsName, r.tsPath, r.videoIdenty});
    });
    return ok;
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
