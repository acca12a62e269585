#include "tools/demo-server/DemoStore.h"

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FMDatabasePool.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FileIO.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The schema of the first start. Columns hold what the API answers; files are named by key.
constexpr const char* kDemoSchema = R"SQL(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY, mobile TEXT UNIQUE NOT NULL, password_md5 TEXT NOT NULL,
  nickname TEXT NOT NULL, avatar_key TEXT NOT NULL DEFAULT '', signature TEXT NOT NULL DEFAULT '',
  sex INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (
  token TEXT PRIMARY KEY, uid INTEGER NOT NULL, kind TEXT NOT NULL, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS albums (
  id INTEGER PRIMARY KEY, title TEXT NOT NULL, description TEXT NOT NULL, pic_key TEXT NOT NULL,
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS courses (
  id INTEGER PRIMARY KEY, album_id INTEGER NOT NULL DEFAULT 0, category_id INTEGER NOT NULL,
  title TEXT NOT NULL, description TEXT NOT NULL, dif_level INTEGER NOT NULL,
  pic_key TEXT NOT NULL, video_key TEXT NOT NULL, audio_key TEXT NOT NULL, speech_key TEXT NOT NULL,
  srt_key TEXT NOT NULL, subtitle_zh TEXT NOT NULL, seconds REAL NOT NULL,
  views INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS shows (
  id INTEGER PRIMARY KEY, uid INTEGER NOT NULL, course_id INTEGER NOT NULL,
  video_key TEXT NOT NULL, audio_key TEXT NOT NULL DEFAULT '', score TEXT NOT NULL DEFAULT '',
  total INTEGER NOT NULL DEFAULT 0, accuracy INTEGER NOT NULL DEFAULT 0,
  fluency INTEGER NOT NULL DEFAULT 0, integrity INTEGER NOT NULL DEFAULT 0,
  views INTEGER NOT NULL DEFAULT 0, top INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS show_context (
  show_id INTEGER PRIMARY KEY, album_id INTEGER NOT NULL DEFAULT 0, contest_id INTEGER NOT NULL DEFAULT 0,
  lon REAL, lat REAL);
CREATE TABLE IF NOT EXISTS comments (
  id INTEGER PRIMARY KEY, show_id INTEGER NOT NULL, uid INTEGER NOT NULL,
  pid INTEGER NOT NULL DEFAULT 0, to_uid INTEGER NOT NULL DEFAULT 0, content TEXT NOT NULL,
  audio_key TEXT NOT NULL DEFAULT '', audio_len TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS supports (
  show_id INTEGER NOT NULL, uid INTEGER NOT NULL, created INTEGER NOT NULL, PRIMARY KEY (show_id, uid));
CREATE TABLE IF NOT EXISTS follows (
  uid INTEGER NOT NULL, follows_uid INTEGER NOT NULL, created INTEGER NOT NULL,
  PRIMARY KEY (uid, follows_uid));
CREATE TABLE IF NOT EXISTS collects (
  uid INTEGER NOT NULL, course_id INTEGER NOT NULL, created INTEGER NOT NULL, PRIMARY KEY (uid, course_id));
CREATE TABLE IF NOT EXISTS album_collects (
  uid INTEGER NOT NULL, album_id INTEGER NOT NULL, created INTEGER NOT NULL, PRIMARY KEY (uid, album_id));
CREATE TABLE IF NOT EXISTS files (
  key TEXT PRIMARY KEY, size INTEGER NOT NULL, hash TEXT NOT NULL, uid INTEGER NOT NULL DEFAULT 0,
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sms_codes (mobile TEXT PRIMARY KEY, code TEXT NOT NULL, created INTEGER NOT NULL);
-- The lists' lookups: a work's comments and a comment's answers, a course's and a person's
-- works, a person's fans. Made at every open when missing, so a data folder of an earlier
-- version gets them at its next start.
CREATE INDEX IF NOT EXISTS comments_by_show ON comments (show_id, pid);
CREATE INDEX IF NOT EXISTS comments_by_parent ON comments (pid);
CREATE INDEX IF NOT EXISTS shows_by_course ON shows (course_id);
CREATE INDEX IF NOT EXISTS shows_by_user ON shows (uid);
CREATE INDEX IF NOT EXISTS follows_by_followed ON follows (follows_uid);
)SQL";

std::mutex& demoClockLock() {
    static std::mutex lock;
    return lock;
}
std::function<double()>& demoClock() {
    static std::function<double()> clock;
    return clock;
}

}  // namespace

long long demoNow() {
    std::function<double()> clock;
    {
        std::lock_guard hold(demoClockLock());
        clock = demoClock();
    }
    if (!clock) return static_cast<long long>(::time(nullptr));
    return static_cast<long long>(std::floor(clock()));
}

void demoSetClock(std::function<double()> clock) {
    std::lock_guard hold(demoClockLock());
    demoClock() = std::move(clock);
}

DemoStore::~DemoStore() {
    if (readers_) readers_->close();
    if (queue_) queue_->close();
}

std::string DemoStore::databasePath() const { return folder_ + "/" + kDatabaseName; }
std::string DemoStore::filesPath() const { return folder_ + "/" + kFilesFolder; }

std::unique_ptr<DemoStore> DemoStore::open(const std::string& folder, std::string* error) {
    auto say = [error](const std::string& text) {
        if (error) *error = text;
        return nullptr;
    };
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        return say("the data folder " + folder + " is not a folder");
    }
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) return say("the data folder " + folder + " cannot be made: " + ec.message());
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) return say("the data folder " + folder + " is not writable");

    auto store = std::unique_ptr<DemoStore>(new DemoStore());
    store->folder_ = folder;
    const std::string files = store->filesPath();
    if (fs::exists(files, ec) && !fs::is_directory(files, ec)) return say("the file store " + files + " is not a folder");
    fs::create_directories(files, ec);
    if (ec || ::access(files.c_str(), R_OK | W_OK | X_OK) != 0) return say("the file store " + files + " is not writable");

    const std::string db = store->databasePath();
    if (fs::exists(db, ec) && !fs::is_regular_file(db, ec)) return say("the database " + db + " is not a file");
    NSError openError;
    store->queue_ = FMDatabaseQueue::databaseQueueWithPath(db, &openError);
    if (!store->queue_) return say("the database " + db + " cannot be used: " + openError.localizedDescription);
    // A damaged file may open and still fail on its pages: SQLite's own check reads them all.
    std::string check;
    store->queue_->inDatabase([&check](FMDatabase& d) {
        auto rows = d.executeQuery("PRAGMA quick_check");
        if (!rows) {
            check = d.lastErrorMessage();
            return;
        }
        for (const auto& r : *rows) {
            for (auto it = r.begin(); it != r.end(); ++it) {
                if (stringValue(it.value()) != "ok") check += stringValue(it.value()) + "; ";
            }
        }
    });
    if (!check.empty()) {
        store->queue_->close();
        return say("the database " + db + " is damaged: " + check);
    }
    std::string schemaError;
    if (!store->createSchema(&schemaError)) {
        store->queue_->close();
        return say("the database " + db + " cannot be used: " + schemaError);
    }
    // One reader for each thread that can answer at once, a few at least.
    store->readers_ = FMDatabasePool::databasePoolWithPath(db, std::clamp(std::thread::hardware_concurrency(), 4u, 16u));
    return store;
}

bool DemoStore::createSchema(std::string* error) {
    bool ok = false;
    queue_->inDatabase([&](FMDatabase& d) {
        // Full sync in WAL mode: a reply is sent only after its change is on disk.
        ok = d.executeStatements("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;") && d.executeStatements(kDemoSchema);
        if (!ok && error) *error = d.lastErrorMessage();
    });
    return ok;
}

namespace {

// The reading of one thread on one store (DemoStore::reading): its reader connection and
// whether a read transaction is open on it.
struct DemoReading {
    const DemoStore* store = nullptr;
    FMDatabase* reader = nullptr;
    bool open = false;
};
thread_local DemoReading* demoThreadReading = nullptr;

DemoReading* demoReadingOf(const DemoStore* store) {
    return demoThreadReading && demoThreadReading->store == store ? demoThreadReading : nullptr;
}

// Ends the read transaction of a reading, so the next query sees what was committed since.
void demoEndRead(DemoReading& reading) {
    if (!reading.open) return;
    reading.open = false;
    if (!reading.reader->commit()) reading.reader->rollback();
}

bool isRead(const std::string& sql) {
    std::size_t at = 0;
    while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
    auto startsWith = [&](const char* word) {
        std::size_t i = 0;
        for (; word[i]; ++i)
            if (at + i >= sql.size() || std::toupper(static_cast<unsigned char>(sql[at + i])) != word[i]) return false;
        return at + i == sql.size() || !std::isalnum(static_cast<unsigned char>(sql[at + i]));
    };
    return startsWith("SELECT") || startsWith("WITH");
}

}  // namespace

void DemoStore::reading(const std::function<void()>& work) {
    if (!readers_ || demoReadingOf(this)) {
        work();
        return;
    }
    DemoReading reading{this};
    DemoReading* outer = demoThreadReading;
    const bool ran = readers_->inDatabase([&](FMDatabase& d) {
        reading.reader = &d;
        demoThreadReading = &reading;
        struct End {
            DemoReading& reading;
            DemoReading* outer;
            ~End() {
                demoEndRead(reading);
                demoThreadReading = outer;
            }
        } end{reading, outer};
        work();
    });
    // No reader to be had (the store is closing): each query finds its own way.
    if (!ran) work();
}

void DemoStore::willWrite() {
    if (auto* reading = demoReadingOf(this)) demoEndRead(*reading);
}

std::vector<Json> DemoStore::query(const std::string& sql, const std::vector<Json>& args) {
    std::vector<Json> out;
    auto run = [&](FMDatabase& d) {
        if (auto rows = d.executeQuery(sql, args)) out = std::move(*rows);
    };
    if (isRead(sql)) {
        if (auto* reading = demoReadingOf(this)) {
            if (!reading->open) reading->open = reading->reader->executeUpdate("BEGIN DEFERRED TRANSACTION");
            run(*reading->reader);
            return out;
        }
        if (readers_ && readers_->inDatabase(run)) return out;
        queue_->inDatabase(run);
        return out;
    }
    willWrite();
    queue_->inDatabase(run);
    changes_.fetch_add(1, std::memory_order_release);
    return out;
}

std::optional<Json> DemoStore::row(const std::string& sql, const std::vector<Json>& args) {
    auto rows = query(sql, args);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

bool DemoStore::update(const std::string& sql, const std::vector<Json>& args) {
    willWrite();
    bool ok = false;
    queue_->inDatabase([&](FMDatabase& d) { ok = d.executeUpdate(sql, args); });
    changes_.fetch_add(1, std::memory_order_release);
    return ok;
}

bool DemoStore::transaction(const std::function<bool(FMDatabase&)>& block) {
    willWrite();
    bool wanted = false;
    bool ended = queue_->inTransaction([&](FMDatabase& d, bool& rollback) {
        wanted = block(d);
        rollback = !wanted;
    });
    changes_.fetch_add(1, std::memory_order_release);
    return ended && wanted;
}

bool DemoStore::isSeeded() { return row("SELECT value FROM meta WHERE key = 'seeded'", {}).has_value(); }

void DemoStore::markSeeded() {
    update("INSERT OR REPLACE INTO meta (key, value) VALUES ('seeded', ?)", {std::to_string(demoNow())});
}

bool DemoStore::isSafeKey(const std::string& key) {
    if (key.empty() || key.size() > 200 || key.front() == '/') return false;
    std::size_t start = 0;
    while (start <= key.size()) {
        auto slash = key.find('/', start);
        std::string piece = key.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (piece.empty() || piece == "." || piece == "..") return false;
        for (unsigned char c : piece) {
            if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

bool DemoStore::putFile(const std::string& key, const Bytes& data, long long uid, std::string* hash, std::string* error) {
    if (!isSafeKey(key)) {
        if (error) *error = "the key " + key + " is not a file store key";
        return false;
    }
    const std::string path = filesPath() + "/" + key;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    NSError writeError;
    if (!FileIO::writeFileAtomically(path, data, &writeError)) {
        if (error) *error = "the file " + path + " cannot be written: " + writeError.localizedDescription;
        return false;
    }
    const std::string digest = "Fq" + Crypto::hex(Crypto::sha1(data));
    if (hash) *hash = digest;
    bool ok = transaction([&](FMDatabase& d) {
        return d.executeUpdate("INSERT OR REPLACE INTO files (key, size, hash, uid, created) VALUES (?, ?, ?, ?, ?)",
                               {key, static_cast<long long>(data.size()), digest, uid, demoNow()});
    });
    if (!ok && error) *error = "the file " + key + " cannot be recorded";
    return ok;
}

bool DemoStore::putFileFromPath(const std::string& key, const std::string& sourcePath, std::string* error) {
    NSError readError;
    auto data = FileIO::readFile(sourcePath, &readError);
    if (!data) {
        if (error) *error = "the file " + sourcePath + " cannot be read: " + readError.localizedDescription;
        return false;
    }
    return putFile(key, *data, 0, nullptr, error);
}

bool DemoStore::moveFileIn(const std::string& key, const std::string& sourcePath, long long uid, std::string* hash,
                           std::string* error) {
    if (!isSafeKey(key)) {
        if (error) *error = "the key " + key + " is not a file store key";
        return false;
    }
    NSError readError;
    auto digest = Crypto::sha1HexOfFile(sourcePath, false, &readError);
    std::error_code ec;
    const auto size = fs::file_size(sourcePath, ec);
    if (!digest || ec) {
        if (error) *error = "the file " + sourcePath + " cannot be read: " + readError.localizedDescription;
        return false;
    }
    const std::string path = filesPath() + "/" + key;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // A rename within the data folder; a copy beside the target, renamed over it, otherwise.
    fs::rename(sourcePath, path, ec);
    if (ec) {
        const std::string part = path + ".part";
        fs::copy_file(sourcePath, part, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(part, path, ec);
        if (ec) {
            fs::remove(part, ec);
            if (error) *error = "the file " + path + " cannot be written";
            return false;
        }
    }
    NSError flushError;
    if (!FileIO::flushToDisk(path, &flushError)) {
        if (error) *error = "the file " + path + " cannot be written: " + flushError.localizedDescription;
        return false;
    }
    const std::string stored = "Fq" + *digest;
    if (hash) *hash = stored;
    bool ok = transaction([&](FMDatabase& d) {
        return d.executeUpdate("INSERT OR REPLACE INTO files (key, size, hash, uid, created) VALUES (?, ?, ?, ?, ?)",
                               {key, static_cast<long long>(size), stored, uid, demoNow()});
    });
    if (!ok && error) *error = "the file " + key + " cannot be recorded";
    return ok;
}

std::optional<std::string> DemoStore::pathOfKey(const std::string& key) const {
    if (!isSafeKey(key)) return std::nullopt;
    std::string path = filesPath() + "/" + key;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    return path;
}
