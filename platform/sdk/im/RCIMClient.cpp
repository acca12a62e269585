#include "platform/sdk/im/RCIMClient.h"
#include "platform/store/SQLiteCheckpointer.h"
#include "platform/core/JsonText.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/common/SerialWorker.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/sdk/im/RCIMWire.h"
#include "platform/store/Sandbox.h"

#include <chrono>
#include <thread>
#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

long long nowMs() { return static_cast<long long>(Clock::now() * 1000.0); }

// User ids come from the service; they name a folder, so they are kept to one safe segment.
std::string folderSegment(const std::string& id) {
    std::string out;
    for (unsigned char c : id) out += (std::isalnum(c) || c == '-' || c == '_') ? char(c) : '_';
    if (out.empty() || out == "_" ) out = "_" + std::to_string(std::hash<std::string>()(id));
    return out;
}

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS messages(id INTEGER PRIMARY KEY AUTOINCREMENT, ctype INTEGER, target TEXT,"
    " direction INTEGER, sender TEXT, object TEXT, content TEXT, media BLOB, extra TEXT, sent_status INTEGER,"
    " received_status INTEGER, sent_time INTEGER, received_time INTEGER, uid TEXT);"
    "CREATE INDEX IF NOT EXISTS messages_conversation ON messages(ctype, target, id);"
    "CREATE TABLE IF NOT EXISTS conversations(ctype INTEGER, target TEXT, title TEXT DEFAULT '',"
    " is_top INTEGER DEFAULT 0, draft TEXT DEFAULT '', updated INTEGER DEFAULT 0, PRIMARY KEY(ctype, target));";

const char* kMessageColumns =
    "id, ctype, target, direction, sender, object, content, media, extra, sent_status, received_status,"
    " sent_time, received_time, uid";

}  // namespace

struct RCIMClient::Impl : RCIMSession, std::enable_shared_from_this<RCIMClient::Impl> {
    mutable std::mutex mutex;   // connection state and delegates
    std::string appKey, deviceToken, token, userId;
    std::string storeDir;   // the logged-in user's store folder
    RCConnectionStatus status = ConnectionStatus_Unconnected;
    std::weak_ptr<RCIMClientReceiveMessageDelegate> receiveDelegate;
    std::shared_ptr<Object> receiveObject;
    std::weak_ptr<RCConnectionStatusChangeDelegate> statusDelegate;

    std::recursive_mutex dbMutex;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<SQLiteCheckpointer> checkpointer;   // the store's checkpoints, off the delivery path

    SerialWorker worker{"RCIMClient"};
    std::shared_ptr<RCIMTransport> transportRef;   // chosen at connecting
    NSNotificationToken reachabilityToken;
    bool lostByNetwork = false;   // worker thread only

    // The device lost or found its network (the loopback connection follows the device's
    // reachability; the in-process service keeps its own switch, RCIMServer::setNetworkAvailable).
    void reachabilityChanged(long status) {
        if (status == 0) {
            const auto now = currentStatus();
            if (now != ConnectionStatus_Connected && now != ConnectionStatus_Connecting) return;
            lostByNetwork = true;
            transport()->disconnect(user(), this);
            setStatus(ConnectionStatus_NETWORK_UNAVAILABLE);
        } else if (status > 0 && lostByNetwork) {
            lostByNetwork = false;
            networkBack();
        }
    }

    std::shared_ptr<RCIMTransport> transport() {
        std::lock_guard lock(mutex);
        if (!transportRef) transportRef = RCIMTransport::make();
        return transportRef;
    }

    ~Impl() override = default;

    // ---- connection -------------------------------------------------------------------
    void setStatus(RCConnectionStatus s) {
        std::shared_ptr<RCConnectionStatusChangeDelegate> d;
        {
            std::lock_guard lock(mutex);
            if (status == s) return;
            status = s;
            d = statusDelegate.lock();
        }
        if (d) d->onConnectionStatusChanged(s);
    }
    RCConnectionStatus currentStatus() const {
        std::lock_guard lock(mutex);
        return status;
    }
    bool connected() const { return currentStatus() == ConnectionStatus_Connected; }
    std::string user() const {
        std::lock_guard lock(mutex);
        return userId;
    }

