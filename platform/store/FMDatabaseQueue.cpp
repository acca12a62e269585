#include "platform/store/FMDatabaseQueue.h"

#include "platform/core/Json.h"
#include "platform/store/StoreLog.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

namespace {

bool onlySpaceOrSemicolons(const char* tail) {
    for (; tail && *tail; ++tail)
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\n' && *tail != '\r') return false;
    return true;
}

}  // namespace

void FMDatabasePrepareSQLite() {
    static const bool prepared = [] {
        // Refused (and harmless) once SQLite has started: its counts then stay on.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)prepared;
}

namespace {
// Before anything of the process opens a database.
[[maybe_unused]] const bool kSQLitePreparedAtLoad = (FMDatabasePrepareSQLite(), true);
}  // namespace

// ---- FMDatabase ----

FMDatabase::FMDatabase(std::unique_ptr<SQLite::Database> db, std::string path)
    : db_(std::move(db)), path_(std::move(path)) {}

FMDatabase::~FMDatabase() {
    for (auto& [sql, stmt] : cached_) sqlite3_finalize(stmt);
}

bool FMDatabase::fail(long code, const std::string& message, const std::string& sql) {
    hadError_ = true;
    lastError_ = NSError(FMDatabaseErrorDomain, code, message);
    lastError_.userInfo["NSFilePath"] = path_;
    // The system's reason for an input/output error (a full disk shows as one).
    if (const int system = sqlite3_system_errno(db_->getHandle()); system != 0)
        lastError_.userInfo["NSPOSIXErrorCode"] = std::to_string(system);
    // The statement text shows which call failed; its values are never logged.
    StoreLog::error("database " + path_ + ": " + message + (sql.empty() ? "" : " [" + sql + "]"));
    return false;
}

// A prepared statement for one call: taken from the database's kept statements or prepared,
// and on every path out reset, unbound and kept again (a few dozen at most), so no statement
// holds a lock or a value once its call has returned.
struct FMDatabase::Statement {
    static constexpr std::size_t kKept = 64;
    FMDatabase& db;
    std::string sql;
    sqlite3_stmt* stmt = nullptr;

    Statement(FMDatabase& d, const std::string& text) : db(d), sql(text) {
        auto it = std::find_if(db.cached_.begin(), db.cached_.end(), [&](const auto& kept) { return kept.first == sql; });
        if (it != db.cached_.end()) {
            stmt = it->second;
            db.cached_.erase(it);
        }
    }
    ~Statement() {
        if (!stmt) return;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (db.cached_.size() >= kKept) {
            sqlite3_finalize(db.cached_.front().second);
            db.cached_.erase(db.cached_.begin());
        }
        db.cached_.emplace_back(std::move(sql), stmt);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

bool FMDatabase::executeUpdate(const std::string& sql, const std::vector<Json>& args) {
    return executeQuery(sql, args).has_value();
}

std::optional<std::vector<Json>> FMDatabase::executeQuery(const std::string& sql, const std::vector<Json>& args) {
    sqlite3* h = db_->getHandle();
    Statement p(*this, sql);
    int rc = SQLITE_OK;
    if (!p.stmt) {
        const char* tail = nullptr;
        sqlite3_stmt* prepared = nullptr;
        rc = sqlite3_prepare_v2(h, sql.c_str(), static_cast<int>(sql.size() + 1), &prepared, &tail);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(prepared);
            fail(rc, sqlite3_errmsg(h), sql);
            return std::nullopt;
        }
        if (!prepared) {
            fail(FMDatabaseErrorMisuse, "no statement in the SQL text", sql);
            return std::nullopt;
        }
        if (!onlySpaceOrSemicolons(tail)) {
            sqlite3_finalize(prepared);
            fail(FMDatabaseErrorMisuse, "one SQL text runs one statement; use executeStatements for fixed scripts", sql);
            return std::nullopt;
        }
        p.stmt = prepared;
    }
    const int expected = sqlite3_bind_parameter_count(p.stmt);
    if (expected != static_cast<int>(args.size())) {
        fail(FMDatabaseErrorMisuse,
             "the statement takes " + std::to_string(expected) + " values, " + std::to_string(args.size()) + " given",
             sql);
        return std::nullopt;
    }
    for (int i = 0; i < expected; ++i) {
        const Json& v = args[static_cast<std::size_t>(i)];
        const int at = i + 1;
        switch (v.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded: rc = sqlite3_bind_null(p.stmt, at); break;
        case Json::value_t::boolean: rc = sqlite3_bind_int(p.stmt, at, v.get<bool>() ? 1 : 0); break;
        case Json::value_t::number_integer: rc = sqlite3_bind_int64(p.stmt, at, v.get<std::int64_t>()); break;
        case Json::value_t::number_unsigned:
            rc = sqlite3_bind_int64(p.stmt, at, static_cast<sqlite3_int64>(v.get<std::uint64_t>()));
            break;
        case Json::value_t::number_float: rc = sqlite3_bind_double(p.stmt, at, v.get<double>()); break;
        case Json::value_t::string: {
            const auto& s = v.get_ref<const std::string&>();
            rc = sqlite3_bind_text64(p.stmt, at, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case Json::value_t::binary: {
            const auto& b = v.get_binary();
            rc = sqlite3_bind_blob64(p.stmt, at, b.data(), b.size(), SQLITE_TRANSIENT);
            break;
        }
        case Json::value_t::array:
        case Json::value_t::object:
            fail(FMDatabaseErrorMisuse, "value " + std::to_string(at) + " is an array or dictionary; bind its JSON text", sql);
            return std::nullopt;
        }
        if (rc != SQLITE_OK) {
            fail(rc, sqlite3_errmsg(h), sql);
            return std::nullopt;
        }
    }
    std::vector<Json> rows;
    // The columns' names, read once per call: each row's object is made at its full size and
    // its members put in order, with no look for a name before it unless two columns share one
    // (the later then stands in the earlier's place, as it always did).
    std::vector<std::string> names;
    bool namesUnique = true;
    for (;;) {
        rc = sqlite3_step(p.stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            fail(rc, sqlite3_errmsg(h), sql);
            return std::nullopt;
        }
        // Read after the step: a kept statement is prepared again by its first step when the
        // schema changed since, and "SELECT *" may then have more columns.
        const int columns = sqlite3_column_count(p.stmt);
        if (names.size() != static_cast<std::size_t>(columns)) {
            names.clear();
            for (int c = 0; c < columns; ++c) {
                const char* name = sqlite3_column_name(p.stmt, c);
                names.emplace_back(name ? name : "");
            }
            std::vector<std::string> sorted = names;
            std::sort(sorted.begin(), sorted.end());
            namesUnique = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
        }
        Json row = Json::object();
        auto& members = row.get_ref<Json::object_t&>();
        members.reserve(names.size());
        for (int c = 0; c < columns; ++c) {
            Json value;
            switch (sqlite3_column_type(p.stmt, c)) {
            case SQLITE_INTEGER: value = static_cast<std::int64_t>(sqlite3_column_int64(p.stmt, c)); break;
            case SQLITE_FLOAT: value = sqlite3_column_double(p.stmt, c); break;
            case SQLITE_TEXT: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(p.stmt, c));
                value = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(p.stmt, c)));
                break;
            }
            case SQLITE_BLOB: {
                const auto* b = static_cast<const std::uint8_t*>(sqlite3_column_blob(p.stmt, c));
                const int n = sqlite3_column_bytes(p.stmt, c);
                value = Json::binary(std::vector<std::uint8_t>(b, b + n));
                break;
            }
            default: break;
            }
            const std::string& name = names[static_cast<std::size_t>(c)];
            if (namesUnique) members.emplace_back(name, std::move(value));
            else row[name] = std::move(value);
        }
        rows.push_back(std::move(row));
    }
    hadError_ = false;
    lastError_ = {};
    return rows;
}

