#include "platform/core/Json.h"
#include "platform/store/FMDatabaseQueue.h"
#include "StoreTestSupport.h"

#include <sqlite3.h>
#include <thread>

using namespace storetest;

namespace {

class DatabaseQueueTest : public SandboxTest {
protected:
    std::string dbPath() {
        const std::string dir = Sandbox::documentsPath() + "/QMDubbingDataBase";
        fs::create_directories(dir);
        return dir + "/QMDubbingDataBase.db";
    }
    std::shared_ptr<FMDatabaseQueue> open() {
        NSError error;
        auto q = FMDatabaseQueue::databaseQueueWithPath(dbPath(), &error);
        EXPECT_TRUE(q) << error.localizedDescription;
        return q;
    }
    static void createDrafts(FMDatabase& db) {
        ASSERT_TRUE(db.executeUpdate(
            "CREATE TABLE IF NOT EXISTS QMMyUnpublishedDubbing (id INTEGER PRIMARY KEY, identifier TEXT, "
            "userId TEXT, score REAL, finished INTEGER, cover BLOB)"));
    }
    static long long count(FMDatabase& db) {
        auto rows = db.executeQuery("SELECT count(*) AS n FROM QMMyUnpublishedDubbing");
        return rows ? (*rows)[0]["n"].get<long long>() : -1;
    }
};

}  // namespace

TEST_F(DatabaseQueueTest, RunsStatementsWithBoundValuesAndReturnsTypedRows) {
    auto q = open();
    ASSERT_TRUE(q);
    const std::string hostile = "x'); DROP TABLE QMMyUnpublishedDubbing; --";
    ASSERT_TRUE(q->inDatabase([&](FMDatabase& db) {
        createDrafts(db);
        EXPECT_TRUE(db.executeUpdate(
            "INSERT INTO QMMyUnpublishedDubbing (identifier, userId, score, finished, cover) VALUES (?, ?, ?, ?, ?)",
            {hostile, "-10", 87.5, true, Json::binary({0, 1, 2})}));
        EXPECT_EQ(db.lastInsertRowId(), 1);
        EXPECT_EQ(db.changes(), 1);
        EXPECT_TRUE(db.executeUpdate("INSERT INTO QMMyUnpublishedDubbing (identifier, userId) VALUES (?, ?)",
                                     {"second", nullptr}));
        EXPECT_EQ(db.lastInsertRowId(), 2);

        auto rows = db.executeQuery("SELECT * FROM QMMyUnpublishedDubbing WHERE userId = ? ORDER BY id", {"-10"});
        ASSERT_TRUE(rows.has_value());
        ASSERT_EQ(rows->size(), 1u);
        const Json& r = (*rows)[0];
        EXPECT_EQ(r["identifier"], hostile);   // stored as text, never run
        EXPECT_TRUE(r["id"].is_number_integer());
        EXPECT_DOUBLE_EQ(r["score"].get<double>(), 87.5);
        EXPECT_EQ(r["finished"], 1);
        EXPECT_EQ(static_cast<const std::vector<std::uint8_t>&>(r["cover"].get_binary()), (std::vector<std::uint8_t>{0, 1, 2}));

        auto second = db.executeQuery("SELECT userId, score FROM QMMyUnpublishedDubbing WHERE id = ?", {2});
        EXPECT_TRUE((*second)[0]["userId"].is_null());
        EXPECT_TRUE((*second)[0]["score"].is_null());

        EXPECT_TRUE(db.executeUpdate("UPDATE QMMyUnpublishedDubbing SET finished = ? WHERE id > ?", {0, 0}));
        EXPECT_EQ(db.changes(), 2);
        EXPECT_TRUE(db.tableExists("QMMyUnpublishedDubbing"));
        EXPECT_TRUE(db.tableExists("qmmyunpublisheddubbing"));
        EXPECT_FALSE(db.tableExists("QMCourseInfo"));
        EXPECT_TRUE(db.columnExists("score", "QMMyUnpublishedDubbing"));
        EXPECT_FALSE(db.columnExists("aacAutoFile", "QMMyUnpublishedDubbing"));
        EXPECT_FALSE(db.columnExists("score", "NoSuchTable"));
    }));
}

