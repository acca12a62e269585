#include "platform/sdk/im/RCIMServer.h"
#include "platform/store/SQLiteCheckpointer.h"
#include "platform/core/JsonText.h"

#include "platform/core/Base64.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/im/RCIMWire.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace {
const char* const kSystemSender = "__system__";
}  // namespace

struct RCIMServer::Impl {
    mutable std::mutex mutex;
    std::map<std::string, std::string> tokens;                 // token -> user id
    std::map<std::string, std::weak_ptr<RCIMSession>> online;  // user id -> session
    std::map<std::string, std::weak_ptr<RCIMSession>> dropped; // lost by a network cut
    std::map<std::string, std::vector<RCIMWire>> queues;       // user id -> waiting messages
    std::map<std::string, std::string> deviceTokens;
    std::map<std::string, std::set<std::string>> groups;
    std::map<std::string, std::set<std::string>> blacklists;   // user id -> users he blocks
    std::map<std::string, std::set<std::string>> muted;        // user id -> "type:target"
    std::map<std::string, std::pair<std::string, int>> quiet;  // user id -> start, span
    std::vector<std::pair<std::set<std::string>, RCIMWire>> history;   // readers, message
    bool network = true;
    bool roaming = false;
    bool sync = false;
    int failNext = 0;
    bool ignoreNextNotificationSetting = false;
    std::atomic<unsigned long> counter{0};
    std::string mediaFolder;
    std::string mediaBase;   // set by a host that serves the folder itself
    // Serves the uploaded pictures over HTTP on 127.0.0.1, as the service's file store does.
    std::unique_ptr<LoopbackHTTPServer> mediaServer;
    std::unique_ptr<SQLite::Database> store;
    std::unique_ptr<SQLiteCheckpointer> checkpointer;   // the store's checkpoints, off the routing path
    std::function<std::string(const std::string&)> tokenResolver;
    std::function<std::optional<std::vector<std::string>>(const std::string&)> groupResolver;
    std::function<void(const std::string&, const RCIMWire&, bool)> routeObserver;

    // ---- the store (all called with the lock held) ----------------------------------------
    void persist(const char* sql, const std::function<void(SQLite::Statement&)>& bind) {
        if (!store) return;
        try {
            SQLite::Statement q(*store, sql);
            bind(q);
            q.exec();
        } catch (const std::exception& e) {
            Log::error("IM service store: %@", std::string(e.what()));
        }
    }
    void persistPending(const std::string& user, const RCIMWire& wire) {
        persist("INSERT INTO pending(user, uid, wire) VALUES(?, ?, ?)", [&](SQLite::Statement& q) {
            q.bind(1, user);
            q.bind(2, wire.messageUId);
            q.bind(3, jsonText(RCIMWireCodec::toJson(wire)));
        });
    }
    void forgetPending(const std::string& user, const std::string& uid) {
        persist("DELETE FROM pending WHERE user = ? AND uid = ?", [&](SQLite::Statement& q) {
            q.bind(1, user);
            q.bind(2, uid);
        });
    }
    void forgetAllPending(const std::string& user) {
        persist("DELETE FROM pending WHERE user = ?", [&](SQLite::Statement& q) { q.bind(1, user); });
    }
    void persistSetting(const std::string& kind, const std::string& key, const Json& value) {
        persist("INSERT OR REPLACE INTO settings(kind, key, value) VALUES(?, ?, ?)", [&](SQLite::Statement& q) {
            q.bind(1, kind);
            q.bind(2, key);
            q.bind(3, jsonText(value));
        });
    }
    void persistSet(const std::string& kind, const std::string& key, const std::set<std::string>& values) {
        persistSetting(kind, key, Json(std::vector<std::string>(values.begin(), values.end())));
    }
    // The members of a group: as set, else as the host resolves them.
    const std::set<std::string>* groupMembers(const std::string& groupId) {
        auto g = groups.find(groupId);
        if (g != groups.end()) return &g->second;
        if (!groupResolver) return nullptr;
        auto members = groupResolver(groupId);
        if (!members) return nullptr;
        resolvedGroups[groupId] = std::set<std::string>(members->begin(), members->end());
        return &resolvedGroups[groupId];
    }
    std::map<std::string, std::set<std::string>> resolvedGroups;   // asked anew on every route

