// The search-match index against the fake API server: refreshes (first launch, deltas, full
// rebuilds through the data file, failures and broken replies) and the queries the search
// screens make at each keystroke.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FMDatabaseStore.h"
#include "platform/store/Sandbox.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSUserDefaults.h"
#include "src/app/AppDelegate.h"
#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/api/QMFetchLatestCourseOperation.h"
#include "src/search/api/QMSearchMatchAdapter.h"
#include "src/search/api/QMSearchMatchService.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/app/ApiTest.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

namespace {

Json rowsOf(const std::vector<std::pair<long long, std::string>>& rows) {
    Json list = Json::array();
    for (const auto& [id, title] : rows) list.push_back({{"id", id}, {"title", title}, {"update_time", 1500000000.75}});
    return list;
}

class SearchMatchIndexTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        logIn();
        ASSERT_TRUE(files.start());
    }
    void TearDown() override {
        files.stop();
        ApiTest::TearDown();
    }

    // The file host the data file comes from (plain HTTP, as a CDN serves it).
    FakeApiServer files;

    // Runs one refresh and waits until its rows are stored or given up.
    bool refresh(const std::string& lastTime, std::optional<bool>* hasData = nullptr) {
        auto adapter = std::make_shared<QMSearchMatchAdapter>();
        std::optional<bool> stored, completed;
        adapter->importFinishedBlock = [&](bool ok) { stored = ok; };
        adapter->fetchLastTime(lastTime, [&](bool data) { completed = data; });
        EXPECT_TRUE(runUntil([&] { return stored.has_value(); }));
        if (hasData) *hasData = completed;
        return stored.value_or(false);
    }

    std::map<long long, std::string> table(const char* name) {
        std::map<long long, std::string> rows;
        for (const auto& row : QMSearchMatchAdapter().fetchDataFromDatabaseForTitle("", name))
            rows[*row->identifier] = row->title;
        return rows;
    }

    std::optional<std::string> storedMark() {
        return NSUserDefaults::standardUserDefaults()->stringForKey(kCourseAndAlbumLastTimeKey);
    }

    void replyWith(const Json& data) { api().onEnvelope("search_search_course_optimize", 1, "ok", data); }
    void serveDataFile(const std::string& body) {
        files.on("/files/searchMatch.json", [body](const RecordedRequest&, LoopbackResponse& response) {
            response.contentType = "application/json";
            response.body = body;
        });
    }
    std::string dataFileURL() { return files.baseURL() + "/files/searchMatch.json"; }
};

TEST_F(SearchMatchIndexTest, DeltaRowsArriveAndReplaceStoredRowsOfTheSameIdThenTheMarkIsStored) {
    replyWith({{"course", rowsOf({{1, "Frozen"}, {2, "Zootopia"}})}, {"album", rowsOf({{7, "Disney"}})}, {"last_time", "100"}});
    std::optional<bool> hasData;
    EXPECT_TRUE(refresh("0", &hasData));
    EXPECT_EQ(api().last("search_search_course_optimize").query("last_time"), "0");
    EXPECT_EQ(hasData, true);
    EXPECT_EQ(table(kQMCourseInfoTable), (std::map<long long, std::string>{{1, "Frozen"}, {2, "Zootopia"}}));
    EXPECT_EQ(table(kQMAlbumInfoTable), (std::map<long long, std::string>{{7, "Disney"}}));
    EXPECT_EQ(storedMark(), "100");

    // A changed title of a stored id replaces the row; other rows stay.
    replyWith({{"course", rowsOf({{2, "Zootopia 2"}, {3, "Up"}})}, {"album", Json::array()}, {"last_time", "200"}});
    EXPECT_TRUE(refresh("100"));
    EXPECT_EQ(api().last("search_search_course_optimize").query("last_time"), "100");
    EXPECT_EQ(table(kQMCourseInfoTable), (std::map<long long, std::string>{{1, "Frozen"}, {2, "Zootopia 2"}, {3, "Up"}}));
    EXPECT_EQ(storedMark(), "200");

    // update_time is kept as a whole number.
    std::optional<std::vector<Json>> rows;
    QMSearchMatchAdapter::database()->inDatabase(
        [&](FMDatabase& db) { rows = db.executeQuery("SELECT update_time FROM QMCourseInfo WHERE id = 1"); });
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ(doubleValue(jsonAt(rows->front(), "update_time")), 1500000000.0);
}

