// A comment page of 200 comments with three replies each (text, emoticons, voice), mapped and
// laid out as the detail screen does, against mapping the same JSON without the layout. The
// ratio of the two is the price of measuring every character once at mapping time.
#include "platform/core/Json.h"
#include "platform/store/Sandbox.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

Json commentPage() {
    Json page = Json::array();
    const std::string text =
        "Your timing on the second line is lovely [微笑] and the ending made everyone laugh [大笑][流泪] — keep going!";
    for (int i = 0; i < 200; ++i) {
        Json replies = Json::array();
        for (int r = 0; r < 3; ++r) {
            Json reply{{"id", i * 10 + r}, {"uid", r + 2}, {"to_uid", 1}, {"nickname", "回复者" + std::to_string(r)},
                       {"to_nickname", "作者"}, {"comment", r == 2 ? "" : text}};
            if (r == 2) {
                reply["audio"] = "http://cdn.example/v.amr";
                reply["audio_timelen"] = "7";
            }
            replies.push_back(reply);
        }
        page.push_back({{"id", i}, {"uid", 1}, {"nickname", "作者"}, {"comment", text + " " + text},
                        {"show_time", "1772400000"}, {"reply", replies}});
    }
    return page;
}

struct CommentBenchSandbox {
    CommentBenchSandbox() {
        Sandbox::setHome(dir.path().string());
        QMDubbingCommentViewController::storeEmoticonTableIfMissing();
    }
    TempDir dir;
};

void BM_MapAndLayOutCommentPage(benchmark::State& state) {
    static CommentBenchSandbox sandbox;
    const Json page = commentPage();
    for (auto _ : state) {
        std::size_t runs = 0;
        for (const auto& element : page) {
            if (auto comment = QMDubbingCommentModel::initWithJSONDictionary(element)) runs += comment->parserContentModels.size();
        }
        benchmark::DoNotOptimize(runs);
    }
}
BENCHMARK(BM_MapAndLayOutCommentPage)->Unit(benchmark::kMillisecond);

void BM_MapCommentPageWithoutLayout(benchmark::State& state) {
    static CommentBenchSandbox sandbox;
    const Json page = commentPage();
    for (auto _ : state) {
        std::size_t mapped = 0;
        for (const auto& element : page) mapped += QMModelAdapter::modelOfClass<QMDubbingCommentModel>(element) != nullptr;
        benchmark::DoNotOptimize(mapped);
    }
}
BENCHMARK(BM_MapCommentPageWithoutLayout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
