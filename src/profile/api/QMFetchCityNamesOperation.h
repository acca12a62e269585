#pragma once
// Copies the server's city list into the local city table (Documents/kDBCityInfoDatabaseName/
// kDBCityInfoDatabaseName.db, table "kDBCityTableName"), once per installation: the launch
// starts it while "kUserDefaultsHadSaveCityNames" is not set. The rows are written one insert at
// a time on a background queue (a city whose id is already there keeps its row) and the flag is
// set only after the last insert, so a fill cut short is tried again at the next launch.
#include "platform/core/Dispatch.h"

#include <functional>
#include <memory>
#include <string>

class FMDatabaseQueue;
class QMSwitchLocationModel;

inline constexpr const char* kUserDefaultsHadSaveCityNames = "kUserDefaultsHadSaveCityNames";
inline constexpr const char* kDBCityInfoDatabaseName = "kDBCityInfoDatabaseName";
inline constexpr const char* kDBCityTableName = "kDBCityTableName";

class QMFetchCityNamesOperation : public NSOperation {
public:
    void main() override;

    // The city table's database queue, opened once per process.
    static std::shared_ptr<FMDatabaseQueue> database();
    static std::string databasePath();
    static void createSaveInfoTable(const std::string& tableName);
    // Writes the list's cities in the background; `done` runs on the main queue after the last.
    static void updateInfoToDatabaseForModel(const std::shared_ptr<QMSwitchLocationModel>& model, std::function<void()> done = {});
    // Tests: forget the process's queue (after a sandbox change).
    static void resetForTests();
};
