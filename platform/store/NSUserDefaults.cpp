#include "platform/store/NSUserDefaults.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/JsonStorage.h"
#include "platform/store/NSBundle.h"
#include "platform/store/Sandbox.h"
#include "platform/store/StoreLog.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kFallbackBundleIdentifier = "com.larkwell.app";

std::mutex standardMutex;
std::shared_ptr<NSUserDefaults> standardInstance;

// Where the standard defaults live; the folder is made when the defaults are opened or saved, so
// asking for them again (which code does for every value it reads) touches no disk.
std::string standardPath() {
    const auto id = NSBundle::mainBundle()->bundleIdentifier();
    return Sandbox::preferencesPathUncreated() + "/" + id.value_or(kFallbackBundleIdentifier) + ".json";
}

}  // namespace

std::shared_ptr<NSUserDefaults> NSUserDefaults::standardUserDefaults() {
    const std::string path = standardPath();
    std::lock_guard lock(standardMutex);
    if (!standardInstance || standardInstance->filePath() != path) {
        Sandbox::preferencesPath();
        standardInstance = std::make_shared<NSUserDefaults>(path);
        standardInstance->makesFolder_ = true;
    }
    return standardInstance;
}

void NSUserDefaults::resetStandardUserDefaults() {
    std::lock_guard lock(standardMutex);
    standardInstance.reset();
}

NSUserDefaults::NSUserDefaults(std::string filePath)
    : path_(std::move(filePath)), values_(std::make_unique<Json>(Json::object())),
      registered_(std::make_unique<Json>(Json::object())) {
    NSError error;
    auto text = FileIO::readText(path_, &error);
    if (!text) {
        if (error.code != 260) StoreLog::error("cannot read user defaults: " + error.localizedDescription);
        return;
    }
    auto parsed = JsonStorage::deserialize(*text);
    if (parsed && parsed->is_object()) {
        *values_ = std::move(*parsed);
        return;
    }
    // Keep the damaged file for inspection rather than overwrite it with the next change.
    const std::string aside = path_ + ".corrupt";
    if (std::rename(path_.c_str(), aside.c_str()) != 0) std::remove(path_.c_str());
    StoreLog::error("user defaults file " + path_ + " is damaged; moved to " + aside + ", starting empty");
}

NSUserDefaults::~NSUserDefaults() = default;

Json NSUserDefaults::lookup(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = values_->find(key); it != values_->end()) return *it;
    if (auto it = registered_->find(key); it != registered_->end()) return *it;
    return nullptr;
}

Json NSUserDefaults::objectForKey(const std::string& key) const { return lookup(key); }

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& key) const {
    const Json v = lookup(key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return stringValue(v);
    return std::nullopt;
}

// Numbers and texts convert the way the app reads every other dynamic value.
long NSUserDefaults::integerForKey(const std::string& key) const { return integerValue(lookup(key)); }
double NSUserDefaults::doubleForKey(const std::string& key) const { return doubleValue(lookup(key)); }
float NSUserDefaults::floatForKey(const std::string& key) const { return floatValue(lookup(key)); }
bool NSUserDefaults::boolForKey(const std::string& key) const { return boolValue(lookup(key)); }

std::optional<Bytes> NSUserDefaults::dataForKey(const std::string& key) const {
    const Json v = lookup(key);
    if (!v.is_binary()) return std::nullopt;
    const auto& b = v.get_binary();
    return Bytes(b.begin(), b.end());
}

Json NSUserDefaults::arrayForKey(const std::string& key) const {
    Json v = lookup(key);
    return v.is_array() ? v : Json();
}

Json NSUserDefaults::dictionaryForKey(const std::string& key) const {
    Json v = lookup(key);
    return v.is_object() ? v : Json();
}

void NSUserDefaults::store(const std::string& key, Json value) {
    std::lock_guard lock(mutex_);
    if (value.is_null() || value.is_discarded())
        values_->erase(key);
    else
        (*values_)[key] = std::move(value);
    ++changes_;
    dirty_ = true;
    saveLocked(false);
}

void NSUserDefaults::setObject(const Json& value, const std::string& key) { store(key, value); }
void NSUserDefaults::setInteger(long value, const std::string& key) { store(key, Json(value)); }
void NSUserDefaults::setDouble(double value, const std::string& key) { store(key, Json(value)); }
void NSUserDefaults::setFloat(float value, const std::string& key) { store(key, Json(static_cast<double>(value))); }
void NSUserDefaults::setBool(bool value, const std::string& key) { store(key, Json(value)); }
void NSUserDefaults::setString(const std::string& value, const std::string& key) { store(key, Json(value)); }
void NSUserDefaults::setData(const Bytes& value, const std::string& key) {
    store(key, Json::binary(std::vector<std::uint8_t>(value.begin(), value.end())));
}
void NSUserDefaults::removeObjectForKey(const std::string& key) { store(key, nullptr); }

void NSUserDefaults::registerDefaults(const Json& dictionary) {
    if (!dictionary.is_object()) return;
    std::lock_guard lock(mutex_);
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) (*registered_)[it.key()] = it.value();
    ++changes_;
}

std::uint64_t NSUserDefaults::changeCount() const { return changes_.load(std::memory_order_acquire); }

Json NSUserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    Json out = *registered_;
    for (auto it = values_->begin(); it != values_->end(); ++it) out[it.key()] = it.value();
    return out;
}

bool NSUserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    return saveLocked(true);
}

bool NSUserDefaults::saveLocked(bool toDisk) {
    NSError error;
    if (dirty_) {
        // The sandbox's preferences folder may have gone since the defaults were opened.
        if (makesFolder_) {
            std::error_code missing;
            std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), missing);
        }
        const auto durability = toDisk ? FileIO::Durability::Disk : FileIO::Durability::Process;
        if (!FileIO::writeFileAtomically(path_, JsonStorage::serialize(*values_), &error, 0600, durability)) {
            StoreLog::error("cannot save user defaults: " + error.localizedDescription);
            return false;
        }
        dirty_ = false;
        unflushed_ = !toDisk;
        return true;
    }
    if (toDisk && unflushed_) {
        if (!FileIO::flushToDisk(path_, &error)) {
            StoreLog::error("cannot flush user defaults: " + error.localizedDescription);
            return false;
        }
        unflushed_ = false;
    }
    return true;
}
