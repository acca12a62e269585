#include "platform/store/NSPersistentContainer.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/FMDatabaseQueue.h"

#include <filesystem>

NSPersistentContainer::NSPersistentContainer(std::string name, NSManagedObjectModel model)
    : name_(std::move(name)), model_(std::move(model)) {}

NSPersistentContainer::~NSPersistentContainer() { close(); }

std::string NSPersistentContainer::storePath(const std::string& directory) const { return directory + "/" + name_ + ".sqlite"; }

// A new file (user_version 0, no tables) gets the model's tables and version; any other file
// fits only with the model's version and, when the model checks them, its tables.
bool NSPersistentContainer::fits(FMDatabaseQueue& queue) {
    bool ok = false;
    queue.inDatabase([&](FMDatabase& db) {
        auto version = db.executeQuery("PRAGMA user_version");
        auto tables = db.executeQuery("SELECT name FROM sqlite_master WHERE type = 'table'");
        if (!version || version->empty() || !tables) return;
        const long long stored = (*version)[0].value("user_version", 0LL);
        if (stored == 0 && tables->empty()) {
            ok = db.executeStatements(model_.createStatements) &&
                 db.executeStatements("PRAGMA user_version = " + std::to_string(model_.version));
            return;
        }
        ok = stored == model_.version && (!model_.matches || model_.matches(db));
    });
    return ok;
}

bool NSPersistentContainer::loadPersistentStore(const std::string& directory) {
    if (store_) return true;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    const std::string path = storePath(directory);
    for (int attempt = 0; attempt < 2; ++attempt) {
        NSError error;
        auto opened = FMDatabaseQueue::databaseQueueWithPath(path, &error);
        if (opened && fits(*opened)) {
            store_ = opened;
            return true;
        }
        Log::info("object store " + name_ + " does not fit its model (version " + std::to_string(model_.version) +
                  "): made anew");
        if (opened) opened->close();
        std::filesystem::remove(path, ec);
    }
    return false;
}

void NSPersistentContainer::close() {
    if (!store_) return;
    store_->close();
    store_.reset();
}
