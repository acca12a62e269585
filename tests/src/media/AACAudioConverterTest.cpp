// The AAC converter: an ADTS stream of the source's rate and channels written on its own
// thread, with progress, the end and failures told on the main thread, and nothing told once
// the converter is released.
#include "src/media/QMAACAudioConverter.h"

#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/store/Sandbox.h"
#include "tests/support/media/DecodedAudio.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

using namespace media_fixtures;

namespace {

struct RecordingDelegate : QMAACAudioConverterDelegate {
    std::vector<float> progress;
    bool finished = false;
    std::optional<NSError> error;
    bool offMainThread = false;
    void AACAudioConverterDidFinishConversion(QMAACAudioConverter&) override {
        offMainThread |= !RunLoop::isMainThread();
        finished = true;
    }
    void AACAudioConverterDidFailWithError(QMAACAudioConverter&, const NSError& e) override {
        offMainThread |= !RunLoop::isMainThread();
        error = e;
    }
    void AACAudioConverterDidMakeProgress(QMAACAudioConverter&, float p) override {
        offMainThread |= !RunLoop::isMainThread();
        progress.push_back(p);
    }
};

class AACAudioConverterTest : public ::testing::Test {
protected:
    void SetUp() override { Sandbox::setHome(home.path()); }
    void TearDown() override { Sandbox::setHome({}); }
    TempDir home, dir;
};

}  // namespace

TEST_F(AACAudioConverterTest, WritesAnADTSStreamOfTheSourceAndReportsOnTheMainThread) {
    struct Case {
        int rate, channels;
    };
    for (const Case c : {Case{44100, 2}, Case{22050, 1}}) {
        SCOPED_TRACE(c.channels);
        const std::string source = dir.file("mix" + std::to_string(c.channels) + ".caf");
        writeAudio(source, "caf", {3.0, c.rate, c.channels, Signal::Voice, 220, 0.5});
        const std::string out = dir.file("out" + std::to_string(c.channels) + ".aac");
        auto delegate = std::make_shared<RecordingDelegate>();
        auto converter = std::make_shared<QMAACAudioConverter>(delegate, source, out);
        converter->start();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return delegate->finished || delegate->error; }, 60));
        EXPECT_TRUE(delegate->finished);
        EXPECT_FALSE(delegate->offMainThread);
        ASSERT_FALSE(delegate->progress.empty());
        EXPECT_TRUE(std::is_sorted(delegate->progress.begin(), delegate->progress.end()));
        EXPECT_FLOAT_EQ(delegate->progress.back(), 1.f);
        // ADTS: every frame starts with the 12-bit sync word.
        const auto bytes = readFile(out);
        ASSERT_GT(bytes.size(), 7u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1] & 0xF0, 0xF0);
        auto asset = AVAsset::assetWithURL(out);
        // An ADTS stream carries the encoder's priming and last partial frame as well.
        const double seconds = CMTimeGetSeconds(asset->duration());
        EXPECT_GE(seconds, 3.0);
        EXPECT_LE(seconds, 3.0 + 3 * 1024.0 / c.rate);
        auto tracks = asset->tracksWithMediaType(AVMediaTypeAudio);
        ASSERT_EQ(tracks.size(), 1u);
    }
}

TEST_F(AACAudioConverterTest, AFailureIsToldWithItsReasonAndLeavesNoFile) {
    const std::string source = dir.file("not-audio.caf");
    writeFile(source, std::vector<std::uint8_t>(4000, 0x41));
    const std::string out = dir.file("out.aac");
    auto delegate = std::make_shared<RecordingDelegate>();
    auto converter = std::make_shared<QMAACAudioConverter>(delegate, source, out);
    converter->start();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return delegate->finished || delegate->error; }, 30));
    ASSERT_TRUE(delegate->error);
    EXPECT_FALSE(delegate->error->localizedDescription.empty());
    EXPECT_FALSE(delegate->finished);
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(AACAudioConverterTest, ReleasingTheConverterStopsItsThreadAndTellsNothing) {
    const std::string source = dir.file("long.caf");
    writeAudio(source, "caf", {30.0, 44100, 2, Signal::Tone, 220, 0.5});
    auto delegate = std::make_shared<RecordingDelegate>();
    auto converter = std::make_shared<QMAACAudioConverter>(delegate, source, dir.file("out.aac"));
    converter->start();
    converter.reset();   // joins the thread
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(delegate->finished);
    EXPECT_FALSE(delegate->error);
}

