// A store's database file through FMDatabaseStore: only a file that is not a database (or was
// written by a newer version) is set aside; a locked, read-only or full one stays where it is
// with everything in it, and the store opens it again once it can.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FMDatabaseStore.h"
#include "StoreTestSupport.h"
#include "tests/support/StoreFaults.h"

#include <optional>

using namespace storetest;
using namespace storefaults;

namespace {

class DatabaseStoreTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        Clock::useVirtual(1700000000.0);
        path = Sandbox::documentsPath() + "/Notes/notes.db";
    }
    void TearDown() override {
        Clock::useSystem();
        SandboxTest::TearDown();
    }

    // Version 1 holds the notes; version 2 adds a table of tags.
    static FMDatabaseStore::Options options(long version) {
        FMDatabaseStore::Options o;
        o.name = "notes";
        o.schemaVersion = version;
        o.setUp = [version](FMDatabase& db) {
            if (!db.executeUpdate("CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY, body TEXT)")) return false;
            return version < 2 || db.executeUpdate("CREATE TABLE IF NOT EXISTS tags (id INTEGER PRIMARY KEY, name TEXT)");
        };
        return o;
    }

    // A version 1 file holding one note, closed again.
    void writeNote(const std::string& body) {
        FMDatabaseStore store(path, options(1));
        auto q = store.queue();
        ASSERT_TRUE(q);
        q->inDatabase([&](FMDatabase& db) { ASSERT_TRUE(db.executeUpdate("INSERT INTO notes (body) VALUES (?)", {body})); });
    }

    static std::optional<std::string> firstNote(FMDatabaseQueue& q) {
        std::optional<std::string> body;
        q.inDatabase([&](FMDatabase& db) {
            auto rows = db.executeQuery("SELECT body FROM notes ORDER BY id LIMIT 1");
            if (rows && !rows->empty()) body = (*rows)[0]["body"].get<std::string>();
        });
        return body;
    }

    static bool insert(FMDatabaseQueue& q, const std::string& body) {
        bool ok = false;
        q.inDatabase([&](FMDatabase& db) { ok = db.executeUpdate("INSERT INTO notes (body) VALUES (?)", {body}); });
        return ok;
    }

    bool setAsideExists() const { return fs::exists(path + ".unreadable-1"); }

    std::string path;
};

