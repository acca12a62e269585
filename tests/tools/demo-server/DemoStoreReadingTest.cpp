// The demo store's readings (one read transaction for a request's queries) and the server's
// kept list replies: readers side by side with a writer each read one state and see every
// change once it is committed, a thread's own change at its next query; a list asked again
// shows a change made in between, and a move of the clock; an older data folder gets the
// lists' indexes at its next start; a reply's text is the library's to the byte.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "platform/core/RunLoop.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/ranks/api/QMRankEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tests/support/TempDir.h"
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoReplyCache.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

long long countOf(DemoStore& store, const std::string& sql, const std::vector<Json>& args = {}) {
    auto found = store.row(sql, args);
    return found ? longLongValue(jsonAt(*found, "n")) : -1;
}

std::unique_ptr<DemoStore> openStore(const TempDir& dir) {
    std::string error;
    auto store = DemoStore::open((dir.path() / "data").string(), &error);
    EXPECT_TRUE(store) << error;
    return store;
}

}  // namespace

TEST(DemoStoreReading, ReadersBesideAWriterReadOneStateEachAndSeeEveryCommittedChange) {
    TempDir dir("larkwell-demo-reading");
    auto store = openStore(dir);
    ASSERT_TRUE(store);
    constexpr int kWrites = 150, kReaders = 6;
    std::atomic<bool> writing{true};
    std::atomic<int> written{0}, failures{0};
    std::thread writer([&] {
        for (int i = 0; i < kWrites; ++i) {
            if (!store->update("INSERT INTO comments (show_id, uid, content, created) VALUES (1, 1, 'w', ?)", {i})) ++failures;
            written = i + 1;
        }
        writing = false;
    });
    std::vector<std::thread> readers;
    for (int t = 0; t < kReaders; ++t) {
        readers.emplace_back([&, t] {
            long long seen = 0;
            while (writing || seen < kWrites) {
                store->reading([&] {
                    // Committed before the reading began: at least that many, and the same
                    // count at every query of the reading however the writer goes on.
                    const int before = written;
                    const long long first = countOf(*store, "SELECT count(*) AS n FROM comments WHERE show_id = 1");
                    std::this_thread::yield();
                    const long long second = countOf(*store, "SELECT count(*) AS n FROM comments WHERE show_id = 1");
                    if (first < before || first != second || first < seen) ++failures;
                    seen = first;
                    // A reader's own change is seen by its next query, within the reading.
                    if (t % 2 == 0) {
                        if (!store->update("INSERT INTO comments (show_id, uid, content, created) VALUES (2, ?, 'r', 0)", {t})) ++failures;
                        if (countOf(*store, "SELECT count(*) AS n FROM comments WHERE show_id = 2 AND uid = ?", {t}) < 1) ++failures;
                        // ...and the state it then reads is not older than the one before.
                        if (countOf(*store, "SELECT count(*) AS n FROM comments WHERE show_id = 1") < first) ++failures;
                    }
                });
            }
        });
    }
    writer.join();
    for (auto& r : readers) r.join();
    EXPECT_EQ(failures.load(), 0);
    // After every reading, nothing is held: the writer's last change is seen at once, outside
    // and inside a new reading.
    EXPECT_EQ(countOf(*store, "SELECT count(*) AS n FROM comments WHERE show_id = 1"), kWrites);
    store->reading([&] { EXPECT_EQ(countOf(*store, "SELECT count(*) AS n FROM comments WHERE show_id = 1"), kWrites); });
}

TEST(DemoStoreReading, ANestedReadingReadsInTheOuterOneAndAChangeEndsItsState) {
    TempDir dir("larkwell-demo-reading");
    auto store = openStore(dir);
    ASSERT_TRUE(store);
    const unsigned long long changes = store->changeCount();
    store->reading([&] {
        EXPECT_EQ(countOf(*store, "SELECT count(*) AS n FROM follows"), 0);
        std::thread other([&] { EXPECT_TRUE(store->update("INSERT INTO follows (uid, follows_uid, created) VALUES (1, 2, 0)", {})); });
        other.join();
        // Another thread's change is not part of this reading's state...
        store->reading([&] { EXPECT_EQ(countOf(*store, "SELECT count(*) AS n FROM follows"), 0); });
        // ...until this thread changes the store: its next query reads the state after both.
        EXPECT_TRUE(store->transaction([](FMDatabase& d) { return d.executeUpdate("INSERT INTO follows (uid, follows_uid, created) VALUES (3, 2, 0)"); }));
        EXPECT_EQ(countOf(*store, "SELECT count(*) AS n FROM follows WHERE follows_uid = 2"), 2);
    });
    EXPECT_EQ(store->changeCount(), changes + 2);
}

