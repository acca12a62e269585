#include "src/teacherchat/BVChatCache.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/NSUserDefaults.h"

#include <mutex>

namespace {
std::mutex chatCacheMutex;
std::string& chatCacheUser() {
    static std::string user;
    return user;
}
std::string chatCacheKey() { return "BVChatCacheUnread" + BVChatCache::currentAppUserID(); }
}  // namespace

void BVChatCache::setCurrentAppUserID(const std::string& userId) {
    std::lock_guard<std::mutex> lock(chatCacheMutex);
    chatCacheUser() = userId;
}

std::string BVChatCache::currentAppUserID() {
    std::lock_guard<std::mutex> lock(chatCacheMutex);
    return chatCacheUser();
}

long BVChatCache::allNoForeignReadCount() {
    if (currentAppUserID().empty()) return 0;
    Json windows = NSUserDefaults::standardUserDefaults()->objectForKey(chatCacheKey());
    long sum = 0;
    if (windows.is_object())
        for (const auto& [id, count] : windows.items()) sum += integerValue(count);
    return sum;
}

void BVChatCache::setUnreadCount(const std::string& windowId, long count) {
    if (currentAppUserID().empty()) return;
    auto defaults = NSUserDefaults::standardUserDefaults();
    Json windows = defaults->objectForKey(chatCacheKey());
    if (!windows.is_object()) windows = Json::object();
    windows[windowId] = count;
    defaults->setObject(windows, chatCacheKey());
    defaults->synchronize();
}

void BVChatCache::resetForTests() { setCurrentAppUserID({}); }
