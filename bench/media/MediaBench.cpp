// Benchmarks of platform/media:
//  - remux of a 60 s 720p clip with a new AAC track (AAC encode of a WAV, then pass-through
//    export with the clip's video), against the ffmpeg command line doing the same with stream
//    copy of the video; the counter "ratio_vs_ffmpeg" is ours / theirs from one run (below 1
//    is faster). Without ffmpeg installed the comparison is skipped.
//  - decoding throughput of the player layer (frames per second of a 720p clip);
//  - cost on the main thread of one second of played media (player with a periodic observer).
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAssetExportSession.h"
#include "platform/media/AVPlayer.h"
#include "platform/media/AudioFile.h"
#include "platform/media/ExtAudioFile.h"
#include "tests/support/media/MediaFixtures.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace media_fixtures;

namespace {

struct Fixtures {
    TempDir dir;
    std::string clip, wav;
    Fixtures() {
        VideoParams v;
        v.seconds = 60;
        v.width = 1280;
        v.height = 720;
        v.fps = 25;
        v.withAudio = true;
        clip = dir.file("clip720.mp4");
        writeVideo(clip, v);
        AudioParams a;
        a.seconds = 60;
        a.signal = Signal::Voice;
        wav = dir.file("dub.wav");
        writeAudio(wav, "wav", a);
    }
};

Fixtures& fixtures() {
    static Fixtures f;
    return f;
}

bool encodeAac(const std::string& wav, const std::string& out) {
    ExtAudioFileRef in = nullptr, dst = nullptr;
    if (ExtAudioFileOpenURL(wav, &in) != noErr) return false;
    AudioStreamBasicDescription aac;
    aac.mFormatID = kAudioFormatMPEG4AAC;
    aac.mSampleRate = 44100;
    aac.mChannelsPerFrame = 2;
    bool ok = ExtAudioFileCreateWithURL(out, kAudioFileM4AType, &aac, nullptr, kAudioFileFlags_EraseFile, &dst) == noErr;
    std::vector<int16_t> buf(8192 * 2);
    while (ok) {
        AudioBufferList abl;
        abl.mBuffers[0] = AudioBuffer{2, UInt32(buf.size() * 2), buf.data()};
        UInt32 n = 8192;
        if (ExtAudioFileRead(in, &n, &abl) != noErr) ok = false;
        if (!ok || n == 0) break;
        ok = ExtAudioFileWrite(dst, n, &abl) == noErr;
    }
    ExtAudioFileDispose(in);
    if (dst && ExtAudioFileDispose(dst) != noErr) ok = false;
    return ok;
}

double ourRemuxSeconds(const std::string& outDir) {
    auto start = std::chrono::steady_clock::now();
    std::string aac = outDir + "/dub.m4a", out = outDir + "/ours.mp4";
    std::filesystem::remove(out);
    if (!encodeAac(fixtures().wav, aac)) return -1;
    auto video = AVURLAsset::URLAssetWithURL(fixtures().clip);
    auto audio = AVURLAsset::URLAssetWithURL(aac);
    auto comp = AVMutableComposition::composition();
    CMTimeRange range = CMTimeRangeMake(kCMTimeZero, video->duration());
    comp->addMutableTrackWithMediaType(AVMediaTypeVideo, kCMPersistentTrackID_Invalid)
        ->insertTimeRange(range, video->tracksWithMediaType(AVMediaTypeVideo).at(0), kCMTimeZero);
    comp->addMutableTrackWithMediaType(AVMediaTypeAudio, kCMPersistentTrackID_Invalid)
        ->insertTimeRange(range, audio->tracksWithMediaType(AVMediaTypeAudio).at(0), kCMTimeZero);
    auto session = AVAssetExportSession::exportSessionWithAsset(comp, AVAssetExportPresetPassthrough);
    session->outputURL = out;
    session->outputFileType = AVFileTypeMPEG4;
    session->shouldOptimizeForNetworkUse = true;
    std::atomic<bool> done{false};
    session->exportAsynchronouslyWithCompletionHandler([&] { done = true; });
    RunLoop::main().runUntil([&] { return done.load(); }, 600);
    if (session->status() != AVAssetExportSessionStatus::Completed) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ffmpegRemuxSeconds(const std::string& outDir) {
    if (std::system("command -v ffmpeg > /dev/null 2>&1") != 0) return -1;
    std::string out = outDir + "/theirs.mp4";
    std::string cmd = "ffmpeg -loglevel error -y -i '" + fixtures().clip + "' -i '" + fixtures().wav +
                      "' -map 0:v -map 1:a -c:v copy -c:a aac -b:a 128k -shortest -movflags +faststart '" + out + "'";
    auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RemuxWithNewAacTrack(benchmark::State& state) {
    fixtures();
    TempDir out;
    double ours = 0;
    for (auto _ : state) {
        ours = ourRemuxSeconds(out.path());
        if (ours < 0) {
            state.SkipWithError("remux failed");
            return;
        }
        state.SetIterationTime(ours);
    }
    double theirs = ffmpegRemuxSeconds(out.path());
    state.counters["ours_s"] = ours;
    if (theirs > 0) {
        state.counters["ffmpeg_s"] = theirs;
        state.counters["ratio_vs_ffmpeg"] = ours / theirs;
    } else {
        state.SetLabel("ffmpeg command line not installed: no comparison");
    }
}
BENCHMARK(BM_RemuxWithNewAacTrack)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_PlayerDecodeThroughput(benchmark::State& state) {
    fixtures();
    Clock::useVirtual(1700000000);
    auto item = AVPlayerItem::playerItemWithURL(fixtures().clip);
    auto player = AVPlayer::playerWithPlayerItem(item);
    RunLoop::main().runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 60);
    auto layer = AVPlayerLayer::playerLayerWithPlayer(player);
    player->play();
    long frames = 0;
    for (auto _ : state) {
        RunLoop::main().advance(1.0 / 25);
        benchmark::DoNotOptimize(layer->currentFrame());
        ++frames;
        if (frames % 1400 == 0) player->seekToTime(kCMTimeZero, kCMTimeZero, kCMTimeZero);
    }
    state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayerDecodeThroughput)->Iterations(500);

void BM_MainThreadCostPerPlayedSecond(benchmark::State& state) {
    fixtures();
    Clock::useVirtual(1700000000);
    auto item = AVPlayerItem::playerItemWithURL(fixtures().clip);
    auto player = AVPlayer::playerWithPlayerItem(item);
    RunLoop::main().runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 60);
    long ticks = 0;
    auto token = player->addPeriodicTimeObserverForInterval(CMTimeMake(1, 10), nullptr, [&](CMTime) { ++ticks; });
    player->play();
    for (auto _ : state) {
        RunLoop::main().advance(1.0);
        if (CMTimeGetSeconds(player->currentTime()) > 58) player->seekToTime(kCMTimeZero, kCMTimeZero, kCMTimeZero);
    }
    state.counters["observer_ticks"] = double(ticks);
}
BENCHMARK(BM_MainThreadCostPerPlayedSecond)->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
