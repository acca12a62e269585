#include "src/teacherchat/BVChatCache.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/NSUserDefaults.h"

#include <algorithm>
#include <initializer_list>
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

namespace {

std::optional<std::string>& openConversation() {
    static std::optional<std::string> id;
    return id;
}

std::string windowsKey() { return "BVChatCacheWindows" + BVChatCache::currentAppUserID(); }
std::string messagesKey() { return "BVChatCacheMessages" + BVChatCache::currentAppUserID(); }

Json windowJson(const BVChatWindowModel& w) {
    return Json{{"userID", w.userID},
                {"userUCID", w.userUCID},
                {"userName", w.userName},
                {"headPicPath", w.headPicPath},
                {"recentMessageContent", w.recentMessageContent},
                {"noReadCount", w.noReadCount},
                {"timestamp", w.timestamp},
                {"targetIDPrefix", w.targetIDPrefix},
                {"countryChstr", w.countryChstr},
                {"star", w.star},
                {"levelName", w.levelName},
                {"price", w.price},
                {"isCollect", w.isCollect},
                {"sex", w.sex}};
}

BVChatWindowModel windowFrom(const Json& j) {
    BVChatWindowModel w;
    w.userID = stringValue(jsonAt(j, "userID"));
    w.userUCID = stringValue(jsonAt(j, "userUCID"));
    w.userName = stringValue(jsonAt(j, "userName"));
    w.headPicPath = stringValue(jsonAt(j, "headPicPath"));
    w.recentMessageContent = stringValue(jsonAt(j, "recentMessageContent"));
    w.noReadCount = integerValue(jsonAt(j, "noReadCount"));
    w.timestamp = longLongValue(jsonAt(j, "timestamp"));
    w.targetIDPrefix = stringValue(jsonAt(j, "targetIDPrefix"));
    w.countryChstr = stringValue(jsonAt(j, "countryChstr"));
    w.star = stringValue(jsonAt(j, "star"));
    w.levelName = stringValue(jsonAt(j, "levelName"));
    w.price = stringValue(jsonAt(j, "price"));
    w.isCollect = stringValue(jsonAt(j, "isCollect"));
    w.sex = integerValue(jsonAt(j, "sex"));
    return w;
}

Json messageJson(const BVChatMessageModel& m) {
    return Json{{"isMy", m.isMy},
                {"messageType", m.messageType},
                {"content", m.content},
                {"userID", m.userID},
                {"userUCID", m.userUCID},
                {"isFailed", m.isFailed},
                {"timestamp", m.timestamp},
                {"messagePicFileName", m.messagePicFileName},
                {"messageStutus", m.messageStutus},
                {"targetIDPrefix", m.targetIDPrefix}};
}

BVChatMessageModel messageFrom(const Json& j) {
    BVChatMessageModel m;
    m.isMy = boolValue(jsonAt(j, "isMy"));
    m.messageType = intValue(jsonAt(j, "messageType"));
    m.content = stringValue(jsonAt(j, "content"));
    m.userID = stringValue(jsonAt(j, "userID"));
    m.userUCID = stringValue(jsonAt(j, "userUCID"));
    m.isFailed = boolValue(jsonAt(j, "isFailed"));
    m.timestamp = longLongValue(jsonAt(j, "timestamp"));
    m.messagePicFileName = stringValue(jsonAt(j, "messagePicFileName"));
    m.messageStutus = intValue(jsonAt(j, "messageStutus"));
    m.targetIDPrefix = stringValue(jsonAt(j, "targetIDPrefix"));
    return m;
}

Json storedArray(const std::string& key) {
    Json a = NSUserDefaults::standardUserDefaults()->objectForKey(key);
    return a.is_array() ? a : Json::array();
}

void storeArray(const std::string& key, const Json& array) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(array, key);
    defaults->synchronize();
}

}  // namespace

