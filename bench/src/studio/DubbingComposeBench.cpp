// Composing a 60 s dubbing from a 720p clip, its background track and 20 takes: the takes
// mixed onto the background at their times, the mix converted to AAC and laid under the
// clip's stream-copied video. Compared with the ffmpeg command line doing the same work in one
// command (delayed takes mixed onto the background, AAC, video copied); the counter
// "ratio_vs_ffmpeg" is ours / theirs from one run (below 1 is faster). Without ffmpeg the
// comparison is skipped.
#include "src/Utility/audioUtils/AudioConvert.h"
#include "src/Utility/audioUtils/AudioOperater.h"
#include "src/Utility/audioUtils/BJIConverter.h"
#include "src/media/QMVideoEditProcess.h"

#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/store/Sandbox.h"
#include "tests/support/media/MediaFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace media_fixtures;

namespace {

constexpr int kTakes = 20;
constexpr double kTakeSpacing = 3.0;

struct Fixtures {
    TempDir dir;
    std::string clip, background, backgroundWav;
    std::vector<std::string> takes, takeWavs;
    Fixtures() {
        clip = dir.file("clip.mp4");
        writeVideo(clip, {60.0, 1280, 720, 25, true, {60.0, 44100, 2, Signal::Tone, 330, 0.3}});
        backgroundWav = dir.file("bg.wav");
        writeAudio(backgroundWav, "wav", {60.0, 44100, 2, Signal::Tone, 220, 0.1});
        background = dir.file("bg.caf");
        BJIConverter::convertFile(backgroundWav, background);
        for (int i = 0; i < kTakes; ++i) {
            const std::string wav = dir.file("take" + std::to_string(i) + ".wav");
            writeAudio(wav, "wav", {2.5, 44100, 2, Signal::Voice, 150.0 + 10 * i, 0.5});
            const std::string caf = dir.file(std::to_string(i + 1) + ".caf");
            BJIConverter::convertFile(wav, caf);
            takeWavs.push_back(wav);
            takes.push_back(caf);
        }
    }
};

Fixtures& fixtures() {
    static Fixtures f;
    return f;
}

struct Phases {
    double mix = 0, aac = 0, compose = 0;
};

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

double oursSeconds(const std::string& outDir, Phases& phases) {
    auto& f = fixtures();
    std::vector<AudioOperaterPath> files = {f.background};
    std::vector<float> times = {0.f};
    for (int i = 0; i < kTakes; ++i) {
        files.push_back(f.takes[i]);
        times.push_back(static_cast<float>(i * kTakeSpacing + 0.25));
    }
    const std::string mix = outDir + "/Mix.caf", aac = outDir + "/myoutPutAACAudio.aac", out = outDir + "/work.mp4";
    std::filesystem::remove(out);
    const auto start = std::chrono::steady_clock::now();
    if (AudioOperater::mixFiles(files, times, mix, nullptr) != 0) return -1;
    phases.mix = since(start);
    const auto aacStart = std::chrono::steady_clock::now();
    auto convert = AudioConvert::sharedInstance();
    std::optional<bool> converted;
    convert->completeBlock = [&](bool ok) { converted = ok; };
    convert->convertAudioSourcePath(mix, aac);
    RunLoop::main().runUntil([&] { return converted.has_value(); }, 600);
    if (!converted || !*converted) return -1;
    phases.aac = since(aacStart);
    const auto composeStart = std::chrono::steady_clock::now();
    std::optional<bool> composed;
    QMVideoEditProcess::sharedInstance()->mergeVideoAssetAndAudiofileToMixVideofile(
        AVAsset::assetWithURL(f.clip), aac, out, [&](bool ok) { composed = ok; });
    RunLoop::main().runUntil([&] { return composed.has_value(); }, 600);
    if (!composed || !*composed) return -1;
    phases.compose = since(composeStart);
    return since(start);
}

double ffmpegSeconds(const std::string& outDir) {
    if (std::system("command -v ffmpeg > /dev/null 2>&1") != 0) return -1;
    auto& f = fixtures();
    std::string cmd = "ffmpeg -loglevel error -y -i '" + f.clip + "' -i '" + f.backgroundWav + "'";
    std::string graph, inputs = "[1:a]";
    for (int i = 0; i < kTakes; ++i) {
        cmd += " -i '" + f.takeWavs[i] + "'";
        const long ms = static_cast<long>((i * kTakeSpacing + 0.25) * 1000);
        graph += "[" + std::to_string(i + 2) + ":a]adelay=" + std::to_string(ms) + "|" + std::to_string(ms) + "[d" +
                 std::to_string(i) + "];";
        inputs += "[d" + std::to_string(i) + "]";
    }
    graph += inputs + "amix=inputs=" + std::to_string(kTakes + 1) + ":normalize=0:duration=longest[a]";
    cmd += " -filter_complex '" + graph + "' -map 0:v -map '[a]' -c:v copy -c:a aac -shortest -movflags +faststart '" +
           outDir + "/ffmpeg.mp4'";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ComposeSixtySecondDubbing(benchmark::State& state) {
    TempDir home, out;
    Sandbox::setHome(home.path());
    fixtures();
    double ours = 0;
    Phases phases;
    for (auto _ : state) {
        ours = oursSeconds(out.path(), phases);
        if (ours < 0) {
            state.SkipWithError("composition failed");
            return;
        }
        state.SetIterationTime(ours);
    }
    const double theirs = ffmpegSeconds(out.path());
    state.counters["ours_s"] = ours;
    state.counters["mix_s"] = phases.mix;
    state.counters["aac_s"] = phases.aac;
    state.counters["compose_s"] = phases.compose;
    if (theirs > 0) {
        state.counters["ffmpeg_s"] = theirs;
        state.counters["ratio_vs_ffmpeg"] = ours / theirs;
    } else {
        state.SetLabel("ffmpeg command line not installed: no comparison");
    }
}
BENCHMARK(BM_ComposeSixtySecondDubbing)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
