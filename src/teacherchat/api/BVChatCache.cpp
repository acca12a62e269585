#include "src/teacherchat/api/BVChatCache.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FMDatabaseStore.h"
#include "platform/store/Sandbox.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

std::int64_t BVChatNowSeconds() { return static_cast<std::int64_t>(Clock::now()); }

std::string BVChatNowReferenceDate() {
    // Seconds since 2001-01-01 00:00 UTC.
    return format("%f", Clock::now() - 978307200.0);
}

// ---- records ----------------------------------------------------------------------------------

namespace {
bool takeText(std::string& mine, const std::string& other) {
    if (!mine.empty()) return false;
    mine = other;
    return true;
}

// "t123"/"u45" of older forms lose their first character; a one-character id stays.
void compatibleUserID(std::string& id) {
    if (id.size() > 1 && (id[0] == 't' || id[0] == 'u')) id.erase(0, 1);
}

void compatiblePrefix(std::optional<std::string>& prefix) {
    if (!prefix) prefix = "bv";
    else if (*prefix == "(null)") prefix = "";
}
}  // namespace

void BVChatWindowModel::judgeNull() {
    if (!targetIDPrefix) targetIDPrefix = "";
    if (timestamp == 0) timestamp = BVChatNowSeconds();
}

void BVChatWindowModel::updateModel(const BVChatWindowModel& o) {
    takeText(userID, o.userID);
    takeText(userUCID, o.userUCID);
    takeText(userName, o.userName);
    takeText(headPicPath, o.headPicPath);
    takeText(recentMessageContent, o.recentMessageContent);
    takeText(recentMessageDate, o.recentMessageDate);
    if (timestamp == 0) timestamp = BVChatNowSeconds();
    takeText(countryChstr, o.countryChstr);
    takeText(star, o.star);
    takeText(levelName, o.levelName);
    takeText(price, o.price);
    takeText(isCollect, o.isCollect);
    if (noReadCount == 0) noReadCount = o.noReadCount;
    if (sex == 0) sex = o.sex;
    if ((!targetIDPrefix || targetIDPrefix->empty()) && o.targetIDPrefix) targetIDPrefix = o.targetIDPrefix;
}

bool BVChatWindowModel::isHaveUserInfo() const {
    return !countryChstr.empty() && !star.empty() && !levelName.empty();
}

void BVChatWindowModel::handlerCompatible() {
    compatibleUserID(userID);
    if (userUCID == "(null)") userUCID.clear();
    compatiblePrefix(targetIDPrefix);
}

void BVChatMessageModel::judgeNull() {
    if (!targetIDPrefix) targetIDPrefix = "";
    if (timestamp == 0) timestamp = BVChatNowSeconds();
}

void BVChatMessageModel::handlerCompatible() {
    compatibleUserID(userID);
    if (userUCID == "(null)") userUCID.clear();
    compatiblePrefix(targetIDPrefix);
}

std::string BVChatMessageModel::thumbnailPicPath() const {
    return MessageModel::pictureFolder() + "thumbnail_" + messagePicFileName;
}

std::string BVChatMessageModel::originPicPath() const {
    return MessageModel::pictureFolder() + "origin_" + messagePicFileName;
}

// ---- the files --------------------------------------------------------------------------------