TEST_F(SearchMatchIndexTest, AFullDataFileReplacesBothTablesOnlyOnceItHasDownloadedAndParsed) {
    replyWith({{"course", rowsOf({{1, "Old course"}})}, {"album", rowsOf({{9, "Old album"}})}, {"last_time", "100"}});
    ASSERT_TRUE(refresh("0"));

    struct Case {
        const char* name;
        std::function<void()> serve;
        bool stored;
    };
    const std::vector<Case> failures = {
        {"failed download", [&] { files.fail("/files/searchMatch.json", 500); }, false},
        {"not JSON", [&] { serveDataFile("<html>oops</html>"); }, false},
        {"a JSON list", [&] { serveDataFile("[1, 2]"); }, false},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        files.clearFaults("/files/searchMatch.json");
        c.serve();
        replyWith({{"course", rowsOf({{5, "Ignored"}})}, {"url", dataFileURL()}, {"last_time", "300"}});
        EXPECT_FALSE(refresh("100"));
        EXPECT_EQ(table(kQMCourseInfoTable), (std::map<long long, std::string>{{1, "Old course"}}));
        EXPECT_EQ(table(kQMAlbumInfoTable), (std::map<long long, std::string>{{9, "Old album"}}));
        EXPECT_EQ(storedMark(), "100");
    }

    files.clearFaults("/files/searchMatch.json");
    const Json file = {{"course", rowsOf({{1, "New course"}, {4, "Don't stop"}})},
                       {"album", rowsOf({{8, "New album"}})},
                       {"url", "ignored"}, {"last_time", "ignored"}};
    serveDataFile(file.dump());
    replyWith({{"course", rowsOf({{5, "Ignored"}})}, {"url", dataFileURL()}, {"last_time", "300"}});
    EXPECT_TRUE(refresh("100"));
    EXPECT_EQ(table(kQMCourseInfoTable), (std::map<long long, std::string>{{1, "New course"}, {4, "Don't stop"}}));
    EXPECT_EQ(table(kQMAlbumInfoTable), (std::map<long long, std::string>{{8, "New album"}}));
    EXPECT_EQ(storedMark(), "300");
    EXPECT_TRUE(FileIO::readText(QMSearchMatchAdapter().dataFilePath()).has_value());
}

TEST_F(SearchMatchIndexTest, RepliesWithoutDataOrWithoutATimeMarkAskForEverythingNextTime) {
    replyWith({{"course", rowsOf({{1, "Frozen"}})}, {"last_time", "100"}});
    ASSERT_TRUE(refresh("0"));

    // Rows without a time mark: stored, and the mark is forgotten.
    replyWith({{"course", rowsOf({{2, "Up"}})}});
    EXPECT_TRUE(refresh("100"));
    EXPECT_EQ(table(kQMCourseInfoTable).size(), 2u);
    EXPECT_FALSE(storedMark().has_value());

    // A refused reply without data: nothing changes but the mark.
    NSUserDefaults::standardUserDefaults()->setObject(Json("150"), kCourseAndAlbumLastTimeKey);
    api().onEnvelope("search_search_course_optimize", 0, "refused");
    std::optional<bool> hasData;
    EXPECT_FALSE(refresh("150", &hasData));
    EXPECT_EQ(hasData, false);
    EXPECT_EQ(table(kQMCourseInfoTable).size(), 2u);
    EXPECT_FALSE(storedMark().has_value());
}