    std::string nextUId() {
        char buf[40];
        std::snprintf(buf, sizeof buf, "RCIM-%08lu-%06lu", static_cast<unsigned long>(::getpid()), ++counter);
        return buf;
    }
};

RCIMServer& RCIMServer::shared() {
    static RCIMServer server;
    return server;
}

RCIMServer::RCIMServer() : impl_(std::make_unique<Impl>()) {
    impl_->mediaFolder =
        (std::filesystem::temp_directory_path() / ("rcim-media-" + std::to_string(::getpid()))).string();
}

void RCIMServer::reset() {
    std::lock_guard lock(impl_->mutex);
    std::error_code ec;
    if (impl_->mediaBase.empty()) std::filesystem::remove_all(impl_->mediaFolder, ec);   // pictures of the forgotten messages
    impl_->mediaFolder =
        (std::filesystem::temp_directory_path() / ("rcim-media-" + std::to_string(::getpid()))).string();
    impl_->mediaBase.clear();
    impl_->checkpointer.reset();
    impl_->store.reset();
    impl_->tokenResolver = nullptr;
    impl_->groupResolver = nullptr;
    impl_->routeObserver = nullptr;
    impl_->tokens.clear();
    impl_->online.clear();
    impl_->dropped.clear();
    impl_->queues.clear();
    impl_->deviceTokens.clear();
    impl_->groups.clear();
    impl_->resolvedGroups.clear();
    impl_->blacklists.clear();
    impl_->muted.clear();
    impl_->quiet.clear();
    impl_->history.clear();
    impl_->network = true;
    impl_->roaming = false;
    impl_->sync = false;
    impl_->failNext = 0;
    impl_->ignoreNextNotificationSetting = false;
}

bool RCIMServer::openStore(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    auto& s = *impl_;
    try {
        auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "CREATE TABLE IF NOT EXISTS pending(id INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT, uid TEXT, wire TEXT);"
                 "CREATE INDEX IF NOT EXISTS pending_user ON pending(user, uid);"
                 "CREATE TABLE IF NOT EXISTS history(id INTEGER PRIMARY KEY AUTOINCREMENT, readers TEXT, wire TEXT);"
                 "CREATE TABLE IF NOT EXISTS settings(kind TEXT, key TEXT, value TEXT, PRIMARY KEY(kind, key));");
        std::string reason;
        SQLite::Statement pending(*db, "SELECT user, wire FROM pending ORDER BY id");
        while (pending.executeStep()) {
            auto wire = RCIMWireCodec::fromJson(Json::parse(pending.getColumn(1).getString(), nullptr, false), &reason);
            if (wire) s.queues[pending.getColumn(0).getString()].push_back(std::move(*wire));
        }
        SQLite::Statement history(*db, "SELECT readers, wire FROM history ORDER BY id");
        while (history.executeStep()) {
            Json readers = Json::parse(history.getColumn(0).getString(), nullptr, false);
            auto wire = RCIMWireCodec::fromJson(Json::parse(history.getColumn(1).getString(), nullptr, false), &reason);
            if (!wire || !readers.is_array()) continue;
            std::set<std::string> who;
            for (const auto& r : readers)
                if (r.is_string()) who.insert(r.get<std::string>());
            s.history.emplace_back(std::move(who), std::move(*wire));
        }
        SQLite::Statement settings(*db, "SELECT kind, key, value FROM settings");
        while (settings.executeStep()) {
            const std::string kind = settings.getColumn(0).getString(), key = settings.getColumn(1).getString();
            Json value = Json::parse(settings.getColumn(2).getString(), nullptr, false);
            std::set<std::string> items;
            if (value.is_array())
                for (const auto& v : value)
                    if (v.is_string()) items.insert(v.get<std::string>());
            if (kind == "group") s.groups[key] = items;
            else if (kind == "blacklist") s.blacklists[key] = items;
            else if (kind == "muted") s.muted[key] = items;
            else if (kind == "quiet" && value.is_array() && value.size() == 2 && value[0].is_string() && value[1].is_number_integer())
                s.quiet[key] = {value[0].get<std::string>(), value[1].get<int>()};
        }
        s.checkpointer.reset();
        s.store = std::move(db);
        s.checkpointer = std::make_unique<SQLiteCheckpointer>(s.store->getHandle(), path);
        return true;
    } catch (const std::exception& e) {
        Log::error("IM service store %@ cannot be opened: %@", path, std::string(e.what()));
        return false;
    }
}