namespace {

constexpr int kSchemaVersion = 8;
constexpr const char* kWindowTable = "BVChatWindowModel";
constexpr const char* kMessageTable = "BVChatMessageModel";

struct Column {
    const char* name;
    const char* type;
};

// Declaration order of the records' fields; the first is the key.
const std::vector<Column>& windowColumns() {
    static const std::vector<Column> c{{"userID", "TEXT"},        {"userUCID", "TEXT"},      {"userName", "TEXT"},
                                       {"headPicPath", "TEXT"},   {"noReadCount", "INTEGER"}, {"recentMessageDate", "TEXT"},
                                       {"recentMessageContent", "TEXT"}, {"timestamp", "INTEGER"}, {"targetIDPrefix", "TEXT"},
                                       {"countryChstr", "TEXT"},  {"star", "TEXT"},          {"levelName", "TEXT"},
                                       {"price", "TEXT"},         {"sex", "INTEGER"},        {"isCollect", "TEXT"}};
    return c;
}

const std::vector<Column>& messageColumns() {
    static const std::vector<Column> c{{"timestamp", "INTEGER"}, {"userID", "TEXT"},        {"userUCID", "TEXT"},
                                       {"isMy", "INTEGER"},      {"messageType", "INTEGER"}, {"content", "TEXT"},
                                       {"isFailed", "INTEGER"},  {"messageDate", "TEXT"},   {"messagePicFileName", "TEXT"},
                                       {"messageStutus", "INTEGER"}, {"targetIDPrefix", "TEXT"}};
    return c;
}

Json optionalText(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }
std::optional<std::string> optionalTextOf(const Json& j) {
    if (j.is_null()) return std::nullopt;
    return stringValue(j);
}
std::string textOf(const Json& row, const char* key) {
    const Json& j = jsonAt(row, key);
    return j.is_null() ? std::string() : stringValue(j);
}

std::vector<Json> windowValues(const BVChatWindowModel& w) {
    return {w.userID,       w.userUCID, w.userName,  w.headPicPath, w.noReadCount,
            w.recentMessageDate, w.recentMessageContent, w.timestamp, optionalText(w.targetIDPrefix),
            w.countryChstr, w.star,     w.levelName, w.price,       w.sex,
            w.isCollect};
}

BVChatWindowModel windowOf(const Json& r) {
    BVChatWindowModel w;
    w.userID = textOf(r, "userID");
    w.userUCID = textOf(r, "userUCID");
    w.userName = textOf(r, "userName");
    w.headPicPath = textOf(r, "headPicPath");
    w.noReadCount = integerValue(jsonAt(r, "noReadCount"));
    w.recentMessageDate = textOf(r, "recentMessageDate");
    w.recentMessageContent = textOf(r, "recentMessageContent");
    w.timestamp = longLongValue(jsonAt(r, "timestamp"));
    w.targetIDPrefix = optionalTextOf(jsonAt(r, "targetIDPrefix"));
    w.countryChstr = textOf(r, "countryChstr");
    w.star = textOf(r, "star");
    w.levelName = textOf(r, "levelName");
    w.price = textOf(r, "price");
    w.sex = integerValue(jsonAt(r, "sex"));
    w.isCollect = textOf(r, "isCollect");
    return w;
}

std::vector<Json> messageValues(const BVChatMessageModel& m) {
    return {m.timestamp,   m.userID,      m.userUCID,           m.isMy ? 1 : 0, m.messageType,
            m.content,     m.isFailed ? 1 : 0, m.messageDate,   m.messagePicFileName, m.messageStutus,
            optionalText(m.targetIDPrefix)};
}

BVChatMessageModel messageOf(const Json& r) {
    BVChatMessageModel m;
    m.timestamp = longLongValue(jsonAt(r, "timestamp"));
    m.userID = textOf(r, "userID");
    m.userUCID = textOf(r, "userUCID");
    m.isMy = boolValue(jsonAt(r, "isMy"));
    m.messageType = intValue(jsonAt(r, "messageType"));
    m.content = textOf(r, "content");
    m.isFailed = boolValue(jsonAt(r, "isFailed"));
    m.messageDate = textOf(r, "messageDate");
    m.messagePicFileName = textOf(r, "messagePicFileName");
    m.messageStutus = intValue(jsonAt(r, "messageStutus"));
    m.targetIDPrefix = optionalTextOf(jsonAt(r, "targetIDPrefix"));
    return m;
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

std::string createSql(const char* table, const std::vector<Column>& cols) {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + quoted(table) + " (";
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (i) sql += ", ";
        sql += quoted(cols[i].name) + " " + cols[i].type;
        if (i == 0) sql += " PRIMARY KEY";
    }
    return sql + ")";
}

std::string replaceSql(const char* table, const std::vector<Column>& cols) {
    std::string names, marks;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        names += (i ? ", " : "") + quoted(cols[i].name);
        marks += i ? ", ?" : "?";
    }
    return "INSERT OR REPLACE INTO " + quoted(table) + " (" + names + ") VALUES (" + marks + ")";
}

// Brings one table to the declared columns: missing ones are added, undeclared ones dropped.
bool migrateTable(FMDatabase& db, const char* table, const std::vector<Column>& cols) {
    if (!db.executeUpdate(createSql(table, cols))) return false;
    auto info = db.executeQuery("SELECT name FROM pragma_table_info(?)", {table});
    if (!info) return false;
    std::vector<std::string> present;
    for (const auto& row : *info) present.push_back(stringValue(jsonAt(row, "name")));
    for (const auto& c : cols)
        if (std::find(present.begin(), present.end(), c.name) == present.end())
            if (!db.executeUpdate("ALTER TABLE " + quoted(table) + " ADD COLUMN " + quoted(c.name) + " " + c.type)) return false;
    for (const auto& name : present) {
        bool declared = std::any_of(cols.begin(), cols.end(), [&](const Column& c) { return name == c.name; });
        if (!declared && !db.executeUpdate("ALTER TABLE " + quoted(table) + " DROP COLUMN " + quoted(name))) return false;
    }
    return true;
}

