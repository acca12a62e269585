#include "src/Utility/audioUtils/AudioConvert.h"
#include "src/Utility/audioUtils/AudioOperater.h"
#include "src/Utility/audioUtils/BJIConverter.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/media/AVAudioSession.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AudioFile.h"
#include "platform/store/Sandbox.h"
#include "tests/src/Utility/WorkingAudioFiles.h"
#include "tests/support/FileFaults.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>

using media_fixtures::TempDir;

namespace {

AudioStreamBasicDescription formatOf(const std::string& path, AudioFileTypeID* type = nullptr) {
    AudioFileID f = nullptr;
    EXPECT_EQ(AudioFileOpenURL(path, kAudioFileReadPermission, 0, &f), 0) << path;
    AudioStreamBasicDescription d{};
    UInt32 size = sizeof d;
    AudioFileGetProperty(f, kAudioFilePropertyDataFormat, &size, &d);
    if (type) {
        size = sizeof *type;
        AudioFileGetProperty(f, kAudioFilePropertyFileFormat, &size, type);
    }
    UInt64 packets = 0;
    size = sizeof packets;
    AudioFileGetProperty(f, kAudioFilePropertyAudioDataPacketCount, &size, &packets);
    AudioFileClose(f);
    return d;
}

class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sandbox::setHome(home.path());
        Clock::useVirtual(1500000000);
        token = NSNotificationCenter::defaultCenter().addObserver(kAutoFileErrorNotification, [this](const NSNotification&) {
            EXPECT_TRUE(RunLoop::isMainThread());
            ++errors;
        });
        media_fixtures::writeAudio(dir.file("bg.mp3"), "mp3", {1.0, 22050, 1, media_fixtures::Signal::Tone, 440, 0.5});
    }
    // The converter is shared: blocks that capture a finished test's locals must not reach the next.
    void TearDown() override {
        auto convert = AudioConvert::sharedInstance();
        convert->willBeginBlock = nullptr;
        convert->completeBlock = nullptr;
    }
    TempDir home, dir;
    std::atomic<int> errors{0};
    NSNotificationToken token;
};

}  // namespace

TEST_F(ConversionTest, BackgroundMp3BecomesTheWorkingFormatTheMixerAccepts) {
    const std::string caf = dir.file("bg.caf");
    ASSERT_TRUE(BJIConverter::convertFile(dir.file("bg.mp3"), caf));
    AudioFileTypeID type = 0;
    const auto f = formatOf(caf, &type);
    EXPECT_EQ(type, kAudioFileCAFType);
    EXPECT_EQ(f, (AudioStreamBasicDescription{44100.0, kAudioFormatLinearPCM, 12, 4, 1, 4, 2, 16, 0}));
    const auto samples = working_files::readWorking(caf);
    EXPECT_NEAR(samples.size() / 2.0, 44100.0, 3000.0);  // about one second, decoder padding aside
    EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 8000);
    // The mixer takes it as a base without complaint.
    working_files::writeWorking(dir.file("take.caf"), working_files::constant(100, 1));
    EXPECT_EQ(AudioOperater::mixFiles({caf, dir.file("take.caf")}, {0.f, 0.5f}, dir.file("mix.caf"), nullptr), 0);
    EXPECT_EQ(errors, 0);
}

