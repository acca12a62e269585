#include "platform/store/FMDatabaseStore.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/StoreLog.h"

#include <sqlite3.h>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

// Whether the file (when present) and its folder can be written by this process.
bool databaseFileWritable(const std::string& path) {
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) return false;
    return !fs::exists(path, ec) || ::access(path.c_str(), W_OK) == 0;
}

NSError storeError(long code, const std::string& text, const std::string& path) {
    NSError error(FMDatabaseErrorDomain, code, text);
    error.userInfo["NSFilePath"] = path;
    return error;
}

}  // namespace

FMDatabaseOpenFault FMDatabaseOpenFaultOfError(const NSError& error) {
    if (error.domain != FMDatabaseErrorDomain) return FMDatabaseOpenFault::Unavailable;
    switch (error.code & 0xff) {
    case SQLITE_OK: return FMDatabaseOpenFault::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return FMDatabaseOpenFault::NotADatabase;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return FMDatabaseOpenFault::Busy;
    case SQLITE_READONLY: return FMDatabaseOpenFault::ReadOnly;
    case SQLITE_FULL: return FMDatabaseOpenFault::Full;
    case SQLITE_IOERR: {
        // A write refused for want of space (or past the file size allowed) is a full disk.
        auto found = error.userInfo.find("NSPOSIXErrorCode");
        const int system = found == error.userInfo.end() ? 0 : std::atoi(found->second.c_str());
        if (system == ENOSPC || system == EFBIG || system == EDQUOT) return FMDatabaseOpenFault::Full;
        return FMDatabaseOpenFault::Unavailable;
    }
    default: return FMDatabaseOpenFault::Unavailable;
    }
}

const char* FMDatabaseOpenFaultName(FMDatabaseOpenFault fault) {
    switch (fault) {
    case FMDatabaseOpenFault::None: return "open";
    case FMDatabaseOpenFault::NotADatabase: return "not a database or damaged";
    case FMDatabaseOpenFault::NewerSchema: return "written by a newer version";
    case FMDatabaseOpenFault::Busy: return "locked by another process";
    case FMDatabaseOpenFault::ReadOnly: return "read only";
    case FMDatabaseOpenFault::Full: return "disk full";
    case FMDatabaseOpenFault::Unavailable: return "cannot be opened now";
    }
    return "";
}

FMDatabaseStore::FMDatabaseStore(std::string path, Options options)
    : path_(std::move(path)), options_(std::move(options)) {
    if (options_.name.empty()) options_.name = "database";
}

FMDatabaseStore::~FMDatabaseStore() { close(); }

std::string FMDatabaseStore::setAside(const std::string& path) {
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".unreadable-" + std::to_string(n);
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(path, aside, ec);
    if (ec) return {};
    for (const char* suffix : kJournalSuffixes)
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    return aside;
}

void FMDatabaseStore::fail(FMDatabaseOpenFault fault, const NSError& error) {
    fault_ = fault;
    error_ = error;
    retryAt_ = Clock::uptime() + kRetrySeconds;
    StoreLog::error(options_.name + " " + path_ + " " + FMDatabaseOpenFaultName(fault) + ": " + error.localizedDescription);
}

bool FMDatabaseStore::replaceFile() {
    if (options_.derived) {
        std::error_code ec;
        fs::remove(path_, ec);
        if (ec) {
            StoreLog::error(options_.name + " " + path_ + " cannot be removed: " + ec.message());
            return false;
        }
        for (const char* suffix : kJournalSuffixes) fs::remove(path_ + suffix, ec);
        StoreLog::error(options_.name + " " + path_ + " removed; it is built again");
        return true;
    }
    const std::string aside = setAside(path_);
    if (aside.empty()) {
        StoreLog::error(options_.name + " " + path_ + " cannot be moved aside; it is left as it is");
        return false;
    }
    StoreLog::error(options_.name + " " + path_ + " moved aside to " + aside + "; a fresh one is started");
    return true;
}