// Brings a file to this store's tables: both record tables with their declared columns, and
// the index a conversation's pages are read by.
bool setUpChatTables(FMDatabase& db) {
    // A conversation's pages are read by peer in time order: without the index every page
    // scans every message of the user.
    return migrateTable(db, kWindowTable, windowColumns()) && migrateTable(db, kMessageTable, messageColumns()) &&
           db.executeStatements("CREATE INDEX IF NOT EXISTS \"BVChatMessageModel_userID_timestamp\" ON "
                                "\"BVChatMessageModel\" (\"userID\", \"timestamp\")");
}

struct StoreState {
    std::recursive_mutex mutex;
    std::string user;
    std::optional<std::string> target;
    std::optional<std::string> headPrefix;
    std::map<std::string, std::unique_ptr<FMDatabaseStore>> stores;
};

StoreState& state() {
    static StoreState s;
    return s;
}

std::string userPart() {
    std::lock_guard lock(state().mutex);
    return state().user.empty() ? std::string("(null)") : state().user;
}

// The open database of a file of the current user. A file that cannot be used now (locked,
// read only, a full disk) stays where it is and is tried again later; only a file that is not
// a database of this store is set aside.
std::shared_ptr<FMDatabaseQueue> queueFor(const std::string& name) {
    const std::string path = Sandbox::documentsPath() + "/" + name + ".realm";
    std::lock_guard lock(state().mutex);
    auto& slot = state().stores[path];
    if (!slot) {
        FMDatabaseStore::Options options;
        options.name = "teacher chat store";
        options.schemaVersion = kSchemaVersion;
        options.setUp = setUpChatTables;
        slot = std::make_unique<FMDatabaseStore>(path, std::move(options));
    }
    return slot->queue();
}

std::vector<Json> query(const std::string& file, const std::string& sql, const std::vector<Json>& args = {}) {
    std::vector<Json> rows;
    if (auto q = queueFor(file))
        q->inDatabase([&](FMDatabase& db) {
            if (auto r = db.executeQuery(sql, args)) rows = std::move(*r);
        });
    return rows;
}

// One transaction of several statements.
void write(const std::string& file, const std::function<void(FMDatabase&)>& steps) {
    if (auto q = queueFor(file))
        q->inTransaction([&](FMDatabase& db, bool&) { steps(db); });
}

void putWindow(FMDatabase& db, const BVChatWindowModel& w) {
    db.executeUpdate(replaceSql(kWindowTable, windowColumns()), windowValues(w));
}

void putMessage(FMDatabase& db, const BVChatMessageModel& m) {
    db.executeUpdate(replaceSql(kMessageTable, messageColumns()), messageValues(m));
}

bool noId(const std::optional<std::string>& id) { return !id || id->empty(); }

const std::string kSelectMessages = "SELECT * FROM \"BVChatMessageModel\" WHERE \"userID\" = ? AND \"messageType\" != ? ";

}  // namespace

// ---- the store ----------------------------------------------------------------------------------

void BVChatCache::setCurrentAppUserID(const std::string& userId) {
    {
        std::lock_guard lock(state().mutex);
        state().user = userId;
    }
    checkChatCache();
}

void BVChatCache::setCurrentAppUserID(long long userId) { setCurrentAppUserID(std::to_string(userId)); }

std::string BVChatCache::currentAppUserID() {
    std::lock_guard lock(state().mutex);
    return state().user;
}

std::optional<std::string> BVChatCache::currentTextChatTargetUserID() {
    std::lock_guard lock(state().mutex);
    return state().target;
}

void BVChatCache::setCurrentTextChatTargetUserID(const std::optional<std::string>& userId) {
    std::lock_guard lock(state().mutex);
    state().target = userId;
}

std::optional<std::string> BVChatCache::headPicPathPrefix() {
    std::lock_guard lock(state().mutex);
    return state().headPrefix;
}

void BVChatCache::setHeadPicPathPrefix(const std::optional<std::string>& prefix) {
    std::lock_guard lock(state().mutex);
    state().headPrefix = prefix;
}

std::string BVChatCache::chatWindowRealmName() { return userPart() + "_chatWindowListDB"; }
std::string BVChatCache::chatMessageRealmName() { return userPart() + "_chatMessageListDB"; }