TEST_F(ConversionTest, TargetContainerFollowsThePath) {
    std::filesystem::create_directories(dir.file("in.aiff.d"));
    struct Case {
        std::string target;
        AudioFileTypeID type;
        UInt32 flags;
    };
    for (const Case& c : {Case{dir.file("x.aiff"), kAudioFileAIFFType, 14}, Case{dir.file("x.caf"), kAudioFileCAFType, 12},
                          Case{dir.file("in.aiff.d/y.caf"), kAudioFileAIFFType, 14}}) {
        ASSERT_TRUE(BJIConverter::convertFile(dir.file("bg.mp3"), c.target)) << c.target;
        AudioFileTypeID type = 0;
        EXPECT_EQ(formatOf(c.target, &type).mFormatFlags, c.flags) << c.target;
        EXPECT_EQ(type, c.type) << c.target;
    }
    const auto bytes = media_fixtures::readFile(dir.file("x.aiff"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "FORM");
    EXPECT_EQ(errors, 0);
}

TEST_F(ConversionTest, FailuresPostAutoFileErrorOnTheMainThreadAndReturnFalse) {
    EXPECT_FALSE(BJIConverter::convertFile(dir.file("bg.mp3"), dir.file("x.wav")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.wav")));
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(BJIConverter::convertFile(dir.file("missing.mp3"), dir.file("y.caf")));
    EXPECT_EQ(errors, 2);

    // From a background queue it waits for the main thread to deliver the notice.
    std::atomic<int> done{0};
    std::atomic<bool> result{true};
    dispatch_async(dispatch_get_global_queue(DispatchPriority::High), [&] {
        result = BJIConverter::convertFiles({dir.file("missing.mp3"), dir.file("bg.mp3")}, {dir.file("a.caf"), dir.file("b.caf")});
        done = 1;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done == 1; }, 30));
    EXPECT_TRUE(result);
    EXPECT_EQ(errors, 3);
    EXPECT_TRUE(std::filesystem::exists(dir.file("b.caf")));
}

TEST_F(ConversionTest, AacConversionReportsProgressAndCompletionOnTheMainQueue) {
    ASSERT_TRUE(BJIConverter::convertFile(dir.file("bg.mp3"), dir.file("Mix.caf")));
    auto convert = AudioConvert::sharedInstance();
    int began = 0;
    std::optional<bool> finished;
    convert->willBeginBlock = [&] { ++began; };
    convert->completeBlock = [&](bool ok) {
        EXPECT_TRUE(RunLoop::isMainThread());
        finished = ok;
    };
    convert->prograss = 0.5f;
    convert->convertAudioSourcePath(dir.file("Mix.caf"), dir.file("myoutPutAACAudio.aac"));
    EXPECT_EQ(began, 1);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return finished.has_value(); }, 60));
    EXPECT_TRUE(*finished);
    EXPECT_GT(convert->prograss.load(), 0.9f);
    const auto packets = media_fixtures::packetsOf(dir.file("myoutPutAACAudio.aac"), "audio");
    EXPECT_NEAR(packets.size() * 1024 / 44100.0, 1.0, 0.2);
    // A Core Audio Format file whatever the extension says.
    for (const char* name : {"myoutPutAACAudio.aac", "other.m4a"}) {
        if (std::string(name) != "myoutPutAACAudio.aac") {
            finished.reset();
            convert->convertAudioSourcePath(dir.file("Mix.caf"), dir.file(name));
            ASSERT_TRUE(RunLoop::main().runUntil([&] { return finished.has_value(); }, 60));
            ASSERT_TRUE(*finished);
        }
        const auto bytes = media_fixtures::readFile(dir.file(name));
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "caff") << name;
    }

    finished.reset();
    convert->convertAudioSourcePath(dir.file("nothing.caf"), dir.file("bad.aac"));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return finished.has_value(); }, 60));
    EXPECT_FALSE(*finished);
}

TEST_F(ConversionTest, AConversionThatCannotWriteItsFileLeavesNoPartOfIt) {
    // A second of 16-bit stereo sound is 176 KB as PCM and about 16 KB as AAC; the disk takes
    // 4 KB more of any file.
    ASSERT_TRUE(BJIConverter::convertFile(dir.file("bg.mp3"), dir.file("Mix.caf")));
    {
        storefaults::FullDisk full(4096);
        EXPECT_FALSE(BJIConverter::convertFile(dir.file("bg.mp3"), dir.file("full.caf")));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("full.caf")));
    EXPECT_EQ(errors, 1);

    auto convert = AudioConvert::sharedInstance();
    std::optional<bool> finished;
    convert->completeBlock = [&](bool ok) { finished = ok; };
    {
        storefaults::FullDisk full(4096);
        convert->convertAudioSourcePath(dir.file("Mix.caf"), dir.file("full.aac"));
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return finished.has_value(); }, 60));
    }
    EXPECT_FALSE(*finished);
    EXPECT_FALSE(std::filesystem::exists(dir.file("full.aac")));
    // The source is whole and converts once there is room.
    finished.reset();
    convert->convertAudioSourcePath(dir.file("Mix.caf"), dir.file("room.aac"));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return finished.has_value(); }, 60));
    EXPECT_TRUE(*finished);
}

