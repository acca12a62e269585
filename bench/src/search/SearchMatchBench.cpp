// The search-match index's speed goals: a full import of a data file of 40 000 course and
// album titles (parse, map, insert in batches on the background queue) and the lookup made
// at every keystroke of the search page (two LIKE scans, match positions). Each is compared
// with the sqlite3 shell running the same statements on the same rows; the counter
// "ratio_vs_sqlite3" is ours / theirs from one run (below 1 is faster). Without sqlite3 the
// comparison is skipped.
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FileIO.h"
#include "platform/store/Sandbox.h"
#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/api/QMSearchMatchAdapter.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kCourses = 30000;
constexpr int kAlbums = 10000;
const char* kKeystrokes[] = {"l", "lo", "lov", "love", "love ", "love s"};

std::string titleOf(int i) {
    static const char* words[] = {"Love", "Story", "Frozen", "Let it go", "Don't stop", "Zootopia", "英语", "Friends",
                                  "Harry", "Potter", "Sherlock", "Song"};
    return std::string(words[i % 12]) + " " + words[(i / 12) % 12] + " " + std::to_string(i);
}

struct Fixture {
    TempDir dir;
    std::string dataFile, sqlFile, queryFile;
    Fixture() {
        Sandbox::setHome(dir.str());
        Json courses = Json::array(), albums = Json::array();
        for (int i = 0; i < kCourses; ++i) courses.push_back({{"id", i + 1}, {"title", titleOf(i)}, {"update_time", 1500000000 + i}});
        for (int i = 0; i < kAlbums; ++i) albums.push_back({{"id", i + 1}, {"title", titleOf(i * 7)}, {"update_time", 1500000000 + i}});
        dataFile = dir.file("searchMatch.json");
        FileIO::writeFileAtomically(dataFile, Json({{"course", courses}, {"album", albums}}).dump());

        // The same work for the shell: the schema, then the rows in transactions of the same size.
        sqlFile = dir.file("import.sql");
        std::ofstream sql(sqlFile);
        for (const char* table : {"QMCourseInfo", "QMAlbumInfo"})
            sql << "CREATE TABLE IF NOT EXISTS " << table << " (id INTEGER PRIMARY KEY, title TEXT, update_time REAL);\n";
        auto rows = [&](const char* table, const Json& list) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i % QMSearchMatchAdapter::kInsertBatchSize == 0) sql << (i ? "COMMIT;\n" : "") << "BEGIN;\n";
                std::string title = list[i]["title"].get<std::string>();
                for (std::size_t at = 0; (at = title.find('\'', at)) != std::string::npos; at += 2) title.insert(at, "'");
                sql << "INSERT OR REPLACE INTO " << table << " (id, title, update_time) VALUES (" << list[i]["id"].get<long>()
                    << ", '" << title << "', " << list[i]["update_time"].get<long>() << ");\n";
            }
            sql << "COMMIT;\n";
        };
        rows("QMCourseInfo", courses);
        rows("QMAlbumInfo", albums);
        sql.close();
        queryFile = dir.file("query.sql");
        std::ofstream query(queryFile);
        for (const char* word : kKeystrokes)
            for (const char* table : {"QMAlbumInfo", "QMCourseInfo"})
                query << "SELECT * FROM " << table << " WHERE title LIKE '%" << word << "%' ESCAPE '\\';\n";
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool hasShell() { return std::system("command -v sqlite3 >/dev/null 2>&1") == 0; }

double shellSeconds(const std::string& db, const std::string& script) {
    const std::string command = "sqlite3 '" + db + "' < '" + script + "' > /dev/null";
    return seconds([&] { (void)std::system(command.c_str()); });
}

void BM_FullImport(benchmark::State& state) {
    auto& f = fixture();
    double ours = 0;
    for (auto _ : state) {
        QMSearchMatchAdapter::resetForTests();
        std::filesystem::remove_all(Sandbox::documentsPath() + "/QMCourseInfoDatabase");
        ours = seconds([&] {
            const auto text = FileIO::readText(f.dataFile);
            auto data = QMModelAdapter::modelOfClass<QMCourseDataModel>(*parseJSON(*text));
            auto reply = std::make_shared<QMSearchMatchModel>();
            reply->data = data;
            auto adapter = std::make_shared<QMSearchMatchAdapter>();
            bool done = false;
            adapter->importFinishedBlock = [&](bool) { done = true; };
            adapter->updateInfoToDatabaseForModel(reply);
            RunLoop::main().runUntil([&] { return done; }, 600);
        });
        state.SetIterationTime(ours);
    }
    if (hasShell()) {
        const std::string db = f.dir.file("shell-import.db");
        std::filesystem::remove(db);
        state.counters["ratio_vs_sqlite3"] = ours / shellSeconds(db, f.sqlFile);
    }
    state.counters["rows"] = kCourses + kAlbums;
}
BENCHMARK(BM_FullImport)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_KeystrokeLookup(benchmark::State& state) {
    auto& f = fixture();
    QMSearchMatchAdapter adapter;
    if (adapter.fetchDataFromDatabaseForTitle("1", kQMCourseInfoTable).empty()) {
        state.SkipWithError("run BM_FullImport first");
        return;
    }
    double ours = 0;
    for (auto _ : state) {
        ours = seconds([&] {
            for (const char* word : kKeystrokes) {
                benchmark::DoNotOptimize(adapter.fetchDataFromDatabaseForTitle(word, kQMAlbumInfoTable));
                benchmark::DoNotOptimize(adapter.fetchDataFromDatabaseForTitle(word, kQMCourseInfoTable));
            }
        });
        state.SetIterationTime(ours / std::size(kKeystrokes));
    }
    if (hasShell()) {
        const std::string db = f.dir.file("shell-import.db");
        state.counters["ratio_vs_sqlite3"] = ours / shellSeconds(db, f.queryFile);
    }
}
BENCHMARK(BM_KeystrokeLookup)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