    bool openStore(const std::string& uid) {
        std::lock_guard lock(dbMutex);
        try {
            std::string key;
            {
                std::lock_guard l(mutex);
                key = appKey;
            }
            auto dir = std::filesystem::path(Sandbox::libraryPath()) / "RongCloud" / folderSegment(key) / folderSegment(uid);
            std::filesystem::create_directories(dir);
            {
                std::lock_guard l(mutex);
                storeDir = dir.string();
            }
            checkpointer.reset();
            db = std::make_unique<SQLite::Database>((dir / "storage.db").string(),
                                                    SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            // Write-ahead logging without a sync per message: a message lands in the store in
            // well under a millisecond instead of waiting for the disk (tens of milliseconds);
            // a crashed process loses nothing, a power cut at most the last few messages.
            db->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
            db->exec(kSchema);
            // The log's checkpoints (a disk sync each) run on a thread of their own.
            checkpointer = std::make_unique<SQLiteCheckpointer>(db->getHandle(), (dir / "storage.db").string());
            return true;
        } catch (const std::exception&) {
            checkpointer.reset();
            db.reset();
            return false;
        }
    }

    void deliver(std::vector<RCIMWire> batch) override {
        std::weak_ptr<Impl> weak = weak_from_this();
        worker.async([weak, batch = std::move(batch)]() mutable {
            if (auto self = weak.lock()) self->receiveBatch(std::move(batch));
        });
    }
    void kicked() override {
        std::weak_ptr<Impl> weak = weak_from_this();
        worker.async([weak] {
            if (auto self = weak.lock()) self->setStatus(ConnectionStatus_KICKED_OFFLINE_BY_OTHER_CLIENT);
        });
    }
    void networkLost() override {
        std::weak_ptr<Impl> weak = weak_from_this();
        worker.async([weak] {
            if (auto self = weak.lock()) self->setStatus(ConnectionStatus_NETWORK_UNAVAILABLE);
        });
    }
    void networkBack() override { reconnect(false); }
    // A reconnect that failed while the network is there (the service still starting, or too
    // busy to answer in time) is tried again, less often each time, until it succeeds, the
    // token is refused, or the user logs out or connects anew.
    int reconnectFailures = 0;   // worker thread only
    void retryReconnect() {
        const double wait = std::min(0.2 * double(1 << std::min(reconnectFailures, 4)), 3.0);
        if (++reconnectFailures > 40) return;
        std::weak_ptr<Impl> weak = weak_from_this();
        std::thread([weak, wait] {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            if (auto self = weak.lock()) self->reconnect(true);
        }).detach();
    }
    void reconnect(bool retry) {
        std::weak_ptr<Impl> weak = weak_from_this();
        worker.async([weak, retry] {
            auto self = weak.lock();
            if (!self) return;
            if (retry && self->currentStatus() != ConnectionStatus_NETWORK_UNAVAILABLE) return;
            if (!retry) self->reconnectFailures = 0;
            self->setStatus(ConnectionStatus_Connecting);
            std::string tok, dev;
            {
                std::lock_guard lock(self->mutex);
                tok = self->token;
                dev = self->deviceToken;
            }
            auto result = self->transport()->connect(tok, dev, self);
            if (result.code != 0) {
                self->setStatus(result.code == RC_CONN_TOKEN_INCORRECT ? ConnectionStatus_TOKEN_INCORRECT
                                                                       : ConnectionStatus_NETWORK_UNAVAILABLE);
                if (result.code != RC_CONN_TOKEN_INCORRECT && !self->lostByNetwork) self->retryReconnect();
                return;
            }
            self->reconnectFailures = 0;
            self->setStatus(ConnectionStatus_Connected);
            self->takeConnection(std::move(result.queued));
        });
    }

    // What a connection brings: the user's messages the store lacks (when the service syncs
    // his devices) and those that waited for him, as one batch in the order they were sent.
    void takeConnection(std::vector<RCIMWire> queued) {
        std::vector<RCIMWire> synced;
        if (transport()->syncHistory(user(), newestStored(), &synced) != 0 || synced.empty()) return receiveBatch(std::move(queued));
        std::set<std::string> waiting;
        for (const auto& w : queued) waiting.insert(w.messageUId);
        for (auto& w : synced)
            if (!waiting.count(w.messageUId)) queued.push_back(std::move(w));
        std::stable_sort(queued.begin(), queued.end(), [](const RCIMWire& a, const RCIMWire& b) { return a.sentTime < b.sentTime; });
        receiveBatch(std::move(queued));
    }
    // The send time of the newest message the service knows of in the store (0: none).
    long long newestStored() {
        return withDb(
            [&] {
                SQLite::Statement q(*db, "SELECT COALESCE(MAX(sent_time), 0) FROM messages WHERE uid != ''");
                q.executeStep();
                return static_cast<long long>(q.getColumn(0).getInt64());
            },
            0LL);
    }

    // ---- store ------------------------------------------------------------------------
    void touchConversation(RCConversationType type, const std::string& target, long long time) {
        SQLite::Statement q(*db,
                            "INSERT INTO conversations(ctype, target, updated) VALUES(?, ?, ?)"
                            " ON CONFLICT(ctype, target) DO UPDATE SET updated = MAX(updated, excluded.updated)");
        q.bind(1, int(type));
        q.bind(2, target);
        q.bind(3, static_cast<int64_t>(time));
        q.exec();
    }

    long insertMessage(const RCMessage& m, const Json& content, const Bytes& media) {
        SQLite::Statement q(*db,
                            "INSERT INTO messages(ctype, target, direction, sender, object, content, media, extra,"
                            " sent_status, received_status, sent_time, received_time, uid)"
                            " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
        q.bind(1, int(m.conversationType));
        q.bind(2, m.targetId);
        q.bind(3, int(m.messageDirection));
        q.bind(4, m.senderUserId);
        q.bind(5, m.objectName);
        q.bind(6, jsonText(content));
        if (media.empty()) q.bind(7);
        else q.bind(7, media.data(), static_cast<int>(media.size()));
        q.bind(8, m.extra);
        q.bind(9, int(m.sentStatus));
        q.bind(10, int(m.receivedStatus));
        q.bind(11, static_cast<int64_t>(m.sentTime));
        q.bind(12, static_cast<int64_t>(m.receivedTime));
        q.bind(13, m.messageUId);
        q.exec();
        touchConversation(m.conversationType, m.targetId, std::max(m.sentTime, m.receivedTime));
        return static_cast<long>(db->getLastInsertRowid());
    }

    static std::shared_ptr<RCMessage> rowToMessage(SQLite::Statement& q) {
        auto m = std::make_shared<RCMessage>();
        m->messageId = static_cast<long>(q.getColumn(0).getInt64());
        m->conversationType = static_cast<RCConversationType>(q.getColumn(1).getInt());
        m->targetId = q.getColumn(2).getString();
        m->messageDirection = static_cast<RCMessageDirection>(q.getColumn(3).getInt());
        m->senderUserId = q.getColumn(4).getString();
        m->objectName = q.getColumn(5).getString();
        Json content = Json::parse(q.getColumn(6).getString(), nullptr, false);
        auto blob = q.getColumn(7);
        Bytes media;
        if (blob.getBytes() > 0) {
            auto* p = static_cast<const std::uint8_t*>(blob.getBlob());
            media.assign(p, p + blob.getBytes());
        }
        m->content = RCMessageContent::decode(m->objectName, content, media);
        m->extra = q.getColumn(8).getString();
        m->sentStatus = static_cast<RCSentStatus>(q.getColumn(9).getInt());
        m->receivedStatus = static_cast<RCReceivedStatus>(q.getColumn(10).getInt());
        m->sentTime = q.getColumn(11).getInt64();
        m->receivedTime = q.getColumn(12).getInt64();
        m->messageUId = q.getColumn(13).getString();
        return m;
    }

    std::shared_ptr<RCMessage> wireToMessage(const RCIMWire& w, const std::string& me) const {
        auto m = std::make_shared<RCMessage>();
        m->conversationType = w.conversationType;
        m->targetId = w.targetId;
        m->messageDirection = w.senderUserId == me ? MessageDirection_SEND : MessageDirection_RECEIVE;
        m->senderUserId = w.senderUserId;
        m->objectName = w.objectName;
        m->content = RCMessageContent::decode(w.objectName, w.content, w.media);
        m->sentStatus = SentStatus_SENT;
        m->receivedStatus = ReceivedStatus_UNREAD;
        m->sentTime = w.sentTime;
        m->receivedTime = nowMs();
        m->messageUId = w.messageUId;
        return m;
    }

    // A read receipt from a peer: this user's messages to him up to the time given are read.
    void takeReceipt(const RCIMWire& w) {
        const Json& t = w.content.is_object() && w.content.contains("lastMessageSendTime") ? w.content["lastMessageSendTime"] : Json();
        if (!t.is_number_integer() || w.senderUserId.empty()) return;
        update("UPDATE messages SET sent_status = ? WHERE ctype = ? AND target = ? AND direction = 1 AND sent_status = ?"
               " AND sent_time <= ?",
               [&](SQLite::Statement& q) {
                   q.bind(1, int(SentStatus_READ));
                   q.bind(2, int(ConversationType_PRIVATE));
                   q.bind(3, w.senderUserId);
                   q.bind(4, int(SentStatus_SENT));
                   q.bind(5, static_cast<int64_t>(t.get<long long>()));
               });
    }

    // True when a message of this service id is already stored (a delivery made again after a
    // lost confirmation, or one of the user's own synced back to the device that sent it).
    bool alreadyStored(const std::string& uid) {
        if (uid.empty()) return false;
        return withDb(
            [&] {
                SQLite::Statement q(*db, "SELECT 1 FROM messages WHERE uid = ? LIMIT 1");
                q.bind(1, uid);
                return q.executeStep();
            },
            false);
    }

    void receiveBatch(std::vector<RCIMWire> batch) {
        const std::string me = user();
        // Receipts and repeated deliveries are taken out first, so the left counts the
        // receiver sees are those of the messages it gets.
        std::vector<RCIMWire> messages;
        for (auto& w : batch) {
            if (w.objectName == kRCIMReadReceiptObjectName) takeReceipt(w);
            else if (!alreadyStored(w.messageUId)) messages.push_back(std::move(w));
        }
        batch = std::move(messages);
        const int n = static_cast<int>(batch.size());
        for (int i = 0; i < n; ++i) {
            auto m = wireToMessage(batch[i], me);
            {
                std::lock_guard lock(dbMutex);
                if (db) {
                    try {
                        m->messageId = insertMessage(*m, batch[i].content, batch[i].media);
                    } catch (const std::exception&) {
                        // A store failure loses only the local copy; the message is still shown.
                    }
                }
            }
            std::shared_ptr<RCIMClientReceiveMessageDelegate> d;
            std::shared_ptr<Object> object;
            {
                std::lock_guard lock(mutex);
                d = receiveDelegate.lock();
                object = receiveObject;
            }
            if (d) d->onReceived(m, n - 1 - i, object);
        }
    }

    template <class F> auto withDb(F f, decltype(f()) fallback) -> decltype(f()) {
        std::lock_guard lock(dbMutex);
        if (!db) return fallback;
        try {
            return f();
        } catch (const std::exception&) {
            return fallback;
        }
    }

    std::vector<std::shared_ptr<RCMessage>> query(const std::string& where,
                                                  const std::function<void(SQLite::Statement&)>& bind) {
        return withDb(
            [&] {
                std::vector<std::shared_ptr<RCMessage>> out;
                SQLite::Statement q(*db, std::string("SELECT ") + kMessageColumns + " FROM messages " + where);
                bind(q);
                while (q.executeStep()) out.push_back(rowToMessage(q));
                return out;
            },
            {});
    }

    int unread(const std::string& where, const std::function<void(SQLite::Statement&)>& bind) {
        return withDb(
            [&] {
                SQLite::Statement q(*db, "SELECT COUNT(*) FROM messages WHERE direction = 2 AND received_status = 0 " +
                                             where);
                bind(q);
                q.executeStep();
                return q.getColumn(0).getInt();
            },
            0);
    }

    std::shared_ptr<RCConversation> conversation(RCConversationType type, const std::string& target) {
        return withDb(
            [&]() -> std::shared_ptr<RCConversation> {
                SQLite::Statement q(*db, "SELECT title, is_top, draft, updated FROM conversations WHERE ctype = ? AND target = ?");
                q.bind(1, int(type));
                q.bind(2, target);
                if (!q.executeStep()) return nullptr;
                auto c = std::make_shared<RCConversation>();
                c->conversationType = type;
                c->targetId = target;
                c->conversationTitle = q.getColumn(0).getString();
                c->isTop = q.getColumn(1).getInt() != 0;
                c->draft = q.getColumn(2).getString();
                auto latest = query("WHERE ctype = ? AND target = ? ORDER BY id DESC LIMIT 1", [&](SQLite::Statement& s) {
                    s.bind(1, int(type));
                    s.bind(2, target);
                });
                if (!latest.empty()) {
                    const auto& m = latest.front();
                    c->lastestMessageId = m->messageId;
                    c->lastestMessage = m->content;
                    c->lastestMessageDirection = m->messageDirection;
                    c->objectName = m->objectName;
                    c->senderUserId = m->senderUserId;
                    c->sentStatus = m->sentStatus;
                    c->receivedStatus = m->receivedStatus;
                    c->sentTime = m->sentTime;
                    c->receivedTime = m->receivedTime;
                }
                c->unreadMessageCount = unread("AND ctype = ? AND target = ?", [&](SQLite::Statement& s) {
                    s.bind(1, int(type));
                    s.bind(2, target);
                });
                return c;
            },
            nullptr);
    }

    // Runs one statement: the number of rows it changed, or -1 when the store is closed or the
    // statement fails.
    int execute(const std::string& sql, const std::function<void(SQLite::Statement&)>& bind) {
        return withDb(
            [&] {
                SQLite::Statement q(*db, sql);
                bind(q);
                return q.exec();
            },
            -1);
    }

    bool update(const std::string& sql, const std::function<void(SQLite::Statement&)>& bind) {
        return execute(sql, bind) >= 0;
    }

    // Like update(), but true only when a row was actually changed.
    bool change(const std::string& sql, const std::function<void(SQLite::Statement&)>& bind) {
        return execute(sql, bind) > 0;
    }

    // A message this user sends, stored as "sending" when it has content and a target.
    std::shared_ptr<RCMessage> outgoing(RCConversationType type, const std::string& targetId,
                                        const std::shared_ptr<RCMessageContent>& content) {
        auto m = std::make_shared<RCMessage>();
        m->conversationType = type;
        m->targetId = targetId;
        m->messageDirection = MessageDirection_SEND;
        m->senderUserId = user();
        m->sentStatus = SentStatus_SENDING;
        m->receivedStatus = ReceivedStatus_READ;
        m->sentTime = nowMs();
        m->content = content;
        if (content) m->objectName = content->objectName();
        if (content && !targetId.empty())
            m->messageId = withDb([&] { return insertMessage(*m, content->encode(), content->media()); }, 0L);
        return m;
    }

    // Runs `f` on the client's thread once connected; otherwise reports the network error there.
    void online(std::function<void()> f, RCIMClient::ErrorBlock error) {
        std::weak_ptr<Impl> weak = weak_from_this();
        worker.async([weak, f = std::move(f), error = std::move(error)] {
            auto self = weak.lock();
            if (!self) return;
            if (!self->connected()) {
                if (error) error(RC_NET_UNAVAILABLE);
                return;
            }
            f();
        });
    }

    // One request to the service once connected: a non-zero code goes to `error`, zero to `done`.
    void call(std::function<int(Impl&)> request, std::function<void()> done, RCIMClient::ErrorBlock error) {
        std::weak_ptr<Impl> weak = weak_from_this();
        online(
            [weak, request = std::move(request), done = std::move(done), error] {
                auto self = weak.lock();
                if (!self) return;
                int code = request(*self);
                if (code) {
                    if (error) error(static_cast<RCErrorCode>(code));
                } else if (done) {
                    done();
                }
            },
            error);
    }

    // Reads or sets (`op` 1 blocks, 0 unblocks, -1 only reads) whether a conversation notifies.
    void notificationStatus(RCConversationType type, const std::string& targetId, int op,
                            std::function<void(RCConversationNotificationStatus)> done, RCIMClient::ErrorBlock error) {
        auto blocked = std::make_shared<bool>(false);
        call([type, targetId, op, blocked](Impl& self) {
                 return self.transport()->notificationStatus(self.user(), type, targetId, op, blocked.get());
             },
             [blocked, done = std::move(done)] { if (done) done(*blocked ? DO_NOT_DISTURB : NOTIFY); }, std::move(error));
    }
};

// ---- RCIMClient ---------------------------------------------------------------------------

RCIMClient::RCIMClient() {
    // The service must outlive every client (a client leaves it when destroyed), so it is made
    // first.
    RCIMServer::shared();
    impl_ = std::make_shared<Impl>();
    std::weak_ptr<Impl> weak = impl_;
    impl_->reachabilityToken = NSNotificationCenter::defaultCenter().addObserver(
        kReachabilityChangedNotification, [weak](const NSNotification& note) {
            auto self = weak.lock();
            if (!self || RCIMClient::serviceHost().empty()) return;
            const Json& status = note.userInfo().is_object() && note.userInfo().contains("status") ? note.userInfo()["status"] : Json();
            if (!status.is_number_integer()) return;
            const long value = status.get<long>();
            self->worker.async([weak, value] {
                if (auto me = weak.lock()) me->reachabilityChanged(value);
            });
        });
}

RCIMClient::~RCIMClient() {
    std::shared_ptr<RCIMTransport> transport;
    {
        std::lock_guard lock(impl_->mutex);
        transport = impl_->transportRef;
    }
    if (transport) transport->disconnect(impl_->user(), impl_.get());
    else RCIMService::disconnect(impl_->user(), impl_.get());
}

namespace {
std::mutex& serviceHostMutex() {
    static std::mutex m;
    return m;
}
std::string& serviceHostSlot() {
    static std::string host;
    return host;
}
}  // namespace

void RCIMClient::setServiceHost(const std::string& baseURL) {
    std::lock_guard lock(serviceHostMutex());
    serviceHostSlot() = baseURL;
}

std::string RCIMClient::serviceHost() {
    std::lock_guard lock(serviceHostMutex());
    return serviceHostSlot();
}

std::shared_ptr<RCIMClient> RCIMClient::sharedRCIMClient() {
    static std::shared_ptr<RCIMClient> client(new RCIMClient);
    return client;
}

std::shared_ptr<RCIMClient> RCIMClient::create() { return std::shared_ptr<RCIMClient>(new RCIMClient); }

void RCIMClient::initWithAppKey(const std::string& appKey) {
    std::lock_guard lock(impl_->mutex);
    impl_->appKey = appKey;
}

void RCIMClient::setDeviceToken(const std::string& deviceToken) {
    std::lock_guard lock(impl_->mutex);
    impl_->deviceToken = deviceToken;
}

std::string RCIMClient::deviceToken() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->deviceToken;
}

void RCIMClient::connectWithToken(const std::string& token, std::function<void(const std::string&)> successBlock,
                                  ErrorBlock errorBlock, std::function<void()> tokenIncorrectBlock) {
    std::weak_ptr<Impl> weak = impl_;
    impl_->worker.async([weak, token, successBlock, errorBlock, tokenIncorrectBlock] {
        auto self = weak.lock();
        if (!self) return;
        std::string dev;
        {
            std::lock_guard lock(self->mutex);
            if (self->appKey.empty()) {
                if (errorBlock) errorBlock(CLIENT_NOT_INIT);
                return;
            }
            dev = self->deviceToken;
        }
        self->setStatus(ConnectionStatus_Connecting);
        std::shared_ptr<RCIMTransport> transport = RCIMTransport::make();
        std::shared_ptr<RCIMTransport> previous;
        {
            std::lock_guard lock(self->mutex);
            previous = std::exchange(self->transportRef, transport);
        }
        if (previous && previous != transport) previous->disconnect(self->user(), self.get());
        auto result = transport->connect(token, dev, self);
        if (result.code == RC_CONN_TOKEN_INCORRECT) {
            self->setStatus(ConnectionStatus_TOKEN_INCORRECT);
            if (tokenIncorrectBlock) tokenIncorrectBlock();
            return;
        }
        if (result.code != 0) {
            self->setStatus(ConnectionStatus_NETWORK_UNAVAILABLE);
            if (errorBlock) errorBlock(result.code);
            return;
        }
        if (!self->openStore(result.userId)) {
            transport->disconnect(result.userId, self.get());
            self->setStatus(ConnectionStatus_Unconnected);
            if (errorBlock) errorBlock(DATABASE_ERROR);
            return;
        }
        {
            std::lock_guard lock(self->mutex);
            self->token = token;
            self->userId = result.userId;
        }
        self->setStatus(ConnectionStatus_Connected);
        if (successBlock) successBlock(result.userId);
        // Messages that waited while the user was away arrive as one batch, after the
        // success callback had the chance to install the receive delegate.
        self->takeConnection(std::move(result.queued));
    });
}

void RCIMClient::setRCConnectionStatusChangeDelegate(std::weak_ptr<RCConnectionStatusChangeDelegate> delegate) {
    std::lock_guard lock(impl_->mutex);
    impl_->statusDelegate = std::move(delegate);
}

void RCIMClient::setReceiveMessageDelegate(std::weak_ptr<RCIMClientReceiveMessageDelegate> delegate,
                                           std::shared_ptr<Object> object) {
    std::lock_guard lock(impl_->mutex);
    impl_->receiveDelegate = std::move(delegate);
    impl_->receiveObject = std::move(object);
}

RCConnectionStatus RCIMClient::getConnectionStatus() const { return impl_->currentStatus(); }
std::string RCIMClient::currentUserId() const { return impl_->user(); }
bool RCIMClient::isClientThread() const { return impl_->worker.isCurrent(); }

void RCIMClient::disconnect(bool) {
    impl_->transport()->disconnect(impl_->user(), impl_.get());
    std::weak_ptr<Impl> weak = impl_;
    impl_->worker.async([weak] {
        if (auto self = weak.lock()) self->setStatus(ConnectionStatus_Unconnected);
    });
}

void RCIMClient::logout() {
    impl_->transport()->disconnect(impl_->user(), impl_.get());
    {
        std::lock_guard lock(impl_->dbMutex);
        impl_->checkpointer.reset();
        impl_->db.reset();
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->userId.clear();
        impl_->token.clear();
    }
    std::weak_ptr<Impl> weak = impl_;
    impl_->worker.async([weak] {
        if (auto self = weak.lock()) self->setStatus(ConnectionStatus_SignOut);
    });
}

namespace {

void fail(RCMessage& m, RCIMClient::Impl& impl) {
    m.sentStatus = SentStatus_FAILED;
    if (m.messageId)
        impl.update("UPDATE messages SET sent_status = ? WHERE id = ?", [&](SQLite::Statement& q) {
            q.bind(1, int(SentStatus_FAILED));
            q.bind(2, static_cast<int64_t>(m.messageId));
        });
}

}  // namespace

std::shared_ptr<RCMessage> RCIMClient::sendImageMessage(RCConversationType type, const std::string& targetId,
                                                        std::shared_ptr<RCImageMessage> content,
                                                        const std::string& pushContent, const std::string& pushData,
                                                        std::function<void(int, long)> progressBlock,
                                                        SendSuccess successBlock, SendError errorBlock) {
    // The picture stays in a file of the user's store until it is uploaded (a resend reads it).
    if (content && content->imageUrl.empty() && !content->originalData.empty()) {
        std::string dir;
        {
            std::lock_guard lock(impl_->mutex);
            dir = impl_->storeDir;
        }
        if (!dir.empty()) {
            static std::atomic<unsigned long> pictures{0};
            auto folder = std::filesystem::path(dir) / "images";
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            auto path = folder / ("picture-" + std::to_string(::getpid()) + "-" + std::to_string(++pictures) + ".jpg");
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(content->originalData.data()),
                      static_cast<std::streamsize>(content->originalData.size()));
            if (out) content->imageUrl = path.string();
        }
    }
    auto m = impl_->outgoing(type, targetId, content);
    // The caller gets the message as stored, still sending: the copy is taken before the
    // thread may mark `m` sent or failed.
    auto copy = std::make_shared<RCMessage>(*m);
    std::weak_ptr<Impl> weak = impl_;
    impl_->worker.async([weak, m, content, progressBlock, successBlock, errorBlock] {
        auto self = weak.lock();
        if (!self) return;
        auto report = [&](int code) {
            fail(*m, *self);
            if (errorBlock) errorBlock(static_cast<RCErrorCode>(code), m->messageId);
        };
        if (!content || m->targetId.empty()) return report(INVALID_PARAMETER);
        if (!self->connected()) return report(RC_NET_UNAVAILABLE);
        if (content->originalData.empty()) return report(INVALID_PARAMETER);
        // The picture goes to the service's file store first; progress comes in steps.
        for (int p : {20, 40, 60, 80}) if (progressBlock) progressBlock(p, m->messageId);
        std::string url = self->transport()->storeMedia(content->originalData, ".jpg");
        if (url.empty()) return report(ERRORCODE_TIMEOUT);
        content->imageUrl = url;
        if (progressBlock) progressBlock(100, m->messageId);
        RCIMWire wire;
        wire.objectName = content->objectName();
        wire.content = content->encode();
        wire.media = content->media();
        int code = self->transport()->route(m->senderUserId, m->conversationType, m->targetId, wire);
        if (code != 0) return report(code);
        m->sentStatus = SentStatus_SENT;
        self->update("UPDATE messages SET sent_status = ?, uid = ?, content = ?, sent_time = ? WHERE id = ?",
                     [&](SQLite::Statement& q) {
                         q.bind(1, int(SentStatus_SENT));
                         q.bind(2, wire.messageUId);
                         q.bind(3, jsonText(wire.content));
                         q.bind(4, static_cast<int64_t>(wire.sentTime));
                         q.bind(5, static_cast<int64_t>(m->messageId));
                     });
        if (successBlock) successBlock(m->messageId);
    });
    return copy;
}

