#include "src/search/api/QMSearchMatchAdapter.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FMDatabaseStore.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/net/FileDownLoad.h"
#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/api/QMSearchMatchService.h"
#include "src/search/api/QMSearchText.h"

#include <atomic>
#include <mutex>

namespace {

struct SearchMatchDatabase {
    std::mutex mutex;
    std::unique_ptr<FMDatabaseStore> store;
    // Counts the times the index started empty again: a refresh that began before then must
    // not store its time mark, whose earlier rows are gone.
    std::atomic<unsigned> rebuilds{0};
};
SearchMatchDatabase& searchMatchDatabase() {
    static SearchMatchDatabase shared;
    return shared;
}

// The index is derived from the server's rows: once it starts empty, the next refresh asks
// for every row again.
void searchMatchForgetMark() {
    searchMatchDatabase().rebuilds++;
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->removeObjectForKey(kCourseAndAlbumLastTimeKey);
    defaults->synchronize();
}

// Both tables, with every column the index writes. A table of another form (a column
// missing) is dropped and made again, and the index counts as rebuilt.
bool searchMatchSetUpTables(FMDatabase& db) {
    for (const char* table : {kQMCourseInfoTable, kQMAlbumInfoTable}) {
        if (db.tableExists(table) && !(db.columnExists("id", table) && db.columnExists("title", table) &&
                                       db.columnExists("update_time", table))) {
            Log::error("search-match index table %@ has another form; it is built again", std::string(table));
            if (!db.executeUpdate(std::string("DROP TABLE ") + table)) return false;
            searchMatchForgetMark();
        }
        if (!db.executeUpdate(std::string("CREATE TABLE IF NOT EXISTS ") + table +
                              " (id INTEGER PRIMARY KEY, title TEXT, update_time REAL)"))
            return false;
    }
    return true;
}

// Only the two index tables are ever named in statements; any other name is refused.
bool searchMatchKnownTable(const std::string& table) { return table == kQMCourseInfoTable || table == kQMAlbumInfoTable; }

// The search word inside a LIKE pattern, passed as a bound value: a percent sign or an
// underscore the user types keeps its pattern meaning ("a_c" finds "abc" too).
std::string searchMatchLikePattern(const std::string& word) { return "%" + word + "%"; }

// Writes the rows in batches, one transaction each; false as soon as a row or a batch cannot
// be written (the batches before it stay: a later refresh writes the same rows again).
bool searchMatchInsertRows(FMDatabaseQueue& queue, const char* table,
                           const std::vector<std::shared_ptr<QMCourseBaseModel>>& rows) {
    const std::string sql = std::string("INSERT OR REPLACE INTO ") + table + " (id, title, update_time) VALUES (?, ?, ?)";
    for (std::size_t begin = 0; begin < rows.size(); begin += QMSearchMatchAdapter::kInsertBatchSize) {
        const std::size_t end = std::min(rows.size(), begin + QMSearchMatchAdapter::kInsertBatchSize);
        bool written = true;
        const bool committed = queue.inTransaction([&](FMDatabase& db, bool& rollback) {
            for (std::size_t i = begin; i < end; ++i) {
                const auto& row = rows[i];
                if (!row || !row->identifier) continue;   // a row without an id has no place
                const Json updateTime = row->updateTime ? Json(static_cast<long long>(*row->updateTime)) : Json();
                if (!db.executeUpdate(sql, {Json(*row->identifier), Json(row->title), updateTime})) {
                    written = false;
                    rollback = true;
                    return;
                }
            }
        });
        if (!written || !committed) return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<FMDatabaseQueue> QMSearchMatchAdapter::database() {
    auto& shared = searchMatchDatabase();
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (!shared.store) {
        FMDatabaseStore::Options options;
        options.name = "search-match index";
        options.derived = true;
        options.setUp = searchMatchSetUpTables;
        options.startedFresh = searchMatchForgetMark;
        shared.store = std::make_unique<FMDatabaseStore>(
            Sandbox::documentsPath() + "/QMCourseInfoDatabase/QMCourseInfoDatabase.db", std::move(options));
    }
    return shared.store->queue();
}

void QMSearchMatchAdapter::resetForTests() {
    auto& shared = searchMatchDatabase();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.store.reset();
}

QMSearchMatchAdapter::QMSearchMatchAdapter()
    : service_(std::make_shared<QMSearchMatchService>()),
      documents_(std::make_shared<QMDiskDocumentsManager>("SearchMatchAdapter")),
      rebuildsAtStart_(searchMatchDatabase().rebuilds.load()) {}

QMSearchMatchAdapter::~QMSearchMatchAdapter() = default;

std::string QMSearchMatchAdapter::dataFilePath() const { return documents_->documentsDirectory + "/searchMatch.json"; }

void QMSearchMatchAdapter::fetchLastTime(const std::string& lastTime, std::function<void(bool)> completedBlock) {
    auto adapter = self<QMSearchMatchAdapter>();
    rebuildsAtStart_ = searchMatchDatabase().rebuilds.load();
    service_->fetchDataWithLastTime(
        lastTime,
        [adapter, completedBlock](std::shared_ptr<QMSearchMatchModel> model) {
            const auto data = model ? model->data : nullptr;
            if (data && data->jsonfileDownUrl) {
                adapter->createSaveInfoTable(kQMCourseInfoTable);
                adapter->createSaveInfoTable(kQMAlbumInfoTable);
                // The file of an earlier rebuild on disk means the tables hold a whole data
                // file's rows: the new file replaces them. Without one, the tables hold only
                // rows of deltas, and the file's rows join them.
                const bool replaceAll = NSFileManager::defaultManager()->fileExistsAtPath(adapter->dataFilePath());
                adapter->downloadDataFile(*data->jsonfileDownUrl, data, replaceAll);
            } else {
                adapter->updateInfoToDatabaseForModel(model);
                if (!data) {
                    // Nothing to store: the next launch asks for everything again.
                    auto defaults = NSUserDefaults::standardUserDefaults();
                    defaults->removeObjectForKey(kCourseAndAlbumLastTimeKey);
                    defaults->synchronize();
                    adapter->finishImport(false);
                }
            }
            if (completedBlock) completedBlock(data != nullptr);
        },
        [completedBlock](const std::optional<NSError>&) {
            if (completedBlock) completedBlock(false);
        });
}

void QMSearchMatchAdapter::updateInfoToDatabaseForModel(const std::shared_ptr<QMSearchMatchModel>& model) {
    if (!model) return;
    createSaveInfoTable(kQMCourseInfoTable);
    createSaveInfoTable(kQMAlbumInfoTable);
    if (!model->data) return;
    importRows(model->data, false, model->data->lastTime);
}

void QMSearchMatchAdapter::downloadDataFile(const std::string& url, std::shared_ptr<QMCourseDataModel> reply,
                                            bool replaceAll) {
    auto adapter = self<QMSearchMatchAdapter>();
    const std::string path = dataFilePath();
    auto lastTime = reply->lastTime;
    FileDownLoad::sharedInstance()->downloadFileFrom(
        url, path,
        [adapter](const std::string& status, float) {
            if (status == kFileDownLoadFailed) {
                Log::info("search-match data file did not download; the index stays as it was");
                adapter->finishImport(false);
            }
        },
        [adapter, path, lastTime, replaceAll](std::shared_ptr<const Json>) {
            const auto text = FileIO::readText(path);
            const auto parsed = text ? parseJSON(*text) : std::nullopt;
            std::shared_ptr<QMCourseDataModel> rows;
            if (parsed && parsed->is_object()) rows = QMModelAdapter::modelOfClass<QMCourseDataModel>(*parsed);
            if (!rows) {
                Log::info("search-match data file is not a JSON object; the index stays as it was");
                adapter->finishImport(false);
                return;
            }
            adapter->importRows(rows, replaceAll, lastTime);
        });
}

void QMSearchMatchAdapter::importRows(std::shared_ptr<QMCourseDataModel> rows, bool replaceAll,
                                      std::optional<std::string> lastTime) {
    auto adapter = self<QMSearchMatchAdapter>();
    const unsigned rebuildsBefore = rebuildsAtStart_;
    dispatch_async(dispatch_get_global_queue(DispatchPriority::Background), [adapter, rows, replaceAll, lastTime,
                                                                              rebuildsBefore] {
        auto queue = database();
        bool ok = queue != nullptr;
        if (queue) {
            if (replaceAll) {
                const bool ended = queue->inTransaction([&](FMDatabase& db, bool& rollback) {
                    rollback = !db.executeUpdate(std::string("DELETE FROM ") + kQMCourseInfoTable) ||
                               !db.executeUpdate(std::string("DELETE FROM ") + kQMAlbumInfoTable);
                    ok = !rollback;
                });
                ok = ok && ended;
            }
            // A row that cannot be written (a read-only file, a full disk, a table of another
            // form) fails the import: the time mark stays, and the next refresh asks again.
            if (ok && (!searchMatchInsertRows(*queue, kQMCourseInfoTable, rows->courses) ||
                       !searchMatchInsertRows(*queue, kQMAlbumInfoTable, rows->albums))) {
                Log::error("search-match index: rows could not be written; the time mark stays");
                ok = false;
            }
        } else {
            Log::error("search-match index cannot be opened now; the time mark stays");
        }
        // An index that started empty while this refresh ran lost the rows before the mark.
        const bool rebuilt = searchMatchDatabase().rebuilds.load() != rebuildsBefore;
        dispatch_async(dispatch_get_main_queue(), [adapter, ok, lastTime, rebuilt] {
            if (ok) {
                auto defaults = NSUserDefaults::standardUserDefaults();
                if (lastTime && !rebuilt) defaults->setObject(Json(*lastTime), kCourseAndAlbumLastTimeKey);
                else defaults->removeObjectForKey(kCourseAndAlbumLastTimeKey);
                defaults->synchronize();
            }
            adapter->finishImport(ok);
        });
    });
}

void QMSearchMatchAdapter::finishImport(bool stored) {
    if (importFinishedBlock) importFinishedBlock(stored);
}

void QMSearchMatchAdapter::createSaveInfoTable(const std::string& table) {
    if (!searchMatchKnownTable(table)) return;
    auto queue = database();
    if (!queue) return;
    queue->inDatabase([&](FMDatabase& db) {
        db.executeUpdate("CREATE TABLE IF NOT EXISTS " + table + " (id INTEGER PRIMARY KEY, title TEXT, update_time REAL)");
    });
}

void QMSearchMatchAdapter::deleteTable(const std::string& table) {
    if (!searchMatchKnownTable(table)) return;
    auto queue = database();
    if (!queue) return;
    queue->inDatabase([&](FMDatabase& db) { db.executeUpdate("DROP TABLE IF EXISTS " + table); });
}

std::vector<std::shared_ptr<QMCourseBaseModel>> QMSearchMatchAdapter::fetchDataFromDatabaseForTitle(
    const std::string& title, const std::string& table) {
    std::vector<std::shared_ptr<QMCourseBaseModel>> result;
    if (!searchMatchKnownTable(table)) return result;
    createSaveInfoTable(table);
    auto queue = database();
    if (!queue) return result;
    std::optional<std::vector<Json>> rows;
    queue->inDatabase([&](FMDatabase& db) {
        rows = db.executeQuery("SELECT * FROM " + table + " WHERE title LIKE ?",
                               {Json(searchMatchLikePattern(title))});
    });
    if (!rows) return result;
    for (const auto& row : *rows) {
        auto model = std::make_shared<QMCourseBaseModel>();
        model->identifier = longLongValue(jsonAt(row, "id"));
        model->title = stringValue(jsonAt(row, "title"));
        if (!jsonAt(row, "update_time").is_null()) model->updateTime = static_cast<double>(longLongValue(jsonAt(row, "update_time")));
        model->matchLocation = QMSearchText::caseInsensitiveLocation(model->title, title).value_or(QMCourseBaseModel::kNotFound);
        result.push_back(std::move(model));
    }
    return result;
}
