// The object store stand-in: a named file made with its model's tables and version, kept while it
// fits, made anew (empty) when it was written for another version, its tables differ or it is no
// database, and refused when no file can be made where it should be.
#include "platform/core/Json.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/NSPersistentContainer.h"
#include "StoreTestSupport.h"
#include "tests/support/StoreFaults.h"

using namespace storetest;

namespace {

NSManagedObjectModel notesModel(int version) {
    NSManagedObjectModel model;
    model.version = version;
    model.createStatements = "CREATE TABLE Note (id INTEGER PRIMARY KEY, text TEXT)";
    model.matches = [](FMDatabase& db) { return db.columnExists("text", "Note"); };
    return model;
}

long long noteCount(NSPersistentContainer& container) {
    long long n = -1;
    container.store()->inDatabase([&](FMDatabase& db) {
        if (auto rows = db.executeQuery("SELECT COUNT(*) AS n FROM Note")) n = (*rows)[0].value("n", -1LL);
    });
    return n;
}

void addNote(NSPersistentContainer& container) {
    container.store()->inDatabase([](FMDatabase& db) { ASSERT_TRUE(db.executeUpdate("INSERT INTO Note (text) VALUES ('a')")); });
}

class PersistentContainerTest : public SandboxTest {
protected:
    std::string folder() const { return Sandbox::libraryPath() + "/Application Support"; }
};

TEST_F(PersistentContainerTest, AStoreThatFitsIsKeptAndAnyOtherIsMadeAnew) {
    {
        NSPersistentContainer container("Notes", notesModel(2));
        ASSERT_TRUE(container.loadPersistentStore(folder()));   // the folder is made too
        EXPECT_EQ(container.storePath(folder()), folder() + "/Notes.sqlite");
        addNote(container);
    }
    {
        NSPersistentContainer container("Notes", notesModel(2));
        ASSERT_TRUE(container.loadPersistentStore(folder()));
        EXPECT_EQ(noteCount(container), 1);   // the next launch finds its rows
    }

    struct Case {
        const char* name;
        std::function<void(const std::string& path)> spoil;
        int version;
    };
    const std::vector<Case> cases = {
        {"another model version", [](const std::string&) {}, 3},
        {"tables unlike the model",
         [](const std::string& path) {
             auto queue = FMDatabaseQueue::databaseQueueWithPath(path);
             queue->inDatabase([](FMDatabase& db) {
                 ASSERT_TRUE(db.executeStatements("DROP TABLE Note; CREATE TABLE Note (id INTEGER PRIMARY KEY, body TEXT)"));
             });
             queue->close();
         },
         2},
        {"a file written by no model",
         [](const std::string& path) {
             fs::remove(path);
             auto queue = FMDatabaseQueue::databaseQueueWithPath(path);
             queue->inDatabase([](FMDatabase& db) { ASSERT_TRUE(db.executeStatements("CREATE TABLE Note (id INTEGER PRIMARY KEY, text TEXT)")); });
             queue->close();
         },
         2},
        {"not a database", [](const std::string& path) { writeFile(path, std::string(4096, 'z')); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NSPersistentContainer before("Notes", notesModel(2));
        ASSERT_TRUE(before.loadPersistentStore(folder()));
        addNote(before);
        before.close();
        c.spoil(before.storePath(folder()));

        NSPersistentContainer after("Notes", notesModel(c.version));
        ASSERT_TRUE(after.loadPersistentStore(folder()));
        EXPECT_EQ(noteCount(after), 0);
        addNote(after);
        EXPECT_EQ(noteCount(after), 1);
    }
}

// Mend: a store that could not be opened was deleted, also when it was only locked by another
// process (after a five-second wait at launch). A locked, read-only or full store is kept with
// its rows; a locked one is not opened meanwhile.
TEST_F(PersistentContainerTest, ALockedReadOnlyOrFullStoreIsKeptWithItsRows) {
    using namespace storefaults;
    for (StoreFault fault : {StoreFault::Locked, StoreFault::ReadOnly, StoreFault::Full}) {
        SCOPED_TRACE(StoreFaultScope::name(fault));
        {
            NSPersistentContainer first("Notes", notesModel(2));
            fs::remove_all(folder());
            ASSERT_TRUE(first.loadPersistentStore(folder()));
            addNote(first);
        }
        NSPersistentContainer container("Notes", notesModel(2));
        {
            StoreFaultScope scope(fault, {container.storePath(folder())});
            if (!scope.applied()) GTEST_SKIP() << "this machine cannot make the file " << StoreFaultScope::name(fault);
            EXPECT_EQ(container.loadPersistentStore(folder()), fault != StoreFault::Locked);
            if (container.store()) {
                EXPECT_EQ(noteCount(container), 1);
            }
            container.close();
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator{}), 1);
        NSPersistentContainer later("Notes", notesModel(2));
        ASSERT_TRUE(later.loadPersistentStore(folder()));
        EXPECT_EQ(noteCount(later), 1);
    }
}

TEST_F(PersistentContainerTest, NoStoreWhereNoFileCanBeMade) {
    writeFile(folder(), "a file where the folder should be");
    NSPersistentContainer container("Notes", notesModel(1));
    EXPECT_FALSE(container.loadPersistentStore(folder()));
    EXPECT_FALSE(container.store());
    EXPECT_EQ(readFile(folder()), "a file where the folder should be");   // nothing of it is lost
}

}  // namespace