TEST_F(SearchMatchIndexTest, ATransportFailureChangesNothing) {
    NSUserDefaults::standardUserDefaults()->setObject(Json("100"), kCourseAndAlbumLastTimeKey);
    api().fail("search_search_course_optimize", 500);
    auto adapter = std::make_shared<QMSearchMatchAdapter>();
    std::optional<bool> completed;
    adapter->fetchLastTime("100", [&](bool data) { completed = data; });
    ASSERT_TRUE(runUntil([&] { return completed.has_value(); }));
    EXPECT_EQ(completed, false);
    EXPECT_EQ(storedMark(), "100");
    EXPECT_TRUE(table(kQMCourseInfoTable).empty());
}

TEST_F(SearchMatchIndexTest, TheFirstFullDataFileJoinsTheStoredRowsAndALaterOneReplacesThem) {
    replyWith({{"course", rowsOf({{1, "Old course"}, {2, "Kept course"}})}, {"album", rowsOf({{9, "Old album"}})},
               {"last_time", "100"}});
    ASSERT_TRUE(refresh("0"));
    ASSERT_FALSE(FileIO::readText(QMSearchMatchAdapter().dataFilePath()).has_value());

    // No data file of an earlier rebuild: the file's rows join the stored ones, none is lost.
    serveDataFile(Json{{"course", rowsOf({{1, "New course"}, {4, "Up"}})}, {"album", rowsOf({{8, "New album"}})}}.dump());
    replyWith({{"url", dataFileURL()}, {"last_time", "200"}});
    EXPECT_TRUE(refresh("100"));
    EXPECT_EQ(table(kQMCourseInfoTable),
              (std::map<long long, std::string>{{1, "New course"}, {2, "Kept course"}, {4, "Up"}}));
    EXPECT_EQ(table(kQMAlbumInfoTable), (std::map<long long, std::string>{{8, "New album"}, {9, "Old album"}}));
    EXPECT_EQ(storedMark(), "200");

    // The next full file finds the earlier one on disk and replaces both tables.
    serveDataFile(Json{{"course", rowsOf({{4, "Up again"}})}, {"album", Json::array()}}.dump());
    replyWith({{"url", dataFileURL()}, {"last_time", "300"}});
    EXPECT_TRUE(refresh("200"));
    EXPECT_EQ(table(kQMCourseInfoTable), (std::map<long long, std::string>{{4, "Up again"}}));
    EXPECT_TRUE(table(kQMAlbumInfoTable).empty());
    EXPECT_EQ(storedMark(), "300");
}

TEST_F(SearchMatchIndexTest, QueriesMatchAsLikeInAnyLetterCaseWithTheWordsUtf16Position) {
    replyWith({{"course", rowsOf({{1, "Frozen"}, {2, "don't stop me now"}, {3, "abc"}, {4, "a_c and more"},
                                  {5, "100% pure"}, {6, "1005 pure"}, {7, "你好 FROZEN"}, {8, "😀frozen"}, {9, "path\\to"}})},
               {"last_time", "1"}});
    ASSERT_TRUE(refresh("0"));

    struct Case {
        const char* word;
        std::vector<std::pair<long long, long long>> idAndLocation;
    };
    const long long kNone = QMCourseBaseModel::kNotFound;   // matched only as a pattern: sorted last
    const std::vector<Case> cases = {
        {"FROZEN", {{1, 0}, {7, 3}, {8, 2}}},      // capitals match small letters; UTF-16 positions
        {"don't", {{2, 0}}},                       // an apostrophe is plain text
        {"a_c", {{3, kNone}, {4, 0}}},             // an underscore stands for any one character
        {"0%", {{5, 2}, {6, kNone}}},              // a percent sign for any run of them
        {"\\to", {{9, 4}}},                        // a backslash is plain text
        {"zzz", {}},
    };
    QMSearchMatchAdapter adapter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::vector<std::pair<long long, long long>> found;
        for (const auto& row : adapter.fetchDataFromDatabaseForTitle(c.word, kQMCourseInfoTable))
            found.emplace_back(*row->identifier, row->matchLocation);
        EXPECT_EQ(found, c.idAndLocation);
    }
    // An unknown table is refused rather than named in a statement.
    EXPECT_TRUE(adapter.fetchDataFromDatabaseForTitle("a", "QMCourseInfo; DROP TABLE QMAlbumInfo").empty());
}