void BVChatCache::checkChatCache() {
    if (currentAppUserID().empty()) return;
    queueFor(chatWindowRealmName());
    queueFor(chatMessageRealmName());
    // Message keys are whole seconds: the transport's clock goes on above the newest stored
    // one, so a restart inside a burst of messages never reuses a key.
    MessageModel::raiseTimestampAbove(newestMessageTimestamp());
    dispatch_after(1.0, dispatch_get_main_queue(), [] { handlerCacheCompatible(); });
}

void BVChatCache::handlerCacheCompatible() {
    for (auto window : chatWindows()) {
        const std::string oldId = window.userID;
        window.handlerCompatible();
        if (window.userID == oldId) continue;
        auto messages = query(chatMessageRealmName(), "SELECT * FROM \"BVChatMessageModel\" WHERE \"userID\" = ?", {oldId});
        write(chatMessageRealmName(), [&](FMDatabase& db) {
            for (const auto& row : messages) {
                auto m = messageOf(row);
                m.handlerCompatible();
                putMessage(db, m);
            }
        });
        write(chatWindowRealmName(), [&](FMDatabase& db) { putWindow(db, window); });
        deleteChatWindow(oldId);
    }
}

std::optional<std::vector<BVChatWindowModel>> BVChatCache::chatList() {
    auto rows = query(chatWindowRealmName(), "SELECT * FROM \"BVChatWindowModel\" ORDER BY \"timestamp\" DESC");
    if (rows.empty()) return std::nullopt;
    std::vector<BVChatWindowModel> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(windowOf(r));
    return out;
}

std::vector<BVChatWindowModel> BVChatCache::chatWindows() { return chatList().value_or(std::vector<BVChatWindowModel>{}); }

void BVChatCache::addOrUpdateChatWindow(BVChatWindowModel window) {
    if (window.userID.empty()) return;
    if (currentTextChatTargetUserID() != window.userID)
        window.noReadCount = std::max(0L, getNoReadCountWithUserID(window.userID)) + 1;
    addChatWindowCleanNoReadCount(std::move(window));
}

void BVChatCache::addChatWindowCleanNoReadCount(BVChatWindowModel window) {
    if (window.userID.empty() || window.userName.empty()) return;
    window.judgeNull();
    if (auto stored = fetchChatWindowWithUserID(window.userID)) window.updateModel(*stored);
    write(chatWindowRealmName(), [&](FMDatabase& db) { putWindow(db, window); });
}

bool BVChatCache::isHaveUserInfoWithUserID(const std::optional<std::string>& userId) {
    auto w = fetchChatWindowWithUserID(userId);
    return w && w->isHaveUserInfo();
}

std::optional<BVChatWindowModel> BVChatCache::fetchChatWindowWithUserID(const std::optional<std::string>& userId) {
    if (noId(userId)) return std::nullopt;
    auto rows = query(chatWindowRealmName(), "SELECT * FROM \"BVChatWindowModel\" WHERE \"userID\" = ?", {*userId});
    if (rows.empty()) return std::nullopt;
    return windowOf(rows.front());
}

bool BVChatCache::isHaveChatWindowCacheWithUserID(const std::optional<std::string>& userId) {
    return fetchChatWindowWithUserID(userId).has_value();
}

void BVChatCache::deleteChatWindow(const std::optional<std::string>& userId) {
    if (noId(userId)) return;
    write(chatWindowRealmName(),
          [&](FMDatabase& db) { db.executeUpdate("DELETE FROM \"BVChatWindowModel\" WHERE \"userID\" = ?", {*userId}); });
    deleteAllChatMessageWithUserID(userId);
}

void BVChatCache::cleanNoReadCountWithUserID(const std::optional<std::string>& userId) {
    auto w = fetchChatWindowWithUserID(userId);
    if (!w) return;
    w->noReadCount = 0;
    write(chatWindowRealmName(), [&](FMDatabase& db) { putWindow(db, *w); });
}

long BVChatCache::getNoReadCountWithUserID(const std::optional<std::string>& userId) {
    if (noId(userId)) return -1;
    auto w = fetchChatWindowWithUserID(userId);
    return w ? w->noReadCount : 0;
}

long BVChatCache::allNoReadCount() {
    auto rows = query(chatWindowRealmName(), "SELECT COALESCE(SUM(\"noReadCount\"), 0) AS total FROM \"BVChatWindowModel\"");
    return rows.empty() ? 0 : integerValue(jsonAt(rows.front(), "total"));
}

long BVChatCache::allNoForeignReadCount() { return allNoReadCount(); }

