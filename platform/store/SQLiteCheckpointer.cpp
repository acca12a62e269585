#include "platform/store/SQLiteCheckpointer.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

SQLiteCheckpointer::SQLiteCheckpointer(sqlite3* db, std::string path, int pages)
    : db_(db), path_(std::move(path)), pages_(pages) {
    sqlite3_wal_autocheckpoint(db_, 0);
    sqlite3_wal_hook(db_, &SQLiteCheckpointer::walHook, this);
    thread_ = std::thread([this] { run(); });
}

SQLiteCheckpointer::~SQLiteCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    sqlite3_wal_hook(db_, nullptr, nullptr);
    sqlite3_wal_autocheckpoint(db_, 1000);
}

long SQLiteCheckpointer::checkpoints() const {
    std::lock_guard lock(mutex_);
    return done_;
}

// After each commit of the connection, on its thread: only a note that a checkpoint is due.
int SQLiteCheckpointer::walHook(void* self, sqlite3*, const char*, int pages) {
    auto* me = static_cast<SQLiteCheckpointer*>(self);
    if (pages < me->pages_) return SQLITE_OK;
    {
        std::lock_guard lock(me->mutex_);
        if (me->due_) return SQLITE_OK;
        me->due_ = true;
    }
    me->wake_.notify_all();
    return SQLITE_OK;
}

void SQLiteCheckpointer::run() {
    sqlite3* own = nullptr;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return due_ || stopping_; });
        if (stopping_) break;
        lock.unlock();
        if (!own && sqlite3_open_v2(path_.c_str(), &own, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            Log::error("store %@: no connection for its checkpoints: %@", path_, std::string(own ? sqlite3_errmsg(own) : "out of memory"));
            sqlite3_close(own);
            own = nullptr;
        }
        if (own) {
            sqlite3_busy_timeout(own, 1000);
            // A new connection knows the file is logged ahead only once it has read it: until
            // then a checkpoint does nothing.
            sqlite3_exec(own, "PRAGMA journal_mode", nullptr, nullptr, nullptr);
            const int rc = sqlite3_wal_checkpoint_v2(own, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            if (rc != SQLITE_OK && rc != SQLITE_BUSY) Log::warn("store %@: checkpoint failed: %@", path_, std::string(sqlite3_errmsg(own)));
        }
        lock.lock();
        due_ = false;
        ++done_;
    }
    lock.unlock();
    sqlite3_close(own);
}
