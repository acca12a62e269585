// JSON parsing and value conversion of a 1 MB API reply, the size of a long list page.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"

namespace {

// A reply shaped like the list APIs: an envelope around rows whose numbers arrive as numbers
// or as texts, with Chinese texts, URLs and nested comment lists.
const std::string& reply() {
    static const std::string text = [] {
        Json rows = Json::array();
        for (int i = 0; compactJSON(rows).size() < 1024 * 1024;) {
            for (int batch = 0; batch < 200; ++batch, ++i) {
                Json row = Json::object();
                row["id"] = std::to_string(100000 + i);
                row["nickname"] = format("配音达人%d号", i);
                row["supports"] = i * 7 % 1000;
                row["score"] = format("%.1f", (i % 50) / 10.0);
                row["is_vip"] = i % 3 == 0;
                row["avatar"] = format("https://img.example.com/avatar/%d.jpg?x=%d", i, i % 9);
                row["create_time"] = "2024-03-05 14:30";
                Json comments = Json::array();
                for (int c = 0; c < 2; ++c)
                    comments.push_back(Json{{"uid", i + c}, {"content", "说得真好！Great job 👍"}, {"time", 1709620200 + c}});
                row["comments"] = std::move(comments);
                rows.push_back(std::move(row));
            }
        }
        Json envelope = {{"status", 1}, {"msg", "ok"}, {"data", {{"list", std::move(rows)}, {"total", 99999}}}};
        return compactJSON(envelope);
    }();
    return text;
}

long long convertRows(const Json& envelope) {
    long long sum = 0;
    const Json& list = jsonAt(jsonAt(envelope, "data"), "list");
    for (const Json& row : list) {
        sum += integerValue(jsonAt(row, "id"));
        sum += intValue(jsonAt(row, "supports"));
        sum += static_cast<long long>(doubleValue(jsonAt(row, "score")) * 10);
        sum += boolValue(jsonAt(row, "is_vip"));
        sum += static_cast<long long>(stringValue(jsonAt(row, "nickname")).size());
        sum += static_cast<long long>(stringValue(jsonAt(row, "avatar")).size());
        for (const Json& c : jsonAt(row, "comments")) sum += longLongValue(jsonAt(c, "time")) % 7;
    }
    return sum;
}

void BM_ParseReply(benchmark::State& state) {
    const std::string& text = reply();
    for (auto _ : state) {
        auto parsed = parseJSON(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseReply)->Unit(benchmark::kMillisecond);

void BM_ConvertRows(benchmark::State& state) {
    const Json envelope = *parseJSON(reply());
    for (auto _ : state) benchmark::DoNotOptimize(convertRows(envelope));
}
BENCHMARK(BM_ConvertRows)->Unit(benchmark::kMillisecond);

void BM_ParseAndConvert(benchmark::State& state) {
    const std::string& text = reply();
    for (auto _ : state) {
        auto parsed = parseJSON(text);
        benchmark::DoNotOptimize(convertRows(*parsed));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndConvert)->Unit(benchmark::kMillisecond);

void BM_WriteCompact(benchmark::State& state) {
    const Json envelope = *parseJSON(reply());
    for (auto _ : state) benchmark::DoNotOptimize(compactJSON(envelope));
}
BENCHMARK(BM_WriteCompact)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
