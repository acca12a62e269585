// Benchmarks of the app's media:
//  - the watermark burn-in of a 60 s 720p movie against the ffmpeg command line doing the same
//    overlay (a PNG of the same view, libx264 at the same CRF, audio copied); the counter
//    "ratio_vs_ffmpeg" is ours / theirs from one run. Without ffmpeg the comparison is skipped.
//  - the loader answering a 50 MB clip from its cache file (data requests of 256 KiB from 0
//    to the end) against plain reads of the same bytes from the file.
//  - the HLS cache rewriting a playlist of 10,000 segments and recording every segment in its
//    store (the work done on the main thread when a stream is prepared).
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAssetResourceLoader.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewRenderer.h"
#include "src/media/QMM3U8DownLoad.h"
#include "src/media/QMModelStore.h"
#include "src/media/QMWaterMark.h"
#include "src/media/player/QMloaderURLConnection.h"
#include "tests/support/media/MediaFixtures.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace media_fixtures;

namespace {

struct AppMediaFixtures {
    TempDir dir;
    std::string movie;
    AppMediaFixtures() {
        Sandbox::setHome(dir.str());
        VideoParams v;
        v.seconds = 60;
        v.width = 1280;
        v.height = 720;
        v.fps = 25;
        movie = dir.file("movie720.mp4");
        writeVideo(movie, v);
    }
};

AppMediaFixtures& appFixtures() {
    static AppMediaFixtures f;
    return f;
}

std::shared_ptr<UIView> markView() {
    auto view = std::make_shared<UIView>(CGRect{{0, 0}, {1280, 720}});
    auto badge = std::make_shared<UIView>(CGRect{{900, 560}, {340, 120}});
    badge->setBackgroundColor(UIColor::colorWithRed(1, 1, 1, 0.8));
    view->addSubview(badge);
    return view;
}

void BM_WatermarkBurnIn(benchmark::State& state) {
    auto& f = appFixtures();
    Clock::useVirtual(1700000000);
    double ours = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        auto start = std::chrono::steady_clock::now();
        QMWaterMark::sharedInstance()->addTwoFilterToMovieFormURL(f.movie, f.dir.file("ours.mp4"), markView(),
                                                                  [&](const std::optional<NSError>&) { done = true; });
        RunLoop::main().runUntil([&] { return done.load(); }, 1200);
        ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ours);
    }
    state.counters["ours_s"] = ours;
    if (std::system("command -v ffmpeg > /dev/null 2>&1") != 0) {
        state.SetLabel("ffmpeg command line not installed: no comparison");
        return;
    }
    const std::string png = f.dir.file("mark.png");
    ViewRenderer::renderPNG(markView(), png, 1);
    const std::string cmd = "ffmpeg -loglevel error -y -i '" + f.movie + "' -i '" + png +
                            "' -filter_complex \"[1:v]format=rgba,fade=t=in:st=59:d=1:alpha=1[m];[0:v][m]overlay\" "
                            "-c:v libx264 -crf 20 -c:a copy -movflags +faststart '" + f.dir.file("theirs.mp4") + "'";
    auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) {
        state.SetLabel("ffmpeg failed: no comparison");
        return;
    }
    const double theirs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["ffmpeg_s"] = theirs;
    state.counters["ratio_vs_ffmpeg"] = ours / theirs;
}

constexpr std::uint64_t kClipBytes = 50ull * 1000 * 1000;
constexpr long kRequestBytes = 256 * 1024;

// A loader whose task already holds the whole clip in Documents/temp.mp4.
std::shared_ptr<QMloaderURLConnection> loaderWithCachedClip() {
    appFixtures();
    auto loader = std::make_shared<QMloaderURLConnection>();
    loader->task = std::make_shared<QMVideoRequestTask>("bench");
    {
        std::ofstream out(loader->videoPath, std::ios::binary | std::ios::trunc);
        std::string block(1 << 20, '\x5a');
        for (std::uint64_t written = 0; written < kClipBytes; written += block.size())
            out.write(block.data(), std::streamsize(std::min<std::uint64_t>(block.size(), kClipBytes - written)));
    }
    loader->task->videoLength = kClipBytes;
    loader->task->downLoadingOffset = kClipBytes;
    return loader;
}

void BM_LoaderAnswersFromItsCacheFile(benchmark::State& state) {
    auto loader = loaderWithCachedClip();
    for (auto _ : state) {
        for (std::uint64_t at = 0; at < kClipBytes; at += kRequestBytes) {
            AVAssetResourceLoadingRequest request("streaming://bench/clip.mp4", (long long)at, kRequestBytes, false);
            benchmark::DoNotOptimize(loader->respondWithDataForRequest(request.dataRequest()));
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kClipBytes));
}

void BM_PlainFileReadsOfTheSameBytes(benchmark::State& state) {
    auto loader = loaderWithCachedClip();
    std::vector<char> buffer(kRequestBytes);
    for (auto _ : state) {
        std::FILE* f = std::fopen(loader->videoPath.c_str(), "rb");
        for (std::uint64_t at = 0; at < kClipBytes; at += kRequestBytes) {
            std::fseek(f, long(at), SEEK_SET);
            benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
        }
        std::fclose(f);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kClipBytes));
}
}  // namespace

void BM_HLSPlaylistOfTenThousandSegments(benchmark::State& state) {
    TempDir dir;
    Sandbox::setHome(dir.str());
    std::string playlist = "#EXTM3U\n";
    for (int i = 0; i < 10000; ++i) playlist += "#EXTINF:2,\npart" + std::to_string(i) + ".ts\n";
    auto cache = std::make_shared<QMM3U8DownLoad>();
    cache->videoSoureUrl = "http://cdn.example.com/v/long/index.m3u8";
    cache->cacheDir = QMM3U8DownLoad::cacheRoot() + "/long";
    std::filesystem::create_directories(cache->cacheDir);
    for (auto _ : state) {
        const std::string path = cache->cacheDir + "/index.m3u8";
        benchmark::DoNotOptimize(cache->getAccurateDownloadFile(playlist, path));
    }
    QMModelStore::cleanUp();
}

BENCHMARK(BM_WatermarkBurnIn)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LoaderAnswersFromItsCacheFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFileReadsOfTheSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HLSPlaylistOfTenThousandSegments)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