TEST_F(AACAudioConverterTest, AnswersWhetherTheDeviceCanEncodeAAC) {
    EXPECT_TRUE(QMAACAudioConverter::AACConverterAvailable());
    QMAACAudioConverter::setAvailableForTests(false);
    EXPECT_FALSE(QMAACAudioConverter::AACConverterAvailable());
    QMAACAudioConverter::setAvailableForTests(std::nullopt);
}

TEST_F(AACAudioConverterTest, ChunksEncodedAtOnceJoinWithinTheEncodersOwnNoise) {
    const std::string source = dir.file("mix.caf");
    writeAudio(source, "caf", {24.0, 44100, 2, Signal::Voice, 180, 0.5});
    NSError error;
    ASSERT_EQ(QMAACAudioConverter::convertFile(source, dir.file("single.aac"), nullptr, nullptr, &error, 1), 0);
    std::vector<float> progress;
    ASSERT_EQ(QMAACAudioConverter::convertFile(source, dir.file("chunked.aac"), [&](float p) { progress.push_back(p); }, nullptr,
                                               &error, 4),
              0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    EXPECT_FALSE(std::filesystem::exists(dir.file("chunked.aac.part0")));
    // The same standard stream: as many packets, as long once decoded.
    const auto singlePackets = packetsOf(dir.file("single.aac"), "audio");
    const auto chunkedPackets = packetsOf(dir.file("chunked.aac"), "audio");
    EXPECT_EQ(chunkedPackets.size(), singlePackets.size());
    const auto reference = decodedStereo(source), single = decodedStereo(dir.file("single.aac")),
               chunked = decodedStereo(dir.file("chunked.aac"));
    EXPECT_EQ(chunked.size(), single.size());
    // The encoder's own noise on this material: the single pass's lowest signal-to-noise ratio
    // over any 8192 frames (its rate control moves between about 35 and 57 dB on this voice).
    const long frames = long(reference.size() / 2);
    double encoderNoise = 1e9;
    for (long at = 8192; at + 8192 < frames; at += 4096)
        encoderNoise = std::min(encoderNoise, snrDb(reference, single, 1024, at - 4096, at + 4096));
    EXPECT_GT(encoderNoise, 30);
    // At each join (the starts of the last three of four chunks of the 1033 packets) the chunked
    // stream stays within that noise, of the source and of the single pass (two codings at
    // that level differ by up to 3 dB more), and the join itself is no click: over the 2048
    // frames around it the stream is as close to the source as just before or just after it.
    const auto starts = QMAACAudioConverter::chunkStarts(frames / 1024, 4);
    for (long j = 1; j < 4; ++j) {
        const long join = starts[std::size_t(j)] * 1024;
        SCOPED_TRACE(join);
        const double c = snrDb(reference, chunked, 1024, join - 4096, join + 4096);
        const double againstSingle = snrDb(single, chunked, 0, join + 1024 - 4096, join + 1024 + 4096);
        auto around = [&](long at) { return snrDb(reference, chunked, 1024, at - 1024, at + 1024); };
        std::printf("join at %ld: single %.2f dB, chunked %.2f dB, chunked against single %.2f dB, encoder's noise %.2f dB\n", join,
                    snrDb(reference, single, 1024, join - 4096, join + 4096), c, againstSingle, encoderNoise);
        EXPECT_GT(c, encoderNoise - 1);
        EXPECT_GT(againstSingle, encoderNoise - 3);
        EXPECT_GT(around(join), std::min(around(join - 2048), around(join + 2048)) - 3);
    }
}

TEST_F(AACAudioConverterTest, ChunksAfterTheFirstAreShorterByTheirPreroll) {
    struct Case {
        long packets;
        unsigned chunks;
        std::vector<long> starts;
    };
    static_assert(QMAACAudioConverter::kPreroll == 128);
    const Case cases[] = {
        // 60 s on six cores: 537 packets to encode in each chunk (the last has the remainder).
        {2584, 6, {0, 537, 946, 1355, 1764, 2173, 2584}},
        {1033, 4, {0, 354, 580, 806, 1033}},
        {300, 4, {0, 171, 214, 257, 300}},
        // Too short for the pre-roll to be made up: equal parts.
        {100, 4, {0, 25, 50, 75, 100}},
        {1033, 1, {0, 1033}},
    };
    for (const auto& c : cases) EXPECT_EQ(QMAACAudioConverter::chunkStarts(c.packets, c.chunks), c.starts) << c.packets << "/" << c.chunks;
}
