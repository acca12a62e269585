#pragma once
// The local table of text messages exchanged during calls, keyed by the call id, in
// Documents/kQMCallingChattingRecordDatabaseName/kQMCallingChattingRecordDatabaseName.db.
// Creating and dropping act only on the table's own fixed name: any other name is refused,
// so no caller can reach another table of the file. Values are always bound.
#include "src/net/QMBaseService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class FMDatabaseQueue;
class QMChattingMessageModel;

inline constexpr const char* kQMCallingChattingRecordDatabaseName = "kQMCallingChattingRecordDatabaseName";
inline constexpr const char* kQMCallingChattingRecordTableName = "kQMCallingChattingRecordTableName";

class QMRecordDatabaseService : public QMBaseService {
public:
    // The shared queue of the table's file, made once per process.
    static std::shared_ptr<FMDatabaseQueue> database();

    // Creates the table when missing (waits for it); false for any name but the table's own.
    bool createSaveInfoTable(const std::string& tableName);
    // Inserts on a background queue and returns at once.
    void insertInfoToDatabaseForModel(const std::shared_ptr<QMChattingMessageModel>& model);
    void insertInfoToDatabaseForItems(const std::vector<std::shared_ptr<QMChattingMessageModel>>& items);
    // The rows of one call in the database's order; nothing without an id.
    std::optional<std::vector<std::shared_ptr<QMChattingMessageModel>>> fetchDataFromDatabaseForCid(
        const std::optional<std::string>& cid);
    // Drops the table (waits for it); false for any name but the table's own.
    bool deleteTable(const std::string& tableName);

    static void resetForTests();
};