std::shared_ptr<RCMessage> RCIMClient::sendMessage(RCConversationType type, const std::string& targetId,
                                                   std::shared_ptr<RCMessageContent> content,
                                                   const std::string& pushContent, const std::string& pushData,
                                                   SendSuccess successBlock, SendError errorBlock) {
    if (auto image = std::dynamic_pointer_cast<RCImageMessage>(content))
        return sendImageMessage(type, targetId, image, pushContent, pushData, nullptr, successBlock, errorBlock);
    auto m = impl_->outgoing(type, targetId, content);
    // Taken before the thread may mark `m` sent or failed (see sendImageMessage).
    auto copy = std::make_shared<RCMessage>(*m);
    std::weak_ptr<Impl> weak = impl_;
    impl_->worker.async([weak, m, content, successBlock, errorBlock] {
        auto self = weak.lock();
        if (!self) return;
        auto report = [&](int code) {
            fail(*m, *self);
            if (errorBlock) errorBlock(static_cast<RCErrorCode>(code), m->messageId);
        };
        if (!content || m->targetId.empty()) return report(INVALID_PARAMETER);
        if (!self->connected()) return report(RC_NET_UNAVAILABLE);
        RCIMWire wire;
        wire.objectName = content->objectName();
        wire.content = content->encode();
        wire.media = content->media();
        int code = self->transport()->route(m->senderUserId, m->conversationType, m->targetId, wire);
        if (code != 0) return report(code);
        self->update("UPDATE messages SET sent_status = ?, uid = ?, sent_time = ? WHERE id = ?",
                     [&](SQLite::Statement& q) {
                         q.bind(1, int(SentStatus_SENT));
                         q.bind(2, wire.messageUId);
                         q.bind(3, static_cast<int64_t>(wire.sentTime));
                         q.bind(4, static_cast<int64_t>(m->messageId));
                     });
        if (successBlock) successBlock(m->messageId);
    });
    return copy;
}

