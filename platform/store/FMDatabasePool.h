#pragma once
// A pool of read-only connections to one SQLite file, for a process whose many threads read
// what one writer (an FMDatabaseQueue on the same file) changes. In WAL mode readers do not
// wait for each other nor for the writer: each block sees the database as last committed.
//
// `inDatabase` runs the block on a free connection, waiting for one when all are in use; a
// connection is opened when first needed, up to the pool's size, and never writes (the
// connection refuses any statement that would change the file).
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class FMDatabase;

class FMDatabasePool : public Object {
public:
    // A pool for the file at `path` (which must exist) of at most `maximumConnections` (at least 1).
    static std::shared_ptr<FMDatabasePool> databasePoolWithPath(const std::string& path, std::size_t maximumConnections);
    FMDatabasePool(std::string path, std::size_t maximumConnections);
    ~FMDatabasePool() override;

    const std::string& path() const { return path_; }
    std::size_t maximumNumberOfDatabasesToCreate() const { return maximum_; }
    std::size_t countOfOpenDatabases() const;

    // Runs `block` with a connection. False (and `error`) when no connection could be opened or
    // the pool is closed.
    bool inDatabase(const std::function<void(FMDatabase&)>& block, NSError* error = nullptr);
    // Closes every connection once it is returned; later calls fail.
    void close();

private:
    std::unique_ptr<FMDatabase> take(NSError* error);
    void giveBack(std::unique_ptr<FMDatabase> db);

    std::string path_;
    std::size_t maximum_;
    mutable std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<FMDatabase>> idle_;
    std::size_t open_ = 0;
    bool closed_ = false;
};
