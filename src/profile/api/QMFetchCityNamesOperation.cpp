#include "src/profile/api/QMFetchCityNamesOperation.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "src/profile/api/QMSwitchLocationService.h"

#include <mutex>

namespace {
std::mutex gDatabaseMutex;
std::shared_ptr<FMDatabaseQueue> gDatabase;
}  // namespace

std::string QMFetchCityNamesOperation::databasePath() {
    return Sandbox::documentsPath() + "/" + kDBCityInfoDatabaseName + "/" + kDBCityInfoDatabaseName + ".db";
}

std::shared_ptr<FMDatabaseQueue> QMFetchCityNamesOperation::database() {
    std::lock_guard<std::mutex> lock(gDatabaseMutex);
    if (!gDatabase) {
        const std::string folder = Sandbox::documentsPath() + "/" + kDBCityInfoDatabaseName;
        NSFileManager::defaultManager()->createDirectoryAtPath(folder, true);
        gDatabase = FMDatabaseQueue::databaseQueueWithPath(databasePath());
    }
    return gDatabase;
}

void QMFetchCityNamesOperation::resetForTests() {
    std::lock_guard<std::mutex> lock(gDatabaseMutex);
    if (gDatabase) gDatabase->close();
    gDatabase.reset();
}

void QMFetchCityNamesOperation::createSaveInfoTable(const std::string& tableName) {
    if (auto queue = database())
        queue->inDatabase([&](FMDatabase& db) {
            db.executeUpdate("CREATE TABLE IF NOT EXISTS \"" + tableName + "\" (id TEXT PRIMARY KEY, areaName TEXT, initial TEXT, ishot TEXT)");
        });
}

void QMFetchCityNamesOperation::updateInfoToDatabaseForModel(const std::shared_ptr<QMSwitchLocationModel>& model, std::function<void()> done) {
    if (!model) return;
    createSaveInfoTable(kDBCityTableName);
    auto cities = model->dataArray;
    dispatch_async(dispatch_get_global_queue(DispatchPriority::Background), [cities, done = std::move(done)] {
        auto queue = database();
        for (const auto& city : cities) {
            if (!city || !queue) continue;
            queue->inDatabase([&](FMDatabase& db) {
                db.executeUpdate(std::string("INSERT INTO \"") + kDBCityTableName + "\" (id, areaName, initial, ishot) VALUES (?, ?, ?, ?)",
                                 {Json(city->locationId), Json(city->areaName), Json(city->initial), Json(city->ishot)});
            });
        }
        if (done) RunLoop::main().post(done);
    });
}

void QMFetchCityNamesOperation::main() {
    auto service = std::make_shared<QMSwitchLocationService>();
    auto request = [service] {
        service->queryLocationDataWithSuccessBlock(
            [service](std::shared_ptr<QMSwitchLocationModel> reply) {
                if (!reply || !reply->hasDataArray) return;
                // The flag follows the last insert: a fill cut short is tried again next launch.
                updateInfoToDatabaseForModel(reply, [] {
                    auto defaults = NSUserDefaults::standardUserDefaults();
                    defaults->setBool(true, kUserDefaultsHadSaveCityNames);
                    defaults->synchronize();
                });
            },
            nullptr);
    };
    RunLoop::main().post(request);
}
