#include "src/studio/api/QMMyDubbingDatabaseManager.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FMDatabaseStore.h"
#include "platform/store/Sandbox.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"

#include <mutex>

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS QMMyUnpublishedDubbing (identifier TEXT, user_id TEXT, course_id TEXT, title TEXT, "
    "image_url TEXT, total_sentences_count INTEGER, finished_sentences_count INTEGER, finished_sentences_string TEXT, "
    "finished INTEGER, create_time INTEGER, album_id TEXT, group_id TEXT, task_id TEXT, finished_file_name TEXT, "
    "md5Number TEXT, aacAudioFile TEXT, can_evaluate INTEGER, total_score INTEGER, accuracy_score INTEGER, "
    "integrity_score INTEGER, fluency_score INTEGER, sentences_score TEXT, words_score TEXT)";

// Columns that later versions added, in the order they are appended to older tables.
const std::pair<const char*, const char*> kAddedColumns[] = {
    {"total_score", "ALTER TABLE QMMyUnpublishedDubbing ADD COLUMN total_score INTEGER"},
    {"sentences_score", "ALTER TABLE QMMyUnpublishedDubbing ADD COLUMN sentences_score TEXT"},
    {"words_score", "ALTER TABLE QMMyUnpublishedDubbing ADD COLUMN words_score TEXT"},
    {"can_evaluate", "ALTER TABLE QMMyUnpublishedDubbing ADD COLUMN can_evaluate INTEGER"},
    {"md5Number", "ALTER TABLE QMMyUnpublishedDubbing ADD COLUMN md5Number TEXT"},
    {"aacAudioFile", "ALTER TABLE QMMyUnpublishedDubbing ADD COLUMN aacAudioFile TEXT"},
    {"accuracy_score", "ALTER TABLE QMMyUnpublishedDubbing ADD COLUMN accuracy_score INTEGER"},
    {"integrity_score", "ALTER TABLE QMMyUnpublishedDubbing ADD COLUMN integrity_score INTEGER"},
    {"fluency_score", "ALTER TABLE QMMyUnpublishedDubbing ADD COLUMN fluency_score INTEGER"},
};

constexpr const char* kInsert =
    "INSERT INTO QMMyUnpublishedDubbing (identifier, user_id, course_id, title, image_url, total_sentences_count, "
    "finished_sentences_count, finished_sentences_string, finished, create_time, album_id, group_id, task_id, "
    "finished_file_name, md5Number, aacAudioFile, can_evaluate, total_score, accuracy_score, integrity_score, "
    "fluency_score, sentences_score, words_score) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?)";

// Creates the table and adds the columns of later versions to an older one.
bool setUpDraftsTable(FMDatabase& db) {
    if (!db.executeUpdate(kCreateTable)) {
        Log::error("drafts table cannot be created: %@", db.lastErrorMessage());
        return false;
    }
    for (const auto& [column, alter] : kAddedColumns) {
        if (db.columnExists(column, "QMMyUnpublishedDubbing")) continue;
        if (!db.executeUpdate(alter)) {
            Log::error("drafts column %@ cannot be added: %@", std::string(column), db.lastErrorMessage());
            return false;
        }
    }
    return true;
}

// A missing text is stored as NULL, so a reader can tell it from an empty one.
Json text(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }
template <class T> Json number(const std::optional<T>& v) { return v ? Json(*v) : Json(nullptr); }

std::vector<QMMyDubbingDatabaseManager::Row> rowsOf(const std::optional<std::vector<Json>>& result) {
    std::vector<QMMyDubbingDatabaseManager::Row> rows;
    if (!result) return rows;
    for (const Json& row : *result) {
        auto model = QMModelAdapter::modelOfClass<QMMyUnpublishedDubbingModel>(row);
        if (!model) {
            Log::error("drafts row left out: it does not fit the row model");
            continue;
        }
        // Each row goes to the front: rows read in ascending order come out newest first.
        rows.insert(rows.begin(), model);
    }
    return rows;
}

bool update(const std::string& sql, const std::vector<Json>& args) {
    auto queue = QMMyDubbingDatabaseManager::database();
    if (!queue) return false;
    bool ok = false;
    queue->inDatabase([&](FMDatabase& db) { ok = db.executeUpdate(sql, args); });
    return ok;
}

std::optional<std::vector<Json>> query(const std::string& sql, const std::vector<Json>& args) {
    auto queue = QMMyDubbingDatabaseManager::database();
    if (!queue) return std::nullopt;
    std::optional<std::vector<Json>> result;
    queue->inDatabase([&](FMDatabase& db) { result = db.executeQuery(sql, args); });
    return result;
}

}  // namespace

