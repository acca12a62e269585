// The background checkpointer of a write-ahead-logged store: commits never checkpoint themselves,
// the log is copied into the database by the checkpointer's own connection once it is long
// enough, and nothing written is lost, whether the checkpointer stops before the store closes
// or a new connection opens the file afterwards.
#include "platform/store/SQLiteCheckpointer.h"
#include "StoreTestSupport.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

using namespace storetest;

namespace {

long long count(sqlite3* db) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &q, nullptr);
    const long long n = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int64(q, 0) : -1;
    sqlite3_finalize(q);
    return n;
}

}  // namespace

TEST(SQLiteCheckpointerTest, TheLogIsCheckpointedOffTheWritingConnectionAndNothingIsLost) {
    TempDir dir;
    const std::string path = (dir.path() / "store.db").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; CREATE TABLE t(v TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string row = "INSERT INTO t VALUES ('" + std::string(3000, 'x') + "')";
    {
        SQLiteCheckpointer checkpointer(db, path, 20);
        for (int i = 0; i < 5; ++i) ASSERT_EQ(sqlite3_exec(db, row.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(checkpointer.checkpoints(), 0);   // a short log waits
        for (int i = 0; i < 300; ++i) ASSERT_EQ(sqlite3_exec(db, row.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // The checkpointer's thread runs on its own (a real thread: looked at until it has).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (checkpointer.checkpoints() == 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_GT(checkpointer.checkpoints(), 0);
        // The rows are in the database file itself, not only in the log. The first checkpoint may
        // have run while the rows were still coming (how far they had come depends on the
        // machine's load): the thread's later checkpoints move the rest.
        for (int i = 0; i < 15; ++i) ASSERT_EQ(sqlite3_exec(db, row.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        const auto moved = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (fs::file_size(path) <= 100u * 3000u && std::chrono::steady_clock::now() < moved)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_GT(fs::file_size(path), 100u * 3000u);
    }
    // Stopped: the connection checkpoints itself again, and every row is there.
    EXPECT_EQ(count(db), 320);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(count(other), 320);
    sqlite3_close(other);
    sqlite3_close(db);
}