TEST_F(DatabaseQueueTest, MisusedStatementsFailWithAClearErrorAndChangeNothing) {
    auto q = open();
    ASSERT_TRUE(q);
    q->inDatabase([&](FMDatabase& db) {
        createDrafts(db);
        struct Case {
            std::string sql;
            std::vector<Json> args;
            long code;
        } cases[] = {
            {"INSERT INTO QMMyUnpublishedDubbing (identifier) VALUES (?)", {}, FMDatabaseErrorMisuse},
            {"INSERT INTO QMMyUnpublishedDubbing (identifier) VALUES (?)", {"a", "b"}, FMDatabaseErrorMisuse},
            {"INSERT INTO QMMyUnpublishedDubbing (identifier) VALUES ('a'); DELETE FROM QMMyUnpublishedDubbing", {},
             FMDatabaseErrorMisuse},
            {"INSERT INTO QMMyUnpublishedDubbing (identifier) VALUES (?)", {Json::array({1})}, FMDatabaseErrorMisuse},
            {"SELEC nonsense", {}, SQLITE_ERROR},
            {"SELECT * FROM NoSuchTable", {}, SQLITE_ERROR},
            {"", {}, FMDatabaseErrorMisuse},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.sql);
            EXPECT_FALSE(db.executeUpdate(c.sql, c.args));
            EXPECT_TRUE(db.hadError());
            EXPECT_EQ(db.lastError().domain, FMDatabaseErrorDomain);
            EXPECT_EQ(db.lastError().code, c.code);
            EXPECT_FALSE(db.lastErrorMessage().empty());
        }
        EXPECT_EQ(count(db), 0);
        EXPECT_FALSE(db.hadError());
        // Fixed schema scripts may hold several statements.
        EXPECT_TRUE(db.executeStatements("CREATE TABLE a (x); CREATE TABLE b (y);"));
        EXPECT_TRUE(db.tableExists("b"));
    });
}

TEST_F(DatabaseQueueTest, TransactionsCommitOrRollBackAsTheBlockAsks) {
    auto q = open();
    ASSERT_TRUE(q);
    q->inDatabase([](FMDatabase& db) { createDrafts(db); });

    EXPECT_TRUE(q->inTransaction([](FMDatabase& db, bool& rollback) {
        EXPECT_TRUE(db.isInTransaction());
        db.executeUpdate("INSERT INTO QMMyUnpublishedDubbing (identifier) VALUES (?)", {"kept"});
        db.executeUpdate("INSERT INTO QMMyUnpublishedDubbing (identifier) VALUES (?)", {"kept too"});
    }));
    EXPECT_TRUE(q->inTransaction([](FMDatabase& db, bool& rollback) {
        db.executeUpdate("DELETE FROM QMMyUnpublishedDubbing");
        db.executeUpdate("INSERT INTO QMMyUnpublishedDubbing (identifier) VALUES (?)", {"dropped"});
        rollback = true;
    }));
    q->inDatabase([](FMDatabase& db) {
        EXPECT_FALSE(db.isInTransaction());
        auto rows = db.executeQuery("SELECT identifier FROM QMMyUnpublishedDubbing ORDER BY id");
        ASSERT_EQ(rows->size(), 2u);
        EXPECT_EQ((*rows)[0]["identifier"], "kept");
    });

    // An exception in the block rolls back and reaches the caller.
    EXPECT_THROW(q->inTransaction([](FMDatabase& db, bool&) {
        db.executeUpdate("DELETE FROM QMMyUnpublishedDubbing");
        throw std::runtime_error("model failed");
    }),
                 std::runtime_error);
    q->inDatabase([](FMDatabase& db) { EXPECT_EQ(count(db), 2); });
}

