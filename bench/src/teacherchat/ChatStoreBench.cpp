// The teacher-chat store over 200 conversations and 50 000 messages (250 a conversation):
//  - message pages: the first three pages (50, 100 and 150 newest messages) of 20
//    conversations through BVChatCache, against the same query run straight on SQLite with
//    its rows read into plain records;
//  - the conversation list: BVChatCache's list of all 200 conversations, newest first, against
//    the same query on SQLite.
// The counters "ratio_vs_sqlite" are the store's time over the direct query's, from one run
// (1 is no overhead at all).
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/store/Sandbox.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kConversations = 200;
constexpr int kMessages = 50000;
constexpr int kPagedConversations = 20;
constexpr int kPages = 3;

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string peer(int i) { return std::to_string(5000 + i); }

void check(int rc, sqlite3* db, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    std::fprintf(stderr, "%s: %s\n", what, db ? sqlite3_errmsg(db) : "");
    std::abort();
}

// A row as plain fields, as a caller reading the database itself would keep it.
struct Row {
    std::vector<std::string> texts;
    std::vector<long long> numbers;
};

// Runs the query with its values bound and reads every column of every row.
std::vector<Row> readAll(sqlite3_stmt* statement) {
    std::vector<Row> rows;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_INTEGER) {
                row.numbers.push_back(sqlite3_column_int64(statement, c));
            } else {
                const auto* text = sqlite3_column_text(statement, c);
                row.texts.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    return rows;
}

struct Fixture {
    TempDir home{"larkwell-bench-chat"};
    std::string messageFile, windowFile;

