#include "src/net/QMResponseCache.h"

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/FileIO.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/model/QMBaseModel.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace {

std::mutex gMutex;
// Entries read or written in this run, by directory and key.
std::map<std::string, QMResponseData> gMemory;
// The user whose entries the cache holds, by directory (known once read from disk).
std::map<std::string, std::string> gOwner;

std::string entryPath(const std::string& dir, const std::string& key) {
    return dir + "/" + Crypto::md5Hex(key) + ".json";
}

std::string ownerPath(const std::string& dir) { return dir + "/owner.json"; }

Json encode(const QMResponseData& value) {
    Json out = Json::object();
    if (value.model) {
        out["model"] = QMModelAdapter::archive(*value.model);
    } else if (value.models) {
        Json list = Json::array();
        for (const auto& m : *value.models) list.push_back(m ? QMModelAdapter::archive(*m) : Json());
        out["models"] = list;
    } else if (value.json) {
        out["json"] = *value.json;
    }
    return out;
}

std::optional<QMResponseData> decode(const Json& stored) {
    if (stored.contains("model")) {
        auto model = QMModelAdapter::unarchive(stored["model"]);
        if (!model) return std::nullopt;
        return QMResponseData::fromModel(model);
    }
    if (stored.contains("models") && stored["models"].is_array()) {
        std::vector<std::shared_ptr<QMBaseModel>> list;
        for (const auto& archived : stored["models"]) {
            auto model = QMModelAdapter::unarchive(archived);
            if (!model) return std::nullopt;
            list.push_back(model);
        }
        return QMResponseData::fromModels(std::move(list));
    }
    if (stored.contains("json")) return QMResponseData::fromJSON(stored["json"]);
    return std::nullopt;
}

void clearLocked(const std::string& dir) {
    for (auto it = gMemory.begin(); it != gMemory.end();) {
        if (it->first.rfind(dir + "\n", 0) == 0) {
            it = gMemory.erase(it);
        } else {
            ++it;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    gOwner.erase(dir);
}

// Makes sure the cache holds `userID`'s entries only: another user's entries are dropped.
void claimLocked(const std::string& dir, const std::string& userID) {
    auto known = gOwner.find(dir);
    std::string owner;
    if (known != gOwner.end()) {
        owner = known->second;
    } else if (auto text = FileIO::readText(ownerPath(dir))) {
        auto parsed = parseJSON(*text);
        owner = parsed ? stringValue(jsonAt(*parsed, "uid")) : std::string("\n");   // unreadable: start over
    } else if (std::filesystem::exists(dir)) {
        owner = "\n";   // entries of unknown ownership
    } else {
        owner = userID;
    }
    if (owner != userID) clearLocked(dir);
    if (gOwner.count(dir) == 0 || gOwner[dir] != userID) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        Json record = {{"uid", userID}};
        FileIO::writeFileAtomically(ownerPath(dir), record.dump(), nullptr, 0600);
        gOwner[dir] = userID;
    }
}

}  // namespace

std::string QMResponseCache::directory() { return Sandbox::cachesPath() + "/QMResponseCache"; }

std::string QMResponseCache::keyForRequest(const std::string& url, const Json& parameters, const std::string& userID) {
    Json kept = Json::object();
    if (parameters.is_object()) {
        for (auto it = parameters.begin(); it != parameters.end(); ++it) {
            if (it.key() == "timestamp" || it.key() == "sign" || it.key() == "auth_token") continue;
            kept[it.key()] = it.value();
        }
    }
    return url + "\n" + HTTPEncoding::queryString(kept) + "\nuid=" + userID;
}

std::optional<QMResponseData> QMResponseCache::objectForKey(const std::string& key, const std::string& userID) {
    std::string dir = directory();
    std::lock_guard<std::mutex> lock(gMutex);
    claimLocked(dir, userID);
    if (auto it = gMemory.find(dir + "\n" + key); it != gMemory.end()) return it->second;
    auto text = FileIO::readText(entryPath(dir, key));
    if (!text) return std::nullopt;
    auto parsed = parseJSON(*text);
    if (!parsed || stringValue(jsonAt(*parsed, "key")) != key) return std::nullopt;
    auto value = decode(jsonAt(*parsed, "value"));
    if (value) gMemory[dir + "\n" + key] = *value;
    return value;
}

void QMResponseCache::setObject(const QMResponseData& value, const std::string& key, const std::string& userID) {
    if (value.isMissing() || key.empty()) return;
    std::string dir = directory();
    std::lock_guard<std::mutex> lock(gMutex);
    claimLocked(dir, userID);
    gMemory[dir + "\n" + key] = value;
    Json record = {{"key", key}, {"value", encode(value)}};
    NSError error;
    if (!FileIO::writeFileAtomically(entryPath(dir, key), record.dump(), &error, 0600)) {
        Log::warn("response cache entry not saved: %@", error.localizedDescription);
    }
}

void QMResponseCache::removeAllObjects() {
    std::lock_guard<std::mutex> lock(gMutex);
    clearLocked(directory());
}