TEST_F(SearchMatchIndexTest, AQueryBeforeAnyRefreshIsEmptyAndMakesTheTable) {
    QMSearchMatchAdapter adapter;
    EXPECT_TRUE(adapter.fetchDataFromDatabaseForTitle("a", kQMAlbumInfoTable).empty());
    bool exists = false;
    QMSearchMatchAdapter::database()->inDatabase([&](FMDatabase& db) { exists = db.tableExists("QMAlbumInfo"); });
    EXPECT_TRUE(exists);
}

TEST_F(SearchMatchIndexTest, AQueryWhileAnImportRunsSeesWholeBatchesAndThenEveryRow) {
    std::vector<std::pair<long long, std::string>> many;
    for (long long id = 1; id <= 3000; ++id) many.emplace_back(id, "Title " + std::to_string(id));
    replyWith({{"course", rowsOf(many)}, {"last_time", "9"}});
    auto adapter = std::make_shared<QMSearchMatchAdapter>();
    bool stored = false;
    std::vector<std::size_t> seen;
    adapter->importFinishedBlock = [&](bool) { stored = true; };
    adapter->fetchLastTime("0", [&](bool) { seen.push_back(adapter->fetchDataFromDatabaseForTitle("title", kQMCourseInfoTable).size()); });
    ASSERT_TRUE(runUntil([&] {
        seen.push_back(adapter->fetchDataFromDatabaseForTitle("title", kQMCourseInfoTable).size());
        return stored;
    }));
    for (auto count : seen) EXPECT_EQ(count % QMSearchMatchAdapter::kInsertBatchSize == 0 || count == 3000, true) << count;
    EXPECT_EQ(adapter->fetchDataFromDatabaseForTitle("title", kQMCourseInfoTable).size(), 3000u);
}

TEST_F(SearchMatchIndexTest, LaunchQueuesOneRefreshWithTheStoredMarkOnItsOwnQueue) {
    NSUserDefaults::standardUserDefaults()->setObject(Json("555"), kCourseAndAlbumLastTimeKey);
    replyWith({{"course", rowsOf({{1, "Frozen"}})}, {"last_time", "600"}});
    auto app = std::make_shared<AppDelegate>();
    app->updateCourseInfo();
    app->updateCourseInfo();   // once per process
    ASSERT_TRUE(app->courseInfoQueue());
    EXPECT_EQ(app->courseInfoQueue()->maxConcurrentOperationCount(), 4);
    ASSERT_TRUE(runUntil([&] { return storedMark() == std::optional<std::string>("600"); }));
    EXPECT_EQ(api().count("search_search_course_optimize"), 1u);
    EXPECT_EQ(api().last("search_search_course_optimize").query("last_time"), "555");
    EXPECT_EQ(table(kQMCourseInfoTable).size(), 1u);
}

TEST_F(SearchMatchIndexTest, FirstLaunchWithoutAStoredMarkAsksForEverything) {
    replyWith({{"course", Json::array()}, {"last_time", "1"}});
    auto app = std::make_shared<AppDelegate>();
    app->updateCourseInfo();
    ASSERT_TRUE(waitForRequest("search_search_course_optimize"));
    EXPECT_EQ(api().last("search_search_course_optimize").query("last_time"), "0");
}

}  // namespace

namespace {
std::string searchMatchIndexPath() { return Sandbox::documentsPath() + "/QMCourseInfoDatabase/QMCourseInfoDatabase.db"; }
}  // namespace