    Fixture() {
        Sandbox::setHome(home.str());
        Clock::useVirtual(1772416800.0);
        BVChatCache::setCurrentAppUserID("42");
        messageFile = Sandbox::documentsPath() + "/" + BVChatCache::chatMessageRealmName() + ".realm";
        windowFile = Sandbox::documentsPath() + "/" + BVChatCache::chatWindowRealmName() + ".realm";
        // The rows go in straight, in one transaction per file: the store would write one
        // transaction per message.
        sqlite3* db = nullptr;
        check(sqlite3_open(messageFile.c_str(), &db), db, "open messages");
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(db,
                                 "INSERT INTO \"BVChatMessageModel\" (\"timestamp\", \"userID\", \"userUCID\", \"isMy\","
                                 " \"messageType\", \"content\", \"isFailed\", \"messageDate\", \"messagePicFileName\","
                                 " \"messageStutus\", \"targetIDPrefix\") VALUES (?, ?, '', ?, ?, ?, 0, ?, ?, 1, 'bv')",
                                 -1, &insert, nullptr),
              db, "prepare insert");
        const long long first = 1772416800LL - kMessages;
        for (int i = 0; i < kMessages; ++i) {
            const std::string who = peer(i % kConversations);
            const bool picture = i % 10 == 7;
            const std::string content = picture ? "" : "今天的第" + std::to_string(i) + "句练习：Could you say that again, please?";
            const std::string date = std::to_string(794000000 + i) + ".000000";
            const std::string pic = picture ? "pic" + std::to_string(i) + ".jpg" : "";
            sqlite3_bind_int64(insert, 1, first + i);
            sqlite3_bind_text(insert, 2, who.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 3, i % 2);
            sqlite3_bind_int(insert, 4, picture ? 2 : 1);
            sqlite3_bind_text(insert, 5, content.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 6, date.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 7, pic.c_str(), -1, SQLITE_TRANSIENT);
            check(sqlite3_step(insert), db, "insert message");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
        sqlite3_close(db);

        db = nullptr;
        check(sqlite3_open(windowFile.c_str(), &db), db, "open conversations");
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
        check(sqlite3_prepare_v2(db,
                                 "INSERT INTO \"BVChatWindowModel\" (\"userID\", \"userUCID\", \"userName\", \"headPicPath\","
                                 " \"noReadCount\", \"recentMessageDate\", \"recentMessageContent\", \"timestamp\","
                                 " \"targetIDPrefix\", \"countryChstr\", \"star\", \"levelName\", \"price\", \"sex\", \"isCollect\")"
                                 " VALUES (?, ?, ?, ?, ?, '', ?, ?, 'bv', '英国', '4.8', '金牌外教', '3.00', 2, '0')",
                                 -1, &insert, nullptr),
              db, "prepare conversation");
        for (int i = 0; i < kConversations; ++i) {
            const std::string who = peer(i), name = "Teacher " + std::to_string(i);
            const std::string avatar = "avatars/" + who + ".jpg", preview = "See you next lesson!";
            sqlite3_bind_text(insert, 1, who.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, ("uc" + who).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, avatar.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 5, i % 7);
            sqlite3_bind_text(insert, 6, preview.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 7, 1772416800LL - kConversations + i);
            check(sqlite3_step(insert), db, "insert conversation");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
        sqlite3_close(db);
        if (BVChatCache::chatWindows().size() != kConversations) std::abort();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void storePages() {
    for (int c = 0; c < kPagedConversations; ++c) {
        for (long pageIndex = 0; pageIndex < kPages; ++pageIndex) {
            auto page = BVChatCache::chatContentWithUserID(peer(c * (kConversations / kPagedConversations)), pageIndex);
            if (!page || page->size() != std::size_t(50 * (pageIndex + 1))) std::abort();
            benchmark::DoNotOptimize(page);
        }
    }
}

// The store's own query: the newest k rows, newest first, turned oldest first.
void sqlitePages(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT * FROM \"BVChatMessageModel\" WHERE \"userID\" = ? AND \"messageType\" != ?"
                             " ORDER BY \"timestamp\" DESC LIMIT ?",
                             -1, &statement, nullptr),
          db, "prepare page");
    for (int c = 0; c < kPagedConversations; ++c) {
        for (long pageIndex = 0; pageIndex < kPages; ++pageIndex) {
            const std::string who = peer(c * (kConversations / kPagedConversations));
            sqlite3_bind_text(statement, 1, who.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(statement, 2, 4);
            sqlite3_bind_int64(statement, 3, 50 * (pageIndex + 1));
            auto rows = readAll(statement);
            if (rows.size() != std::size_t(50 * (pageIndex + 1))) std::abort();
            std::reverse(rows.begin(), rows.end());
            benchmark::DoNotOptimize(rows);
        }
    }
    sqlite3_finalize(statement);
}

void storeList() {
    auto list = BVChatCache::chatList();
    if (!list || list->size() != kConversations) std::abort();
    benchmark::DoNotOptimize(list);
}

void sqliteList(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT * FROM \"BVChatWindowModel\" ORDER BY \"timestamp\" DESC", -1, &statement, nullptr),
          db, "prepare list");
    auto rows = readAll(statement);
    if (rows.size() != kConversations) std::abort();
    benchmark::DoNotOptimize(rows);
    sqlite3_finalize(statement);
}

// One timed run of each side, warmed once (the page cache holds the files for both).
void compare(benchmark::State& state, const std::function<void()>& ours, const std::function<void(sqlite3*)>& direct,
             const std::string& file) {
    fixture();
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open");
    ours();
    direct(db);
    double store = 0, baseline = 0;
    for (auto _ : state) {
        store = seconds(ours);
        baseline = seconds([&] { direct(db); });
    }
    sqlite3_close(db);
    state.counters["store_s"] = store;
    state.counters["sqlite_s"] = baseline;
    state.counters["ratio_vs_sqlite"] = baseline > 0 ? store / baseline : 0;
}

void BM_MessagePages(benchmark::State& state) { compare(state, storePages, sqlitePages, fixture().messageFile); }
BENCHMARK(BM_MessagePages)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ConversationList(benchmark::State& state) { compare(state, storeList, sqliteList, fixture().windowFile); }
BENCHMARK(BM_ConversationList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
