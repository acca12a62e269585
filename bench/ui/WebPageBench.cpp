// Cost of showing a large page in the web view: what the view does when a page arrives before
// its scripts run (its title and text for the page's scripts, the page read into boxes and
// blocks, the views made and laid out at a phone's width). Each kind of heavy page at 1 MB and
// 4 MB; any page up to 4 MB should be shown in well under a second, holding a small multiple
// of its size ("held_per_byte": heap bytes the shown page holds per byte of markup).
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/kit/UIWebView.h"
#include "platform/ui/kit/WebPageView.h"
#include "tests/support/ui/HeavyWebPages.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <vector>

namespace {

std::size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

void showPage(benchmark::State& state, const std::string& html) {
    double held = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto view = std::make_shared<WebPageView>();
        benchmark::DoNotOptimize(HTMLText::title(html));
        benchmark::DoNotOptimize(HTMLText::textContent(html));
        view->setDocument(WebPage::read(html), "http://127.0.0.1/page");
        benchmark::DoNotOptimize(view->layoutAtWidth(375));
        held = double(heapInUse() - before) / double(html.size());
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.counters["held_per_byte"] = held;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

// The reader alone: the page's markup into boxes and blocks.
void readPage(benchmark::State& state, const std::string& html) {
    for (auto _ : state) benchmark::DoNotOptimize(WebPage::read(html));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

}  // namespace

// Two benchmarks per kind of page and size: "BM_WebPageShow/table_rows/4MB" (read and laid out)
// and "BM_WebPageRead/table_rows/4MB" (read only). Each makes its page when it runs.
int main(int argc, char** argv) {
    for (std::size_t mb : {1, 4})
        for (const auto& kind : HeavyWebPages::kinds()) {
            std::string name = kind.name;
            std::replace(name.begin(), name.end(), ' ', '_');
            const std::string size = "/" + std::to_string(mb) + "MB";
            const auto make = kind.make;
            const std::size_t bytes = mb << 20;
            benchmark::RegisterBenchmark(("BM_WebPageShow/" + name + size).c_str(),
                                         [make, bytes](benchmark::State& state) { showPage(state, make(bytes)); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
            benchmark::RegisterBenchmark(("BM_WebPageRead/" + name + size).c_str(),
                                         [make, bytes](benchmark::State& state) { readPage(state, make(bytes)); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
