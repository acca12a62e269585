#pragma once
// The database file of a store that lives for the whole process (drafts, the search index,
// chat history): opened on first use, set up (tables, added columns, schema version), and
// opened again after a failure that can pass.
//
// What an open meets decides what happens to the file:
// - not a database, damaged, or written under a newer schema version: the file is moved aside
//   ("<file>.unreadable-N" with its journal files, never deleted) and a fresh one is started;
//   a store of derived data (an index that is filled again from the server) deletes it instead;
// - locked by another process: the open waits a short, bounded time (so a launch on the main
//   thread stays responsive), reports the store busy, keeps the file, and tries again once
//   kRetrySeconds have passed;
// - read only (the file or its folder cannot be written): the store opens for reading, so what
//   it holds still shows, and writes fail; it opens for writing again once it can;
// - disk full or another failure of the system: reported, the file kept as it is, tried again
//   later.
// A store never replaces a file that only could not be opened at that moment.
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

class FMDatabase;
class FMDatabaseQueue;

// What the last open of a store met.
enum class FMDatabaseOpenFault {
    None,          // open and writable
    NotADatabase,  // not a database or damaged: set aside
    NewerSchema,   // written by a newer version: set aside
    Busy,          // locked by another process: kept, tried again later
    ReadOnly,      // opened for reading only
    Full,          // the disk (or the file size allowed) is full: kept, tried again later
    Unavailable,   // cannot be opened now (missing folder, input/output error): kept, tried again later
};

// The kind of open failure an error of FMDatabaseErrorDomain (a SQLite result code) stands for.
FMDatabaseOpenFault FMDatabaseOpenFaultOfError(const NSError& error);
const char* FMDatabaseOpenFaultName(FMDatabaseOpenFault fault);

class FMDatabaseStore {
public:
    // The busy wait of an open; later statements wait FMDatabaseDefaultBusyTimeoutMs.
    static constexpr int kOpenBusyTimeoutMs = 200;
    // How long a store that could not be opened waits (in uptime) before trying again.
    static constexpr double kRetrySeconds = 2.0;

    struct Options {
        std::string name;                           // in log lines: "drafts database"
        long schemaVersion = 0;                     // written to user_version after set-up; 0: none
        bool derived = false;                       // an unusable file is deleted rather than set aside
        // Whether an opened file is this store's at all (another store's tables, a version it
        // does not migrate): false replaces it as one that is not a database. Runs first in
        // the set-up's transaction.
        std::function<bool(FMDatabase&)> belongs;
        // Creates and migrates the tables, inside one transaction; false (with the database's
        // error) rolls it back. Not run on a read-only file.
        std::function<bool(FMDatabase&)> setUp;
        // Runs (outside every lock of the store) after an unusable file was replaced by a fresh
        // one: a derived store forgets what it had fetched.
        std::function<void()> startedFresh;
    };

    FMDatabaseStore(std::string path, Options options);
    ~FMDatabaseStore();
    FMDatabaseStore(const FMDatabaseStore&) = delete;
    FMDatabaseStore& operator=(const FMDatabaseStore&) = delete;

    const std::string& path() const { return path_; }

    // The open queue, opening (or reopening) it when due; nothing while the file cannot be
    // used (lastFault() and lastError() tell why).
    std::shared_ptr<FMDatabaseQueue> queue();
    bool isReadOnly();
    FMDatabaseOpenFault lastFault();
    NSError lastError();
    // Closes the queue; the next queue() opens the file again at once.
    void close();

    // Moves an unusable file (and its journal files) aside under the first free
    // "<path>.unreadable-N"; returns that name (empty when it could not be moved).
    static std::string setAside(const std::string& path);

private:
    enum class Attempt { Opened, Replace, Failed };
    Attempt attempt();
    void fail(FMDatabaseOpenFault fault, const NSError& error);
    bool replaceFile();

    std::string path_;
    Options options_;
    std::mutex mutex_;
    std::shared_ptr<FMDatabaseQueue> queue_;
    bool readOnly_ = false;
    FMDatabaseOpenFault fault_ = FMDatabaseOpenFault::None;
    NSError error_;
    double retryAt_ = 0;   // uptime of the next try after a failure
};
