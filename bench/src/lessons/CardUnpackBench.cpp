// Unpacking a slide-card archive of 300 pictures (PNG, stored as they are, in nested folders)
// into the card folder through QMMCCacheManager, against Debian's unzip doing the same into a
// folder of its own. The counter "ratio_vs_unzip" is ours over unzip's, from one run (below 1
// is faster; unzip's time includes starting it). Without unzip installed the comparison is
// skipped and only our time is reported.
#include "platform/core/Format.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/Sandbox.h"
#include "platform/store/ZipWriter.h"
#include "src/lessons/cards/QMMCCacheManager.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

constexpr int kPictures = 300;

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A 320 x 240 picture of soft noise over a gradient: compresses about as badly as a photo.
Bytes picture(int index) {
    auto bitmap = CGImage::create(320, 240);
    std::uint32_t seed = 2654435761u * static_cast<std::uint32_t>(index + 1);
    for (int y = 0; y < bitmap->height(); ++y) {
        std::uint8_t* row = bitmap->data() + y * bitmap->bytesPerRow();
        for (int x = 0; x < bitmap->width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>(seed >> 27);
            row[4 * x + 0] = static_cast<std::uint8_t>((x + index * 7 + noise) & 0xff);
            row[4 * x + 1] = static_cast<std::uint8_t>((y * 2 + noise) & 0xff);
            row[4 * x + 2] = static_cast<std::uint8_t>((x + y + index * 13) & 0xff);
            row[4 * x + 3] = 0xff;
        }
    }
    bitmap->markDirty();
    auto png = UIImagePNGRepresentation(UIImage::imageWithCGImage(bitmap));
    if (!png) std::abort();
    return *png;
}

struct Fixture {
    TempDir home{"larkwell-bench-cards"};
    std::string archive;
    std::uint64_t bytes = 0;
    Fixture() {
        Sandbox::setHome(home.str());
        archive = home.str() + "/cards.zip";
        auto zip = ZipWriter::create(archive);
        if (!zip || !zip->addFolder("cards")) std::abort();
        for (int i = 0; i < kPictures; ++i) {
            const Bytes png = picture(i);
            bytes += png.size();
            // Pictures are compressed already: stored as they are, ten to a chapter folder.
            if (!zip->addFile(format("cards/chapter%d/%d.png", i / 10 + 1, i + 1), png, false)) std::abort();
        }
        if (!zip->close()) std::abort();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void unpackOnce() {
    auto result = QMMCCacheManager::zipArchive(fixture().archive);
    if (result.status != 1 || result.paths.size() != std::size_t(kPictures)) std::abort();
    benchmark::DoNotOptimize(result);
}

// unzip into a fresh folder (emptied first, as the card folder is).
double unzipSeconds() {
    if (std::system("command -v unzip > /dev/null 2>&1") != 0) return -1;
    const std::string out = fixture().home.str() + "/unzip-out";
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
    const std::string command = "unzip -q -o '" + fixture().archive + "' -d '" + out + "'";
    double taken = 0;
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return rc == 0 ? taken : -1;
}

void BM_UnpackCardArchive(benchmark::State& state) {
    fixture();
    unpackOnce();   // warm: the archive is in the page cache for both sides
    unzipSeconds();
    double ours = 0, theirs = -1;
    for (auto _ : state) {
        ours = seconds(unpackOnce);
        theirs = unzipSeconds();
    }
    state.counters["pictures"] = kPictures;
    state.counters["archive_MiB"] = static_cast<double>(fixture().bytes) / (1024.0 * 1024.0);
    state.counters["ours_s"] = ours;
    if (theirs > 0) {
        state.counters["unzip_s"] = theirs;
        state.counters["ratio_vs_unzip"] = ours / theirs;
    } else {
        state.SetLabel("unzip not installed: no comparison");
    }
}
BENCHMARK(BM_UnpackCardArchive)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