void RCIMServer::setTokenResolver(std::function<std::string(const std::string&)> resolver) {
    std::lock_guard lock(impl_->mutex);
    impl_->tokenResolver = std::move(resolver);
}

void RCIMServer::setGroupResolver(std::function<std::optional<std::vector<std::string>>(const std::string&)> resolver) {
    std::lock_guard lock(impl_->mutex);
    impl_->groupResolver = std::move(resolver);
}

void RCIMServer::setRouteObserver(std::function<void(const std::string&, const RCIMWire&, bool)> observer) {
    std::lock_guard lock(impl_->mutex);
    impl_->routeObserver = std::move(observer);
}

void RCIMServer::setMediaHost(const std::string& folder, const std::string& baseURL) {
    std::lock_guard lock(impl_->mutex);
    impl_->mediaFolder = folder;
    impl_->mediaBase = baseURL;
}

void RCIMServer::acknowledge(const std::string& userId, const std::vector<std::string>& messageUIds) {
    std::lock_guard lock(impl_->mutex);
    for (const auto& uid : messageUIds) impl_->forgetPending(userId, uid);
}

void RCIMServer::registerUser(const std::string& token, const std::string& userId) {
    std::lock_guard lock(impl_->mutex);
    impl_->tokens[token] = userId;
}

void RCIMServer::revokeToken(const std::string& token) {
    std::lock_guard lock(impl_->mutex);
    impl_->tokens.erase(token);
}

void RCIMServer::setGroupMembers(const std::string& groupId, const std::vector<std::string>& userIds) {
    std::lock_guard lock(impl_->mutex);
    impl_->groups[groupId] = std::set<std::string>(userIds.begin(), userIds.end());
    impl_->persistSet("group", groupId, impl_->groups[groupId]);
}

void RCIMServer::requeue(const std::string& userId, std::vector<RCIMWire> wires) {
    if (wires.empty()) return;
    std::shared_ptr<RCIMSession> session;
    {
        std::lock_guard lock(impl_->mutex);
        auto it = impl_->online.find(userId);
        session = it == impl_->online.end() ? nullptr : it->second.lock();
        if (!session) {
            auto& queue = impl_->queues[userId];
            queue.insert(queue.begin(), std::make_move_iterator(wires.begin()), std::make_move_iterator(wires.end()));
            return;
        }
        if (!session->confirmsDelivery())
            for (const auto& w : wires) impl_->forgetPending(userId, w.messageUId);
    }
    session->deliver(std::move(wires));
}

void RCIMServer::kick(const std::string& userId) {
    std::shared_ptr<RCIMSession> session;
    {
        std::lock_guard lock(impl_->mutex);
        auto it = impl_->online.find(userId);
        if (it == impl_->online.end()) return;
        session = it->second.lock();
        impl_->online.erase(it);
    }
    if (session) session->kicked();
}