std::optional<std::string> BVChatCache::currentTextChatTargetUserID() {
    std::lock_guard<std::mutex> lock(chatCacheMutex);
    return openConversation();
}

void BVChatCache::setCurrentTextChatTargetUserID(const std::optional<std::string>& userId) {
    std::lock_guard<std::mutex> lock(chatCacheMutex);
    openConversation() = userId;
}

long BVChatCache::getNoReadCountWithUserID(const std::string& userId) {
    if (userId.empty()) return -1;
    for (const auto& w : chatWindows())
        if (w.userID == userId) return w.noReadCount;
    return 0;
}

std::vector<BVChatWindowModel> BVChatCache::chatWindows() {
    std::vector<BVChatWindowModel> out;
    if (currentAppUserID().empty()) return out;
    for (const auto& j : storedArray(windowsKey())) out.push_back(windowFrom(j));
    return out;
}

void BVChatCache::addChatWindowCleanNoReadCount(BVChatWindowModel window) {
    if (window.userID.empty() || window.userName.empty() || currentAppUserID().empty()) return;
    Json windows = storedArray(windowsKey());
    Json kept = Json::array();
    for (const auto& j : windows) {
        if (stringValue(jsonAt(j, "userID")) != window.userID) {
            kept.push_back(j);
            continue;
        }
        BVChatWindowModel old = windowFrom(j);
        using Field = std::pair<std::string*, const std::string*>;
        for (const Field& f : std::initializer_list<Field>{{&window.userUCID, &old.userUCID},
                                                           {&window.headPicPath, &old.headPicPath},
                                                           {&window.recentMessageContent, &old.recentMessageContent},
                                                           {&window.targetIDPrefix, &old.targetIDPrefix},
                                                           {&window.countryChstr, &old.countryChstr},
                                                           {&window.star, &old.star},
                                                           {&window.levelName, &old.levelName},
                                                           {&window.price, &old.price}})
            if (f.first->empty()) *f.first = *f.second;
        if (window.timestamp == 0) window.timestamp = old.timestamp;
    }
    kept.push_back(windowJson(window));
    storeArray(windowsKey(), kept);
}

bool BVChatCache::isHaveChatWindowCacheWithUserID(const std::optional<std::string>& userId) {
    return userId && fetchChatWindowWithUserID(*userId).has_value();
}

std::optional<BVChatWindowModel> BVChatCache::fetchChatWindowWithUserID(const std::string& userId) {
    for (auto& w : chatWindows())
        if (w.userID == userId) return w;
    return std::nullopt;
}

void BVChatCache::addOrUpdateChatWindow(BVChatWindowModel window) {
    if (window.userID.empty()) return;
    if (currentTextChatTargetUserID() != window.userID)
        window.noReadCount = std::max(0L, getNoReadCountWithUserID(window.userID)) + 1;
    addChatWindowCleanNoReadCount(std::move(window));
}

void BVChatCache::addOrUpdateChatMessage(const BVChatMessageModel& message) {
    if (message.userID.empty() || currentAppUserID().empty()) return;
    Json messages = storedArray(messagesKey());
    bool replaced = false;
    for (auto& j : messages)
        if (longLongValue(jsonAt(j, "timestamp")) == message.timestamp) {
            j = messageJson(message);
            replaced = true;
        }
    if (!replaced) messages.push_back(messageJson(message));
    storeArray(messagesKey(), messages);
}

std::vector<BVChatMessageModel> BVChatCache::chatMessagesWithUserID(const std::string& userId) {
    std::vector<BVChatMessageModel> out;
    if (currentAppUserID().empty()) return out;
    for (const auto& j : storedArray(messagesKey())) {
        auto m = messageFrom(j);
        if (m.userID == userId) out.push_back(std::move(m));
    }
    return out;
}

void BVChatCache::resetForTests() {
    setCurrentAppUserID({});
    setCurrentTextChatTargetUserID(std::nullopt);
}