std::vector<std::shared_ptr<RCConversation>> RCIMClient::getConversationList(const std::vector<int>& types) {
    std::vector<std::pair<int, std::string>> keys = impl_->withDb(
        [&] {
            std::vector<std::pair<int, std::string>> out;
            SQLite::Statement q(*impl_->db, "SELECT ctype, target FROM conversations ORDER BY is_top DESC, updated DESC");
            while (q.executeStep()) {
                int t = q.getColumn(0).getInt();
                if (std::find(types.begin(), types.end(), t) != types.end())
                    out.emplace_back(t, q.getColumn(1).getString());
            }
            return out;
        },
        {});
    std::vector<std::shared_ptr<RCConversation>> out;
    for (const auto& [t, target] : keys)
        if (auto c = impl_->conversation(static_cast<RCConversationType>(t), target)) out.push_back(c);
    return out;
}

std::shared_ptr<RCConversation> RCIMClient::getConversation(RCConversationType type, const std::string& targetId) {
    return impl_->conversation(type, targetId);
}

std::shared_ptr<RCMessage> RCIMClient::getMessage(long messageId) {
    auto r = impl_->query("WHERE id = ?", [&](SQLite::Statement& q) { q.bind(1, static_cast<int64_t>(messageId)); });
    return r.empty() ? nullptr : r.front();
}

