// Saving a 60 s 720p work that has no video of its own to the photo album, after its two
// downloads: the course clip and the work's voice laid into one file (the closing card rides on
// the composition), then the author's watermark burnt into every picture by re-encoding with
// libx264. Compared with the ffmpeg command line doing the same in one command: the clip's
// picture re-encoded with libx264 at the same preset and quality (veryfast, CRF 20) with the same
// watermark picture fading in over the last second, the voice copied in as the sound. The
// counter "ratio_vs_ffmpeg" is ours / theirs from one run (below 1 is faster);
// "ratio_vs_ffmpeg_one_thread" compares with ffmpeg held to one encoder thread (the watermark
// writer encodes and decodes on every core). Without ffmpeg the comparison is skipped.
#include "src/foundation/utils/QMCommonTool.h"
#include "src/media/QMVideoEditProcess.h"
#include "src/media/QMWaterMark.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAsset.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/media/MediaFixtures.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace media_fixtures;

namespace {

struct SavingFixtures {
    TempDir dir;
    std::string clip, voice, markPng;
    std::shared_ptr<UIView> mark;
    SavingFixtures() {
        clip = dir.file("dubbingAudio.mp4");
        writeVideo(clip, {60.0, 1280, 720, 25, true, {60.0, 44100, 2, Signal::Tone, 330, 0.3}});
        voice = dir.file("dubbingAudio.aac");
        writeAudio(voice, "adts", {60.0, 44100, 2, Signal::Voice, 180, 0.5});
        // The watermark as the detail screen makes it: twice the player's size on a 375 pt screen.
        mark = QMCommonTool::addWaretMark("配音·Anna", std::nullopt, {750, 2 * (375 / 1.777777777 - 35)});
        markPng = dir.file("mark.png");
        if (auto image = ViewRenderer::renderImage(mark, 1))
            if (auto png = UIImagePNGRepresentation(image)) writeFile(markPng, std::vector<std::uint8_t>(png->begin(), png->end()));
    }
};

SavingFixtures& savingFixtures() {
    static SavingFixtures f;
    return f;
}

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

struct SavingPhases {
    double merge = 0, watermark = 0;
};

double oursSeconds(const std::string& outDir, SavingPhases& phases) {
    auto& f = savingFixtures();
    const std::string merged = outDir + "/mergerVideo.mp4", marked = outDir + "/wartermergerVideo.mp4";
    std::filesystem::remove(merged);
    std::filesystem::remove(marked);
    const auto start = std::chrono::steady_clock::now();
    std::optional<bool> mergedOk;
    QMVideoEditProcess::sharedInstance()->mergeVideoAssetAndAudiofileToMixVideofile(AVURLAsset::URLAssetWithURL(f.clip), f.voice, merged,
                                                                                   [&](bool ok) { mergedOk = ok; });
    RunLoop::main().runUntil([&] { return mergedOk.has_value(); }, 600);
    if (!mergedOk || !*mergedOk) return -1;
    phases.merge = since(start);
    const auto markStart = std::chrono::steady_clock::now();
    std::atomic<int> marking{0};   // 0 running, 1 done, 2 failed
    QMWaterMark::sharedInstance()->addTwoFilterToMovieFormURL(merged, marked, f.mark, [&](const std::optional<NSError>& error) {
        marking = error ? 2 : 1;
    });
    RunLoop::main().runUntil([&] { return marking.load() != 0; }, 1200);
    if (marking.load() != 1) return -1;
    phases.watermark = since(markStart);
    return since(start);
}

double ffmpegSeconds(const std::string& outDir, bool oneThread) {
    if (std::system("command -v ffmpeg > /dev/null 2>&1") != 0) return -1;
    auto& f = savingFixtures();
    // The watermark picture is read and scaled once and repeated for every frame, and blended
    // over the last second only, as the watermark writer does.
    const std::string graph =
        "[2:v]scale=1280:720,format=rgba,loop=loop=1499:size=1,setpts=N/25/TB,fade=t=in:st=59:d=1:alpha=1[m];"
        "[0:v][m]overlay=shortest=1:format=auto:enable=gte(t\\,59)[v]";
    const std::string cmd = "ffmpeg -loglevel error -y -i '" + f.clip + "' -i '" + f.voice + "' -framerate 25 -i '" + f.markPng +
                            "' -filter_complex '" + graph + "' -map '[v]' -map 1:a -c:v libx264 -preset veryfast -crf 20 " +
                            (oneThread ? "-threads 1 " : "") + "-pix_fmt yuv420p -c:a copy -shortest '" + outDir + "/ffmpeg.mp4'";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) return -1;
    return since(start);
}

void BM_SaveSixtySecondWorkWithoutItsOwnVideo(benchmark::State& state) {
    TempDir home, out;
    Sandbox::setHome(home.path());
    savingFixtures();
    double ours = 0;
    SavingPhases phases;
    for (auto _ : state) {
        ours = oursSeconds(out.path(), phases);
        if (ours < 0) {
            state.SkipWithError("saving failed");
            return;
        }
        state.SetIterationTime(ours);
    }
    state.counters["ours_s"] = ours;
    state.counters["merge_s"] = phases.merge;
    state.counters["watermark_s"] = phases.watermark;
    const double theirs = ffmpegSeconds(out.path(), false);
    const double theirsOneThread = ffmpegSeconds(out.path(), true);
    if (theirs > 0) {
        state.counters["ffmpeg_s"] = theirs;
        state.counters["ratio_vs_ffmpeg"] = ours / theirs;
    } else {
        state.SetLabel("ffmpeg command line not installed: no comparison");
    }
    if (theirsOneThread > 0) {
        state.counters["ffmpeg_one_thread_s"] = theirsOneThread;
        state.counters["ratio_vs_ffmpeg_one_thread"] = ours / theirsOneThread;
    }
}
BENCHMARK(BM_SaveSixtySecondWorkWithoutItsOwnVideo)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