TEST_F(ConversionTest, InterruptionPausesTheConversionUntilItEnds) {
    working_files::writeWorking(dir.file("long.caf"), working_files::ramp(44100 * 2));
    AudioConvert::ThreadStateInitalize();
    std::atomic<int> rounds{0};
    std::atomic<bool> paused{false};
    std::atomic<OSStatus> status{-1};
    std::thread worker([&] {
        status = AudioConvert::DoConvertFile(dir.file("long.caf"), dir.file("long.aac"), kAudioFormatMPEG4AAC, 44100.0,
                                             [&](float) {
                                                 if (++rounds == 2) {
                                                     AudioConvert::ThreadStateBeginInterruption();
                                                     paused = true;
                                                 }
                                             });
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return paused.load(); }, 30));
    const int roundsWhilePaused = rounds;
    EXPECT_EQ(status.load(), -1);  // still waiting
    AudioConvert::ThreadStateEndInterruption();
    worker.join();
    EXPECT_EQ(status.load(), 0);
    EXPECT_GT(rounds.load(), roundsWhilePaused);
}

TEST_F(ConversionTest, OverlappingConversionsEachHearTheirEnd) {
    working_files::writeWorking(dir.file("a.caf"), working_files::ramp(44100 * 3));
    auto convert = AudioConvert::sharedInstance();
    int ended = 0;
    convert->completeBlock = [&](bool) { ++ended; };
    convert->convertAudioSourcePath(dir.file("a.caf"), dir.file("one.aac"));
    convert->convertAudioSourcePath(dir.file("a.caf"), dir.file("two.aac"));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return ended == 2; }, 60));
}

TEST_F(ConversionTest, ARouteChangeIsLoggedWithTheRouteItLeft) {
    working_files::writeWorking(dir.file("a.caf"), working_files::ramp(44100));
    auto convert = AudioConvert::sharedInstance();
    bool ended = false;
    convert->completeBlock = [&](bool) { ended = true; };
    convert->convertAudioSourcePath(dir.file("a.caf"), dir.file("one.aac"));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return ended; }, 60));

    auto session = AVAudioSession::sharedInstance();
    const std::string left = session->currentRoute()->description();
    ASSERT_FALSE(left.empty());
    std::vector<std::string> lines;
    const LogLevel level = Log::minimumLevel();
    Log::setMinimumLevel(LogLevel::Info);
    Log::setSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    session->setHeadphonesPluggedForTests(true);
    Log::setSink({});
    Log::setMinimumLevel(level);
    session->setHeadphonesPluggedForTests(false);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Route change:     NewDeviceAvailable\nPrevious route:" + left), lines.end())
        << ::testing::PrintToString(lines);
}

TEST(AudioConvertTextTest, FormatAndStatusTexts) {
    EXPECT_EQ(AudioConvert::FormatIDToString(kAudioFormatMPEG4AAC), "'aac '");
    EXPECT_EQ(AudioConvert::FormatIDToString(0x01020304), "0x01020304");
    EXPECT_EQ(AudioConvert::statusText(static_cast<OSStatus>(0x43414e54)), "'CANT'");
    EXPECT_EQ(AudioConvert::statusText(-50), "-50");
    EXPECT_EQ(AudioConvert::statusText(-66560), "-66560");
    EXPECT_EQ(AudioConvert::statusText(0x00ffffff), "0xffffff");
    EXPECT_EQ(AudioConvert::streamDescriptionText({44100.0, kAudioFormatLinearPCM, 12, 4, 1, 4, 2, 16, 0}),
              " 2 ch,  44100 Hz, 'lpcm' (0x0000000C) 16-bit little-endian signed integer");
}
