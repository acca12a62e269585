// Benchmarks of the speech engine's scorer, with a line that espeak-ng speaks here:
//  - what is left after the capture ends: the take was fed in 100 ms blocks as it was
//    captured (decoded as it came, not timed), then the time to finish and score it; the goal
//    is under 0.3 s for a five-second line on one core;
//  - a whole take scored at its end (the decoders were busy or still loading while it was
//    captured): the time per second of audio;
//  - decoding while capturing: the time per second of audio spent on the engine's thread
//    during the capture (must stay well below 1 to keep up);
//  - the model's load time and the process's resident memory once it is loaded and after the
//    benchmarks ("rss_mb", "peak_rss_mb"; goal: under 150 MB).
#include "platform/sdk/speech/EspeakVoice.h"
#include "platform/sdk/speech/PronunciationScorer.h"

#include <benchmark/benchmark.h>

#include <chrono>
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
BENCHMARK(BM_ScoreAfterTheCaptureEnds)->Iterations(20)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_DecodingWhileCapturing)->Iterations(10)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_WholeTakeScoredAtItsEnd)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
