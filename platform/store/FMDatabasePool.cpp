#include "platform/store/FMDatabasePool.h"

#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/StoreLog.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>

std::shared_ptr<FMDatabasePool> FMDatabasePool::databasePoolWithPath(const std::string& path, std::size_t maximumConnections) {
    return std::make_shared<FMDatabasePool>(path, maximumConnections);
}

FMDatabasePool::FMDatabasePool(std::string path, std::size_t maximumConnections)
    : path_(std::move(path)), maximum_(std::max<std::size_t>(1, maximumConnections)) {}

FMDatabasePool::~FMDatabasePool() { close(); }

std::size_t FMDatabasePool::countOfOpenDatabases() const {
    std::lock_guard guard(mutex_);
    return open_;
}

std::unique_ptr<FMDatabase> FMDatabasePool::take(NSError* error) {
    std::unique_lock guard(mutex_);
    for (;;) {
        if (closed_) {
            if (error) *error = NSError(FMDatabaseErrorDomain, FMDatabaseErrorClosed, "database pool " + path_ + " is closed");
            return nullptr;
        }
        if (!idle_.empty()) {
            auto db = std::move(idle_.back());
            idle_.pop_back();
            return db;
        }
        if (open_ < maximum_) break;
        returned_.wait(guard);
    }
    ++open_;
    guard.unlock();
    FMDatabasePrepareSQLite();
    try {
        auto db = std::make_unique<SQLite::Database>(path_, SQLite::OPEN_READONLY, FMDatabaseDefaultBusyTimeoutMs);
        // A reader never changes the file, even by a statement that would.
        db->exec("PRAGMA query_only = 1");
        return std::make_unique<FMDatabase>(std::move(db), path_);
    } catch (const std::exception& e) {
        const std::string text = "cannot open database " + path_ + " for reading: " + e.what();
        StoreLog::error(text);
        const auto* se = dynamic_cast<const SQLite::Exception*>(&e);
        if (error) *error = NSError(FMDatabaseErrorDomain, se ? se->getErrorCode() : SQLITE_CANTOPEN, text);
        std::lock_guard again(mutex_);
        --open_;
        returned_.notify_one();
        return nullptr;
    }
}

void FMDatabasePool::giveBack(std::unique_ptr<FMDatabase> db) {
    std::lock_guard guard(mutex_);
    if (closed_) {
        db.reset();
        --open_;
    } else {
        idle_.push_back(std::move(db));
    }
    returned_.notify_one();
}

bool FMDatabasePool::inDatabase(const std::function<void(FMDatabase&)>& block, NSError* error) {
    if (!block) return false;
    auto db = take(error);
    if (!db) return false;
    struct GiveBack {
        FMDatabasePool& pool;
        std::unique_ptr<FMDatabase>& db;
        ~GiveBack() { pool.giveBack(std::move(db)); }
    } giveBack{*this, db};
    block(*db);
    return true;
}

void FMDatabasePool::close() {
    std::vector<std::unique_ptr<FMDatabase>> closing;
    {
        std::lock_guard guard(mutex_);
        closed_ = true;
        closing.swap(idle_);
        open_ -= closing.size();
        returned_.notify_all();
    }
}
