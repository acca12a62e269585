#include "src/studio/api/airecorder.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AudioDevice.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/media/MediaResets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using media_fixtures::TempDir;

namespace {

struct Fed {
    std::mutex mutex;
    std::vector<int> sizes;
    std::atomic<long> bytes{0};
};

int feed(const void* usrdata, const void*, int size) {
    auto* fed = static_cast<Fed*>(const_cast<void*>(usrdata));
    std::lock_guard lock(fed->mutex);
    fed->sizes.push_back(size);
    fed->bytes += size;
    return 0;
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

class SpeechCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useVirtual(1500000000);
        AudioDevice::shared().resetForTests();
        AudioDevice::shared().setCaptureTone(300, 0.5);
    }
    TempDir dir;
};

}  // namespace

TEST_F(SpeechCaptureTest, TwoSecondsLeaveAWavWithItsSizesFilledIn) {
    airecorder* rec = airecorder_new();
    Fed fed;
    const std::string path = dir.file("take.wav");
    ASSERT_EQ(airecorder_start(rec, path.c_str(), &feed, &fed, 100), 0);
    EXPECT_TRUE(airecorder_is_running(rec));
    RunLoop::main().advance(2.0);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return fed.bytes >= 64000; }, 30));
    ASSERT_EQ(airecorder_stop(rec), 0);
    EXPECT_FALSE(airecorder_is_running(rec));
    EXPECT_EQ(fed.bytes.load(), 64000);
    for (int s : fed.sizes) EXPECT_EQ(s, 3200);
    const auto b = media_fixtures::readFile(path);
    ASSERT_EQ(b.size(), 64044u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(le32(b, 4), 64036u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(b, 16), 16u);
    EXPECT_EQ(b[20] | (b[21] << 8), 1);
    EXPECT_EQ(b[22] | (b[23] << 8), 1);
    EXPECT_EQ(le32(b, 24), 16000u);
    EXPECT_EQ(le32(b, 28), 32000u);
    EXPECT_EQ(b[32] | (b[33] << 8), 2);
    EXPECT_EQ(b[34] | (b[35] << 8), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(le32(b, 40), 64000u);
    airecorder_delete(rec);
}

TEST_F(SpeechCaptureTest, IntervalsAreClampedAndAMissingWavStillFeeds) {
    struct Case {
        int interval;
        int bytes;
    };
    for (const Case& c : {Case{10, 1600}, Case{100, 3200}, Case{5000, 32000}}) {
        airecorder* rec = airecorder_new();
        Fed fed;
        ASSERT_EQ(airecorder_start(rec, dir.file("no/folder/x.wav").c_str(), &feed, &fed, c.interval), 0);
        RunLoop::main().advance(1.0);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return fed.bytes >= 32000; }, 30)) << c.interval;
        airecorder_stop(rec);
        airecorder_delete(rec);
        std::lock_guard lock(fed.mutex);
        ASSERT_FALSE(fed.sizes.empty());
        EXPECT_EQ(fed.sizes.front(), c.bytes) << c.interval;
    }
}

TEST_F(SpeechCaptureTest, StoppingWithoutACaptureReturnsMinusOne) {
    airecorder* rec = airecorder_new();
    EXPECT_EQ(airecorder_stop(rec), -1);
    EXPECT_EQ(airecorder_stop(nullptr), -1);
    EXPECT_EQ(airecorder_start(nullptr, "x", &feed, nullptr, 100), -1);
    airecorder_reset(rec);
    EXPECT_FALSE(airecorder_is_running(rec));
    airecorder_delete(rec);
}
