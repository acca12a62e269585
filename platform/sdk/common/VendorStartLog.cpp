#include "platform/sdk/common/VendorStartLog.h"

#include <mutex>

namespace VendorStartLog {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::vector<Entry>& log() {
    static std::vector<Entry> l;
    return l;
}
}  // namespace

void record(const std::string& kit, const std::string& key) {
    std::lock_guard lock(logMutex());
    log().push_back({kit, key});
}

std::vector<Entry> entries() {
    std::lock_guard lock(logMutex());
    return log();
}

void reset() {
    std::lock_guard lock(logMutex());
    log().clear();
}

}  // namespace VendorStartLog
