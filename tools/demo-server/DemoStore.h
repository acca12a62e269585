#pragma once
// The demo server's state: one SQLite database in the data folder (users, tokens, albums,
// courses, works, comments, likes, follows, stored files, text-message codes), and the files of
// the file store beside it under "files/". Every change runs in a transaction, so a server that
// is killed keeps every work, comment or follow it has answered for.
//
// Opening checks the database and the folder; a file that is not a database, or a database
// that fails SQLite's check, is named in the error and left as it is (never deleted or
// rewritten).
#include "platform/core/JsonFwd.h"
#include "platform/core/Types.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FMDatabase;
class FMDatabasePool;
class FMDatabaseQueue;

// The server's clock, in whole seconds since 1970: the system's, unless the server was started
// with a clock of its own (a test's, so that call lengths and bills follow the test's time
// rather than how fast the machine runs). Read by every thread of the server.
long long demoNow();
void demoSetClock(std::function<double()> clock);

class DemoStore {
public:
    static constexpr const char* kDatabaseName = "demo.sqlite";
    static constexpr const char* kFilesFolder = "files";

    // Opens (creating when absent) the store in `folder`. Nothing, with a message naming the
    // file or folder at fault, when it cannot be used.
    static std::unique_ptr<DemoStore> open(const std::string& folder, std::string* error);
    ~DemoStore();

    const std::string& folder() const { return folder_; }
    std::string databasePath() const;
    std::string filesPath() const;

    // Rows of a query (column name to value), empty on error. A SELECT reads through a pool of
    // read-only connections, so the server's threads read side by side and see every change
    // committed before the query began (within `reading`, before the reading's first query or
    // its thread's last change); any other statement goes to the writer.
    std::vector<Json> query(const std::string& sql, const std::vector<Json>& args);
    std::optional<Json> row(const std::string& sql, const std::vector<Json>& args);
    // Runs `work` with every query of this thread on this store inside one read transaction
    // of one reader connection: the queries of a request read one state of the file and take
    // its read lock once, not once each. A change the thread makes ends that transaction, so
    // the next query sees the change (and whatever else was committed meanwhile). Nested
    // calls run inside the outer one.
    void reading(const std::function<void()>& work);
    // How many changes (statements or transactions that may have changed the file) were made
    // so far, counted once each has ended: a count read before a read saw every change it counts.
    unsigned long long changeCount() const { return changes_.load(std::memory_order_acquire); }
    // One change outside a transaction of the caller's; false on error.
    bool update(const std::string& sql, const std::vector<Json>& args);
    // Runs `block` in one transaction: it commits when the block returns true, else it is
    // rolled back. False when the block refused or the commit failed.
    bool transaction(const std::function<bool(FMDatabase&)>& block);

    // Whether the first start's content is in place.
    bool isSeeded();
    void markSeeded();

    // The file store. A key is a relative path of safe pieces ("clips/1/video.mp4"); anything
    // else is refused. put writes the file durably and records it; the path of a stored key.
    static bool isSafeKey(const std::string& key);
    bool putFile(const std::string& key, const Bytes& data, long long uid, std::string* hash, std::string* error);
    bool putFileFromPath(const std::string& key, const std::string& sourcePath, std::string* error);
    // Stores the file at `sourcePath` under the key by moving it there (an upload written to
    // disk as it arrived), never reading it whole into memory.
    bool moveFileIn(const std::string& key, const std::string& sourcePath, long long uid, std::string* hash,
                    std::string* error);
    std::optional<std::string> pathOfKey(const std::string& key) const;

private:
    DemoStore() = default;
    bool createSchema(std::string* error);
    // Before a change: ends this thread's read transaction on the store, if one is open.
    void willWrite();

    std::string folder_;
    std::shared_ptr<FMDatabaseQueue> queue_;
    std::shared_ptr<FMDatabasePool> readers_;
    std::atomic<unsigned long long> changes_{0};
};