TEST_F(SearchMatchIndexTest, RowsThatCannotBeWrittenFailTheImportAndKeepTheOldMark) {
    using namespace storefaults;
    for (StoreFault fault : {StoreFault::Locked, StoreFault::ReadOnly, StoreFault::Full}) {
        SCOPED_TRACE(StoreFaultScope::name(fault));
        QMSearchMatchAdapter::resetForTests();
        std::filesystem::remove_all(Sandbox::documentsPath() + "/QMCourseInfoDatabase");
        replyWith({{"course", rowsOf({{1, "Frozen"}})}, {"album", Json::array()}, {"last_time", "100"}});
        ASSERT_TRUE(refresh("0"));
        ASSERT_EQ(storedMark(), "100");
        QMSearchMatchAdapter::resetForTests();   // the next launch
        // Enough rows of long titles that they need new pages in the file.
        std::vector<std::pair<long long, std::string>> many;
        for (long long id = 10; id < 60; ++id) many.emplace_back(id, std::string(400, 'a' + id % 26));
        replyWith({{"course", rowsOf(many)}, {"album", rowsOf({{7, "Disney"}})}, {"last_time", "200"}});
        {
            StoreFaultScope scope(fault, {searchMatchIndexPath()});
            if (!scope.applied()) GTEST_SKIP() << "this machine cannot make the file " << StoreFaultScope::name(fault);
            EXPECT_FALSE(refresh("100"));
            EXPECT_EQ(storedMark(), "100");   // the same rows are asked for again
            if (fault == StoreFault::ReadOnly){ 
                EXPECT_EQ(table(kQMCourseInfoTable), (std::map<long long, std::string>{{1, "Frozen"}})); }
        }
        // The fault has passed: a moment later the next refresh stores the rows and its mark.
        advance(FMDatabaseStore::kRetrySeconds);
        EXPECT_TRUE(refresh("100"));
        EXPECT_EQ(storedMark(), "200");
        EXPECT_EQ(table(kQMCourseInfoTable).size(), 51u);
        EXPECT_EQ(table(kQMAlbumInfoTable).size(), 1u);
    }
}

TEST_F(SearchMatchIndexTest, ADamagedIndexOrATableOfAnotherFormIsBuiltAgainAndEverythingAskedForAgain) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    } cases[] = {
        {"not a database",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(5000, '#');
         }},
        {"a column missing",
         [](const std::string& path) {
             auto q = FMDatabaseQueue::databaseQueueWithPath(path);
             q->inDatabase([](FMDatabase& db) {
                 db.executeStatements("DROP TABLE QMCourseInfo; CREATE TABLE QMCourseInfo (id INTEGER PRIMARY KEY, title TEXT)");
             });
             q->close();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMSearchMatchAdapter::resetForTests();
        std::filesystem::remove_all(Sandbox::documentsPath() + "/QMCourseInfoDatabase");
        replyWith({{"course", rowsOf({{1, "Frozen"}})}, {"album", rowsOf({{7, "Disney"}})}, {"last_time", "100"}});
        ASSERT_TRUE(refresh("0"));
        QMSearchMatchAdapter::resetForTests();   // the next launch
        c.spoil(searchMatchIndexPath());
        // A delta since the old mark arrives: its rows are stored, but the mark is not, since the
        // rows before it are gone; the next launch asks for everything.
        replyWith({{"course", rowsOf({{2, "Zootopia"}})}, {"album", Json::array()}, {"last_time", "200"}});
        EXPECT_TRUE(refresh("100"));
        EXPECT_EQ(storedMark(), std::nullopt);
        EXPECT_EQ(table(kQMCourseInfoTable), (std::map<long long, std::string>{{2, "Zootopia"}}));
        EXPECT_FALSE(std::filesystem::exists(searchMatchIndexPath() + ".unreadable-1"));
    }
}
