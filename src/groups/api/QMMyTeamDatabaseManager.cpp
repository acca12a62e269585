#include "src/groups/api/QMMyTeamDatabaseManager.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "src/model/QMGroupDatabaseModel.h"

#include <mutex>

namespace {

Json text(const std::optional<std::string>& value) { return value ? Json(*value) : Json(); }

std::vector<std::shared_ptr<QMGroupDatabaseModel>> modelsOfRows(const std::vector<Json>& rows) {
    std::vector<std::shared_ptr<QMGroupDatabaseModel>> models;
    for (const auto& row : rows) {
        auto model = QMModelAdapter::modelOfClass<QMGroupDatabaseModel>(row);
        if (model) models.push_back(model);
    }
    return models;
}

}  // namespace

namespace {
// The queue is opened once (a file that cannot be opened is not tried again).
struct SharedDatabase {
    std::mutex mutex;
    bool tried = false;
    std::shared_ptr<FMDatabaseQueue> queue;
};
SharedDatabase& sharedDatabase() {
    static SharedDatabase shared;
    return shared;
}
}  // namespace

void QMMyTeamDatabaseManager::resetForTests() {
    auto& shared = sharedDatabase();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.tried = false;
    shared.queue.reset();
}

std::shared_ptr<FMDatabaseQueue> QMMyTeamDatabaseManager::database() {
    auto& shared = sharedDatabase();
    std::lock_guard<std::mutex> lock(shared.mutex);
    auto& queue = shared.queue;
    if (!shared.tried) {
        shared.tried = true;
        const std::string folder = Sandbox::documentsPath() + "/QMMyTeamDataBase";
        NSFileManager::defaultManager()->createDirectoryAtPath(folder, true);
        NSError error;
        auto opened = FMDatabaseQueue::databaseQueueWithPath(folder + "/QMMyTeamDataBase.db", &error);
        if (!opened) {
            Log::error("team list database could not be opened: %@", error.localizedDescription);
            return nullptr;
        }
        bool created = false;
        opened->inDatabase([&](FMDatabase& db) {
            created = db.executeUpdate(
                "CREATE TABLE IF NOT EXISTS QMMyTeam (identifier TEXT, admin_id TEXT, gotye_id TEXT, "
                "team_name TEXT, image_url TEXT)");
        });
        if (created) queue = opened;
    }
    return queue;
}

bool QMMyTeamDatabaseManager::saveTeamToDB(const QMGroupDatabaseModel& team) {
    auto queue = database();
    if (!queue) return false;
    bool ok = false;
    queue->inDatabase([&](FMDatabase& db) {
        ok = db.executeUpdate(
            "INSERT INTO QMMyTeam (identifier, admin_id, gotye_id, team_name, image_url) VALUES (?, ?, ?, ?, ?)",
            {text(team.identifier), text(team.adminId), text(team.gotyeId), text(team.groupName),
             text(team.imageUrlString)});
    });
    return ok;
}

bool QMMyTeamDatabaseManager::saveTeamsToDB(const std::vector<std::shared_ptr<QMGroupDatabaseModel>>& teams) {
    for (const auto& team : teams)
        if (!team || !saveTeamToDB(*team)) return false;
    return true;
}

bool QMMyTeamDatabaseManager::deleteTeamFromDB(const QMGroupDatabaseModel& team) {
    auto queue = database();
    if (!queue) return false;
    bool ok = false;
    queue->inDatabase([&](FMDatabase& db) {
        ok = db.executeUpdate("DELETE FROM QMMyTeam WHERE identifier = ?", {text(team.identifier)});
    });
    return ok;
}

std::shared_ptr<QMGroupDatabaseModel> QMMyTeamDatabaseManager::getTeamModelFromDB(const std::string& identifier) {
    std::vector<std::shared_ptr<QMGroupDatabaseModel>> models;
    if (auto queue = database()) {
        queue->inDatabase([&](FMDatabase& db) {
            if (auto rows = db.executeQuery("SELECT * FROM QMMyTeam WHERE identifier = ?", {identifier}))
                models = modelsOfRows(*rows);
        });
    }
    return models.empty() ? std::make_shared<QMGroupDatabaseModel>() : models.back();
}

std::vector<std::shared_ptr<QMGroupDatabaseModel>> QMMyTeamDatabaseManager::getAllTeamsFromDB() {
    std::vector<std::shared_ptr<QMGroupDatabaseModel>> models;
    if (auto queue = database()) {
        queue->inDatabase([&](FMDatabase& db) {
            if (auto rows = db.executeQuery("SELECT * FROM QMMyTeam")) models = modelsOfRows(*rows);
        });
    }
    return models;
}