bool FMDatabase::executeStatements(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_->getHandle(), sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return fail(rc, text, sql);
    }
    hadError_ = false;
    lastError_ = {};
    return true;
}

long long FMDatabase::lastInsertRowId() const { return db_->getLastInsertRowid(); }
int FMDatabase::changes() const { return db_->getChanges(); }

bool FMDatabase::tableExists(const std::string& table) {
    auto rows = executeQuery("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)", {table});
    return rows && !rows->empty();
}

bool FMDatabase::columnExists(const std::string& column, const std::string& table) {
    auto rows = executeQuery("SELECT 1 FROM pragma_table_info(?) WHERE lower(name) = lower(?)", {table, column});
    return rows && !rows->empty();
}

bool FMDatabase::beginTransaction() { return executeUpdate("BEGIN EXCLUSIVE TRANSACTION"); }
bool FMDatabase::commit() { return executeUpdate("COMMIT TRANSACTION"); }
bool FMDatabase::rollback() { return executeUpdate("ROLLBACK TRANSACTION"); }
bool FMDatabase::isInTransaction() const { return sqlite3_get_autocommit(db_->getHandle()) == 0; }
bool FMDatabase::isReadOnly() const { return sqlite3_db_readonly(db_->getHandle(), "main") == 1; }
void FMDatabase::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_->getHandle(), milliseconds); }

// ---- FMDatabaseQueue ----

// One lock per database file, shared by every queue open on it, so that blocks on the same
// file never interleave even through two queue objects.
struct FMDatabaseQueue::FileLock {
    std::mutex mutex;
};

