#pragma once
// The phone's object store, as the app uses it: a named SQLite file ("<name>.sqlite") written
// for one model. The model is the app's: a version, the statements that make its tables and a
// check that an opened file holds them as the model says. A file written for another version,
// one whose tables do not fit, or one that is no database is deleted and made anew; the store
// is a cache of what the app can fetch again, so nothing is migrated. A file that is only
// locked by another process, read only or on a full disk is kept (FMDatabaseStore) and opened
// again by a later load.
#include <functional>
#include <memory>
#include <string>

class FMDatabase;
class FMDatabaseQueue;
class FMDatabaseStore;

struct NSManagedObjectModel {
    int version = 1;                                  // kept in the file's user_version
    std::string createStatements;                     // run once on a new file
    std::function<bool(FMDatabase&)> matches;         // optional: the tables are as the model says
};

class NSPersistentContainer {
public:
    NSPersistentContainer(std::string name, NSManagedObjectModel model);
    ~NSPersistentContainer();
    NSPersistentContainer(const NSPersistentContainer&) = delete;
    NSPersistentContainer& operator=(const NSPersistentContainer&) = delete;

    const std::string& name() const { return name_; }
    // "<directory>/<name>.sqlite".
    std::string storePath(const std::string& directory) const;

    // Opens (or makes) the store in the folder, which is made when missing. False when no
    // store can be opened there now; an open store is kept until close().
    bool loadPersistentStore(const std::string& directory);
    // The open store, or null.
    std::shared_ptr<FMDatabaseQueue> store() const { return store_; }
    void close();

private:
    std::string name_;
    NSManagedObjectModel model_;
    std::unique_ptr<FMDatabaseStore> file_;
    std::shared_ptr<FMDatabaseQueue> store_;
};