TEST_F(DatabaseQueueTest, CallingIntoTheSameDatabaseFromItsOwnBlockIsRefusedNotDeadlocked) {
    auto q = open();
    ASSERT_TRUE(q);
    // A second queue object on the same file shares its lock.
    auto sameFile = FMDatabaseQueue::databaseQueueWithPath(dbPath());
    TempDir other;
    auto otherDb = FMDatabaseQueue::databaseQueueWithPath(other / "other.db");
    ASSERT_TRUE(sameFile && otherDb);

    bool outerRan = false;
    NSError inner, innerSameFile, innerTransaction;
    bool otherRan = false;
    EXPECT_TRUE(q->inDatabase([&](FMDatabase&) {
        outerRan = true;
        EXPECT_FALSE(q->inDatabase([](FMDatabase&) { ADD_FAILURE() << "nested block ran"; }, &inner));
        EXPECT_FALSE(sameFile->inDatabase([](FMDatabase&) { ADD_FAILURE() << "nested block ran"; }, &innerSameFile));
        EXPECT_FALSE(q->inTransaction([](FMDatabase&, bool&) { ADD_FAILURE() << "nested block ran"; }, &innerTransaction));
        // Another database is fine.
        EXPECT_TRUE(otherDb->inDatabase([&](FMDatabase&) { otherRan = true; }));
    }));
    EXPECT_TRUE(outerRan);
    EXPECT_TRUE(otherRan);
    for (const NSError* e : {&inner, &innerSameFile, &innerTransaction}) {
        EXPECT_EQ(e->code, FMDatabaseErrorReentrant);
        EXPECT_NE(e->localizedDescription.find("deadlock"), std::string::npos);
    }
    // The queue still works afterwards.
    EXPECT_TRUE(q->inDatabase([](FMDatabase&) {}));
}

TEST_F(DatabaseQueueTest, BlocksFromManyThreadsRunOneAtATime) {
    auto q = open();
    auto second = FMDatabaseQueue::databaseQueueWithPath(dbPath());
    ASSERT_TRUE(q && second);
    q->inDatabase([](FMDatabase& db) { createDrafts(db); });
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            auto queue = (t % 2 == 0) ? q : second;
            for (int i = 0; i < 25; ++i)
                queue->inDatabase([&](FMDatabase& db) {
                    if (inside.fetch_add(1) != 0) overlapped = true;
                    EXPECT_TRUE(db.executeUpdate("INSERT INTO QMMyUnpublishedDubbing (identifier) VALUES (?)",
                                                 {std::to_string(t) + "-" + std::to_string(i)}));
                    inside.fetch_sub(1);
                });
        });
    for (auto& t : threads) t.join();
    EXPECT_FALSE(overlapped);
    q->inDatabase([](FMDatabase& db) { EXPECT_EQ(count(db), 100); });
}

TEST_F(DatabaseQueueTest, FilesThatAreNotDatabasesGiveAClearErrorAndNoQueue) {
    TempDir dir;
    writeFile(dir.path() / "text.db", std::string(4096, 'z'));
    writeFile(dir.path() / "header.db", std::string("SQLite format 3") + std::string(1, '\0') + std::string(200, '\x7f'));
    fs::create_directories(dir.path() / "folder.db");

    for (const char* name : {"text.db", "header.db", "folder.db", "missing/dir/x.db"}) {
        SCOPED_TRACE(name);
        NSError error;
        EXPECT_FALSE(FMDatabaseQueue::databaseQueueWithPath(dir / name, &error));
        EXPECT_EQ(error.domain, FMDatabaseErrorDomain);
        EXPECT_NE(error.localizedDescription.find(name), std::string::npos);
        EXPECT_NE(error.code, 0);
    }
    // Nothing was overwritten.
    EXPECT_EQ(readFile(dir.path() / "text.db"), std::string(4096, 'z'));
}