TEST_F(DatabaseStoreTest, OnlyAFileThatIsNotADatabaseOrIsNewerIsSetAsideAndAFreshOneStarted) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    } cases[] = {
        {"text", [](const std::string& p) { writeFile(p, std::string(3000, 'z')); }},
        {"damaged header",
         [](const std::string& p) {
             std::string bytes = readFile(p);
             for (std::size_t at = 20; at < bytes.size(); at += 3) bytes[at] = '\x7f';
             writeFile(p, bytes);
         }},
        {"newer version",
         [](const std::string& p) {
             auto q = FMDatabaseQueue::databaseQueueWithPath(p);
             q->inDatabase([](FMDatabase& db) { db.executeStatements("PRAGMA user_version = 7"); });
             q->close();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(fs::path(path).parent_path());
        writeNote("kept");
        c.spoil(path);
        const std::string before = readFile(path);
        bool fresh = false;
        auto o = options(1);
        o.startedFresh = [&] { fresh = true; };
        FMDatabaseStore store(path, o);
        auto q = store.queue();
        ASSERT_TRUE(q);
        EXPECT_TRUE(fresh);
        EXPECT_FALSE(store.isReadOnly());
        EXPECT_EQ(firstNote(*q), std::nullopt);
        EXPECT_TRUE(insert(*q, "new"));
        ASSERT_TRUE(setAsideExists());
        EXPECT_EQ(readFile(path + ".unreadable-1"), before);   // moved, never rewritten
    }
}

TEST_F(DatabaseStoreTest, ALockedReadOnlyOrFullFileIsKeptWithItsDataAndOpenedAgainLater) {
    for (StoreFault fault : {StoreFault::Locked, StoreFault::ReadOnly, StoreFault::Full}) {
        SCOPED_TRACE(StoreFaultScope::name(fault));
        fs::remove_all(fs::path(path).parent_path());
        writeNote("kept");
        const std::string before = readFile(path);
        // The app of a later version opens it: its set-up must write (a new table).
        FMDatabaseStore store(path, options(2));
        {
            StoreFaultScope scope(fault, {path});
            if (!scope.applied()) GTEST_SKIP() << "this machine cannot make the file " << StoreFaultScope::name(fault);
            auto q = store.queue();
            if (fault == StoreFault::ReadOnly) {
                // What it holds still shows; nothing is written.
                ASSERT_TRUE(q);
                EXPECT_TRUE(store.isReadOnly());
                EXPECT_EQ(store.lastFault(), FMDatabaseOpenFault::ReadOnly);
                EXPECT_EQ(firstNote(*q), "kept");
                EXPECT_FALSE(insert(*q, "lost"));
            } else {
                EXPECT_FALSE(q);
                // A write past the size allowed may come back as a plain input/output error.
                const auto met = store.lastFault();
                if (fault == StoreFault::Locked) EXPECT_EQ(met, FMDatabaseOpenFault::Busy);
                else EXPECT_TRUE(met == FMDatabaseOpenFault::Full || met == FMDatabaseOpenFault::Unavailable);
                EXPECT_NE(met, FMDatabaseOpenFault::None);
                EXPECT_FALSE(store.lastError().localizedDescription.empty());
            }
            // Asked again at once: not tried again yet, still nothing set aside.
            EXPECT_EQ(store.queue() != nullptr, fault == StoreFault::ReadOnly);
            EXPECT_FALSE(setAsideExists());
        }
        EXPECT_FALSE(setAsideExists());
        EXPECT_EQ(readFile(path), before);
        // The fault has passed; a moment later the store opens it for writing and sets it up.
        Clock::moveVirtual(FMDatabaseStore::kRetrySeconds);
        auto q = store.queue();
        ASSERT_TRUE(q);
        EXPECT_FALSE(store.isReadOnly());
        EXPECT_EQ(store.lastFault(), FMDatabaseOpenFault::None);
        EXPECT_EQ(firstNote(*q), "kept");
        EXPECT_TRUE(insert(*q, "later"));
        q->inDatabase([](FMDatabase& db) { EXPECT_TRUE(db.tableExists("tags")); });
    }
}

TEST_F(DatabaseStoreTest, AFolderWhereTheFileShouldBeIsReportedAndLeftAlone) {
    fs::create_directories(path + "/inside");
    FMDatabaseStore store(path, options(1));
    EXPECT_FALSE(store.queue());
    EXPECT_EQ(store.lastFault(), FMDatabaseOpenFault::Unavailable);
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    EXPECT_FALSE(setAsideExists());
}

TEST_F(DatabaseStoreTest, ADerivedStoreDeletesAnUnusableFileInsteadOfSettingItAside) {
    writeFile(path, std::string(5000, 'q'));
    auto o = options(1);
    o.derived = true;
    int fresh = 0;
    o.startedFresh = [&] { ++fresh; };
    FMDatabaseStore store(path, o);
    auto q = store.queue();
    ASSERT_TRUE(q);
    EXPECT_EQ(fresh, 1);
    EXPECT_TRUE(insert(*q, "rebuilt"));
    EXPECT_FALSE(setAsideExists());
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator{}), 1);
}

TEST_F(DatabaseStoreTest, OpenErrorsAreToldApartByTheirResultCodes) {
    struct Case {
        long code;
        const char* posix;
        FMDatabaseOpenFault fault;
    } cases[] = {
        {26 /* not a database */, nullptr, FMDatabaseOpenFault::NotADatabase},
        {11 /* corrupt */, nullptr, FMDatabaseOpenFault::NotADatabase},
        {5 /* busy */, nullptr, FMDatabaseOpenFault::Busy},
        {6 /* locked */, nullptr, FMDatabaseOpenFault::Busy},
        {8 /* read only */, nullptr, FMDatabaseOpenFault::ReadOnly},
        {13 /* full */, nullptr, FMDatabaseOpenFault::Full},
        {10 | (3 << 8) /* write error */, "27" /* EFBIG */, FMDatabaseOpenFault::Full},
        {10 | (3 << 8), "28" /* ENOSPC */, FMDatabaseOpenFault::Full},
        {10 | (3 << 8), "5" /* EIO */, FMDatabaseOpenFault::Unavailable},
        {14 /* cannot open */, nullptr, FMDatabaseOpenFault::Unavailable},
    };
    for (const auto& c : cases) {
        NSError error(FMDatabaseErrorDomain, c.code, "x");
        if (c.posix) error.userInfo["NSPOSIXErrorCode"] = c.posix;
        EXPECT_EQ(FMDatabaseOpenFaultOfError(error), c.fault) << c.code << " " << (c.posix ? c.posix : "");
    }
    EXPECT_EQ(FMDatabaseOpenFaultOfError(NSError(NSPOSIXErrorDomain, 26)), FMDatabaseOpenFault::Unavailable);
}

}  // namespace