void RCIMServer::setNetworkAvailable(bool available) {
    std::vector<std::shared_ptr<RCIMSession>> affected;
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->network == available) return;
        impl_->network = available;
        if (!available) {
            for (auto& [user, weak] : impl_->online)
                if (auto s = weak.lock()) {
                    affected.push_back(s);
                    impl_->dropped[user] = weak;
                }
            impl_->online.clear();
        } else {
            for (auto& [user, weak] : impl_->dropped)
                if (auto s = weak.lock()) affected.push_back(s);
            impl_->dropped.clear();
        }
    }
    for (auto& s : affected) available ? s->networkBack() : s->networkLost();
}

bool RCIMServer::networkAvailable() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->network;
}

void RCIMServer::ignoreNextNotificationSetting() {
    std::lock_guard lock(impl_->mutex);
    impl_->ignoreNextNotificationSetting = true;
}

void RCIMServer::failNextSend(RCErrorCode code) {
    std::lock_guard lock(impl_->mutex);
    impl_->failNext = code;
}

void RCIMServer::setRoamingEnabled(bool enabled) {
    std::lock_guard lock(impl_->mutex);
    impl_->roaming = enabled;
}

void RCIMServer::setMultiDeviceSyncEnabled(bool enabled) {
    std::lock_guard lock(impl_->mutex);
    impl_->sync = enabled;
}

namespace {

struct Delivery {
    std::shared_ptr<RCIMSession> session;   // empty: queued
    std::string userId;
    RCIMWire wire;
};

// Hands `wire` to `userId`: at once when online, else into the offline queue (and the store,
// until a confirming session has it). Called with the lock held; the deliveries collected are
// made after it is released.
void dispatchTo(RCIMServer::Impl& s, const std::string& userId, const RCIMWire& wire, std::vector<Delivery>& out) {
    auto it = s.online.find(userId);
    std::shared_ptr<RCIMSession> session = it == s.online.end() ? nullptr : it->second.lock();
    if (!session || session->confirmsDelivery()) s.persistPending(userId, wire);
    if (!session) s.queues[userId].push_back(wire);
    out.push_back({session, userId, wire});
}

void deliverAll(RCIMServer::Impl& s, std::vector<Delivery>& deliveries) {
    std::function<void(const std::string&, const RCIMWire&, bool)> observer;
    {
        std::lock_guard lock(s.mutex);
        observer = s.routeObserver;
    }
    for (auto& d : deliveries) {
        if (d.session) d.session->deliver({d.wire});
        if (observer) observer(d.userId, d.wire, d.session != nullptr);
    }
}

}  // namespace

void RCIMServer::sendCommand(const std::string& toUserId, const std::string& name, const std::string& data) {
    RCIMWire wire;
    wire.objectName = "RC:CmdNtf";
    wire.content = RCCommandNotificationMessage::notificationWithName(name, data)->encode();
    RCIMService::route(kSystemSender, ConversationType_SYSTEM, toUserId, wire);
}

RCErrorCode RCIMServer::sendMessage(const std::string& fromUserId, RCConversationType type,
                                    const std::string& targetId, const std::shared_ptr<RCMessageContent>& content) {
    if (!content) return INVALID_PARAMETER;
    RCIMWire wire;
    wire.objectName = content->objectName();
    wire.content = content->encode();
    wire.media = content->media();
    return static_cast<RCErrorCode>(RCIMService::route(fromUserId, type, targetId, wire));
}

bool RCIMServer::isOnline(const std::string& userId) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->online.find(userId);
    return it != impl_->online.end() && !it->second.expired();
}

std::size_t RCIMServer::queuedFor(const std::string& userId) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->queues.find(userId);
    return it == impl_->queues.end() ? 0 : it->second.size();
}

std::string RCIMServer::deviceTokenOf(const std::string& userId) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->deviceTokens.find(userId);
    return it == impl_->deviceTokens.end() ? std::string() : it->second;
}

std::string RCIMServer::mediaFolder() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->mediaFolder;
}