namespace {

std::mutex registryMutex;
std::map<std::string, std::weak_ptr<FMDatabaseQueue::FileLock>> registry;

// The locks this thread holds right now, to detect a block calling into its own database.
thread_local std::vector<const FMDatabaseQueue::FileLock*> heldLocks;

std::shared_ptr<FMDatabaseQueue::FileLock> lockFor(const std::string& path) {
    std::error_code ec;
    std::string key = std::filesystem::weakly_canonical(path, ec).string();
    if (ec || key.empty()) key = path;
    std::lock_guard guard(registryMutex);
    for (auto it = registry.begin(); it != registry.end();)
        it = it->second.expired() ? registry.erase(it) : std::next(it);
    auto& slot = registry[key];
    auto lock = slot.lock();
    if (!lock) {
        lock = std::make_shared<FMDatabaseQueue::FileLock>();
        slot = lock;
    }
    return lock;
}

void setDatabaseError(NSError* error, long code, const std::string& text, const std::string& path) {
    if (!error) return;
    *error = NSError(FMDatabaseErrorDomain, code, text);
    error->userInfo["NSFilePath"] = path;
}

}  // namespace

FMDatabaseQueue::FMDatabaseQueue(std::string path, std::unique_ptr<FMDatabase> db, std::shared_ptr<FileLock> lock)
    : path_(std::move(path)), db_(std::move(db)), lock_(std::move(lock)) {}

FMDatabaseQueue::~FMDatabaseQueue() { close(); }

std::shared_ptr<FMDatabaseQueue> FMDatabaseQueue::databaseQueueWithPath(const std::string& path, NSError* error) {
    return databaseQueueWithPath(path, error, FMDatabaseOpenOptions{});
}

std::shared_ptr<FMDatabaseQueue> FMDatabaseQueue::databaseQueueWithPath(const std::string& path, NSError* error,
                                                                        const FMDatabaseOpenOptions& options) {
    FMDatabasePrepareSQLite();
    std::unique_ptr<SQLite::Database> db;
    try {
        const int flags = options.readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE;
        db = std::make_unique<SQLite::Database>(path, flags, options.busyTimeoutMs);
        // SQLite reads the file lazily: touch the schema now so a file that is not a database
        // (or is damaged at its start) is reported here, to the caller that opens it.
        db->exec("SELECT count(*) FROM sqlite_master");
    } catch (const std::exception& e) {
        const std::string text = "cannot open database " + path + ": " + e.what();
        StoreLog::error(text);
        const auto* se = dynamic_cast<const SQLite::Exception*>(&e);
        setDatabaseError(error, se ? se->getErrorCode() : SQLITE_CANTOPEN, text, path);
        return nullptr;
    }
    auto fm = std::make_unique<FMDatabase>(std::move(db), path);
    return std::make_shared<FMDatabaseQueue>(path, std::move(fm), lockFor(path));
}

bool FMDatabaseQueue::run(const std::function<void(FMDatabase&)>& block, NSError* error) {
    if (std::find(heldLocks.begin(), heldLocks.end(), lock_.get()) != heldLocks.end()) {
        const std::string text = "a block of database " + path_ + " called into the same database; it would deadlock";
        StoreLog::error(text);
        setDatabaseError(error, FMDatabaseErrorReentrant, text, path_);
        return false;
    }
    std::lock_guard guard(lock_->mutex);
    if (!db_) {
        setDatabaseError(error, FMDatabaseErrorClosed, "database " + path_ + " is closed", path_);
        return false;
    }
    heldLocks.push_back(lock_.get());
    struct Release {
        ~Release() { heldLocks.pop_back(); }
    } release;
    block(*db_);
    return true;
}

bool FMDatabaseQueue::inDatabase(const std::function<void(FMDatabase&)>& block, NSError* error) {
    if (!block) return false;
    return run(block, error);
}

bool FMDatabaseQueue::inTransaction(const std::function<void(FMDatabase&, bool&)>& block, NSError* error) {
    if (!block) return false;
    bool ok = false;
    const bool ran = run(
        [&](FMDatabase& db) {
            if (!db.beginTransaction()) {
                if (error) *error = db.lastError();
                return;
            }
            bool rollback = false;
            try {
                block(db, rollback);
            } catch (...) {
                db.rollback();
                throw;
            }
            if (rollback) {
                ok = db.rollback();
            } else {
                ok = db.commit();
                if (!ok) {
                    // The commit's error, not the rollback's outcome, is what the caller sees.
                    const NSError failed = db.lastError();
                    db.rollback();
                    if (error) *error = failed;
                    return;
                }
            }
            if (!ok && error) *error = db.lastError();
        },
        error);
    return ran && ok;
}

void FMDatabaseQueue::close() {
    if (!lock_) return;
    if (std::find(heldLocks.begin(), heldLocks.end(), lock_.get()) != heldLocks.end()) {
        StoreLog::error("database " + path_ + " cannot close from inside one of its own blocks");
        return;
    }
    std::lock_guard guard(lock_->mutex);
    db_.reset();
}