namespace {
// The drafts file of the sandbox the first use saw, until resetForTests. A file that is not a
// database is moved aside and a fresh one started; a locked or full one is kept and opened
// again at a later use.
struct DraftsDatabase {
    std::mutex mutex;
    std::unique_ptr<FMDatabaseStore> store;
};
DraftsDatabase& draftsDatabase() {
    static DraftsDatabase shared;
    return shared;
}
}  // namespace

void QMMyDubbingDatabaseManager::resetForTests() {
    auto& shared = draftsDatabase();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.store.reset();
}

std::shared_ptr<FMDatabaseQueue> QMMyDubbingDatabaseManager::database() {
    auto& shared = draftsDatabase();
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (!shared.store) {
        FMDatabaseStore::Options options;
        options.name = "drafts database";
        options.setUp = setUpDraftsTable;
        shared.store = std::make_unique<FMDatabaseStore>(
            Sandbox::documentsPath() + "/QMDubbingDataBase/QMDubbingDataBase.db", std::move(options));
    }
    return shared.store->queue();
}

bool QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(const QMMyUnpublishedDubbingModel& m) {
    return update(kInsert, {text(m.identifier), text(m.userId), text(m.courseId), text(m.title),
                            text(m.imageUrlString), number(m.totalSentencesCount), number(m.finishedSentencesCount),
                            text(m.finishedSentencesString), number(m.finished), number(m.createTime),
                            text(m.albumId), text(m.groupId), text(m.taskId), text(m.finishedFileName),
                            text(m.md5Number), text(m.aacAudioFile), number(m.canEvaluate), number(m.totalScore),
                            number(m.accuracyScore), number(m.integrityScore), number(m.fluencyScore),
                            text(m.sentencesScore), text(m.wordsScore)});
}

bool QMMyDubbingDatabaseManager::removeMyDraftDubbingModelWithCourseId(const std::string& courseId) {
    return update("DELETE FROM QMMyUnpublishedDubbing WHERE user_id = ? AND course_id = ? AND finished = 0",
                  {QMLoginUser::userID().value_or(""), courseId});
}

bool QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModel(const QMMyUnpublishedDubbingModel& model) {
    return update("DELETE FROM QMMyUnpublishedDubbing WHERE identifier = ?", {text(model.identifier)});
}

bool QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModelWithId(const std::string& identifier) {
    return update("DELETE FROM QMMyUnpublishedDubbing WHERE identifier = ?", {identifier});
}

bool QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModels(const std::vector<Row>& models) {
    if (models.empty()) return database() != nullptr;
    std::string sql = "DELETE FROM QMMyUnpublishedDubbing WHERE identifier IN (";
    std::vector<Json> args;
    for (std::size_t i = 0; i < models.size(); ++i) {
        sql += i ? ", ?" : "?";
        args.push_back(models[i] ? text(models[i]->identifier) : Json(nullptr));
    }
    sql += ")";
    return update(sql, args);
}

bool QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModels(const std::vector<Row>& models, const std::string& userId) {
    if (models.empty()) return database() != nullptr;
    std::string sql = "DELETE FROM QMMyUnpublishedDubbing WHERE user_id = ? AND identifier IN (";
    std::vector<Json> args{userId};
    for (std::size_t i = 0; i < models.size(); ++i) {
        sql += i ? ", ?" : "?";
        args.push_back(models[i] ? text(models[i]->identifier) : Json(nullptr));
    }
    sql += ")";
    return update(sql, args);
}

std::vector<QMMyDubbingDatabaseManager::Row> QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel(
    const std::string& userId, bool finished) {
    if (userId.empty()) return {};
    return rowsOf(query(
        "SELECT * FROM QMMyUnpublishedDubbing WHERE user_id = ? AND finished = ? ORDER BY create_time ASC",
        {userId, finished ? 1 : 0}));
}

std::vector<QMMyDubbingDatabaseManager::Row> QMMyDubbingDatabaseManager::searchUnpublishedDubbingModelsOfCourse(
    const std::string& courseId) {
    if (courseId.empty()) return {};
    return rowsOf(query("SELECT * FROM QMMyUnpublishedDubbing WHERE course_id = ? AND finished = 1", {courseId}));
}

std::optional<std::vector<QMMyDubbingDatabaseManager::Row>> QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId(
    const std::string& courseId) {
    if (courseId.empty()) return std::nullopt;
    return rowsOf(query("SELECT * FROM QMMyUnpublishedDubbing WHERE user_id = ? AND course_id = ? AND finished = 0",
                        {QMLoginUser::userID().value_or(""), courseId}));
}

bool QMMyDubbingDatabaseManager::hasMyUnpublishedDubbingModelWithId(const std::string& identifier) {
    auto rows = query("SELECT identifier FROM QMMyUnpublishedDubbing WHERE identifier = ? LIMIT 1", {identifier});
    return rows && !rows->empty();
}
