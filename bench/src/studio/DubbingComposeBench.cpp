// Composing a 60 s dubbing from a 720p clip, its background track and 20 takes: the takes
// mixed onto the background at their times, the mix converted to AAC (in chunks on several
// cores, as composing does) and laid under the clip's stream-copied video. Compared with the
// ffmpeg command line doing the same work in one command (delayed takes mixed onto the
// background, AAC, video copied); the counter "ratio_vs_ffmpeg" is ours / theirs from one run
// (below 1 is faster), and "ratio_single_pass_vs_ffmpeg" the same with the AAC encoded in one
// pass; each side's time is its fastest of three rounds taken in turns, and "load_1min" tells how
// busy the machine was. The chunked encode uses one chunk per core of the affinity (composing itself uses only
// the idle ones, so on a loaded machine it encodes in one pass). The joins of the chunked AAC are measured against the mix: "join_snr_min_db" is the
// lowest signal-to-noise ratio over the 8192 frames around any join, "single_snr_min_db" the
// single-pass encode's over the same frames, "join_vs_single_snr_min_db" the chunked stream's
// against the single pass's there, and "single_floor_db" the single pass's lowest over any 8192
// frames of the mix: the encoder's own noise on this material, which the joins stay above. Without ffmpeg the comparison is skipped.
//
// The MD5 of a 200 MB composed file against md5sum reading the same file.
#include "src/Utility/audioUtils/AudioConvert.h"
#include "src/Utility/audioUtils/AudioOperater.h"
#include "src/Utility/audioUtils/BJIConverter.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/media/QMAACAudioConverter.h"
#include "src/media/QMVideoEditProcess.h"

#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/store/Sandbox.h"
#include "tests/support/media/DecodedAudio.h"
#include "tests/support/media/MediaFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sched.h>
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

unsigned benchChunks() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return unsigned(std::min<int>(CPU_COUNT(&set), int(QMAACAudioConverter::kMaxChunks)));
}

struct Phases {
    double mix = 0, aac = 0, compose = 0;
};

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