std::vector<std::shared_ptr<RCMessage>> RCIMClient::getLatestMessages(RCConversationType type,
                                                                      const std::string& targetId, int count) {
    if (count <= 0) return {};
    return impl_->query("WHERE ctype = ? AND target = ? ORDER BY id DESC LIMIT ?", [&](SQLite::Statement& q) {
        q.bind(1, int(type));
        q.bind(2, targetId);
        q.bind(3, count);
    });
}

std::vector<std::shared_ptr<RCMessage>> RCIMClient::getHistoryMessages(RCConversationType type,
                                                                       const std::string& targetId,
                                                                       long oldestMessageId, int count) {
    if (count <= 0) return {};
    // An id of 0 or less pages from the newest message.
    return impl_->query("WHERE ctype = ? AND target = ? AND (? <= 0 OR id < ?) ORDER BY id DESC LIMIT ?",
                        [&](SQLite::Statement& q) {
                            q.bind(1, int(type));
                            q.bind(2, targetId);
                            q.bind(3, static_cast<int64_t>(oldestMessageId));
                            q.bind(4, static_cast<int64_t>(oldestMessageId));
                            q.bind(5, count);
                        });
}

std::vector<std::shared_ptr<RCMessage>> RCIMClient::getHistoryMessages(RCConversationType type,
                                                                       const std::string& targetId,
                                                                       const std::string& objectName,
                                                                       long baseMessageId, bool isForward, int count) {
    if (count <= 0) return {};
    // Forward means older than the base message, newest first; backward means newer, oldest first.
    const std::string where = isForward
                                  ? "WHERE ctype = ? AND target = ? AND object = ? AND (? <= 0 OR id < ?) ORDER BY id DESC LIMIT ?"
                                  : "WHERE ctype = ? AND target = ? AND object = ? AND id > ? AND id > ? ORDER BY id ASC LIMIT ?";
    return impl_->query(where, [&](SQLite::Statement& q) {
        q.bind(1, int(type));
        q.bind(2, targetId);
        q.bind(3, objectName);
        q.bind(4, static_cast<int64_t>(baseMessageId));
        q.bind(5, static_cast<int64_t>(baseMessageId));
        q.bind(6, count);
    });
}

