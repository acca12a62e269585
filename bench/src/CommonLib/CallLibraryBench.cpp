// The call library's heavy work.
// - A chat thumbnail: a 4000 × 3000 JPEG read, made upright and downscaled to 280 × 210 and
//   written as JPEG, against the ffmpeg command line making the same thumbnail; the counter
//   "ratio_vs_ffmpeg" is ours / theirs from one run (below 1 is faster). Without ffmpeg the
//   comparison is skipped.
// - A call recording: an hour of call sound (the microphone mixed with the peer) encoded as
//   AMR-NB in one-second steps, as the call kit's recorder does; "ratio_vs_real_time" is the
//   time taken over the hour.
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AmrNbWriter.h"
#include "platform/media/AudioDevice.h"
#include "platform/store/FileIO.h"
#include "src/CommonLib/api/BVIMChatGetImage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

std::string tempFolder() {
    auto dir = fs::temp_directory_path() / ("call-library-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir.string();
}

// A 4000 × 3000 photograph-like picture: gradients and shapes, so the JPEG is not trivial.
std::string makePhoto(const std::string& folder) {
    UIGraphicsBeginImageContextWithOptions(CGSize{4000, 3000}, true, 1);
    auto ctx = UIGraphicsGetCurrentContext();
    for (int band = 0; band < 60; ++band) {
        ctx->setFillColor(UIColor::colorWithRed(band / 60.0, 0.4 + 0.3 * std::sin(band), 1 - band / 60.0, 1));
        UIRectFill(CGRect{band * 66.7, 0, 66.7, 3000});
    }
    for (int i = 0; i < 40; ++i) {
        ctx->setFillColor(UIColor::colorWithRed(0.9, i / 40.0, 0.2, 1));
        UIRectFill(CGRect{100.0 * i, 75.0 * i, 300, 200});
    }
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    const std::string path = folder + "/photo.jpg";
    FileIO::writeFileAtomically(path, *UIImageJPEGRepresentation(image, 0.9));
    return path;
}

void BM_ThumbnailOfA4000x3000Jpeg(benchmark::State& state) {
    const std::string folder = tempFolder();
    const std::string photo = makePhoto(folder);
    double ours = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto image = UIImage::imageWithContentsOfFile(photo);
        auto thumb = BVIMChatGetImage::rotateImage(image, 280, 300);
        FileIO::writeFileAtomically(folder + "/thumb.jpg", *UIImageJPEGRepresentation(thumb, 1.0));
        ours = since(start);
        state.SetIterationTime(ours);
    }
    if (std::system("command -v ffmpeg > /dev/null 2>&1") != 0) {
        state.SetLabel("ffmpeg command line not installed: no comparison");
        return;
    }
    const std::string cmd = "ffmpeg -loglevel error -y -i '" + photo + "' -vf scale=280:210 -q:v 1 '" + folder + "/ffmpeg.jpg'";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) {
        state.SetLabel("ffmpeg failed: no comparison");
        return;
    }
    const double theirs = since(start);
    state.counters["ours_s"] = ours;
    state.counters["ffmpeg_s"] = theirs;
    state.counters["ratio_vs_ffmpeg"] = ours / theirs;
    fs::remove_all(folder);
}
BENCHMARK(BM_ThumbnailOfA4000x3000Jpeg)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AmrRecordingOfAnHour(benchmark::State& state) {
    const std::string folder = tempFolder();
    constexpr double kSeconds = 3600;
    const double rate = AmrNbWriter::kSampleRate;
    AudioDevice::shared().setCaptureTone(440, 0.4);
    double taken = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        AmrNbWriter writer;
        writer.open(folder + "/hour.amr");
        std::vector<float> mic(static_cast<std::size_t>(rate)), mix(mic.size());
        for (int second = 0; second < int(kSeconds); ++second) {
            const std::uint64_t first = std::uint64_t(second) * mic.size();
            AudioDevice::shared().readCapture(mic.data(), mic.size(), rate, first);
            for (std::size_t i = 0; i < mic.size(); ++i)
                mix[i] = 0.5f * (mic[i] + float(0.4 * std::sin(2 * M_PI * 1000.0 * double(first + i) / rate)));
            writer.write(mix.data(), mix.size());
        }
        writer.close();
        taken = since(start);
        state.SetIterationTime(taken);
    }
    state.counters["file_mb"] = double(fs::file_size(folder + "/hour.amr")) / 1e6;
    state.counters["ratio_vs_real_time"] = taken / kSeconds;
    fs::remove_all(folder);
}
BENCHMARK(BM_AmrRecordingOfAnHour)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