TEST(DemoStoreReading, AnOlderDataFolderGetsTheListsIndexesAtItsNextStart) {
    TempDir dir("larkwell-demo-reading");
    const std::vector<std::string> indexes = {"comments_by_show", "comments_by_parent", "shows_by_course", "shows_by_user",
                                              "follows_by_followed"};
    {
        auto store = openStore(dir);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->update("INSERT INTO comments (show_id, uid, content, created) VALUES (7, 1, 'kept', 0)", {}));
        // A folder of a version before the indexes.
        for (const auto& index : indexes) ASSERT_TRUE(store->update("DROP INDEX " + index, {}));
        EXPECT_EQ(countOf(*store, "SELECT count(*) AS n FROM sqlite_master WHERE type = 'index' AND name LIKE '%_by_%'"), 0);
    }
    auto store = openStore(dir);
    ASSERT_TRUE(store);
    for (const auto& index : indexes) {
        EXPECT_EQ(countOf(*store, "SELECT count(*) AS n FROM sqlite_master WHERE type = 'index' AND name = ?", {index}), 1) << index;
    }
    EXPECT_EQ(countOf(*store, "SELECT count(*) AS n FROM comments WHERE show_id = 7 AND pid = 0"), 1);
    // A work's comments are found through their index, not by reading every comment.
    auto plan = store->query("EXPLAIN QUERY PLAN SELECT * FROM comments WHERE show_id = ? AND pid = 0 ORDER BY id DESC", {7});
    ASSERT_FALSE(plan.empty());
    EXPECT_NE(stringValue(jsonAt(plan.front(), "detail")).find("comments_by_show"), std::string::npos) << plan.front().dump();
}

TEST(DemoReplyCache, KeepsARequestsReplyForOneStateAndSecondOnly) {
    using Params = std::vector<std::pair<std::string, std::string>>;
    const std::string page = DemoReplyCache::keyOf("hot", Params{{"uid", "1"}, {"start", "0"}, {"timestamp", "5"}, {"sign", "A"}});
    // The signature and its time decide nothing; every other parameter does, by name and value.
    EXPECT_EQ(page, DemoReplyCache::keyOf("hot", Params{{"uid", "1"}, {"start", "0"}, {"timestamp", "6"}, {"sign", "B"}}));
    for (const auto& other : {DemoReplyCache::keyOf("hot", Params{{"uid", "2"}, {"start", "0"}}),
                              DemoReplyCache::keyOf("hot", Params{{"uid", "1"}, {"start", "1"}}),
                              DemoReplyCache::keyOf("hot", Params{{"uid", "1"}}), DemoReplyCache::keyOf("best", Params{{"uid", "1"}, {"start", "0"}}),
                              DemoReplyCache::keyOf("hot", Params{{"uid", "1"}, {"start", "0"}, {"x", ""}}),
                              DemoReplyCache::keyOf("hot", Params{{"uid", "1\n5:start10"}})}) {
        EXPECT_NE(page, other);
    }
    DemoReplyCache cache;
    const DemoReplyCache::Stamp now{3, 100};
    cache.keep(page, now, "reply");
    ASSERT_TRUE(cache.find(page, now));
    EXPECT_EQ(*cache.find(page, now), "reply");
    EXPECT_FALSE(cache.find(page, DemoReplyCache::Stamp{4, 100}));   // the store changed
    EXPECT_FALSE(cache.find(page, DemoReplyCache::Stamp{3, 101}));   // the next second
    // A reply of a state before a newer one's is not kept; a newer one drops the older ones.
    cache.keep(page, DemoReplyCache::Stamp{4, 100}, "newer");
    cache.keep(page, now, "older");
    EXPECT_FALSE(cache.find(page, now));
    EXPECT_EQ(*cache.find(page, DemoReplyCache::Stamp{4, 100}), "newer");
    // Bounded: no more than its most replies, none too large.
    for (std::size_t i = 0; i < DemoReplyCache::kMostReplies + 10; ++i) cache.keep("k" + std::to_string(i), DemoReplyCache::Stamp{4, 100}, "x");
    EXPECT_FALSE(cache.find("k" + std::to_string(DemoReplyCache::kMostReplies + 5), DemoReplyCache::Stamp{4, 100}));
    cache.keep(page + "big", DemoReplyCache::Stamp{4, 100}, std::string(DemoReplyCache::kLargestReply + 1, 'x'));
    EXPECT_FALSE(cache.find(page + "big", DemoReplyCache::Stamp{4, 100}));
    EXPECT_TRUE(DemoReplyCache::keeps(QMHomeEndpoints::hotShows.route.apiName));
    EXPECT_FALSE(DemoReplyCache::keeps(QMWorksEndpoints::showDetail.route.apiName));   // it counts a view
}

