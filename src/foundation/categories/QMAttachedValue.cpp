#include "src/foundation/categories/QMAttachedValue.h"

#include <map>
#include <mutex>
#include <utility>

namespace {
struct Entry {
    std::weak_ptr<const Object> owner;
    std::any value;
};
std::mutex gMutex;
std::map<std::pair<const void*, std::string>, Entry>& table() {
    static std::map<std::pair<const void*, std::string>, Entry> t;
    return t;
}
void sweepLocked() {
    auto& t = table();
    for (auto it = t.begin(); it != t.end();) {
        if (it->second.owner.expired()) it = t.erase(it);
        else ++it;
    }
}
}  // namespace

namespace QMAttachedValue {

void set(const std::shared_ptr<const Object>& object, const std::string& key, std::any value) {
    if (!object) return;
    std::lock_guard<std::mutex> lock(gMutex);
    sweepLocked();
    auto k = std::make_pair(static_cast<const void*>(object.get()), key);
    if (!value.has_value()) {
        table().erase(k);
        return;
    }
    table()[k] = Entry{object, std::move(value)};
}

std::any get(const std::shared_ptr<const Object>& object, const std::string& key) {
    if (!object) return {};
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = table().find(std::make_pair(static_cast<const void*>(object.get()), key));
    if (it == table().end()) return {};
    // Another object may have been made at the address of a dead one.
    auto owner = it->second.owner.lock();
    if (owner != object) {
        table().erase(it);
        return {};
    }
    return it->second.value;
}

std::size_t liveCount() {
    std::lock_guard<std::mutex> lock(gMutex);
    sweepLocked();
    return table().size();
}

}  // namespace QMAttachedValue
