#include "src/foundation/store/QMiOSCache.h"
#include "platform/core/JsonText.h"

#include "platform/core/Clock.h"
#include "platform/core/Crypto.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/model/QMBaseModel.h"

#include <map>
#include <mutex>

namespace {

struct Entry {
    QMResponseData object;
    Date lastUsed = 0;
};

std::mutex cacheMutex;
std::map<std::string, Entry>& memory() {
    static std::map<std::string, Entry> entries;
    return entries;
}

std::shared_ptr<DispatchQueue> cacheQueue() {
    static auto queue = DispatchQueue::serial("QMiOSCache");
    return queue;
}

std::string pathForKey(const std::string& key) { return QMiOSCache::directory() + "/" + Crypto::md5Hex(key); }

Json encode(const QMResponseData& object) {
    if (object.model) return Json{{"kind", "model"}, {"value", QMModelAdapter::archive(*object.model)}};
    if (object.models) {
        Json list = Json::array();
        for (const auto& m : *object.models)
            if (m) list.push_back(QMModelAdapter::archive(*m));
        return Json{{"kind", "models"}, {"value", list}};
    }
    return Json{{"kind", "json"}, {"value", object.jsonValue()}};
}

std::optional<QMResponseData> decode(const Json& stored) {
    if (!stored.is_object() || !stored.contains("kind") || !stored.contains("value")) return std::nullopt;
    const std::string kind = stringValue(jsonAt(stored, "kind"));
    const Json& value = jsonAt(stored, "value");
    if (kind == "model") {
        auto model = QMModelAdapter::unarchive(value);
        if (!model) return std::nullopt;
        return QMResponseData::fromModel(model);
    }
    if (kind == "models" && value.is_array()) {
        std::vector<std::shared_ptr<QMBaseModel>> models;
        for (const auto& item : value) {
            auto model = QMModelAdapter::unarchive(item);
            if (!model) return std::nullopt;
            models.push_back(model);
        }
        return QMResponseData::fromModels(std::move(models));
    }
    if (kind == "json") return QMResponseData::fromJSON(value);
    return std::nullopt;
}

void writeEntry(const std::string& key, const QMResponseData& object, Date used) {
    NSFileManager::defaultManager()->createDirectoryAtPath(QMiOSCache::directory(), true);
    Json file{{"key", key}, {"lastUsed", used}, {"object", encode(object)}};
    if (!FileIO::writeFileAtomically(pathForKey(key), jsonText(file)))
        Log::warn("object cache: could not write the entry of %@", key);
}

std::optional<Json> readEntryFile(const std::string& path) {
    auto text = FileIO::readText(path);
    if (!text) return std::nullopt;
    Json file = Json::parse(*text, nullptr, false);
    if (!file.is_object()) return std::nullopt;
    return file;
}

// Looks the key up under the lock; a disk hit is kept in memory, and each hit counts as a use.
std::optional<QMResponseData> lookup(const std::string& key) {
    const Date now = Clock::now();
    auto& entries = memory();
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.lastUsed = now;
        return it->second.object;
    }
    auto file = readEntryFile(pathForKey(key));
    if (!file || jsonAt(*file, "key") != key) return std::nullopt;
    auto object = decode(jsonAt(*file, "object"));
    if (!object) return std::nullopt;
    entries[key] = Entry{*object, now};
    (*file)["lastUsed"] = now;
    FileIO::writeFileAtomically(pathForKey(key), jsonText(*file));
    return object;
}

}  // namespace

std::string QMiOSCache::directory() { return Sandbox::cachesPath() + "/QMiOSCache"; }

std::optional<QMResponseData> QMiOSCache::objectForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(cacheMutex);
    return lookup(key);
}

void QMiOSCache::setObject(const QMResponseData& object, const std::string& key) {
    if (object.isMissing()) return;
    std::lock_guard<std::mutex> lock(cacheMutex);
    const Date now = Clock::now();
    memory()[key] = Entry{object, now};
    writeEntry(key, object, now);
}

void QMiOSCache::removeObjectForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(cacheMutex);
    memory().erase(key);
    NSFileManager::defaultManager()->removeItemAtPath(pathForKey(key));
}

void QMiOSCache::trimToDate(Date date) {
    std::lock_guard<std::mutex> lock(cacheMutex);
    auto& entries = memory();
    for (auto it = entries.begin(); it != entries.end();) it = it->second.lastUsed < date ? entries.erase(it) : std::next(it);
    auto& fm = *NSFileManager::defaultManager();
    for (const auto& name : fm.contentsOfDirectoryAtPath(directory()).value_or(std::vector<std::string>{})) {
        const std::string path = directory() + "/" + name;
        auto file = readEntryFile(path);
        if (!file) {
            fm.removeItemAtPath(path);   // unreadable entries are of no use to anyone
            continue;
        }
        const Json& storedKey = jsonAt(*file, "key");
        const std::string key = storedKey.is_string() ? storedKey.get<std::string>() : std::string();
        // Reads served from memory are not written to disk each time; memory knows the last use.
        if (auto hit = entries.find(key); hit != entries.end()) {
            (*file)["lastUsed"] = hit->second.lastUsed;
            FileIO::writeFileAtomically(path, jsonText(*file));
            continue;
        }
        const Json& used = jsonAt(*file, "lastUsed");
        if (!used.is_number() || used.get<double>() < date) fm.removeItemAtPath(path);
    }
}

void QMiOSCache::removeAllObjects() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    memory().clear();
    NSFileManager::defaultManager()->removeItemAtPath(directory());
}

void QMiOSCache::objectForKey(const std::string& key, ObjectBlock block) {
    dispatch_async(cacheQueue(), [key, block] {
        auto object = objectForKey(key);
        if (block) block(key, object);
    });
}

void QMiOSCache::setObject(const QMResponseData& object, const std::string& key, ObjectBlock block) {
    dispatch_async(cacheQueue(), [object, key, block] {
        setObject(object, key);
        if (block) block(key, object);
    });
}

void QMiOSCache::removeObjectForKey(const std::string& key, ObjectBlock block) {
    dispatch_async(cacheQueue(), [key, block] {
        removeObjectForKey(key);
        if (block) block(key, std::nullopt);
    });
}

void QMiOSCache::trimToDate(Date date, Block block) {
    dispatch_async(cacheQueue(), [date, block] {
        trimToDate(date);
        if (block) block();
    });
}

void QMiOSCache::removeAllObjects(Block block) {
    dispatch_async(cacheQueue(), [block] {
        removeAllObjects();
        if (block) block();
    });
}

long long QMiOSCache::cacheSizeOnDisk() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    return static_cast<long long>(NSFileManager::defaultManager()->folderSizeAtPath(directory()));
}

void QMiOSCache::clearMemoryForTests() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    memory().clear();
}