void RCIMClient::getRemoteHistoryMessages(RCConversationType type, const std::string& targetId, long long recordTime,
                                          int count,
                                          std::function<void(const std::vector<std::shared_ptr<RCMessage>>&)> successBlock,
                                          ErrorBlock errorBlock) {
    std::weak_ptr<Impl> weak = impl_;
    impl_->online(
        [weak, type, targetId, recordTime, count, successBlock, errorBlock] {
            auto self = weak.lock();
            if (!self) return;
            std::vector<RCIMWire> wires;
            const std::string me = self->user();
            int code = self->transport()->remoteHistory(me, type, targetId, recordTime, count, &wires);
            if (code != 0) {
                if (errorBlock) errorBlock(static_cast<RCErrorCode>(code));
                return;
            }
            std::vector<std::shared_ptr<RCMessage>> out;
            for (const auto& w : wires) out.push_back(self->wireToMessage(w, me));
            if (successBlock) successBlock(out);
        },
        errorBlock);
}

bool RCIMClient::setMessageSentStatus(long messageId, RCSentStatus sentStatus) {
    return impl_->change("UPDATE messages SET sent_status = ? WHERE id = ?", [&](SQLite::Statement& q) {
        q.bind(1, int(sentStatus));
        q.bind(2, static_cast<int64_t>(messageId));
    });
}

