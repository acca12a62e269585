// Benchmarks of the speech engine's scorer, with a line that espeak-ng speaks here:
//  - what is left after the capture ends: the take was fed in 100 ms blocks as it was
//    captured (decoded as it came, not timed), then the time to finish and score it; the goal
//    is under 0.3 s for a five-second line on one core;
//  - a whole take scored at its end (the decoders were busy or still loading while it was
//    captured): the time per second of audio;
//  - decoding while capturing: the time per second of audio spent on the engine's thread
//    during the capture (must stay well below 1 to keep up);
//  - the model's load time and the process's resident memory once it is loaded and after the
//    benchmarks ("rss_mb", "peak_rss_mb"; goal: under 150 MB);
//  - the spread of a native reading's scores: the line read by several native voices, the mean
//    and standard deviation of their word scores, the share of words at 100 (goal: few, so
//    good and excellent readings differ) and the lowest and highest overall;
//  - a take longer than the engine's limit (ten minutes of quiet fed as captured): the time
//    until it is refused, its first two minutes decoded as they come and the rest neither
//    decoded nor kept; its "peak_rss_mb" is what the longest take the engine decodes costs.
#include "platform/sdk/speech/EspeakVoice.h"
#include "platform/sdk/speech/PronunciationScorer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

namespace {

const char* kLine = "I would like a cup of coffee with milk, and a slice of cake, please.";

double memoryMb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0;
}

struct Fixture {
    std::vector<std::int16_t> pcm;
    double loadSeconds = 0;
    double rssAfterLoad = 0;
    Fixture() {
        const auto started = std::chrono::steady_clock::now();
        PronunciationScorer::preload();
        while (!PronunciationScorer::loaded()) std::this_thread::yield();
        loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        rssAfterLoad = memoryMb("VmRSS:");
        pcm = EspeakVoice::speak(kLine);
        // Exactly five seconds: the line with the quiet after it, or cut.
        pcm.resize(5 * 16000, 0);
    }
    double seconds() const { return double(pcm.size()) / 16000.0; }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void feedLikeACapture(PronunciationScorer::Take& take, const std::vector<std::int16_t>& pcm) {
    for (std::size_t at = 0; at < pcm.size(); at += 1600) take.feed(pcm.data() + at, std::min<std::size_t>(1600, pcm.size() - at));
}

void BM_ScoreAfterTheCaptureEnds(benchmark::State& state) {
    auto& f = fixture();
    int overall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PronunciationScorer::Take take(kLine);
        feedLikeACapture(take, f.pcm);
        state.ResumeTiming();
        PronunciationScorer::Assessment a;
        std::string error;
        if (!take.finish(a, error)) state.SkipWithError(error.c_str());
        overall = a.overall;
    }
    state.counters["audio_s"] = f.seconds();
    state.counters["overall"] = overall;
}
BENCHMARK(BM_ScoreAfterTheCaptureEnds)->Iterations(20)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_DecodingWhileCapturing(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        PronunciationScorer::Take take(kLine);
        feedLikeACapture(take, f.pcm);
        state.PauseTiming();
        PronunciationScorer::Assessment a;
        std::string error;
        take.finish(a, error);
        state.ResumeTiming();
    }
    state.counters["per_audio_second"] =
        benchmark::Counter(f.seconds() * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodingWhileCapturing)->Iterations(10)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_WholeTakeScoredAtItsEnd(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        PronunciationScorer::Assessment a;
        std::string error;
        if (!PronunciationScorer::assess(kLine, f.pcm.data(), f.pcm.size(), a, error)) state.SkipWithError(error.c_str());
    }
    state.counters["per_audio_second"] =
        benchmark::Counter(f.seconds() * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["load_s"] = f.loadSeconds;
    state.counters["rss_mb"] = f.rssAfterLoad;
    state.counters["peak_rss_mb"] = memoryMb("VmHWM:");
}
BENCHMARK(BM_WholeTakeScoredAtItsEnd)->Iterations(10)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_NativeScoreSpread(benchmark::State& state) {
    std::vector<std::vector<std::int16_t>> readings;
    for (const char* voice : {"en-us", "en-us+f3", "en-us+m3", "en-us+f2"}) readings.push_back(EspeakVoice::speak(kLine, voice));
    std::vector<int> words, overall;
    for (auto _ : state) {
        words.clear();
        overall.clear();
        for (const auto& pcm : readings) {
            PronunciationScorer::Assessment a;
            std::string error;
            if (!PronunciationScorer::assess(kLine, pcm.data(), pcm.size(), a, error)) state.SkipWithError(error.c_str());
            overall.push_back(a.overall);
            for (const auto& w : a.words) words.push_back(w.score);
        }
    }
    double mean = 0, square = 0, perfect = 0;
    for (int w : words) {
        mean += w;
        square += double(w) * w;
        perfect += w == 100;
    }
    const double n = double(std::max<std::size_t>(words.size(), 1));
    mean /= n;
    state.counters["word_mean"] = mean;
    state.counters["word_sd"] = std::sqrt(std::max(0.0, square / n - mean * mean));
    state.counters["word_at_100_pct"] = 100.0 * perfect / n;
    state.counters["overall_min"] = overall.empty() ? 0 : *std::min_element(overall.begin(), overall.end());
    state.counters["overall_max"] = overall.empty() ? 0 : *std::max_element(overall.begin(), overall.end());
}
BENCHMARK(BM_NativeScoreSpread)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OverlongTakeRefused(benchmark::State& state) {
    fixture();
    // Ten minutes of quiet fed as a capture feeds it, a tenth of a second at a time (the same
    // block again and again, so the memory measured is the engine's own).
    const std::vector<std::int16_t> block(1600, 0);
    double decoded = 0;
    for (auto _ : state) {
        PronunciationScorer::Take take(kLine);
        for (int i = 0; i < 6000; ++i) take.feed(block.data(), block.size());
        PronunciationScorer::Assessment a;
        std::string error;
        if (take.finish(a, error)) state.SkipWithError("a ten-minute take was scored");
        decoded = take.decodedSeconds();
    }
    state.counters["decoded_s"] = decoded;
    state.counters["peak_rss_mb"] = memoryMb("VmHWM:");
    // What the process still holds once the take is refused and gone.
    state.counters["rss_after_mb"] = memoryMb("VmRSS:");
}
BENCHMARK(BM_OverlongTakeRefused)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