FMDatabaseStore::Attempt FMDatabaseStore::attempt() {
    NSError error;
    auto queue = FMDatabaseQueue::databaseQueueWithPath(path_, &error, FMDatabaseOpenOptions{false, kOpenBusyTimeoutMs});
    if (!queue) {
        const auto fault = FMDatabaseOpenFaultOfError(error);
        fail(fault, error);
        return fault == FMDatabaseOpenFault::NotADatabase ? Attempt::Replace : Attempt::Failed;
    }

    bool readOnly = false;
    queue->inDatabase([&](FMDatabase& db) { readOnly = db.isReadOnly(); });
    long version = 0;
    bool newer = false, foreign = false, ok = false;
    NSError stepError;
    if (!readOnly) {
        NSError transactionError;
        const bool ended = queue->inTransaction(
            [&](FMDatabase& db, bool& rollback) {
                rollback = true;
                auto rows = db.executeQuery("PRAGMA user_version");
                if (!rows || rows->empty()) {
                    stepError = db.lastError();
                    return;
                }
                version = (*rows)[0].value("user_version", 0L);
                if (options_.belongs && !options_.belongs(db)) {
                    foreign = true;
                    return;
                }
                if (options_.schemaVersion > 0 && version > options_.schemaVersion) {
                    newer = true;
                    return;
                }
                if (options_.setUp && !options_.setUp(db)) {
                    stepError = db.lastError();
                    return;
                }
                if (options_.schemaVersion > 0 && version != options_.schemaVersion &&
                    !db.executeStatements("PRAGMA user_version = " + std::to_string(options_.schemaVersion))) {
                    stepError = db.lastError();
                    return;
                }
                rollback = false;
                ok = true;
            },
            &transactionError);
        if (ok && !ended) {
            // The commit failed (a full disk meets a commit) and was rolled back.
            ok = false;
            stepError = transactionError;
        } else if (!ok && !newer && !foreign && stepError.code == 0) {
            stepError = transactionError;   // the transaction could not begin
        }
        if (!ok && !newer && !foreign && stepError.code == 0)
            stepError = storeError(SQLITE_ERROR, "the tables could not be set up", path_);
    }

    if (foreign) {
        queue->close();
        fail(FMDatabaseOpenFault::NotADatabase,
             storeError(SQLITE_NOTADB, "the file holds another store's tables or version", path_));
        return Attempt::Replace;
    }
    if (newer) {
        queue->close();
        fail(FMDatabaseOpenFault::NewerSchema,
             storeError(SQLITE_ERROR,
                        "schema version " + std::to_string(version) + " is newer than " +
                            std::to_string(options_.schemaVersion),
                        path_));
        return Attempt::Replace;
    }
    if (!readOnly && !ok) {
        queue->close();
        auto fault = FMDatabaseOpenFaultOfError(stepError);
        if (fault == FMDatabaseOpenFault::NotADatabase) {
            fail(fault, stepError);
            return Attempt::Replace;
        }
        // A file that opened for writing but whose journal cannot be made (its folder became
        // read only) is read only too.
        if (fault != FMDatabaseOpenFault::ReadOnly && !databaseFileWritable(path_)) fault = FMDatabaseOpenFault::ReadOnly;
        if (fault != FMDatabaseOpenFault::ReadOnly) {
            fail(fault, stepError);
            return Attempt::Failed;
        }
        queue = FMDatabaseQueue::databaseQueueWithPath(path_, &error, FMDatabaseOpenOptions{true, kOpenBusyTimeoutMs});
        if (!queue) {
            const auto again = FMDatabaseOpenFaultOfError(error);
            fail(again, error);
            return again == FMDatabaseOpenFault::NotADatabase ? Attempt::Replace : Attempt::Failed;
        }
        readOnly = true;
    }
    if (readOnly && options_.schemaVersion > 0) {
        std::optional<std::vector<Json>> rows;
        queue->inDatabase([&](FMDatabase& db) { rows = db.executeQuery("PRAGMA user_version"); });
        const long stored = rows && !rows->empty() ? (*rows)[0].value("user_version", 0L) : 0;
        if (stored > options_.schemaVersion) {
            // Cannot be moved aside while read only: left alone, and not read.
            queue->close();
            fail(FMDatabaseOpenFault::NewerSchema,
                 storeError(SQLITE_READONLY, "schema version " + std::to_string(stored) + " is newer, and the file is read only",
                            path_));
            return Attempt::Failed;
        }
    }

    queue->inDatabase([](FMDatabase& db) { db.setBusyTimeout(FMDatabaseDefaultBusyTimeoutMs); });
    if (queue_) queue_->close();
    queue_ = std::move(queue);
    readOnly_ = readOnly;
    if (readOnly) {
        fail(FMDatabaseOpenFault::ReadOnly, storeError(SQLITE_READONLY, "opened for reading only; changes are not saved", path_));
    } else {
        fault_ = FMDatabaseOpenFault::None;
        error_ = {};
        retryAt_ = 0;
    }
    return Attempt::Opened;
}

std::shared_ptr<FMDatabaseQueue> FMDatabaseStore::queue() {
    bool fresh = false;
    std::shared_ptr<FMDatabaseQueue> result;
    {
        std::lock_guard lock(mutex_);
        const bool due = Clock::uptime() >= retryAt_;
        if (queue_ && (!readOnly_ || !due || !databaseFileWritable(path_))) return queue_;
        if (!queue_ && !due) return nullptr;
        std::error_code ec;
        fs::create_directories(fs::path(path_).parent_path(), ec);
        for (int round = 0; round < 2; ++round) {
            const Attempt a = attempt();
            if (a != Attempt::Replace) break;
            // A fresh file that cannot be used either is not replaced again.
            if (round == 1 || !replaceFile()) break;
            fresh = true;
        }
        result = queue_;
    }
    if (fresh && result && options_.startedFresh) options_.startedFresh();
    return result;
}

bool FMDatabaseStore::isReadOnly() {
    std::lock_guard lock(mutex_);
    return queue_ && readOnly_;
}

FMDatabaseOpenFault FMDatabaseStore::lastFault() {
    std::lock_guard lock(mutex_);
    return fault_;
}

NSError FMDatabaseStore::lastError() {
    std::lock_guard lock(mutex_);
    return error_;
}

void FMDatabaseStore::close() {
    std::lock_guard lock(mutex_);
    if (queue_) queue_->close();
    queue_.reset();
    readOnly_ = false;
    fault_ = FMDatabaseOpenFault::None;
    error_ = {};
    retryAt_ = 0;
}