bool RCIMClient::setMessageReceivedStatus(long messageId, RCReceivedStatus receivedStatus) {
    return impl_->change("UPDATE messages SET received_status = ? WHERE id = ?", [&](SQLite::Statement& q) {
        q.bind(1, int(receivedStatus));
        q.bind(2, static_cast<int64_t>(messageId));
    });
}

bool RCIMClient::deleteMessages(const std::vector<long>& messageIds) {
    if (messageIds.empty()) return false;
    return impl_->withDb(
        [&] {
            SQLite::Transaction tx(*impl_->db);
            SQLite::Statement q(*impl_->db, "DELETE FROM messages WHERE id = ?");
            for (long id : messageIds) {
                q.bind(1, static_cast<int64_t>(id));
                q.exec();
                q.reset();
            }
            tx.commit();
            return true;
        },
        false);
}

bool RCIMClient::clearMessages(RCConversationType type, const std::string& targetId) {
    return impl_->update("DELETE FROM messages WHERE ctype = ? AND target = ?", [&](SQLite::Statement& q) {
        q.bind(1, int(type));
        q.bind(2, targetId);
    });
}

bool RCIMClient::removeConversation(RCConversationType type, const std::string& targetId) {
    return impl_->update("DELETE FROM conversations WHERE ctype = ? AND target = ?", [&](SQLite::Statement& q) {
        q.bind(1, int(type));
        q.bind(2, targetId);
    });
}

bool RCIMClient::setConversationToTop(RCConversationType type, const std::string& targetId, bool isTop) {
    return impl_->change("UPDATE conversations SET is_top = ? WHERE ctype = ? AND target = ?",
                         [&](SQLite::Statement& q) {
                             q.bind(1, isTop ? 1 : 0);
                             q.bind(2, int(type));
                             q.bind(3, targetId);
                         });
}

std::string RCIMClient::getTextMessageDraft(RCConversationType type, const std::string& targetId) {
    auto c = impl_->conversation(type, targetId);
    return c ? c->draft : std::string();
}

bool RCIMClient::saveTextMessageDraft(RCConversationType type, const std::string& targetId,
                                      const std::string& content) {
    if (targetId.empty()) return false;
    return impl_->update(
        "INSERT INTO conversations(ctype, target, draft, updated) VALUES(?, ?, ?, ?)"
        " ON CONFLICT(ctype, target) DO UPDATE SET draft = excluded.draft",
        [&](SQLite::Statement& q) {
            q.bind(1, int(type));
            q.bind(2, targetId);
            q.bind(3, content);
            q.bind(4, static_cast<int64_t>(nowMs()));
        });
}