namespace RCIMService {

RCIMConnectResult connect(const std::string& token, const std::string& deviceToken,
                          const std::shared_ptr<RCIMSession>& session) {
    auto& s = RCIMServer::shared().impl();
    RCIMConnectResult result;
    std::shared_ptr<RCIMSession> previous;
    {
        std::lock_guard lock(s.mutex);
        if (!s.network) {
            result.code = RC_NET_UNAVAILABLE;
            return result;
        }
        auto it = s.tokens.find(token);
        if (it != s.tokens.end()) result.userId = it->second;
        else if (!token.empty() && s.tokenResolver) result.userId = s.tokenResolver(token);
        if (token.empty() || result.userId.empty()) {
            result.code = RC_CONN_TOKEN_INCORRECT;
            return result;
        }
        auto on = s.online.find(result.userId);
        if (on != s.online.end()) {
            previous = on->second.lock();
            if (previous == session) previous.reset();
        }
        s.online[result.userId] = session;
        s.dropped.erase(result.userId);
        if (!deviceToken.empty()) s.deviceTokens[result.userId] = deviceToken;
        result.queued = std::move(s.queues[result.userId]);
        s.queues.erase(result.userId);
        if (!session->confirmsDelivery()) s.forgetAllPending(result.userId);
        result.code = static_cast<RCErrorCode>(0);
    }
    // One user, one connection: the older client learns it was logged in elsewhere.
    if (previous) previous->kicked();
    return result;
}

void disconnect(const std::string& userId, const RCIMSession* session) {
    auto& s = RCIMServer::shared().impl();
    std::lock_guard lock(s.mutex);
    auto it = s.online.find(userId);
    if (it != s.online.end() && it->second.lock().get() == session) s.online.erase(it);
    auto d = s.dropped.find(userId);
    if (d != s.dropped.end() && d->second.lock().get() == session) s.dropped.erase(d);
}

int route(const std::string& fromUserId, RCConversationType type, const std::string& targetId, RCIMWire& wire) {
    auto& s = RCIMServer::shared().impl();
    std::vector<Delivery> deliveries;
    {
        std::lock_guard lock(s.mutex);
        if (!s.network) return RC_NET_UNAVAILABLE;
        // The system conversation is the service's own: no user can send commands in it.
        if (type == ConversationType_SYSTEM && fromUserId != kSystemSender) return INVALID_PARAMETER;
        if (s.failNext) {
            int code = s.failNext;
            s.failNext = 0;
            return code;
        }
        if (targetId.empty()) return INVALID_PARAMETER;
        wire.messageUId = s.nextUId();
        wire.senderUserId = fromUserId;
        wire.conversationType = type;
        wire.sentTime = static_cast<long long>(Clock::now() * 1000.0);
        std::set<std::string> readers;
        // The message's waiting copies and its history row are one write.
        std::optional<SQLite::Transaction> batch;
        if (s.store) {
            try {
                batch.emplace(*s.store);
            } catch (const std::exception& e) {
                Log::error("IM service store: %@", std::string(e.what()));
            }
        }
        if (type == ConversationType_GROUP) {
            const auto* members = s.groupMembers(targetId);
            if (!members || !members->count(fromUserId)) return NOT_IN_GROUP;
            wire.targetId = targetId;
            for (const auto& member : *members)
                if (member != fromUserId) {
                    dispatchTo(s, member, wire, deliveries);
                    readers.insert(member);
                }
        } else if (type == ConversationType_PRIVATE || type == ConversationType_SYSTEM) {
            auto bl = s.blacklists.find(targetId);
            if (bl != s.blacklists.end() && bl->second.count(fromUserId)) return REJECTED_BY_BLACKLIST;
            wire.targetId = fromUserId;
            dispatchTo(s, targetId, wire, deliveries);
            readers.insert(targetId);
        } else {
            return INVALID_PARAMETER;
        }
        readers.insert(fromUserId);
        RCIMWire stored = wire;
        stored.targetId = targetId;   // kept as the sender addressed it
        if (s.store)
            s.persist("INSERT INTO history(readers, wire) VALUES(?, ?)", [&](SQLite::Statement& q) {
                q.bind(1, jsonText(Json(std::vector<std::string>(readers.begin(), readers.end()))));
                q.bind(2, jsonText(RCIMWireCodec::toJson(stored)));
            });
        s.history.emplace_back(std::move(readers), std::move(stored));
        if (batch) {
            try {
                batch->commit();
            } catch (const std::exception& e) {
                Log::error("IM service store: %@", std::string(e.what()));
            }
        }
    }
    deliverAll(s, deliveries);
    return 0;
}

int readReceipt(const std::string& fromUserId, const std::string& targetId, long long lastSentTime) {
    auto& s = RCIMServer::shared().impl();
    std::vector<Delivery> deliveries;
    {
        std::lock_guard lock(s.mutex);
        if (!s.network) return RC_NET_UNAVAILABLE;
        if (targetId.empty() || fromUserId.empty()) return INVALID_PARAMETER;
        auto bl = s.blacklists.find(targetId);
        if (bl != s.blacklists.end() && bl->second.count(fromUserId)) return 0;   // dropped unseen
        RCIMWire wire;
        wire.messageUId = s.nextUId();
        wire.senderUserId = fromUserId;
        wire.conversationType = ConversationType_PRIVATE;
        wire.targetId = fromUserId;
        wire.objectName = kRCIMReadReceiptObjectName;
        wire.content = Json{{"lastMessageSendTime", lastSentTime}};
        wire.sentTime = static_cast<long long>(Clock::now() * 1000.0);
        dispatchTo(s, targetId, wire, deliveries);
    }
    // Receipts are not messages: nobody is told of them beside the reader's peer.
    for (auto& d : deliveries)
        if (d.session) d.session->deliver({d.wire});
    return 0;
}

std::string storeMedia(const Bytes& data, const std::string& suffix) {
    auto& s = RCIMServer::shared().impl();
    std::string folder, base;
    {
        std::lock_guard lock(s.mutex);
        folder = s.mediaFolder;
        if (!s.mediaBase.empty()) {
            base = s.mediaBase;
        } else if (!s.mediaServer) {
            auto server = std::make_unique<LoopbackHTTPServer>();
            server->routePrefix("GET", "/media/", [folder](const LoopbackRequest& request, LoopbackResponse& response) {
                const std::string name = request.path.substr(std::string("/media/").size());
                std::ifstream in(std::filesystem::path(folder) / name, std::ios::binary);
                if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos || !in) {
                    response.status = 404;
                    return;
                }
                response.contentType = "image/jpeg";
                response.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            });
            if (!server->start()) return {};
            s.mediaServer = std::move(server);
        }
        if (base.empty()) base = s.mediaServer->baseURL() + "/media";
    }
    std::filesystem::create_directories(folder);
    std::string name = s.nextUId() + suffix;
    std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) return {};
    return base + "/" + name;
}

