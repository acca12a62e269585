#include "platform/core/Json.h"
#include "platform/store/FMDatabasePool.h"
#include "platform/store/FMDatabaseQueue.h"
#include "StoreTestSupport.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace storetest;

namespace {

class DatabasePoolTest : public SandboxTest {
protected:
    std::string path() { return Sandbox::documentsPath() + "/pool.sqlite"; }
    std::shared_ptr<FMDatabaseQueue> writer() {
        auto q = FMDatabaseQueue::databaseQueueWithPath(path());
        EXPECT_TRUE(q);
        q->inDatabase([](FMDatabase& db) {
            ASSERT_TRUE(db.executeStatements("PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS works (id INTEGER PRIMARY KEY, title TEXT)"));
        });
        return q;
    }
};

}  // namespace

TEST_F(DatabasePoolTest, ReadersSeeEveryCommittedChangeAndNeverWrite) {
    auto q = writer();
    auto pool = FMDatabasePool::databasePoolWithPath(path(), 2);
    auto count = [&] {
        long long n = -1;
        EXPECT_TRUE(pool->inDatabase([&](FMDatabase& db) {
            auto rows = db.executeQuery("SELECT count(*) AS n FROM works");
            if (rows) n = (*rows)[0]["n"].get<long long>();
        }));
        return n;
    };
    EXPECT_EQ(count(), 0);
    q->inDatabase([](FMDatabase& db) { ASSERT_TRUE(db.executeUpdate("INSERT INTO works (title) VALUES (?)", {"a"})); });
    EXPECT_EQ(count(), 1);
    // A transaction not yet committed is not seen; once committed it is.
    q->inTransaction([&](FMDatabase& db, bool&) {
        ASSERT_TRUE(db.executeUpdate("INSERT INTO works (title) VALUES (?)", {"b"}));
        EXPECT_EQ(count(), 1);
    });
    EXPECT_EQ(count(), 2);
    pool->inDatabase([](FMDatabase& db) {
        EXPECT_FALSE(db.executeUpdate("INSERT INTO works (title) VALUES (?)", {"c"}));
        EXPECT_TRUE(db.hadError());
    });
    EXPECT_EQ(count(), 2);
    EXPECT_LE(pool->countOfOpenDatabases(), 2u);
}

TEST_F(DatabasePoolTest, ManyThreadsReadAtOnceWithinThePoolsSize) {
    auto q = writer();
    q->inDatabase([](FMDatabase& db) {
        for (int i = 0; i < 50; ++i) ASSERT_TRUE(db.executeUpdate("INSERT INTO works (title) VALUES (?)", {std::to_string(i)}));
    });
    auto pool = FMDatabasePool::databasePoolWithPath(path(), 3);
    std::atomic<int> inside{0}, most{0}, wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i) {
                pool->inDatabase([&](FMDatabase& db) {
                    const int now = ++inside;
                    for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
                    }
                    auto rows = db.executeQuery("SELECT count(*) AS n FROM works WHERE title <> ?", {"x"});
                    if (!rows || (*rows)[0]["n"].get<long long>() != 50) ++wrong;
                    --inside;
                });
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(most, 3);
    EXPECT_LE(pool->countOfOpenDatabases(), 3u);
}

TEST_F(DatabasePoolTest, AMissingFileOrAClosedPoolGivesAClearError) {
    auto missing = FMDatabasePool::databasePoolWithPath(Sandbox::documentsPath() + "/none.sqlite", 2);
    NSError error;
    EXPECT_FALSE(missing->inDatabase([](FMDatabase&) { ADD_FAILURE(); }, &error));
    EXPECT_FALSE(error.localizedDescription.empty());
    EXPECT_EQ(missing->countOfOpenDatabases(), 0u);
    auto q = writer();
    auto pool = FMDatabasePool::databasePoolWithPath(path(), 2);
    EXPECT_TRUE(pool->inDatabase([](FMDatabase&) {}));
    pool->close();
    EXPECT_FALSE(pool->inDatabase([](FMDatabase&) { ADD_FAILURE(); }, &error));
    EXPECT_EQ(error.code, FMDatabaseErrorClosed);
}
