#include "platform/store/NSPersistentContainer.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FMDatabaseStore.h"

#include <filesystem>

NSPersistentContainer::NSPersistentContainer(std::string name, NSManagedObjectModel model)
    : name_(std::move(name)), model_(std::move(model)) {}

NSPersistentContainer::~NSPersistentContainer() { close(); }

std::string NSPersistentContainer::storePath(const std::string& directory) const { return directory + "/" + name_ + ".sqlite"; }

namespace {

// A new file: no version and no tables yet.
bool persistentStoreIsNew(FMDatabase& db, long long* version) {
    auto stored = db.executeQuery("PRAGMA user_version");
    auto tables = db.executeQuery("SELECT name FROM sqlite_master WHERE type = 'table'");
    *version = stored && !stored->empty() ? (*stored)[0].value("user_version", 0LL) : -1;
    return stored && tables && *version == 0 && tables->empty();
}

}  // namespace

// A new file gets the model's tables and version; any other file fits only with the model's
// version and, when the model checks them, its tables.
bool NSPersistentContainer::loadPersistentStore(const std::string& directory) {
    if (store_) return true;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    const std::string path = storePath(directory);
    if (!file_ || file_->path() != path) {
        FMDatabaseStore::Options options;
        options.name = "object store " + name_;
        options.derived = true;
        const NSManagedObjectModel model = model_;
        options.belongs = [model](FMDatabase& db) {
            long long version = 0;
            if (persistentStoreIsNew(db, &version)) return true;
            return version == model.version && (!model.matches || model.matches(db));
        };
        options.setUp = [model](FMDatabase& db) {
            long long version = 0;
            if (!persistentStoreIsNew(db, &version)) return true;
            return db.executeStatements(model.createStatements) &&
                   db.executeStatements("PRAGMA user_version = " + std::to_string(model.version));
        };
        file_ = std::make_unique<FMDatabaseStore>(path, std::move(options));
    }
    store_ = file_->queue();
    return store_ != nullptr;
}

void NSPersistentContainer::close() {
    store_.reset();
    file_.reset();   // closes the file's queue
}