int blacklist(const std::string& userId, const std::string& other, int op, std::vector<std::string>* list) {
    auto& s = RCIMServer::shared().impl();
    std::lock_guard lock(s.mutex);
    if (!s.network) return RC_NET_UNAVAILABLE;
    auto& mine = s.blacklists[userId];
    switch (op) {
    case 0: if (other.empty()) return INVALID_PARAMETER; mine.insert(other); s.persistSet("blacklist", userId, mine); return 0;
    case 1: if (other.empty()) return INVALID_PARAMETER; mine.erase(other); s.persistSet("blacklist", userId, mine); return 0;
    case 2: return mine.count(other) ? 0 : 101;
    default:
        if (list) list->assign(mine.begin(), mine.end());
        return 0;
    }
}

int notificationStatus(const std::string& userId, RCConversationType type, const std::string& targetId, int set,
                       bool* blocked) {
    auto& s = RCIMServer::shared().impl();
    std::lock_guard lock(s.mutex);
    if (!s.network) return RC_NET_UNAVAILABLE;
    if (targetId.empty()) return INVALID_PARAMETER;
    const std::string key = std::to_string(int(type)) + ":" + targetId;
    auto& mine = s.muted[userId];
    if (set >= 0 && s.ignoreNextNotificationSetting) s.ignoreNextNotificationSetting = false;
    else if (set == 1) mine.insert(key);
    else if (set == 0) mine.erase(key);
    if (set >= 0) s.persistSet("muted", userId, mine);
    if (blocked) *blocked = mine.count(key) > 0;
    return 0;
}