TEST(DemoReplyText, IsWhatTheLibraryWritesByteForByte) {
    static constexpr char kControls[] = "\x01\x1f\x7f" "and a nul \0 inside";
    Json nested = Json::object();
    nested["empty"] = Json::object();
    nested["none"] = Json::array();
    nested["list"] = Json::array({1, "二", nullptr, true, false, Json::array({Json::object()})});
    const std::vector<Json> values = {
        Json("plain"),
        Json(std::string("quote \" backslash \\ slash / tab \t line \n return \r feed \f back \b")),
        Json(std::string(kControls, sizeof kControls - 1)),
        Json("配音达人 😀 Ünïcödé"),
        Json(0), Json(-9223372036854775807LL - 1), Json(18446744073709551615ULL), Json(116.4074), Json(2.0), Json(-0.0),
        Json(1e300), Json(5e-324), Json(0.1), Json(std::nan("")),
        nested,
        Json::binary({1, 2, 3}),
        Json{{"status", 1}, {"msg", ""}, {"data", Json{{"lon", 121.4737}, {"lat", 31.2304}, {"seconds", 12.5}}}},
    };
    for (const auto& value : values) EXPECT_EQ(demo_reply::text(value), value.dump()) << value.dump();
    // A text that is not UTF-8 fails as the library's writing does, wherever it stands.
    for (const char* bad : {"\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"}) {
        EXPECT_THROW(demo_reply::text(Json{{"ok", "yes"}, {"bad", Json::array({bad})}}), Json::type_error);
        EXPECT_THROW(demo_reply::text(Json{{bad, 1}}), Json::type_error);
    }
}

class DemoKeptRepliesTest : public DemoServerFixture {
protected:
    Json whole(const std::string& api, const Json& params) {
        DemoReply r = call(api, DemoRoad::WholeGet, params);
        EXPECT_FALSE(r.failed) << api;
        return r.data.jsonValue();
    }
    static const Json* workIn(const Json& list, const std::string& id) {
        for (const auto& item : jsonAt(list, "data")) {
            const Json& work = jsonAt(item, "shows");
            if (stringValue(jsonAt(work, "id")) == id) return &work;
        }
        return nullptr;
    }
};

TEST_F(DemoKeptRepliesTest, AListAskedAgainShowsTheChangesMadeInBetweenWhileTheClockStandsStill) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    const Json page{{"start", "0"}, {"rows", "20"}};
    const Json before = whole(QMHomeEndpoints::hotShows.route.apiName, page);
    ASSERT_TRUE(workIn(before, "2"));
    const long long comments = longLongValue(jsonAt(*workIn(before, "2"), "comments"));
    EXPECT_EQ(whole(QMHomeEndpoints::hotShows.route.apiName, page), before);   // the same state and second
    // A comment and a like through the app, in the same second of the test's clock.
    DemoReply added = call(QMWorksEndpoints::commentAdd.route.apiName, DemoRoad::Post, Json{{"show_id", "2"}, {"comment_text", "又听了一遍"}});
    ASSERT_EQ(added.status, 1);
    const Json after = whole(QMHomeEndpoints::hotShows.route.apiName, page);
    ASSERT_TRUE(workIn(after, "2"));
    EXPECT_EQ(longLongValue(jsonAt(*workIn(after, "2"), "comments")), comments + 1);
    const Json thread = whole(QMWorksEndpoints::commentList.route.apiName, Json{{"show_id", "2"}, {"start", "0"}, {"rows", "10"}});
    ASSERT_FALSE(jsonAt(thread, "data").empty());
    EXPECT_EQ(stringValue(jsonAt(jsonAt(thread, "data")[0], "comment")), "又听了一遍");
    // A change made to the store directly (as a test does) shows too.
    ASSERT_TRUE(server_->store().update("UPDATE shows SET views = 4321 WHERE id = 2", {}));
    EXPECT_EQ(longLongValue(jsonAt(*workIn(whole(QMHomeEndpoints::hotShows.route.apiName, page), "2"), "views")), 4321);
}

TEST_F(DemoKeptRepliesTest, TodaysRankIsMadeAfreshOnceTheClockMoves) {
    const Json today{{"start", "0"}, {"rows", "10"}, {"time_type", "1"}};
    const Json before = whole(QMRankEndpoints::showRank.route.apiName, today);
    ASSERT_FALSE(jsonAt(jsonAt(before, "data"), "lists").empty());
    // Two days on, nothing was made today.
    Clock::moveVirtual(2 * 86400);
    const Json later = whole(QMRankEndpoints::showRank.route.apiName, today);
    EXPECT_TRUE(jsonAt(jsonAt(later, "data"), "lists").empty()) << later.dump();
}