double oursSeconds(const std::string& outDir, Phases& phases, bool singlePassAac = false) {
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
    struct Done : QMAACAudioConverterDelegate {
        std::optional<bool> ok;
        void AACAudioConverterDidFinishConversion(QMAACAudioConverter&) override { ok = true; }
        void AACAudioConverterDidFailWithError(QMAACAudioConverter&, const NSError&) override { ok = false; }
    };
    auto done = std::make_shared<Done>();
    if (singlePassAac) {
        NSError error;
        done->ok = QMAACAudioConverter::convertFile(mix, aac, nullptr, nullptr, &error, 1) == 0;
    } else {
        // As the converter's thread does, with one chunk per core of the affinity whatever the
        // load, so the chunked encode itself is what is measured.
        NSError error;
        done->ok = QMAACAudioConverter::convertFile(mix, aac, nullptr, nullptr, &error, benchChunks()) == 0;
    }
    if (!done->ok || !*done->ok) return -1;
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

// The delay of a decoded AAC stream against its source: the offset (0 to 2048 frames) with the
// best match over the first seconds.
long codedDelay(const std::vector<std::int16_t>& reference, const std::vector<std::int16_t>& coded) {
    long best = 0;
    double bestSnr = -1e9;
    for (long d = 0; d <= 2048; ++d) {
        const double snr = snrDb(reference, coded, d, 44100, 3 * 44100);
        if (snr > bestSnr) bestSnr = snr, best = d;
    }
    return best;
}

struct JoinQuality {
    double joinMin = 1e9, singleMin = 1e9, againstSingleMin = 1e9, worstLoss = -1e9, singleFloor = 1e9;
    int joins = 0;
};

// The joins of the chunked encode of `mix` (as the converter cuts it on this machine), each
// measured over the 8192 frames around it.
JoinQuality measureJoins(const std::string& mix, const std::string& chunked, const std::string& singlePass, unsigned chunksUsed) {
    JoinQuality q;
    const auto source = decodedStereo(mix), parallel = decodedStereo(chunked), single = decodedStereo(singlePass);
    const long delay = codedDelay(source, single);
    const long packets = long(source.size() / 2) / QMAACAudioConverter::kAACFrame;
    for (long at = 8192; at + 8192 < long(source.size() / 2); at += 4096)
        q.singleFloor = std::min(q.singleFloor, snrDb(source, single, delay, at - 4096, at + 4096));
    const long chunks = long(chunksUsed);
    const auto starts = QMAACAudioConverter::chunkStarts(packets, chunksUsed);
    for (long j = 1; j < chunks; ++j) {
        const long join = starts[std::size_t(j)] * QMAACAudioConverter::kAACFrame;
        const double p = snrDb(source, parallel, delay, join - 4096, join + 4096);
        const double s = snrDb(source, single, delay, join - 4096, join + 4096);
        const double ps = snrDb(single, parallel, 0, join + delay - 4096, join + delay + 4096);
        q.joinMin = std::min(q.joinMin, p);
        q.singleMin = std::min(q.singleMin, s);
        q.againstSingleMin = std::min(q.againstSingleMin, ps);
        q.worstLoss = std::max(q.worstLoss, s - p);
        ++q.joins;
    }
    return q;
}

void BM_ComposeSixtySecondDubbing(benchmark::State& state) {
    TempDir home, out, single;
    Sandbox::setHome(home.path());
    fixtures();
    // The machine may be shared: the three runs take turns, kRounds times, and each keeps its
    // fastest time, so a burst of other work slows one round rather than one side.
    constexpr int kRounds = 3;
    double ours = 1e9, oursSingle = 1e9, theirs = 1e9;
    Phases phases, singlePhases;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            Phases p, sp;
            const double o = oursSeconds(out.path(), p);
            // The same work with the AAC in one pass, kept for the joins' reference.
            const double os = oursSeconds(single.path(), sp, true);
            if (o < 0 || os < 0) {
                state.SkipWithError("composition failed");
                return;
            }
            if (o < ours) ours = o, phases = p;
            if (os < oursSingle) oursSingle = os, singlePhases = sp;
            const double t = ffmpegSeconds(out.path());
            if (t > 0) theirs = std::min(theirs, t);
        }
        state.SetIterationTime(ours);
    }
    if (theirs >= 1e9) theirs = -1;
    const auto joins = measureJoins(out.file("Mix.caf"), out.file("myoutPutAACAudio.aac"), single.file("myoutPutAACAudio.aac"), benchChunks());
    state.counters["rounds"] = kRounds;
    state.counters["joins"] = joins.joins;
    if (joins.joins > 0) {
        state.counters["join_snr_min_db"] = joins.joinMin;
        state.counters["single_snr_min_db"] = joins.singleMin;
        state.counters["join_vs_single_snr_min_db"] = joins.againstSingleMin;
        state.counters["join_worst_loss_db"] = joins.worstLoss;
        state.counters["single_floor_db"] = joins.singleFloor;
    }
    state.counters["ours_single_pass_s"] = oursSingle;
    state.counters["aac_single_pass_s"] = singlePhases.aac;
    if (theirs > 0) state.counters["ratio_single_pass_vs_ffmpeg"] = oursSingle / theirs;
    state.counters["ours_s"] = ours;
    state.counters["mix_s"] = phases.mix;
    state.counters["aac_s"] = phases.aac;
    state.counters["compose_s"] = phases.compose;
    double load = 0;
    if (getloadavg(&load, 1) == 1) state.counters["load_1min"] = load;
    if (theirs > 0) {
        state.counters["ffmpeg_s"] = theirs;
        state.counters["ratio_vs_ffmpeg"] = ours / theirs;
    } else {
        state.SetLabel("ffmpeg command line not installed: no comparison");
    }
}
BENCHMARK(BM_ComposeSixtySecondDubbing)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The MD5 of a 200 MB composed file (the hash stored with every composed work) against md5sum.
void BM_MD5OfA200MBComposedFile(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.file("mergeVideo1u1.mp4");
    {
        std::ofstream out(path, std::ios::binary);
        std::vector<std::uint8_t> block(1 << 20);
        std::uint32_t x = 2463534242u;
        for (int mb = 0; mb < 200; ++mb) {
            for (auto& b : block) {
                x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                b = std::uint8_t(x);
            }
            out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
        }
    }
    std::string ours;
    double oursSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ours = BVUtil::getFileMD5WithPath(path).value_or("");
        oursSeconds = since(start);
        state.SetIterationTime(oursSeconds);
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string cmd = "md5sum '" + path + "' > '" + dir.file("md5sum.txt") + "'";
    if (std::system(cmd.c_str()) != 0) {
        state.SetLabel("md5sum not available: no comparison");
        return;
    }
    const double theirs = since(start);
    std::ifstream in(dir.file("md5sum.txt"));
    std::string theirsDigest;
    in >> theirsDigest;
    if (theirsDigest != ours) state.SkipWithError("MD5 differs from md5sum");
    state.counters["ours_s"] = oursSeconds;
    state.counters["md5sum_s"] = theirs;
    state.counters["ratio_vs_md5sum"] = oursSeconds / theirs;
    state.counters["MB_per_s"] = 200 * 1.048576 / oursSeconds;
}
BENCHMARK(BM_MD5OfA200MBComposedFile)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