std::optional<std::vector<BVChatMessageModel>> BVChatCache::chatContentWithUserID(const std::optional<std::string>& userId,
                                                                                long pageCount) {
    if (noId(userId)) return std::nullopt;
    // Only the newest k are read, newest first, and handed out oldest first.
    const long long k = 50 * static_cast<long long>(std::max(0L, pageCount)) + 50;
    auto rows = query(chatMessageRealmName(), kSelectMessages + "ORDER BY \"timestamp\" DESC LIMIT ?", {*userId, 4, k});
    std::vector<BVChatMessageModel> out;
    out.reserve(rows.size());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) out.push_back(messageOf(*it));
    return out;
}

std::vector<BVChatMessageModel> BVChatCache::chatMessagesWithUserID(const std::string& userId) {
    std::vector<BVChatMessageModel> out;
    for (const auto& r : query(chatMessageRealmName(), "SELECT * FROM \"BVChatMessageModel\" WHERE \"userID\" = ? ORDER BY \"timestamp\" ASC", {userId}))
        out.push_back(messageOf(r));
    return out;
}

std::optional<BVChatMessageModel> BVChatCache::fetchRecentMessageModelWithUserID(const std::optional<std::string>& userId) {
    if (noId(userId)) return std::nullopt;
    auto rows = query(chatMessageRealmName(), kSelectMessages + "ORDER BY \"timestamp\" DESC LIMIT 1", {*userId, 4});
    if (rows.empty()) return std::nullopt;
    return messageOf(rows.front());
}

void BVChatCache::addOrUpdateChatMessage(BVChatMessageModel message) {
    if (message.userID.empty()) return;
    message.judgeNull();
    write(chatMessageRealmName(), [&](FMDatabase& db) { putMessage(db, message); });
}

std::string BVChatCache::previewTextOfMessage(const BVChatMessageModel& m) {
    switch (m.messageType) {
    case 3: return "[" + m.content + "]";
    case 4: return "[草稿]" + m.content;
    case 2: return QMVideoTalkSDKLocalizedString(std::string("kImageTextKey"));
    default: return m.content;
    }
}

void BVChatCache::deleteChatMessage(BVChatMessageModel message) {
    message.judgeNull();
    auto stored = query(chatMessageRealmName(), "SELECT * FROM \"BVChatMessageModel\" WHERE \"timestamp\" = ?", {message.timestamp});
    if (stored.empty()) return;
    write(chatMessageRealmName(), [&](FMDatabase& db) {
        db.executeUpdate("DELETE FROM \"BVChatMessageModel\" WHERE \"timestamp\" = ?", {message.timestamp});
    });
    auto window = fetchChatWindowWithUserID(message.userID);
    if (!window || window->timestamp != message.timestamp) return;
    auto recent = fetchRecentMessageModelWithUserID(message.userID);
    if (!recent) return;
    window->timestamp = recent->timestamp;
    window->recentMessageContent = previewTextOfMessage(*recent);
    addChatWindowCleanNoReadCount(*window);
}

void BVChatCache::deleteAllChatMessageWithUserID(const std::optional<std::string>& userId) {
    if (noId(userId)) return;
    write(chatMessageRealmName(),
          [&](FMDatabase& db) { db.executeUpdate("DELETE FROM \"BVChatMessageModel\" WHERE \"userID\" = ?", {*userId}); });
}

std::optional<std::vector<std::string>> BVChatCache::allMessagePics(const std::optional<std::string>& userId) {
    if (noId(userId)) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& r : query(chatMessageRealmName(),
                               "SELECT * FROM \"BVChatMessageModel\" WHERE \"userID\" = ? AND \"messageType\" = ? "
                               "AND \"messagePicFileName\" != ? ORDER BY rowid",
                               {*userId, 2, ""}))
        out.push_back(messageOf(r).originPicPath());
    return out;
}

std::optional<BVChatMessageModel> BVChatCache::inputCacheTextWithUserID(const std::optional<std::string>& userId) {
    if (noId(userId)) return std::nullopt;
    auto rows = query(chatMessageRealmName(),
                      "SELECT * FROM \"BVChatMessageModel\" WHERE \"userID\" = ? AND \"messageType\" = ? ORDER BY rowid LIMIT 1",
                      {*userId, 4});
    if (rows.empty()) return std::nullopt;
    return messageOf(rows.front());
}

long long BVChatCache::newestMessageTimestamp() {
    auto rows = query(chatMessageRealmName(), "SELECT COALESCE(MAX(\"timestamp\"), 0) AS newest FROM \"BVChatMessageModel\"");
    return rows.empty() ? 0 : longLongValue(jsonAt(rows.front(), "newest"));
}

void BVChatCache::resetForTests() {
    std::lock_guard lock(state().mutex);
    state().user.clear();
    state().target.reset();
    state().headPrefix.reset();
    state().stores.clear();
}
