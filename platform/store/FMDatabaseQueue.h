#pragma once
// SQLite databases reached through serial queues, as the app's tables (drafts, search index,
// call records, team data) use them.
//
// Every statement takes its values as bound parameters ("?" in the SQL text plus a vector of
// Json values), never spliced into the text, and one SQL text runs one statement. Values bind
// by kind: null, booleans (1/0), integers, doubles, texts, Json binary as blobs. Rows come back
// as Json objects from column name to value (integers, doubles, texts, binary blobs, null).
//
// FMDatabaseQueue runs blocks one at a time per database file, synchronously on the calling
// thread, from any thread. Calling into the same database from inside one of its own blocks
// would deadlock on the platform; here it is refused with an error and logged. A file that
// is not a database, or cannot be opened, gives an error and no queue; FMDatabaseStore
// (FMDatabaseStore.h) tells those failures apart for a store that keeps its file.
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}
struct sqlite3_stmt;

inline constexpr const char* FMDatabaseErrorDomain = "FMDatabase";
// Codes of FMDatabaseErrorDomain besides SQLite's own result codes.
inline constexpr long FMDatabaseErrorMisuse = 21;         // SQLITE_MISUSE: wrong argument count, several statements
inline constexpr long FMDatabaseErrorReentrant = 1001;    // a block called into its own queue
inline constexpr long FMDatabaseErrorClosed = 1002;       // the queue was closed

// How an open waits for another process's lock on the file, in milliseconds: long enough for
// a short write of another connection, and the same wait every statement gets.
inline constexpr int FMDatabaseDefaultBusyTimeoutMs = 5000;

struct FMDatabaseOpenOptions {
    bool readOnly = false;                              // never writes (nor creates) the file
    int busyTimeoutMs = FMDatabaseDefaultBusyTimeoutMs;  // the wait of the opening check
};

// SQLite's process-wide settings, made once before its first database opens (every open of
// these classes calls it, and so does loading them): SQLite keeps no count of its memory, which
// it would take one process-wide lock for at every allocation, where the threads of a server
// that reads through several connections at once would queue.
void FMDatabasePrepareSQLite();

// The open database handed to a queue's blocks.
class FMDatabase {
public:
    explicit FMDatabase(std::unique_ptr<SQLite::Database> db, std::string path);
    ~FMDatabase();
    FMDatabase(const FMDatabase&) = delete;
    FMDatabase& operator=(const FMDatabase&) = delete;

    const std::string& databasePath() const { return path_; }

    // A statement that returns no rows (INSERT, UPDATE, DELETE, CREATE ...). False on error.
    bool executeUpdate(const std::string& sql, const std::vector<Json>& args = {});
    // A query; nothing on error.
    std::optional<std::vector<Json>> executeQuery(const std::string& sql, const std::vector<Json>& args = {});
    // Several fixed statements at once (schema set-up). Takes no values: never build this text
    // from input.
    bool executeStatements(const std::string& sql);

    long long lastInsertRowId() const;
    int changes() const;
    bool tableExists(const std::string& table);
    bool columnExists(const std::string& column, const std::string& table);

    bool beginTransaction();
    bool commit();
    bool rollback();
    bool isInTransaction() const;
    // True when the file was opened for reading only (asked for, or the file or its folder
    // cannot be written).
    bool isReadOnly() const;
    // How long a statement waits for another connection's lock from now on.
    void setBusyTimeout(int milliseconds);

    // The error of the last failed call (cleared by each successful one).
    bool hadError() const { return hadError_; }
    const NSError& lastError() const { return lastError_; }
    std::string lastErrorMessage() const { return lastError_.localizedDescription; }

    struct Statement;

private:
    friend struct Statement;
    bool fail(long code, const std::string& message, const std::string& sql);
    std::unique_ptr<SQLite::Database> db_;
    std::string path_;
    bool hadError_ = false;
    NSError lastError_;
    // Statements prepared once and kept by their SQL text: a server that answers the same few
    // queries again and again parses each only once. Finalised before the database closes.
    std::vector<std::pair<std::string, sqlite3_stmt*>> cached_;
};

class FMDatabaseQueue : public Object {
public:
    // Opens (creating when absent) the database at `path`. Nothing, with the reason in
    // `error`, when the file cannot be opened or is not a database.
    static std::shared_ptr<FMDatabaseQueue> databaseQueueWithPath(const std::string& path, NSError* error = nullptr);
    // The same with the open's own settings (read only, the opening check's busy wait).
    static std::shared_ptr<FMDatabaseQueue> databaseQueueWithPath(const std::string& path, NSError* error,
                                                                  const FMDatabaseOpenOptions& options);
    ~FMDatabaseQueue() override;

    const std::string& path() const { return path_; }

    // Runs `block` with the database. False (and `error`) when the queue is closed or the call
    // comes from inside a block of the same database.
    bool inDatabase(const std::function<void(FMDatabase&)>& block, NSError* error = nullptr);
    // Runs `block` inside an exclusive transaction; setting `rollback` to true undoes it,
    // otherwise it commits (a failed commit is rolled back). True when the transaction ended
    // as the block asked. An exception from the block rolls back and passes on.
    bool inTransaction(const std::function<void(FMDatabase&, bool& rollback)>& block, NSError* error = nullptr);
    // Closes the database; later calls fail with FMDatabaseErrorClosed.
    void close();

    struct FileLock;

    FMDatabaseQueue(std::string path, std::unique_ptr<FMDatabase> db, std::shared_ptr<FileLock> lock);

private:
    bool run(const std::function<void(FMDatabase&)>& block, NSError* error);

    std::string path_;
    std::unique_ptr<FMDatabase> db_;
    std::shared_ptr<FileLock> lock_;
};
