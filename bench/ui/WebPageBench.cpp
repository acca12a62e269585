// Cost of showing a large page in the web view: what the view does when a page arrives before
// its scripts run (its title and text for the page's scripts, the page read into boxes and
// blocks, the views made and laid out at a phone's width). Each kind of heavy page at 1 MB and
// 4 MB; any page up to 4 MB should be shown in well under a second, holding a small multiple
// of its size ("held_per_byte": heap bytes the shown page holds per byte of markup;
// "peak_per_byte": the most the program's C++ heap grew by while the page was read and laid
// out, per byte of markup; "view_per_byte": what the web view's own accounting says it holds).
// "BM_WebViewLoad" loads the page into a web view as a text, as an app does, its inline scripts
// run and all, until the view says it finished ("grown_per_byte": what the heap holds then
// beyond what it held before, per byte of markup; "process_cpu_ms": the CPU time of all the
// program's threads, the script thread's among them, per page). "BM_WebPageScripts" runs the
// page's inline scripts alone in a script context made for the page, as the web view does.
#include "platform/core/RunLoop.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/kit/JSContext.h"
#include "platform/ui/kit/UIWebView.h"
#include "platform/ui/kit/WebPageView.h"
#include "tests/support/ui/HeavyWebPages.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

// Every C++ allocation of the program is counted, so the benchmark sees the peak a page takes
// (not in a build with AddressSanitizer, which has allocations of its own to check; the peak is
// 0 there).
#if defined(__SANITIZE_ADDRESS__)
#define LARKWELL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LARKWELL_SANITIZED 1
#endif
#endif

namespace {
std::atomic<std::size_t> allocated{0}, peak{0};
}  // namespace

#ifndef LARKWELL_SANITIZED
namespace {
void* counted(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const std::size_t now = allocated += malloc_usable_size(p);
    for (std::size_t seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return p;
}

void uncounted(void* p) {
    if (!p) return;
    allocated -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }
#endif

namespace {

std::size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

// CPU seconds of every thread of the program so far.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void showPage(benchmark::State& state, const std::string& html) {
    double held = 0, most = 0, accounted = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        const std::size_t start = allocated;
        peak = start;
        auto view = std::make_shared<WebPageView>();
        benchmark::DoNotOptimize(HTMLText::title(html));
        benchmark::DoNotOptimize(HTMLText::textContent(html));
        view->setDocument(WebPage::read(html), "http://127.0.0.1/page");
        benchmark::DoNotOptimize(view->layoutAtWidth(375));
        held = double(heapInUse() - before) / double(html.size());
        most = double(peak - start) / double(html.size());
        accounted = double(view->bytesHeld()) / double(html.size());
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.counters["held_per_byte"] = held;
    state.counters["peak_per_byte"] = most;
    state.counters["view_per_byte"] = accounted;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

// The web view loading the page as a text: read, laid out, its scripts run.
void loadPage(benchmark::State& state, const std::string& html) {
    double grown = 0, most = 0, cpu = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        const std::size_t start = allocated;
        peak = start;
        const double cpuBefore = processSeconds();
        auto web = std::make_shared<UIWebView>(CGRect{0, 0, 375, 667});
        web->loadHTMLString(html);
        RunLoop::main().runUntil([&] { return !web->isLoading(); }, 600);
        cpu += processSeconds() - cpuBefore;
        grown = double(heapInUse() - before) / double(html.size());
        most = double(peak - start) / double(html.size());
        state.PauseTiming();
        web.reset();
        RunLoop::main().runUntilIdle();
        state.ResumeTiming();
    }
    state.counters["grown_per_byte"] = grown;
    state.counters["peak_per_byte"] = most;
    state.counters["process_cpu_ms"] = 1000 * cpu / double(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

// The page's inline scripts alone, in a fresh context for the page on a script thread.
void runScripts(benchmark::State& state, const std::string& html) {
    auto thread = std::make_shared<JSScriptThread>("WebThread");
    const std::vector<std::string> scripts = HTMLText::inlineScripts(html);
    const JSContext::Page page{"http://127.0.0.1/page", HTMLText::title(html), HTMLText::textContent(html), "Larkwell", 64u << 20};
    double cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = processSeconds();
        auto context = JSContext::create(thread, page);
        context->evaluateScripts(scripts);
        cpu += processSeconds() - cpuBefore;
        state.PauseTiming();
        context.reset();
        state.ResumeTiming();
    }
    state.counters["scripts"] = double(scripts.size());
    state.counters["process_cpu_ms"] = 1000 * cpu / double(state.iterations());
}

// The reader alone: the page's markup into boxes and blocks.
void readPage(benchmark::State& state, const std::string& html) {
    for (auto _ : state) benchmark::DoNotOptimize(WebPage::read(html));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

}  // namespace

// Three benchmarks per kind of page and size: "BM_WebPageShow/table_rows/4MB" (read and laid
// out), "BM_WebViewLoad/table_rows/4MB" (loaded in a web view) and "BM_WebPageRead/table_rows/4MB"
// (read only), and "BM_WebPageScripts/scripts/4MB" for the page of many scripts. Each makes its
// page when it runs.
int main(int argc, char** argv) {
    std::vector<HeavyWebPages::Kind> kinds = HeavyWebPages::kinds();
    kinds.push_back({"small elements", HeavyWebPages::smallElements});
    kinds.push_back({"open links", HeavyWebPages::openLinks});
    for (std::size_t mb : {1, 4})
        for (const auto& kind : kinds) {
            std::string name = kind.name;
            std::replace(name.begin(), name.end(), ' ', '_');
            const std::string size = "/" + std::to_string(mb) + "MB";
            const auto make = kind.make;
            const std::size_t bytes = mb << 20;
            benchmark::RegisterBenchmark(("BM_WebPageShow/" + name + size).c_str(),
                                         [make, bytes](benchmark::State& state) { showPage(state, make(bytes)); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
            benchmark::RegisterBenchmark(("BM_WebViewLoad/" + name + size).c_str(),
                                         [make, bytes](benchmark::State& state) { loadPage(state, make(bytes)); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
            benchmark::RegisterBenchmark(("BM_WebPageRead/" + name + size).c_str(),
                                         [make, bytes](benchmark::State& state) { readPage(state, make(bytes)); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
            if (kind.make == HeavyWebPages::scripts)
                benchmark::RegisterBenchmark(("BM_WebPageScripts/" + name + size).c_str(),
                                             [make, bytes](benchmark::State& state) { runScripts(state, make(bytes)); })
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(0.3);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