int RCIMClient::getTotalUnreadCount() {
    return impl_->unread("", [](SQLite::Statement&) {});
}

int RCIMClient::getUnreadCount(RCConversationType type, const std::string& targetId) {
    return impl_->unread("AND ctype = ? AND target = ?", [&](SQLite::Statement& q) {
        q.bind(1, int(type));
        q.bind(2, targetId);
    });
}

int RCIMClient::getUnreadCount(const std::vector<int>& types) {
    int total = 0;
    for (int t : types)
        total += impl_->unread("AND ctype = ?", [&](SQLite::Statement& q) { q.bind(1, t); });
    return total;
}

bool RCIMClient::clearMessagesUnreadStatus(RCConversationType type, const std::string& targetId) {
    const int changed = impl_->execute("UPDATE messages SET received_status = 1 WHERE ctype = ? AND target = ?"
                                       " AND direction = 2 AND received_status = 0",
                                       [&](SQLite::Statement& q) {
                                           q.bind(1, int(type));
                                           q.bind(2, targetId);
                                       });
    if (changed < 0) return false;
    // The peer of a private conversation learns what has been read, up to the newest message.
    if (changed > 0 && type == ConversationType_PRIVATE) {
        long long newest = 0;
        for (const auto& m : getLatestMessages(type, targetId, 20))
            if (m->messageDirection == MessageDirection_RECEIVE) newest = std::max(newest, m->sentTime);
        if (newest > 0) {
            std::weak_ptr<Impl> weak = impl_;
            impl_->worker.async([weak, targetId, newest] {
                auto self = weak.lock();
                if (self && self->connected()) self->transport()->readReceipt(self->user(), targetId, newest);
            });
        }
    }
    return true;
}

void RCIMClient::addToBlacklist(const std::string& userId, std::function<void()> successBlock, ErrorBlock errorBlock) {
    impl_->call([userId](Impl& self) { return self.transport()->blacklist(self.user(), userId, 0, nullptr); },
                successBlock, errorBlock);
}

void RCIMClient::removeFromBlacklist(const std::string& userId, std::function<void()> successBlock,
                                     ErrorBlock errorBlock) {
    impl_->call([userId](Impl& self) { return self.transport()->blacklist(self.user(), userId, 1, nullptr); },
                successBlock, errorBlock);
}

void RCIMClient::getBlacklistStatus(const std::string& userId, std::function<void(int)> successBlock,
                                    ErrorBlock errorBlock) {
    std::weak_ptr<Impl> weak = impl_;
    impl_->online(
        [weak, userId, successBlock, errorBlock] {
            auto self = weak.lock();
            if (!self) return;
            int code = self->transport()->blacklist(self->user(), userId, 2, nullptr);
            if (code != 0 && code != 101) { if (errorBlock) errorBlock(static_cast<RCErrorCode>(code)); }
            else if (successBlock) successBlock(code);
        },
        errorBlock);
}

void RCIMClient::getBlacklist(std::function<void(const std::vector<std::string>&)> successBlock,
                              ErrorBlock errorBlock) {
    auto list = std::make_shared<std::vector<std::string>>();
    impl_->call([list](Impl& self) { return self.transport()->blacklist(self.user(), "", 3, list.get()); },
                [list, successBlock] { if (successBlock) successBlock(*list); }, errorBlock);
}

void RCIMClient::setConversationNotificationStatus(RCConversationType type, const std::string& targetId,
                                                   bool isBlocked,
                                                   std::function<void(RCConversationNotificationStatus)> successBlock,
                                                   ErrorBlock errorBlock) {
    impl_->notificationStatus(type, targetId, isBlocked ? 1 : 0, std::move(successBlock), std::move(errorBlock));
}

void RCIMClient::getConversationNotificationStatus(RCConversationType type, const std::string& targetId,
                                                   std::function<void(RCConversationNotificationStatus)> successBlock,
                                                   ErrorBlock errorBlock) {
    impl_->notificationStatus(type, targetId, -1, std::move(successBlock), std::move(errorBlock));
}

void RCIMClient::setNotificationQuietHours(const std::string& startTime, int spanMins,
                                           std::function<void()> successBlock, ErrorBlock errorBlock) {
    static const std::regex kTime("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$");
    if (!std::regex_match(startTime, kTime) || spanMins <= 0 || spanMins >= 1440) {
        impl_->worker.async([errorBlock] {
            if (errorBlock) errorBlock(INVALID_PARAMETER);
        });
        return;
    }
    impl_->call(
        [startTime, spanMins](Impl& self) {
            std::string start = startTime;
            int span = spanMins;
            return self.transport()->quietHours(self.user(), 0, &start, &span);
        },
        successBlock, errorBlock);
}

void RCIMClient::removeNotificationQuietHours(std::function<void()> successBlock, ErrorBlock errorBlock) {
    impl_->call(
        [](Impl& self) {
            std::string start;
            int span = 0;
            return self.transport()->quietHours(self.user(), 1, &start, &span);
        },
        successBlock, errorBlock);
}

void RCIMClient::getNotificationQuietHours(std::function<void(const std::string&, int)> successBlock,
                                           ErrorBlock errorBlock) {
    auto hours = std::make_shared<std::pair<std::string, int>>(std::string(), 0);
    impl_->call([hours](Impl& self) { return self.transport()->quietHours(self.user(), 2, &hours->first, &hours->second); },
                [hours, successBlock] { if (successBlock) successBlock(hours->first, hours->second); }, errorBlock);
}