TEST_F(DatabaseQueueTest, DamageInsideADatabaseIsReportedByTheStatementThatMeetsIt) {
    TempDir dir;
    const std::string path = dir / "search.db";
    {
        auto q = FMDatabaseQueue::databaseQueueWithPath(path);
        ASSERT_TRUE(q);
        q->inTransaction([](FMDatabase& db, bool&) {
            db.executeUpdate("CREATE TABLE QMCourseInfo (id INTEGER PRIMARY KEY, title TEXT)");
            for (int i = 0; i < 400; ++i)
                db.executeUpdate("INSERT INTO QMCourseInfo (title) VALUES (?)", {std::string(100, 'a' + i % 26)});
        });
    }
    // Scribble over the table's pages, leaving the first page (the schema) alone.
    std::string bytes = readFile(path);
    const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    ASSERT_GT(bytes.size(), 4 * pageSize);
    for (std::size_t at = pageSize; at < bytes.size(); at += 7) bytes[at] = '\xee';
    writeFile(path, bytes);

    NSError error;
    auto q = FMDatabaseQueue::databaseQueueWithPath(path, &error);
    ASSERT_TRUE(q) << error.localizedDescription;
    bool failed = false;
    q->inDatabase([&](FMDatabase& db) {
        auto rows = db.executeQuery("SELECT * FROM QMCourseInfo WHERE title LIKE ?", {"%b%"});
        if (!rows) {
            failed = true;
            EXPECT_TRUE(db.lastError().code == SQLITE_CORRUPT || db.lastError().code == SQLITE_NOTADB)
                << db.lastError().code << " " << db.lastErrorMessage();
        }
    });
    EXPECT_TRUE(failed);
}

TEST_F(DatabaseQueueTest, AClosedQueueRefusesWork) {
    auto q = open();
    ASSERT_TRUE(q);
    q->close();
    NSError error;
    EXPECT_FALSE(q->inDatabase([](FMDatabase&) { ADD_FAILURE(); }, &error));
    EXPECT_EQ(error.code, FMDatabaseErrorClosed);
}

// Statements are kept prepared between calls: the same text must still bind each call's own
// values, recover after a failed step, and follow a change of the table it reads.
TEST_F(DatabaseQueueTest, KeptStatementsBindEachCallsValuesAndFollowSchemaChanges) {
    auto q = open();
    ASSERT_TRUE(q);
    q->inDatabase([](FMDatabase& db) {
        createDrafts(db);
        ASSERT_TRUE(db.executeUpdate("CREATE UNIQUE INDEX one_identifier ON QMMyUnpublishedDubbing (identifier)"));
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(db.executeUpdate("INSERT INTO QMMyUnpublishedDubbing (identifier, score) VALUES (?, ?)", {"d" + std::to_string(i), i}));
        // The same insert failing on its unique identifier, then succeeding with another.
        EXPECT_FALSE(db.executeUpdate("INSERT INTO QMMyUnpublishedDubbing (identifier, score) VALUES (?, ?)", {"d1", 1}));
        EXPECT_TRUE(db.executeUpdate("INSERT INTO QMMyUnpublishedDubbing (identifier, score) VALUES (?, ?)", {"d100", 100}));
        for (int i = 0; i <= 100; i += 25) {
            auto rows = db.executeQuery("SELECT * FROM QMMyUnpublishedDubbing WHERE identifier = ?", {"d" + std::to_string(i)});
            ASSERT_TRUE(rows && rows->size() == 1) << i;
            EXPECT_EQ((*rows)[0]["score"].get<double>(), i);
        }
        // A value bound before does not stay bound: a call with fewer values is refused.
        EXPECT_FALSE(db.executeQuery("SELECT * FROM QMMyUnpublishedDubbing WHERE identifier = ?", {}));
        ASSERT_TRUE(db.executeStatements("ALTER TABLE QMMyUnpublishedDubbing ADD COLUMN title TEXT DEFAULT 'new'"));
        auto rows = db.executeQuery("SELECT * FROM QMMyUnpublishedDubbing WHERE identifier = ?", {"d50"});
        ASSERT_TRUE(rows && rows->size() == 1);
        EXPECT_EQ((*rows)[0]["title"], "new");
        // More texts than are kept: each still answers.
        for (int i = 0; i < 80; ++i) {
            auto n = db.executeQuery("SELECT count(*) + " + std::to_string(i) + " AS n FROM QMMyUnpublishedDubbing");
            ASSERT_TRUE(n);
            EXPECT_EQ((*n)[0]["n"].get<long long>(), 101 + i);
        }
    });
    // A kept statement holds no lock once its call returned: another connection can write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "DELETE FROM QMMyUnpublishedDubbing WHERE identifier = 'd0'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    q->inDatabase([](FMDatabase& db) { EXPECT_EQ(count(db), 100); });
}