int quietHours(const std::string& userId, int op, std::string* start, int* span) {
    auto& s = RCIMServer::shared().impl();
    std::lock_guard lock(s.mutex);
    if (!s.network) return RC_NET_UNAVAILABLE;
    if (op == 0) {
        s.quiet[userId] = {*start, *span};
        s.persistSetting("quiet", userId, Json::array({*start, *span}));
    } else if (op == 1) {
        s.quiet.erase(userId);
        s.persist("DELETE FROM settings WHERE kind = 'quiet' AND key = ?", [&](SQLite::Statement& q) { q.bind(1, userId); });
    }
    else {
        auto it = s.quiet.find(userId);
        if (it == s.quiet.end()) {
            *start = "";
            *span = 0;
        } else {
            *start = it->second.first;
            *span = it->second.second;
        }
    }
    return 0;
}

int remoteHistory(const std::string& userId, RCConversationType type, const std::string& targetId,
                  long long before, int count, std::vector<RCIMWire>* out) {
    auto& s = RCIMServer::shared().impl();
    std::lock_guard lock(s.mutex);
    if (!s.network) return RC_NET_UNAVAILABLE;
    if (!s.roaming) return MSG_ROAMING_SERVICE_UNAVAILABLE;
    if (count <= 0 || targetId.empty()) return INVALID_PARAMETER;
    for (auto it = s.history.rbegin(); it != s.history.rend() && int(out->size()) < count; ++it) {
        const auto& [readers, w] = *it;
        if (!readers.count(userId) || w.conversationType != type) continue;
        if (before > 0 && w.sentTime >= before) continue;
        bool mine = w.senderUserId == userId;
        bool match = type == ConversationType_GROUP ? w.targetId == targetId
                                                    : (mine ? w.targetId == targetId : w.senderUserId == targetId);
        if (!match) continue;
        RCIMWire copy = w;
        if (type != ConversationType_GROUP) copy.targetId = targetId;
        out->push_back(std::move(copy));
    }
    return 0;
}

int syncHistory(const std::string& userId, long long since, std::vector<RCIMWire>* out) {
    auto& s = RCIMServer::shared().impl();
    std::lock_guard lock(s.mutex);
    if (!s.network) return RC_NET_UNAVAILABLE;
    if (!s.sync || !out) return 0;
    // Newest first, a conversation at a time up to its share; handed over oldest first.
    std::map<std::string, int> taken;
    std::vector<RCIMWire> found;
    for (auto it = s.history.rbegin(); it != s.history.rend(); ++it) {
        const auto& [readers, w] = *it;
        // From the newest stored one's millisecond on: others of that millisecond may be missing
        // from the store; those it holds come again and the client drops them by their id.
        if (w.sentTime < since) continue;
        // Commands act once, on the device that was there.
        if (!readers.count(userId) || w.conversationType == ConversationType_SYSTEM) continue;
        RCIMWire copy = w;
        // As the receiver sees it: the group, or the other person of the private conversation.
        if (w.conversationType != ConversationType_GROUP && w.senderUserId != userId) copy.targetId = w.senderUserId;
        if (++taken[std::to_string(int(copy.conversationType)) + ":" + copy.targetId] > kRCIMSyncPerConversation) continue;
        found.push_back(std::move(copy));
    }
    out->insert(out->end(), std::make_move_iterator(found.rbegin()), std::make_move_iterator(found.rend()));
    return 0;
}

}  // namespace RCIMService
