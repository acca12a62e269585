// Mapping a list reply of about 1 MB into models, and the archive round trip of a page of
// nested models (the response cache stores whole models this way).
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"

#include <benchmark/benchmark.h>

namespace {

class BenchUserModel : public QMBaseModel {
public:
    std::string uid, nickname, avatar;
    long level = 0;
    bool isVip = false;
    QM_MODEL(BenchUserModel)
};
QM_MODEL_TABLE(BenchUserModel, QMBaseModel) {
    QM_FIELD(t, uid, "id");
    QM_FIELD(t, nickname);
    QM_URL(t, avatar);
    QM_FIELD(t, level);
    QM_FIELD(t, isVip, "is_vip");
}

class BenchShowModel : public QMBaseModel {
public:
    std::string showId, title, cover, videoUrl, createTime;
    long supports = 0, comments = 0, views = 0;
    double score = 0;
    std::shared_ptr<BenchUserModel> user;
    std::vector<std::shared_ptr<BenchUserModel>> supporters;
    std::vector<std::string> tags;
    double cellHeight = 0;
    QM_MODEL(BenchShowModel)
};
QM_MODEL_TABLE(BenchShowModel, QMBaseModel) {
    QM_FIELD(t, showId, "id");
    QM_FIELD(t, title);
    QM_URL(t, cover, "pic");
    QM_URL(t, videoUrl, "video");
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, supports);
    QM_FIELD(t, comments);
    QM_FIELD(t, views);
    QM_FIELD(t, score);
    QM_MODEL_FIELD(t, user);
    QM_MODEL_LIST(t, supporters, "support_list");
    QM_FIELD(t, tags);
    QM_EXCLUDED(t, cellHeight);
}

Json showJson(int i) {
    Json user = {{"id", std::to_string(100000 + i)}, {"nickname", "配音达人" + std::to_string(i)},
                 {"avatar", "https://img.example/avatar/" + std::to_string(i) + ".jpg"}, {"level", i % 30},
                 {"is_vip", i % 7 == 0}};
    Json supporters = Json::array();
    for (int k = 0; k < 3; ++k) supporters.push_back(user);
    return {{"id", std::to_string(i)}, {"title", "Friends S01E0" + std::to_string(i % 9) + " 经典片段"},
            {"pic", "https://img.example/cover/" + std::to_string(i) + ".jpg"},
            {"video", "https://video.example/" + std::to_string(i) + ".mp4"}, {"create_time", "2026-03-04 15:00"},
            {"supports", std::to_string(i * 3)}, {"comments", i % 50}, {"views", i * 11}, {"score", 87.5},
            {"user", user}, {"support_list", supporters}, {"tags", {"美剧", "生活"}}};
}

// A list reply of about 1 MB: {"status":1,"msg":"ok","data":[...]}.
const std::string& replyText() {
    static const std::string text = [] {
        Json data = Json::array();
        std::size_t size = 0;
        for (int i = 0; size < 1'000'000; ++i) {
            data.push_back(showJson(i));
            size += compactJSON(data.back()).size() + 1;
        }
        return compactJSON(Json{{"status", 1}, {"msg", "ok"}, {"data", data}});
    }();
    return text;
}

void MapOneMegabyteListReply(benchmark::State& state) {
    const std::string& text = replyText();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto reply = parseJSON(text);
        auto models = QMModelAdapter::modelsOfClass<BenchShowModel>((*reply)["data"]);
        rows = models ? models->size() : 0;
        benchmark::DoNotOptimize(models);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(MapOneMegabyteListReply)->Unit(benchmark::kMillisecond);

void ArchiveRoundTripOfAPage(benchmark::State& state) {
    std::vector<std::shared_ptr<BenchShowModel>> page;
    for (int i = 0; i < 20; ++i) page.push_back(QMModelAdapter::modelOfClass<BenchShowModel>(showJson(i)));
    for (auto _ : state) {
        Json archived = Json::array();
        for (const auto& m : page) archived.push_back(QMModelAdapter::archive(*m));
        const std::string stored = compactJSON(archived);
        auto restored = parseJSON(stored);
        std::size_t back = 0;
        for (const auto& a : *restored) back += QMModelAdapter::unarchive(a) ? 1 : 0;
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(ArchiveRoundTripOfAPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
