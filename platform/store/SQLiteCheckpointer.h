#pragma once
// Keeps a write-ahead-logged SQLite connection's checkpoints, and the disk syncs they make, off
// the thread that writes: the connection's own checkpoint after a commit is turned off, and once
// its log holds `pages` pages a connection of its own copies it into the database on a thread of
// its own (a passive checkpoint, which never holds a writer up). A commit then costs no disk sync
// at all, where one in a few hundred used to wait tens of milliseconds for the disk.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

class SQLiteCheckpointer {
public:
    // `db`: an open connection to `path` in WAL mode. Destroy the checkpointer before closing it.
    SQLiteCheckpointer(sqlite3* db, std::string path, int pages = 1000);
    // Ends the thread (a checkpoint under way finishes first) and gives the connection its own
    // checkpoints back.
    ~SQLiteCheckpointer();
    SQLiteCheckpointer(const SQLiteCheckpointer&) = delete;
    SQLiteCheckpointer& operator=(const SQLiteCheckpointer&) = delete;

    // Checkpoints done so far (tests and benchmarks).
    long checkpoints() const;

private:
    static int walHook(void* self, sqlite3*, const char*, int pages);
    void run();

    sqlite3* db_;
    std::string path_;
    int pages_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false, stopping_ = false;
    long done_ = 0;
    std::thread thread_;
};
